#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/IWindowIdAware.h"
#include "app/navigation/Page.h"
#include "utility/Signal.h"

#include <memory>

class QTabBar;

namespace vanrik {

class FloorEditing;
class FloorSelectorViewModel;
class IMessageBoxService;
struct PdfPageSelectorParameter;

// The floor editing window: a tab for the floors and one for the schemas (none in a Quillet project) over the
// editing control, and the hand-over to the PDF page selector in the window's frame.
class FloorEditingNavigation : public Page, public IWindowAwarePage, public IWindowIdAware
{
    Q_OBJECT
public:
    static constexpr qint64 kWindowId = 9695694;
    static constexpr int kFloorTab = 0;
    static constexpr int kSchemaTab = 1;

    explicit FloorEditingNavigation(QWidget* parent = nullptr);
    ~FloorEditingNavigation() override;

    qint64 WindowId() const override { return kWindowId; }
    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    const std::shared_ptr<FloorSelectorViewModel>& ViewModel() const { return m_vm; }
    int SelectorSelectedItem() const { return m_selected; }
    void SetSelectorSelectedItem(int tab);
    QTabBar* Selector() const { return m_tabs; }
    FloorEditing* Editing() const { return m_editing; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;

private:
    void onLoaded();
    void onUnloaded();
    void onOpenPdfSelectorRequested(const PdfPageSelectorParameter& request);

    std::shared_ptr<FloorSelectorViewModel> m_vm;
    std::shared_ptr<IMessageBoxService> m_messages;
    VanrikWindow* m_currentWindow = nullptr;
    QTabBar* m_tabs;
    FloorEditing* m_editing;
    int m_selected = -1;
    bool m_syncing = false;
    ScopedConnection m_pdfRequested;
};

} // namespace vanrik
