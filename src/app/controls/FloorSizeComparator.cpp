#include "app/controls/FloorSizeComparator.h"

#include "app/AppServices.h"
#include "data/repositories/IFloorRepository.h"
#include "data/viewmodel/FloorSizeComparatorViewModel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vanrik {

namespace {

constexpr int kGap = 16;
constexpr int kTextHeight = 36;

} // namespace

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
    m_boxes->installEventFilter(this);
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
    int width = 0;
    int height = 0;
    for (const auto& item : m_vm->Items()) {
        width += int(std::ceil(std::max(item->MaxScaledWidth(), 90.0))) + kGap;
        height = std::max(height, int(std::ceil(item->MaxScaledHeight())) + kTextHeight);
    }
    m_boxes->setMinimumSize(width, height);
    m_boxes->update();
}

bool FloorSizeComparator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_boxes && event->type() == QEvent::Paint) {
        paintBoxes();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FloorSizeComparator::paintBoxes()
{
    QPainter p(m_boxes);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    const QColor accent = pal.color(QPalette::Highlight);
    int x = 1;
    for (const auto& item : m_vm->Items()) {
        const QRectF outer(x, 1, item->MaxScaledWidth(), item->MaxScaledHeight());
        if (item->IsSelected()) {
            const QRectF chosen(outer.topLeft(), QSizeF(item->SelectedProportionalWidth(), item->SelectedProportionalHeight()));
            p.setPen(QPen(accent, 2));
            p.setBrush(QColor(accent.red(), accent.green(), accent.blue(), 50));
            p.drawRect(chosen);
        } else {
            p.setPen(QPen(pal.color(QPalette::WindowText), 1));
            p.setBrush(pal.color(QPalette::Base));
            p.drawRect(outer);
        }
        if (item->HasPreviousSize()) {
            const QRectF previous(outer.topLeft(), QSizeF(item->PreviousProportionalWidth(), item->PreviousProportionalHeight()));
            p.setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(previous);
        }
        const QString sizeText = item->HasPreviousSize()
                                     ? *item->PreviousSizeText() + QStringLiteral(" \u2192 ") + item->SizeText()
                                     : item->SizeText();
        p.setPen(pal.color(QPalette::WindowText));
        const int textWidth = int(std::max(item->MaxScaledWidth(), 90.0)) + kGap / 2;
        const QRectF nameRect(x, outer.bottom() + 2, textWidth, 16);
        QFont bold = font();
        bold.setBold(item->IsSelected());
        p.setFont(bold);
        p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, item->Name());
        p.setFont(font());
        p.drawText(nameRect.translated(0, 16), Qt::AlignLeft | Qt::AlignVCenter, sizeText);
        x += int(std::ceil(std::max(item->MaxScaledWidth(), 90.0))) + kGap;
    }
}

} // namespace vanrik
