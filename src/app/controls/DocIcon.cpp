#include "app/controls/DocIcon.h"

#include "app/controls/Logo.h"
#include "app/controls/PaintedDrawing.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace vanrik {

namespace {

// All drawings share one 48 x 64 design box, so their parts line up at any size.
const QSizeF kDesign(48, 64);

QPainterPath pageOutline()
{
    QPainterPath path;
    path.moveTo(4, 2);
    path.lineTo(32, 2);
    path.lineTo(44, 14);
    path.lineTo(44, 62);
    path.lineTo(4, 62);
    path.closeSubpath();
    return path;
}

void paintPage(QPainter& p, const QColor& paper, const QColor& line)
{
    p.setPen(QPen(line, 1.5));
    p.setBrush(paper);
    p.drawPath(pageOutline());
    QPainterPath fold;
    fold.moveTo(32, 2);
    fold.lineTo(32, 14);
    fold.lineTo(44, 14);
    p.setBrush(line.lighter(170));
    p.drawPath(fold);
}

void paintRegular(QPainter& p)
{
    paintPage(p, QColor(0xFF, 0xFF, 0xFF), QColor(0x6B, 0x6B, 0x6B));
    // A little control matrix: rows of ticks.
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    for (int row = 0; row < 4; ++row)
        p.drawLine(QPointF(10, 22 + row * 6), QPointF(38, 22 + row * 6));
}

void paintQuilletPage(QPainter& p)
{
    paintPage(p, QColor(0xF4, 0xF8, 0xFC), QColor(0x2E, 0x5C, 0x8A));
}

void paintQuilletBand(QPainter& p)
{
    // A stitched band down the left edge marks the Quillet kind.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x5C, 0x8A));
    p.drawRect(QRectF(4, 2, 8, 60));
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.drawLine(QPointF(8, 5), QPointF(8, 59));
}

void paintLogo(QPainter& p)
{
    // The mark in miniature at the lower right of the page.
    const auto& cells = Logo::Cells();
    const qreal pitch = 12.0 / Logo::kSide;
    for (int i = 0; i < int(cells.size()); ++i) {
        p.fillRect(QRectF(29 + (i % Logo::kSide) * pitch, 46 + (i / Logo::kSide) * pitch, pitch, pitch),
                   QColor::fromRgba(cells[std::size_t(i)].color.ToQRgb()));
    }
}

// Stacks all parts on the same rectangle, as layers.
void layer(QWidget* parent, QWidget* child)
{
    child->setParent(parent);
    child->setGeometry(parent->rect());
}

} // namespace

DocIcon::DocIcon(QWidget* parent) : QWidget(parent)
{
    m_regular = new PaintedDrawing(kDesign, paintRegular, this);
    m_regular->setObjectName(QStringLiteral("RegularDrawing"));
    m_quilletPage = new PaintedDrawing(kDesign, paintQuilletPage, this);
    m_quilletPage->setObjectName(QStringLiteral("QuilletDrawing1"));
    m_quilletBand = new PaintedDrawing(kDesign, paintQuilletBand, this);
    m_quilletBand->setObjectName(QStringLiteral("QuilletDrawing2"));
    m_textArea = new QWidget(this);
    m_textArea->setObjectName(QStringLiteral("TextArea"));
    auto* textLayout = new QVBoxLayout(m_textArea);
    textLayout->setContentsMargins(0, 0, 0, 0);
    m_text = new QLabel(m_textArea);
    m_text->setObjectName(QStringLiteral("IconText"));
    m_text->setAlignment(Qt::AlignCenter);
    QFont font = m_text->font();
    font.setBold(true);
    m_text->setFont(font);
    textLayout->addWidget(m_text);
    m_logo = new PaintedDrawing(kDesign, paintLogo, this);
    m_logo->setObjectName(QStringLiteral("LogoDrawing"));
    for (QWidget* w : {static_cast<QWidget*>(m_regular), static_cast<QWidget*>(m_quilletPage),
                       static_cast<QWidget*>(m_quilletBand), m_textArea, static_cast<QWidget*>(m_logo)})
        layer(this, w);
    m_selfConnection = PropertyChanged.connect([this](const QString& name) { refresh(name); });
    refresh(QString());
}

DocIcon::~DocIcon()
{
    m_selfConnection.disconnect();
}

void DocIcon::SetIsQuillet(bool value)
{
    if (value == m_isQuillet)
        return;
    m_isQuillet = value;
    refresh(QStringLiteral("IsQuillet"));
}

void DocIcon::SetIconText(const QString& value)
{
    m_iconText = value;
    m_text->setText(m_iconText);
    OnPropertyChanged(ShowIconTextProperty);
}

void DocIcon::SetShowVanrikLogo(bool value)
{
    if (value == m_showLogo)
        return;
    m_showLogo = value;
    refresh(QStringLiteral("ShowVanrikLogo"));
}

void DocIcon::refresh(const QString& name)
{
    const bool all = name.isEmpty();
    if (all || name == u"IsQuillet") {
        m_quilletPage->setVisible(m_isQuillet);
        m_quilletBand->setVisible(m_isQuillet);
        m_regular->setVisible(!m_isQuillet);
    }
    if (all || name == ShowIconTextProperty)
        m_textArea->setVisible(ShowIconText());
    if (all)
        m_text->setText(m_iconText);
    if (all || name == u"ShowVanrikLogo")
        m_logo->setVisible(m_showLogo);
}

void DocIcon::resizeEvent(QResizeEvent*)
{
    // The text sits in the middle band of the page, in design units 8..40 x 30..44.
    const QTransform t = PaintedDrawing::ViewboxTransform(kDesign, rect());
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(rect());
    const QRect band = t.mapRect(QRectF(6, 28, 36, 16)).toRect();
    m_textArea->setGeometry(band);
    QFont font = m_text->font();
    font.setPixelSize(std::max(6, int(band.height() * 0.7)));
    m_text->setFont(font);
}

} // namespace vanrik
