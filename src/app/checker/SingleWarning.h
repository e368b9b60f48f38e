#pragma once

#include "app/checker/ErrorListTemplateSelector.h"
#include "utility/NText.h"

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <memory>

class QAction;
class QMenu;

namespace vanrik {

class ErrorCheckingListVM;
class IProjectError;

// One finding of the error list as its row shows it: the level's colour, which preview it gets, whether it looks
// selected, and the three actions of its menu (repair the finding, jump to its target, open its properties). A
// small value made for a row when it is painted or its menu opens; the error list paints the rows themselves
// (SingleWarningDelegate), so a list of thousands of findings holds no widget per finding.
class SingleWarning
{
public:
    // The row menu's actions as this finding offers them.
    struct MenuActions
    {
        QMenu* Menu = nullptr;
        QAction* Repair = nullptr;
        QAction* Select = nullptr;
        QAction* Properties = nullptr;
    };

    SingleWarning(std::shared_ptr<ErrorCheckingListVM> viewModel, std::shared_ptr<IProjectError> error);

    const std::shared_ptr<ErrorCheckingListVM>& ViewModel() const noexcept { return m_viewModel; }
    const std::shared_ptr<IProjectError>& ProjectError() const noexcept { return m_error; }

    bool IsFixableProjectError() const;
    NText FixableActionName() const;
    bool PropertiesCanBeOpened() const;
    // "Selected" while the finding's target is the project window's selection, else "Unselected".
    QString VisualState() const;
    bool IsSelected() const;
    ErrorListTemplateSelector::Template PreviewTemplate() const;
    // Invalid without a finding.
    QColor LevelColor() const;

    QCoro::Task<void> Repair() const;
    QCoro::Task<void> Select() const;
    QCoro::Task<void> OpenProperties() const;

    // Empties the menu and fills it with the three actions; the repair is shown only for a finding that can be
    // repaired now, the properties only for a stored sensor, actuator or zone. Each action runs on its own and
    // reports its failure.
    MenuActions FillMenu(QMenu& menu) const;

private:
    static QCoro::Task<void> repair(std::shared_ptr<ErrorCheckingListVM> viewModel, std::shared_ptr<IProjectError> error);
    static QCoro::Task<void> select(std::shared_ptr<ErrorCheckingListVM> viewModel, std::shared_ptr<IProjectError> error);
    static QCoro::Task<void> openProperties(std::shared_ptr<ErrorCheckingListVM> viewModel,
                                            std::shared_ptr<IProjectError> error);
    static void run(const char* what, QCoro::Task<void> task);

    std::shared_ptr<ErrorCheckingListVM> m_viewModel;
    std::shared_ptr<IProjectError> m_error;
};

} // namespace vanrik
