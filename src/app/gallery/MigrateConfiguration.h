#pragma once

#include "app/navigation/IWindowAwarePage.h"
#include "app/navigation/Page.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <array>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vanrik {

class IVanrikAnalytics;
class MigrateConfigurationVM;
class ProgressRing;
class VanrikWindow;

// Bringing the open project's element types up to date with the catalogue in four steps: renaming categories,
// taking over the simple type changes at once, reviewing the other type changes one by one, and deleting the
// categories nothing uses any more. Opened from the gallery in a window of its own.
class MigrateConfiguration : public Page, public IWindowAwarePage
{
    Q_OBJECT
public:
    explicit MigrateConfiguration(QWidget* parent = nullptr);
    ~MigrateConfiguration() override;

    const std::shared_ptr<MigrateConfigurationVM>& ViewModel() const { return m_vm; }
    VanrikWindow* CurrentWindow() const override { return m_currentWindow; }
    void SetCurrentWindow(VanrikWindow* window) override { m_currentWindow = window; }

    // Step 1 to 4: its header, which expands it, and its body.
    QToolButton* StepHeader(int step) const { return m_steps[std::size_t(step - 1)].header; }
    QWidget* StepBody(int step) const { return m_steps[std::size_t(step - 1)].body; }
    QPushButton* ApplyAllButton() const { return m_applyAll; }
    QToolButton* RefreshButton() const { return m_refresh; }
    QPushButton* CloseButton() const { return m_close; }
    // The cards of the lists: renames (step 1), easy changes (step 2), all changes (step 3), deletions (step 4).
    QWidget* List(int step) const { return m_steps[std::size_t(step - 1)].list; }

private:
    struct Step
    {
        QToolButton* header = nullptr;
        QWidget* body = nullptr;
        QWidget* list = nullptr;
        QLabel* empty = nullptr;
        QLabel* progress = nullptr;
        std::vector<ScopedConnection> cards;
    };

    QCoro::Task<void> onLoaded();
    void onViewModelChanged(const QString& name);
    void rebuildRenames();
    void rebuildSuggestions(int step);
    void rebuildDeletions();
    void refresh();
    void scheduleRebuild(int step);
    static void clearList(Step& step);

    std::shared_ptr<MigrateConfigurationVM> m_vm;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    VanrikWindow* m_currentWindow = nullptr;
    std::array<Step, 4> m_steps;
    QPushButton* m_applyAll = nullptr;
    ProgressRing* m_applying = nullptr;
    QToolButton* m_refresh = nullptr;
    QPushButton* m_close = nullptr;
    std::vector<ScopedConnection> m_connections;
    // The lists (bit n: step n) whose cards are to be built again.
    unsigned m_dirty = 0;
};

} // namespace vanrik
