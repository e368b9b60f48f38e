#pragma once

#include "utility/NText.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <QWidget>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace vanrik {

class ErrorCheckingListVM;
class IProjectError;
class ZonePreview;

// One finding of the error list: a strip in the level's colour, a preview of the target, the message, the
// target's name and where it lies, and a menu to repair the finding, jump to its target or open its properties.
// Looks selected while its target is the project window's selection.
class SingleWarning : public QWidget
{
    Q_OBJECT

public:
    explicit SingleWarning(QWidget* parent = nullptr);
    ~SingleWarning() override;

    const std::shared_ptr<ErrorCheckingListVM>& ViewModel() const noexcept { return m_viewModel; }
    void SetViewModel(std::shared_ptr<ErrorCheckingListVM> viewModel);
    const std::shared_ptr<IProjectError>& ProjectError() const noexcept { return m_error; }
    void SetProjectError(std::shared_ptr<IProjectError> error);

    bool IsFixableProjectError() const;
    NText FixableActionName() const;
    bool PropertiesCanBeOpened() const;
    // "Selected" or "Unselected".
    QString VisualState() const { return m_selected ? QStringLiteral("Selected") : QStringLiteral("Unselected"); }

    // The three actions as the menu shows them; each runs on its own and reports its failure.
    QCoro::Task<void> Repair();
    QCoro::Task<void> Select();
    QCoro::Task<void> OpenProperties();

    // --- parts, for tests ---
    QMenu* Menu() const { return m_menu; }
    QToolButton* MenuButton() const { return m_menuButton; }
    QAction* RepairAction() const { return m_repair; }
    QAction* SelectAction() const { return m_select; }
    QAction* PropertiesAction() const { return m_properties; }
    QLabel* MessageLabel() const { return m_message; }
    QLabel* NameLabel() const { return m_name; }
    QLabel* LocationLabel() const { return m_location; }
    QWidget* Preview() const;
    QColor LevelColor() const;

private:
    void refresh();
    void refreshTexts();
    void refreshPreview();
    void refreshActions();
    void setSelectedState(bool selected);
    void run(const char* what, QCoro::Task<void> task);

    std::shared_ptr<ErrorCheckingListVM> m_viewModel;
    std::shared_ptr<IProjectError> m_error;
    bool m_selected = false;
    QFrame* m_card = nullptr;
    QFrame* m_strip = nullptr;
    QStackedWidget* m_previews = nullptr;
    QLabel* m_elementPreview = nullptr;
    ZonePreview* m_zonePreview = nullptr;
    QLabel* m_floorPreview = nullptr;
    QLabel* m_fixedPreview = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_location = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_repair = nullptr;
    QAction* m_select = nullptr;
    QAction* m_properties = nullptr;
    ScopedConnection m_errorConnection;
};

} // namespace vanrik
