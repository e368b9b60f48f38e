#include "app/properties/ManualZones.h"

#include "app/AppServices.h"
#include "app/controls/ZonePreview.h"
#include "data/model/Zone.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/properties/ManualZonesVM.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vanrik {

ManualZones::ManualZones(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ManualZones"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_rows = new QWidget(this);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(2);
    layout->addWidget(m_rows);
    layout->addStretch(1);
}

ManualZones::~ManualZones()
{
    unload();
}

std::shared_ptr<PlanElement> ManualZones::TargetElement() const
{
    return m_vm ? m_vm->TargetElement() : nullptr;
}

void ManualZones::SetTargetElement(std::shared_ptr<PlanElement> element)
{
    if (element == m_target)
        return;
    m_target = std::move(element);
    if (m_vm)
        m_vm->setTargetElement(m_target);
}

QCheckBox* ManualZones::CheckBoxAt(int row) const
{
    return row >= 0 && row < int(m_boxes.size()) ? m_boxes[std::size_t(row)] : nullptr;
}

int ManualZones::RowCount() const
{
    return int(m_boxes.size());
}

void ManualZones::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_vm)
        load();
}

void ManualZones::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
}

void ManualZones::load()
{
    m_vm = std::make_shared<ManualZonesVM>(AppServices::Get<IZoneRepository>(), AppServices::Get<IProjectInfo>());
    m_connections.emplace_back(m_vm->Entries().CollectionChanged.connect([this](const auto&) { rebuild(); }));
    m_vm->setTargetElement(m_target);
    rebuild();
}

void ManualZones::unload()
{
    m_rowConnections.clear();
    m_connections.clear();
    if (m_vm)
        m_vm->Dispose();
    m_vm.reset();
}

void ManualZones::rebuild()
{
    m_rowConnections.clear();
    m_boxes.clear();
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (!m_vm)
        return;
    for (const auto& entry : m_vm->Entries()) {
        auto* row = new QWidget(m_rows);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* box = new QCheckBox(row);
        box->setObjectName(QStringLiteral("ZoneCheckBox"));
        auto* preview = new ZonePreview(row);
        preview->SetZone(entry->Zone());
        preview->setFixedSize(18, 18);
        auto* name = new QLabel(row);
        auto* floors = new QLabel(row);
        floors->setObjectName(QStringLiteral("FloorText"));
        floors->setVisible(entry->ProjectHasMoreThanOneFloor());
        h->addWidget(box);
        h->addWidget(preview);
        h->addWidget(name, 1);
        h->addWidget(floors);
        const auto apply = [entry, box, name, floors] {
            const QSignalBlocker block(box);
            box->setChecked(entry->IsConnected());
            box->setEnabled(entry->ShouldBeEnabled());
            name->setText(entry->Zone()->LongName());
            floors->setText(entry->ZoneIsOnFloor().value_or(QString()));
        };
        apply();
        connect(box, &QCheckBox::toggled, this, [entry](bool on) { entry->setIsConnected(on); });
        m_rowConnections.emplace_back(entry->PropertyChanged.connect([apply](const QString&) { apply(); }));
        m_rowConnections.emplace_back(entry->Zone()->PropertyChanged.connect([apply](const QString& n) {
            if (n == Zone::LongNameProperty)
                apply();
        }));
        m_rowsLayout->addWidget(row);
        m_boxes.push_back(box);
    }
}

} // namespace vanrik
