#include "app/floors/FloorSizeCard.h"

#include "app/controls/ElidedLabel.h"
#include "data/viewmodel/floors/FloorSizeViewModel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vanrik {

namespace {

// A card is never narrower than this, so that a short name stays readable beside a tiny box.
constexpr int kMinCardWidth = 90;

} // namespace

FloorSizeCard::FloorSizeCard(std::shared_ptr<const FloorSizeViewModel> item, QWidget* parent)
    : QWidget(parent), m_item(std::move(item))
{
    setObjectName(QStringLiteral("FloorSizeCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_paper = new QWidget(this);
    m_paper->setObjectName(QStringLiteral("Paper"));
    m_paper->setFixedSize(int(std::ceil(m_item->MaxScaledWidth())) + 2, int(std::ceil(m_item->MaxScaledHeight())) + 2);
    m_paper->installEventFilter(this);
    m_name = new ElidedLabel(m_item->Name(), this);
    m_name->setObjectName(QStringLiteral("FloorName"));
    if (m_item->IsSelected()) {
        QFont bold = m_name->font();
        bold.setBold(true);
        m_name->setFont(bold);
    }
    const QString sizeText = m_item->HasPreviousSize()
                                 ? *m_item->PreviousSizeText() + QStringLiteral(" \u2192 ") + m_item->SizeText()
                                 : m_item->SizeText();
    m_size = new QLabel(sizeText, this);
    m_size->setObjectName(QStringLiteral("FloorSize"));
    layout->addWidget(m_paper);
    layout->addWidget(m_name);
    layout->addWidget(m_size);
    setFixedWidth(std::max({kMinCardWidth, m_paper->width(), m_size->sizeHint().width()}));
}

bool FloorSizeCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_paper && event->type() == QEvent::Paint) {
        paintPaper();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FloorSizeCard::paintPaper()
{
    QPainter p(m_paper);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    const QColor accent = pal.color(QPalette::Highlight);
    const QRectF outer(1, 1, m_item->MaxScaledWidth(), m_item->MaxScaledHeight());
    if (m_item->IsSelected()) {
        const QRectF chosen(outer.topLeft(), QSizeF(m_item->SelectedProportionalWidth(), m_item->SelectedProportionalHeight()));
        p.setPen(QPen(accent, 2));
        p.setBrush(QColor(accent.red(), accent.green(), accent.blue(), 50));
        p.drawRect(chosen);
    } else {
        p.setPen(QPen(pal.color(QPalette::WindowText), 1));
        p.setBrush(pal.color(QPalette::Base));
        p.drawRect(outer);
    }
    if (m_item->HasPreviousSize()) {
        const QRectF previous(outer.topLeft(), QSizeF(m_item->PreviousProportionalWidth(), m_item->PreviousProportionalHeight()));
        p.setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(previous);
    }
}

} // namespace vanrik
