#pragma once

#include "app/views/IWindowAwarePage.h"
#include "app/views/NavigationEventArgs.h"
#include "app/views/NavigationTransition.h"
#include "app/views/Page.h"
#include "app/views/PageType.h"
#include "data/viewmodel/TableMode.h"
#include "utility/Signal.h"

#include <QList>

class QListWidget;

namespace vanrik {

class Frame;

// The list window: sensors, actuators, zones and favourites behind a menu, each shown in the content frame with
// the window's read-only flag.
class PropertiesTableWindowNavigation : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    explicit PropertiesTableWindowNavigation(QWidget* parent = nullptr);
    ~PropertiesTableWindowNavigation() override;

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
    ScopedConnection m_navigationFailed;
};

} // namespace vanrik
