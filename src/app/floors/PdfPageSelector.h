#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "data/viewmodel/floors/FloorSelectorViewModel.h"
#include "utility/Signal.h"

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace vanrik {

class FloorSizeComparator;
class PdfPageSelectorViewModel;
class ProgressRing;
class VanrikWindow;

// Choosing the page of a PDF and its quarter turn before it becomes a floor's plan; shown in the floor editing
// window's frame, and left by going back there.
class PdfPageSelector : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    explicit PdfPageSelector(QWidget* parent = nullptr);
    ~PdfPageSelector() override;

    const std::shared_ptr<PdfPageSelectorViewModel>& ViewModel() const { return m_vm; }
    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    QListWidget* PageList() const { return m_list; }
    QSpinBox* PageNumber() const { return m_pageNumber; }
    QPushButton* ConfirmButton() const { return m_confirm; }
    QPushButton* CancelButton() const { return m_cancel; }
    QToolButton* RotateRightButton() const { return m_rotateRight; }
    QLabel* Preview() const { return m_preview; }
    FloorSizeComparator* Comparator() const { return m_comparator; }

protected:
    void OnNavigatedTo(const NavigationEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> initialize();
    void onViewModelChanged(const QString& name);
    void onPagesChanged();
    void refresh();
    void goBack();
    // Brings the selected entry to the top of the list.
    void scrollToSelection();

    std::shared_ptr<PdfPageSelectorViewModel> m_vm;
    std::optional<PdfPageSelectorParameter> m_parameter;
    VanrikWindow* m_currentWindow = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QListWidget* m_list;
    QSpinBox* m_pageNumber;
    QLabel* m_pageCount;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_rotateLeft;
    QToolButton* m_rotateRight;
    QLabel* m_rotation;
    QLabel* m_size;
    QLabel* m_preview;
    ProgressRing* m_previewRing;
    ProgressRing* m_pagesRing;
    QLabel* m_targetName;
    QLabel* m_unnamed;
    FloorSizeComparator* m_comparator;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
    QPushButton* m_back;
    bool m_refreshing = false;
    bool m_followSelection = false;
    // A mouse button is down in the list; scrolling waits for its release, so the press and release land on the
    // row they were aimed at.
    bool m_listPressed = false;
    bool m_scrollPending = false;
    std::vector<ScopedConnection> m_connections;
    ScopedConnection m_floorName;
};

} // namespace vanrik
