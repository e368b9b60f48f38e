#pragma once

#include "data/service/SearchResult.h"
#include "utility/NText.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;

namespace vanrik {

class FindControlVM;
class IElementRepository;
class IFocusService;
class ILogger;
class IMessageBoxService;
class ScannerButton;
struct ScanCompletedEventArgs;
class VisualModel;

// The search box of the project page. As the planner types, a list below the box shows the matching items (a
// row per kind); choosing one, Enter on a single hit, or a scanned identification code jumps to the item.
class FindControl : public QWidget
{
    Q_OBJECT
public:
    struct Services
    {
        std::shared_ptr<IMessageBoxService> messageBox;
        std::shared_ptr<FindControlVM> viewModel;
        std::shared_ptr<VisualModel> visualModel;
        std::shared_ptr<IFocusService> focus;
        std::shared_ptr<IElementRepository> elements;
        std::shared_ptr<ILogger> logger;
    };

    static constexpr int kRowHeight = 36;
    static constexpr int kMaxListHeight = 360;
    static constexpr int kMinListWidth = 380;

    // Resolves its services from the open project's scope.
    explicit FindControl(QWidget* parent = nullptr);
    FindControl(Services services, QWidget* parent = nullptr);
    ~FindControl() override;

    FindControlVM* ViewModel() const { return m_s.viewModel.get(); }
    QLineEdit* SearchBox() const { return m_box; }
    vanrik::ScannerButton* Scanner() const { return m_scanner; }
    QWidget* WarmingIndicator() const { return m_warming; }
    QListWidget* SuggestionList() const { return m_list; }
    bool IsSuggestionListOpen() const;

    // Enter in the box (no row chosen) or a chosen row.
    QCoro::Task<void> Submit(std::shared_ptr<SearchResult> chosen);
    // A code read by the scanner.
    QCoro::Task<void> Scan(NText text);
    void OpenSuggestionList();
    void CloseSuggestionList();
    // Stops listening to the models (the page is left).
    void Unload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void listen();
    void resultsChanged();
    void rebuildList();
    void ensureRowWidgets();
    QWidget* makeRow(const SearchResult& result) const;
    void placeList();
    void refreshWarming();
    void run(QCoro::Task<void>&& task);
    QCoro::Task<void> guarded(QCoro::Task<void> task);
    std::shared_ptr<SearchResult> resultAt(int row) const;

    Services m_s;
    QLineEdit* m_box = nullptr;
    vanrik::ScannerButton* m_scanner = nullptr;
    QWidget* m_warming = nullptr;
    QPointer<QListWidget> m_list;
    bool m_rebuildQueued = false;
    bool m_unloaded = false;
    std::vector<ScopedConnection> m_connections;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
