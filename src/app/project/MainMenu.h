#pragma once

#include "data/service/WindowKind.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <memory>
#include <vector>

class QShortcut;

namespace vanrik {

class IFilePickerBackend;
class ILogger;
class MainMenuVM;
class PlanElement;

// The project window's menu bar. Every entry follows its view model's rules at once: viewer mode collapses the
// edit and insert menus, Quillet projects show their own variants, the selection enables the editing entries.
// Cut, copy and paste keys act only while the keyboard focus lies within the plan canvas.
class MainMenu : public QMenuBar
{
    Q_OBJECT
public:
    // Without a view model the menu resolves the open project's.
    explicit MainMenu(std::shared_ptr<MainMenuVM> viewModel = nullptr, QWidget* parent = nullptr,
                      std::shared_ptr<IFilePickerBackend> pickers = nullptr);
    ~MainMenu() override;

    const std::shared_ptr<MainMenuVM>& ViewModel() const { return m_vm; }
    QWidget* DrawingCanvas() const { return m_canvas; }
    // The scope of the clipboard keys.
    void SetDrawingCanvas(QWidget* canvas);

    // Picks a file and writes the comments exchange file into it.
    QCoro::Task<void> ExportComments();

    QMenu* EditMenu() const { return m_edit; }
    QMenu* InsertMenu() const { return m_insert; }
    QMenu* ViewMenu() const { return m_view; }
    QMenu* ImportExportMenu() const { return m_importExport; }
    QMenu* DeveloperMenu() const { return m_developer; }
    // An entry by its object name ("Cut", "Favorite", "ZoneLegend", ...).
    QAction* Entry(const QString& name) const;

private:
    struct Binding;
    QAction* add(QMenu* menu, const QString& name, const QString& text, int glyph = -1);
    void bindCommand(QAction* action, std::function<std::shared_ptr<class ManualRelayCommand>()> command,
                     std::function<QVariant()> parameter = nullptr);
    void bindToggle(QAction* action, std::function<std::optional<bool>()> read, std::function<void(bool)> write);
    // The entry opens a window of the kind: it is disabled while that kind's page is not registered. Call it after
    // the entry's command is bound.
    void leadsTo(QAction* action, std::function<WindowKind()> kind);
    void leadsTo(QAction* action, WindowKind kind);
    void buildEdit();
    void buildInsert();
    void buildView();
    void buildImportExport();
    void buildDeveloper();
    void listen();
    void followSelectedElement();
    void refresh();
    void rebuildShortcuts();

    std::shared_ptr<MainMenuVM> m_vm;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<ILogger> m_logger;
    QPointer<QWidget> m_canvas;
    QMenu* m_edit = nullptr;
    QMenu* m_insert = nullptr;
    QMenu* m_view = nullptr;
    QMenu* m_importExport = nullptr;
    QMenu* m_developer = nullptr;
    std::vector<std::function<void()>> m_refreshers;
    // The entries whose enabled state a command sets.
    QSet<QAction*> m_commandEntries;
    std::vector<QPointer<QShortcut>> m_canvasShortcuts;
    std::vector<ScopedConnection> m_connections;
    std::shared_ptr<PlanElement> m_followedElement;
    ScopedConnection m_followedElementChanged;
};

} // namespace vanrik
