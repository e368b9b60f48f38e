#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/NavigationTransition.h"
#include "app/navigation/Page.h"
#include "app/navigation/PageType.h"
#include "utility/NText.h"

#include <QList>
#include <QPair>
#include <memory>
#include <optional>

class QListWidget;

namespace vanrik {

class Frame;
class IMessageBoxService;

// A page made of a navigation menu and a content frame (export, project properties, settings) that
// opens on a chosen sub-page. The subclass fills the pages list, sets the menu and the frame, and calls
// NavigationViewLoaded once its menu exists; every menu item carries its tag (Qt::UserRole).
class NavigationPage : public Page, public IWindowAwarePage, public IWindowIdAware
{
    Q_OBJECT
public:
    explicit NavigationPage(QString title, QWidget* parent = nullptr);
    ~NavigationPage() override;

    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    void NavigationViewLoaded();
    void NavViewSelectionChanged();
    void NavViewNavigate(const QString& tag, NavigationTransition transition);
    // Whether the content frame already shows the sub-page the parameter's tag names.
    bool PageAlreadyShowing(const std::any& parameter) const;
    bool IsInitialSubPageSet(QString& tag) const;

    const QString& Title() const { return m_title; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    // The selected tag, so that going back shows the same sub-page.
    std::any SaveState() const override;

    QList<QPair<QString, PageType>> m_pages;
    vanrik::Frame* m_contentFrame = nullptr;
    QListWidget* m_navMenu = nullptr;
    // A tag that wins over the parameter's, set by a subclass in its own navigation handling.
    NText m_initialSubPageOverride;
    std::shared_ptr<IMessageBoxService> m_messageBoxService;

private:
    // Selects the menu item of the tag (with duplicates the last); false when no entry has it.
    bool selectTag(const QString& tag);

    QString m_title;
    NavigationEventArgs m_lastNavigation;
    bool m_navigatedTo = false;
    VanrikWindow* m_currentWindow = nullptr;
};

} // namespace vanrik
