#include "app/projectproperties/ComponentOverview.h"

#include "app/AppServices.h"
#include "app/controls/FlowLayout.h"
#include "app/controls/PageLayout.h"
#include "app/converters/PlanElementIconConverter.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/model/PlanElementType.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/viewmodel/projectproperties/ProjectOverviewVM.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IDelay.h"
#include "uicomponents/AsTyped.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vanrik {

namespace {

QCoro::Task<void> trackAfter(std::shared_ptr<IDelay> delay, std::shared_ptr<IVanrikAnalytics> analytics,
                             std::shared_ptr<std::stop_source> stop)
{
    try {
        auto wait = delay->delay(std::chrono::seconds(3), stop->get_token());
        co_await std::move(wait);
    } catch (const OperationCanceledError&) {
        co_return;
    }
    if (!stop->stop_requested())
        analytics->TrackEvent(QStringLiteral("ComponentOverviewOpen3s"));
}

} // namespace

ComponentOverview::ComponentOverview(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ComponentOverview"));
    m_vm = AppServices::Require<ProjectOverviewVM>();
    m_analytics = AppServices::Get<IVanrikAnalytics>();
    m_delay = AppServices::Get<IDelay>();
    if (!m_delay)
        m_delay = realDelay();

    QVBoxLayout* column = PageLayout::ScrollingColumn(this);
    QWidget* content = column->parentWidget();
    auto heading = [&](const QString& text) { column->addWidget(PageLayout::Heading(text, content)); };
    heading(qtTrId("ComponentOverview_Actuators"));
    m_actuators = new QWidget(content);
    m_actuators->setObjectName(QStringLiteral("ActuatorList"));
    new FlowLayout(m_actuators);
    column->addWidget(m_actuators);
    heading(qtTrId("ComponentOverview_Sensors"));
    m_sensors = new QWidget(content);
    m_sensors->setObjectName(QStringLiteral("SensorList"));
    new FlowLayout(m_sensors);
    column->addWidget(m_sensors);
    column->addStretch(1);

    m_sensorsChanged = m_vm->SensorViewModels().CollectionChanged.connect([this](const auto&) { rebuild(m_sensors, true); });
    m_actuatorsChanged =
        m_vm->ActuatorViewModels().CollectionChanged.connect([this](const auto&) { rebuild(m_actuators, false); });
    rebuild(m_sensors, true);
    rebuild(m_actuators, false);
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
}

ComponentOverview::~ComponentOverview()
{
    onUnloaded();
}

void ComponentOverview::rebuild(QWidget* list, bool sensors)
{
    auto* layout = list->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    PlanElementIconConverter icons;
    const auto& rows = sensors ? m_vm->SensorViewModels() : m_vm->ActuatorViewModels();
    for (const auto& row : rows) {
        auto* tile = new QWidget(list);
        tile->setObjectName(QStringLiteral("TypeTile"));
        tile->setToolTip(AsTyped::ToolTip(row->ElementType() ? row->ElementType()->Name().value_or(QString()) : QString()));
        auto* box = new QVBoxLayout(tile);
        box->setContentsMargins(6, 6, 6, 6);
        auto* icon = new QLabel(tile);
        const QVariant picture = icons.Convert(QVariant::fromValue(row->ElementType()));
        if (picture.isValid())
            icon->setPixmap(QPixmap::fromImage(picture.value<QImage>().scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        icon->setFixedSize(48, 48);
        icon->setAlignment(Qt::AlignCenter);
        auto* number = new QLabel(QString::number(row->Number()), tile);
        number->setObjectName(QStringLiteral("Number"));
        number->setAlignment(Qt::AlignCenter);
        box->addWidget(icon);
        box->addWidget(number);
        layout->addWidget(tile);
    }
}

void ComponentOverview::onLoaded()
{
    ModalPopupWindow::SetTitle(this, qtTrId("ProjectProperties_WindowTitle"));
    if (!m_analytics)
        return;
    m_analytics->TrackEvent(QStringLiteral("ComponentOverviewLoaded"));
    if (m_delay) {
        m_lingering = std::make_shared<std::stop_source>();
        fireAndForget(trackAfter(m_delay, m_analytics, m_lingering));
    }
}

void ComponentOverview::onUnloaded()
{
    // Leaving within the three seconds: the lingering event is not sent.
    if (m_lingering)
        m_lingering->request_stop();
    m_lingering.reset();
    m_sensorsChanged.disconnect();
    m_actuatorsChanged.disconnect();
}

} // namespace vanrik
