#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "app/windows/VanrikWindow.h"
#include "data/service/VanrikWindowId.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>
#include <vector>

class QLabel;
class QTabWidget;

namespace vanrik {

class PrimaryPictureLabel;

class CommentsList;
class IMessageBoxService;
class IProjectInfo;
class ImagesList;
class PlanFlag;
class PlanFlagPropertiesViewModel;

// The window of one plan flag: its comments and its images under a title that names the flag.
class PlanFlagPropertiesWindow : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    static constexpr int kWindowIdBase = 97235;

    explicit PlanFlagPropertiesWindow(QWidget* parent = nullptr);
    ~PlanFlagPropertiesWindow() override;

    const std::shared_ptr<PlanFlagPropertiesViewModel>& ViewModel() const noexcept { return m_vm; }
    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }
    static VanrikWindowId WindowIdOf(const PlanFlag* flag);
    QString Title() const { return m_title; }

    QTabWidget* Tabs() const { return m_tabs; }
    QLabel* TitleText() const { return m_titleText; }
    CommentsList* Comments() const { return m_comments; }
    ImagesList* Images() const { return m_images; }
    PrimaryPictureLabel* PrimaryImage() const { return m_primaryImage; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;

private:
    void SetTitle();
    void refresh();
    QCoro::Task<void> onLoaded();
    void onUnloaded();

    std::shared_ptr<PlanFlagPropertiesViewModel> m_vm;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    QPointer<VanrikWindow> m_currentWindow;
    QString m_title;
    bool m_refreshing = false;
    bool m_registered = false;
    qint64 m_registeredKey = 0;
    std::vector<ScopedConnection> m_connections;

    QLabel* m_titleText = nullptr;
    PrimaryPictureLabel* m_primaryImage = nullptr;
    QTabWidget* m_tabs = nullptr;
    CommentsList* m_comments = nullptr;
    ImagesList* m_images = nullptr;
};

} // namespace vanrik
