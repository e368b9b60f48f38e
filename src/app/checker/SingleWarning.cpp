#include "app/checker/SingleWarning.h"

#include "app/controls/VanrikFontIcon.h"
#include "app/converters/IssueLevelConverter.h"
#include "data/checker/IFixableProjectCheckerRule.h"
#include "data/checker/ProjectChecker.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/checker/ErrorCheckingListVM.h"
#include "utility/FireAndForget.h"
#include "utility/UnhandledFailures.h"

#include <QAction>
#include <QBrush>
#include <QMenu>

namespace vanrik {

namespace {

std::shared_ptr<IFixableProjectCheckerRule> fixableRuleOf(const std::shared_ptr<IProjectError>& error)
{
    return error ? std::dynamic_pointer_cast<IFixableProjectCheckerRule>(error->Rule()) : nullptr;
}

} // namespace

SingleWarning::SingleWarning(std::shared_ptr<ErrorCheckingListVM> viewModel, std::shared_ptr<IProjectError> error)
    : m_viewModel(std::move(viewModel)), m_error(std::move(error))
{
}

bool SingleWarning::IsFixableProjectError() const
{
    const auto rule = fixableRuleOf(m_error);
    if (!rule || !m_viewModel)
        return false;
    const auto& info = m_viewModel->ProjectInfo();
    if (info && info->InQuilletMode())
        return false;
    return rule->RuleIsFixable(*m_error) && m_viewModel->IsNotReadOnly();
}

NText SingleWarning::FixableActionName() const
{
    const auto rule = fixableRuleOf(m_error);
    if (!rule)
        return std::nullopt;
    return qtTrId("SingleWarning_FixableActionPrefix") + rule->ActionName();
}

bool SingleWarning::PropertiesCanBeOpened() const
{
    if (!m_viewModel || !m_error)
        return false;
    const auto element = m_error->Element();
    // Only stored objects have a properties window; the stand-in panel of the no-panel finding has none.
    if (const auto planElement = std::dynamic_pointer_cast<PlanElement>(element))
        return (std::dynamic_pointer_cast<Sensor>(planElement) || std::dynamic_pointer_cast<Actor>(planElement))
               && planElement->PlanElementId().has_value();
    if (const auto zone = std::dynamic_pointer_cast<Zone>(element))
        return zone->Id().has_value();
    return false;
}

bool SingleWarning::IsSelected() const
{
    return m_error && m_error->IsElementSelected();
}

QString SingleWarning::VisualState() const
{
    return IsSelected() ? QStringLiteral("Selected") : QStringLiteral("Unselected");
}

ErrorListTemplateSelector::Template SingleWarning::PreviewTemplate() const
{
    return ErrorListTemplateSelector::SelectTemplateCore(m_error.get());
}

QColor SingleWarning::LevelColor() const
{
    if (!m_error)
        return QColor();
    try {
        return IssueLevelConverter().Convert(QVariant::fromValue(m_error->Level())).value<QBrush>().color();
    } catch (...) {
        return QColor();
    }
}

QCoro::Task<void> SingleWarning::Repair() const
{
    return repair(m_viewModel, m_error);
}

QCoro::Task<void> SingleWarning::Select() const
{
    return select(m_viewModel, m_error);
}

QCoro::Task<void> SingleWarning::OpenProperties() const
{
    return openProperties(m_viewModel, m_error);
}

QCoro::Task<void> SingleWarning::repair(std::shared_ptr<ErrorCheckingListVM> viewModel, std::shared_ptr<IProjectError> error)
{
    const auto rule = fixableRuleOf(error);
    if (!rule)
        co_return;
    rule->FixRuleViolation(*error);
    // The finding goes at once, not at the next tick; a check already running makes this return at once.
    if (viewModel && viewModel->Checker()) {
        auto refresh = viewModel->Checker()->Refresh();
        co_await std::move(refresh);
    }
}

QCoro::Task<void> SingleWarning::select(std::shared_ptr<ErrorCheckingListVM> viewModel, std::shared_ptr<IProjectError> error)
{
    if (!viewModel || !error)
        co_return;
    auto jump = viewModel->SelectElement(std::move(error));
    co_await std::move(jump);
}

QCoro::Task<void> SingleWarning::openProperties(std::shared_ptr<ErrorCheckingListVM> viewModel,
                                                std::shared_ptr<IProjectError> error)
{
    if (!viewModel || !error || !viewModel->Windows())
        co_return;
    const auto windows = viewModel->Windows();
    const auto element = error->Element();
    if (const auto planElement = std::dynamic_pointer_cast<PlanElement>(element)) {
        if (std::dynamic_pointer_cast<Sensor>(planElement) || std::dynamic_pointer_cast<Actor>(planElement)) {
            auto open = windows->OpenElementPropertiesPage(planElement, std::nullopt, nullptr);
            co_await std::move(open);
        }
    } else if (const auto zone = std::dynamic_pointer_cast<Zone>(element)) {
        auto open = windows->OpenZonePropertiesPage(zone, std::nullopt, nullptr);
        co_await std::move(open);
    }
}

void SingleWarning::run(const char* what, QCoro::Task<void> task)
{
    // A failing action is logged by the failure handler and leaves the list as it was.
    fireAndForget([](QCoro::Task<void> inner, QString name) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            qWarning("SingleWarning: %s failed", qPrintable(name));
            reportUnhandledFailure(std::current_exception());
        }
    }(std::move(task), QString::fromLatin1(what)));
}

SingleWarning::MenuActions SingleWarning::FillMenu(QMenu& menu) const
{
    menu.clear();
    MenuActions actions;
    actions.Menu = &menu;
    actions.Repair = menu.addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Repair),
                                    FixableActionName().value_or(QString()));
    actions.Repair->setObjectName(QStringLiteral("Repair"));
    actions.Repair->setVisible(IsFixableProjectError());
    actions.Select = menu.addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Select), qtTrId("SingleWarning_Select"));
    actions.Select->setObjectName(QStringLiteral("Select"));
    actions.Properties = menu.addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Properties),
                                        qtTrId("SingleWarning_Properties"));
    actions.Properties->setObjectName(QStringLiteral("Properties"));
    actions.Properties->setVisible(PropertiesCanBeOpened());
    const auto vm = m_viewModel;
    const auto error = m_error;
    QObject::connect(actions.Repair, &QAction::triggered, &menu, [vm, error] { run("Repair", repair(vm, error)); });
    QObject::connect(actions.Select, &QAction::triggered, &menu, [vm, error] { run("Select", select(vm, error)); });
    QObject::connect(actions.Properties, &QAction::triggered, &menu,
                     [vm, error] { run("Properties", openProperties(vm, error)); });
    return actions;
}

} // namespace vanrik
