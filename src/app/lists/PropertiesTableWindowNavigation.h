#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/NavigationEventArgs.h"
#include "app/navigation/NavigationTransition.h"
#include "app/navigation/Page.h"
#include "app/navigation/PageType.h"
#include "data/viewmodel/lists/TableMode.h"
#include "utility/Signal.h"

#include <QList>
#include <memory>

class QListWidget;

namespace vanrik {

class Frame;
class IMessageBoxService;

// The list window: sensors, actuators, zones and favourites behind a menu, each shown in the content frame with
// the window's read-only flag. Messages about what is done in its tables appear over it.
class PropertiesTableWindowNavigation : public Page, public IWindowAwarePage, public IWindowIdAware
{
    Q_OBJECT
public:
    static constexpr qint64 kWindowId = 1117117;

    explicit PropertiesTableWindowNavigation(QWidget* parent = nullptr);
    ~PropertiesTableWindowNavigation() override;

    qint64 WindowId() const override { return kWindowId; }

    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    QListWidget* Menu() const { return m_navMenu; }
    vanrik::Frame* ContentFrame() const { return m_contentFrame; }
    // The menu item a mode selects.
    static int ItemOfMode(std::optional<qint32> mode);

    void NavigationViewLoaded();
    void NavViewNavigate(const QString& tag, NavigationTransition transition);

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    std::any SaveState() const override;

private:
    struct Entry
    {
        QString tag;
        PageType page;
        TableMode mode;
    };
    QList<Entry> m_entries;
    NavigationEventArgs m_navigation;
    VanrikWindow* m_currentWindow = nullptr;
    QListWidget* m_navMenu = nullptr;
    vanrik::Frame* m_contentFrame = nullptr;
    std::shared_ptr<IMessageBoxService> m_messages;
    ScopedConnection m_navigationFailed;
};

} // namespace vanrik
