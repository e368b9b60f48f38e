#pragma once

#include "app/navigation/Page.h"

#include <QCoroTask>
#include <QUrl>
#include <memory>

class QCheckBox;
class QPushButton;

namespace vanrik {

class BrandBackground;
class IAppSettings;
class ILinkAttributionService;
class IOpenDudazaWindowService;
class IVanrikWebLauncher;

// The next steps after a new project has been created, shown in a pop-up over the project page: its
// properties, the floors, support and the maker's introductions on the web. Regular and Quillet projects
// get a guide of their own.
class NewProjGuide : public Page
{
    Q_OBJECT
public:
    explicit NewProjGuide(QWidget* parent = nullptr) : NewProjGuide(false, parent) {}
    ~NewProjGuide() override;

    bool IsQuillet() const { return m_quillet; }
    bool DisableNewProjGuide();
    void SetDisableNewProjGuide(bool value);
    // Opens a path of the maker's web site in the browser, marked as followed from this guide.
    QCoro::Task<void> OpenUriInAppBrowser(QUrl uri);
    QCoro::Task<void> OpenLink(const QString& path);
    // The address of a path of the web site; empty while no address of the site is configured.
    QUrl LinkAddress(const QString& path) const;
    QCoro::Task<void> OpenFloors();
    void OpenProjectProperties();
    void OpenSupport();

    QCheckBox* DisableCheckBox() const { return m_disable; }
    // The brand graphic behind the Quillet guide; none in the regular one.
    vanrik::BrandBackground* Background() const { return m_background; }
    QPushButton* Button(const QString& name) const;
    // Whether the floor editing can be shown (its page is known).
    static bool FloorEditingAvailable();

protected:
    NewProjGuide(bool quillet, QWidget* parent);
    void OnNavigatedFrom(const NavigationEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onLoaded();

    bool m_quillet = false;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<ILinkAttributionService> m_attribution;
    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    std::shared_ptr<IOpenDudazaWindowService> m_windows;
    QCheckBox* m_disable = nullptr;
    vanrik::BrandBackground* m_background = nullptr;
};

} // namespace vanrik
