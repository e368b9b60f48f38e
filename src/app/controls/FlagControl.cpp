#include "app/controls/FlagControl.h"

#include "app/controls/PaintedDrawing.h"

#include <QPainter>

namespace vanrik {

namespace {

void paintGerman(QPainter& p)
{
    // 3 : 5, three equal bands.
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 0, 5, 1), QColor(0x00, 0x00, 0x00));
    p.fillRect(QRectF(0, 1, 5, 1), QColor(0xDD, 0x00, 0x00));
    p.fillRect(QRectF(0, 2, 5, 1), QColor(0xFF, 0xCE, 0x00));
}

void paintSwiss(QPainter& p)
{
    // Square, with the white cross of arms 6 / 32 wide and 20 / 32 long.
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 0, 32, 32), QColor(0xDA, 0x29, 0x1C));
    p.fillRect(QRectF(13, 6, 6, 20), Qt::white);
    p.fillRect(QRectF(6, 13, 20, 6), Qt::white);
}

} // namespace

FlagControl::FlagControl(QWidget* parent) : QWidget(parent)
{
    m_swiss = new PaintedDrawing(QSizeF(32, 32), paintSwiss, this);
    m_swiss->setObjectName(QStringLiteral("SwissFlag"));
    m_german = new PaintedDrawing(QSizeF(5, 3), paintGerman, this);
    m_german->setObjectName(QStringLiteral("GermanFlag"));
    m_selfConnection = PropertyChanged.connect([this](const QString& name) { refresh(name); });
    refresh(QString());
}

FlagControl::~FlagControl()
{
    m_selfConnection.disconnect();
}

void FlagControl::SetCountry(const NText& value)
{
    m_country = value;
    OnPropertyChanged(IsGermanFlagProperty);
    OnPropertyChanged(IsSwissFlagProperty);
}

void FlagControl::refresh(const QString& name)
{
    const bool all = name.isEmpty();
    if (all || name == IsSwissFlagProperty)
        m_swiss->setVisible(IsSwissFlag());
    if (all || name == IsGermanFlagProperty)
        m_german->setVisible(IsGermanFlag());
}

void FlagControl::resizeEvent(QResizeEvent*)
{
    m_swiss->setGeometry(rect());
    m_german->setGeometry(rect());
}

} // namespace vanrik
