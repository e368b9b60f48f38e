#include "app/properties/ManualZones.h"

#include "app/AppServices.h"
#include "app/properties/ManualZonesDelegate.h"
#include "app/properties/ManualZonesModel.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/properties/ManualZonesVM.h"

#include <QListView>
#include <QVBoxLayout>

namespace vanrik {

ManualZones::ManualZones(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ManualZones"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new ManualZonesModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("ZoneList"));
    m_list->setAccessibleName(qtTrId("ManualZones_ListName"));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setItemDelegate(new ManualZonesDelegate(m_list));
    m_list->setModel(m_model);
    layout->addWidget(m_list);

    // A rebuild of the entries takes the rows away and brings them back one by one: the current row is found
    // again by its zone.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const auto entry = m_model->EntryAt(m_list->currentIndex().row());
        m_currentZone = entry ? entry->Zone() : nullptr;
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        const auto zone = m_currentZone.lock();
        if (!zone)
            return;
        for (int row = first; row <= last; ++row)
            if (const auto entry = m_model->EntryAt(row); entry && entry->Zone() == zone) {
                m_list->selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::NoUpdate);
                m_currentZone.reset();
                return;
            }
    });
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

void ManualZones::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_vm)
        load();
}

void ManualZones::load()
{
    m_vm = std::make_shared<ManualZonesVM>(AppServices::Get<IZoneRepository>(), AppServices::Get<IProjectInfo>());
    m_model->Follow(*m_vm);
    m_vm->setTargetElement(m_target);
}

void ManualZones::unload()
{
    m_model->Stop();
    if (m_vm)
        m_vm->Dispose();
    m_vm.reset();
}

} // namespace vanrik
