#include "app/floors/FloorSizeComparator.h"

#include "app/AppServices.h"
#include "app/floors/FloorSizeCard.h"
#include "app/controls/FlowLayout.h"
#include "data/repositories/IFloorRepository.h"
#include "data/viewmodel/floors/FloorSizeComparatorViewModel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vanrik {

FloorSizeComparator::FloorSizeComparator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FloorSizeComparator"));
    m_vm = FloorSizeComparatorViewModel::Create(AppServices::Get<IFloorRepository>());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(qtTrId("FloorSizeComparator_Heading"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    heading->setWordWrap(true);
    m_hint = new QLabel(qtTrId("FloorSizeComparator_NoComparison"), this);
    m_hint->setObjectName(QStringLiteral("NoComparisonHint"));
    m_hint->setWordWrap(true);
    m_warning = new QLabel(qtTrId("FloorSizeComparator_SizeWarning"), this);
    m_warning->setObjectName(QStringLiteral("SizeWarning"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("color: #B35C00; font-weight: bold;"));
    m_boxes = new QWidget(this);
    m_boxes->setObjectName(QStringLiteral("ComparisonPanel"));
    // The cards wrap to further rows where the column is narrower than all of them.
    m_cards = new FlowLayout(m_boxes, 12);
    m_cards->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(m_hint);
    layout->addWidget(m_warning);
    layout->addWidget(m_boxes);
    layout->addStretch(1);
    m_connections.push_back(m_vm->PropertyChanged.connect([this](const QString&) { refresh(); }));
    m_connections.push_back(m_vm->Items().CollectionChanged.connect([this](const auto&) { refresh(); }));
    refresh();
}

FloorSizeComparator::~FloorSizeComparator() = default;

void FloorSizeComparator::SetTargetFloor(const std::shared_ptr<Floor>& floor)
{
    m_vm->SetTargetFloor(floor);
}

void FloorSizeComparator::SetSelectedPageSize(QVector2D size)
{
    m_vm->SetSelectedPageSize(size);
}

void FloorSizeComparator::refresh()
{
    m_hint->setVisible(m_vm->NoComparisonDataAvailable());
    m_warning->setVisible(m_vm->SizeWarningVisible());
    m_boxes->setVisible(!m_vm->NoComparisonDataAvailable());
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& item : m_vm->Items())
        m_cards->addWidget(new FloorSizeCard(item, m_boxes));
}

std::vector<FloorSizeCard*> FloorSizeComparator::Cards() const
{
    std::vector<FloorSizeCard*> cards;
    for (int i = 0; i < m_cards->count(); ++i)
        if (auto* card = qobject_cast<FloorSizeCard*>(m_cards->itemAt(i)->widget()))
            cards.push_back(card);
    return cards;
}

} // namespace vanrik
