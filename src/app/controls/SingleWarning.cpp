#include "app/controls/SingleWarning.h"

#include "app/controls/ErrorListTemplateSelector.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/ZonePreview.h"
#include "app/converters/IssueLevelConverter.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/views/PlanElementControl.h"
#include "data/checker/IFixableProjectCheckerRule.h"
#include "data/checker/ProjectChecker.h"
#include "data/checker/ProjectErrorFloorVM.h"
#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/ErrorCheckingListVM.h"
#include "utility/FireAndForget.h"
#include "utility/UnhandledFailures.h"

#include <QBrush>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

constexpr int kPreviewSize = 40;

std::shared_ptr<IFixableProjectCheckerRule> fixableRule(const std::shared_ptr<IProjectError>& error)
{
    return error ? std::dynamic_pointer_cast<IFixableProjectCheckerRule>(error->Rule()) : nullptr;
}

QLabel* textLine(QWidget* parent, bool bold)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

SingleWarning::SingleWarning(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SingleWarning"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("SingleWarningCard"));
    outer->addWidget(m_card);
    auto* row = new QHBoxLayout(m_card);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(6);

    m_strip = new QFrame(m_card);
    m_strip->setObjectName(QStringLiteral("SingleWarningLevel"));
    m_strip->setFixedWidth(5);
    row->addWidget(m_strip);

    m_previews = new QStackedWidget(m_card);
    m_previews->setFixedSize(kPreviewSize, kPreviewSize);
    m_previews->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_elementPreview = new QLabel(m_previews);
    m_elementPreview->setAlignment(Qt::AlignCenter);
    m_zonePreview = new ZonePreview(m_previews);
    m_zonePreview->setFixedSize(kPreviewSize, kPreviewSize);
    m_floorPreview = new QLabel(m_previews);
    m_floorPreview->setAlignment(Qt::AlignCenter);
    m_floorPreview->setWordWrap(true);
    m_fixedPreview = new QLabel(m_previews);
    m_fixedPreview->setAlignment(Qt::AlignCenter);
    for (QWidget* w : {static_cast<QWidget*>(m_elementPreview), static_cast<QWidget*>(m_zonePreview),
                       static_cast<QWidget*>(m_floorPreview), static_cast<QWidget*>(m_fixedPreview)})
        m_previews->addWidget(w);
    row->addWidget(m_previews, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 4, 0, 4);
    texts->setSpacing(0);
    m_message = textLine(m_card, true);
    // Messages are longer than the sidebar is wide: they take two lines.
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setMaximumHeight(3 * m_message->fontMetrics().lineSpacing() + 2);
    m_name = textLine(m_card, false);
    m_location = textLine(m_card, false);
    m_location->setStyleSheet(QStringLiteral("color: palette(mid);"));
    texts->addWidget(m_message);
    texts->addWidget(m_name);
    texts->addWidget(m_location);
    row->addLayout(texts, 1);

    m_menuButton = new QToolButton(m_card);
    m_menuButton->setObjectName(QStringLiteral("SingleWarningMenu"));
    m_menuButton->setText(QStringLiteral("⋯"));
    m_menuButton->setToolTip(qtTrId("SingleWarning_Actions"));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(m_menuButton);
    m_repair = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Repair), QString());
    m_select = m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Select), qtTrId("SingleWarning_Select"));
    m_properties =
        m_menu->addAction(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Properties), qtTrId("SingleWarning_Properties"));
    m_menuButton->setMenu(m_menu);
    row->addWidget(m_menuButton, 0, Qt::AlignVCenter);

    // The switches of the project may have changed since the row was made.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { refreshActions(); });
    connect(m_repair, &QAction::triggered, this, [this] { run("Repair", Repair()); });
    connect(m_select, &QAction::triggered, this, [this] { run("Select", Select()); });
    connect(m_properties, &QAction::triggered, this, [this] { run("Properties", OpenProperties()); });

    setSelectedState(false);
    refresh();
}

SingleWarning::~SingleWarning() = default;

void SingleWarning::SetViewModel(std::shared_ptr<ErrorCheckingListVM> viewModel)
{
    m_viewModel = std::move(viewModel);
    refreshActions();
}

void SingleWarning::SetProjectError(std::shared_ptr<IProjectError> error)
{
    m_errorConnection.disconnect();
    m_error = std::move(error);
    if (m_error) {
        m_errorConnection = m_error->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IProjectError::IsElementSelectedProperty))
                setSelectedState(m_error->IsElementSelected());
            else if (name == QLatin1String(IProjectError::NameProperty) || name == QLatin1String(IProjectError::FullNameProperty))
                refreshTexts();
        });
    }
    setSelectedState(m_error && m_error->IsElementSelected());
    refresh();
}

bool SingleWarning::IsFixableProjectError() const
{
    const auto rule = fixableRule(m_error);
    if (!rule || !m_viewModel)
        return false;
    const auto& info = m_viewModel->ProjectInfo();
    if (info && info->InQuilletMode())
        return false;
    return rule->RuleIsFixable(*m_error) && m_viewModel->IsNotReadOnly();
}

NText SingleWarning::FixableActionName() const
{
    const auto rule = fixableRule(m_error);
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

QCoro::Task<void> SingleWarning::Repair()
{
    const auto rule = fixableRule(m_error);
    if (!rule)
        co_return;
    const auto error = m_error;
    const auto viewModel = m_viewModel;
    rule->FixRuleViolation(*error);
    if (viewModel && viewModel->Checker())
        co_await viewModel->Checker()->Refresh();
}

QCoro::Task<void> SingleWarning::Select()
{
    if (!m_viewModel || !m_error)
        co_return;
    const auto viewModel = m_viewModel;
    co_await viewModel->SelectElement(m_error);
}

QCoro::Task<void> SingleWarning::OpenProperties()
{
    if (!m_viewModel || !m_error || !m_viewModel->Windows())
        co_return;
    const auto windows = m_viewModel->Windows();
    const auto element = m_error->Element();
    if (const auto planElement = std::dynamic_pointer_cast<PlanElement>(element)) {
        if (std::dynamic_pointer_cast<Sensor>(planElement) || std::dynamic_pointer_cast<Actor>(planElement))
            co_await windows->OpenElementPropertiesPage(planElement, std::nullopt, nullptr);
    } else if (const auto zone = std::dynamic_pointer_cast<Zone>(element)) {
        co_await windows->OpenZonePropertiesPage(zone, std::nullopt, nullptr);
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

QWidget* SingleWarning::Preview() const
{
    return m_previews->currentWidget();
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

void SingleWarning::setSelectedState(bool selected)
{
    m_selected = selected;
    const QColor level = LevelColor();
    const QString border = level.isValid() ? level.name() : QStringLiteral("palette(mid)");
    m_card->setStyleSheet(QStringLiteral("#SingleWarningCard { border: 1px solid %1; border-radius: 4px; %2 }")
                              .arg(border, selected ? QStringLiteral("background: palette(highlight); color: palette(highlighted-text);")
                                                    : QStringLiteral("background: palette(base);")));
    m_strip->setStyleSheet(QStringLiteral("#SingleWarningLevel { background: %1; border-top-left-radius: 4px; "
                                          "border-bottom-left-radius: 4px; }")
                               .arg(border));
}

void SingleWarning::refresh()
{
    setSelectedState(m_selected);
    refreshTexts();
    refreshPreview();
    refreshActions();
}

void SingleWarning::refreshTexts()
{
    const QString message = m_error ? m_error->ErrorMessage() : QString();
    m_message->setText(message);
    m_message->setToolTip(message);
    const QString name = m_error ? m_error->Name() : QString();
    m_name->setText(name);
    m_name->setToolTip(m_error ? m_error->FullName() : QString());
    m_name->setVisible(!name.isEmpty());
    const QString where = m_error ? m_error->FloorNamesZoneNamesConcat().value_or(QString()) : QString();
    m_location->setText(where);
    m_location->setToolTip(where);
    m_location->setVisible(!where.isEmpty());
}

void SingleWarning::refreshPreview()
{
    using T = ErrorListTemplateSelector::Template;
    switch (ErrorListTemplateSelector::SelectTemplateCore(m_error.get())) {
    case T::PlanElementTemplate: {
        QPixmap pixmap;
        if (const auto element = std::dynamic_pointer_cast<PlanElement>(m_error->Element())) {
            pixmap = PlanElementIconConverter::TypePixmap(element->ElementType(), kPreviewSize - 4);
            if (pixmap.isNull())
                pixmap = QPixmap::fromImage(
                    PlanElementControl::GeneratedSymbol(element->ElementType().get(), bool(std::dynamic_pointer_cast<Sensor>(element)))
                        .scaled(kPreviewSize - 4, kPreviewSize - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        m_elementPreview->setPixmap(pixmap);
        m_previews->setCurrentWidget(m_elementPreview);
        break;
    }
    case T::ZoneTemplate:
        m_zonePreview->SetZone(std::dynamic_pointer_cast<Zone>(m_error->Element()));
        m_previews->setCurrentWidget(m_zonePreview);
        break;
    case T::FloorTemplate: {
        const auto* finding = dynamic_cast<const ProjectErrorFloorVM*>(m_error.get());
        m_floorPreview->setText(finding && finding->Floor() ? finding->Floor()->ShortName() : QString());
        m_previews->setCurrentWidget(m_floorPreview);
        break;
    }
    case T::ProjectTemplate:
        m_fixedPreview->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Info, 28).pixmap(28, 28));
        m_fixedPreview->setToolTip(qtTrId("SingleWarning_Project"));
        m_previews->setCurrentWidget(m_fixedPreview);
        break;
    case T::SystemTemplate:
        m_fixedPreview->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Settings, 28).pixmap(28, 28));
        m_fixedPreview->setToolTip(qtTrId("SingleWarning_System"));
        m_previews->setCurrentWidget(m_fixedPreview);
        break;
    case T::None:
        m_fixedPreview->clear();
        m_previews->setCurrentWidget(m_fixedPreview);
        break;
    }
}

void SingleWarning::refreshActions()
{
    m_repair->setText(FixableActionName().value_or(QString()));
    m_repair->setVisible(IsFixableProjectError());
    m_select->setVisible(true);
    m_properties->setVisible(PropertiesCanBeOpened());
}

} // namespace vanrik
