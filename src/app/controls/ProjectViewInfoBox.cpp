#include "app/controls/ProjectViewInfoBox.h"

#include "app/controls/BrandBackground.h"
#include "app/controls/ButtonRow.h"

#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vanrik {

ProjectViewInfoBox::ProjectViewInfoBox(QWidget* parent) : QWidget(parent)
{
    m_brand = new vanrik::BrandBackground(this);
    m_brand->setObjectName(QStringLiteral("BrandBackground"));
    m_brand->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    m_contentHost = new QWidget(this);
    m_contentHost->setObjectName(QStringLiteral("ContentPresenter"));
    auto* hostLayout = new QVBoxLayout(m_contentHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_contentHost, 1);
    m_row = new ButtonRow(this);
    m_row->setObjectName(QStringLiteral("ButtonRow"));
    layout->addWidget(m_row);
    m_background = DefaultBackground(palette());
    m_selfConnection = PropertyChanged.connect([this](const QString& name) { refresh(name); });
}

ProjectViewInfoBox::~ProjectViewInfoBox()
{
    m_selfConnection.disconnect();
}

QBrush ProjectViewInfoBox::DefaultBackground(const QPalette& palette)
{
    return palette.brush(QPalette::Base);
}

void ProjectViewInfoBox::SetMainContent(QWidget* content)
{
    if (m_content == content)
        return;
    if (m_content)
        m_content->hide();
    m_content = content;
    if (m_content) {
        m_contentHost->layout()->addWidget(m_content);
        m_content->show();
    }
}

void ProjectViewInfoBox::SetButtons(const QList<QAbstractButton*>& buttons)
{
    // Given before the box is shown, the buttons take their places at once: the box is laid out with them.
    m_buttons = buttons;
    m_row->SetButtons(m_buttons);
}

void ProjectViewInfoBox::SetShowBrandBackground(bool value)
{
    if (value == m_showBrand)
        return;
    m_showBrand = value;
    OnPropertyChanged(ShowBrandBackgroundProperty);
}

void ProjectViewInfoBox::SetBackground(const QBrush& brush)
{
    m_background = brush;
    update();
}

void ProjectViewInfoBox::refresh(const QString& name)
{
    if (!m_loaded)
        return;
    const bool all = name.isEmpty();
    if (all || name == ShowBrandBackgroundProperty)
        m_brand->setVisible(m_showBrand);
    if (all) {
        m_row->SetButtons(m_buttons);
        update();
    }
}

void ProjectViewInfoBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_loaded = true;
    refresh(QString());
}

void ProjectViewInfoBox::resizeEvent(QResizeEvent*)
{
    m_brand->setGeometry(rect());
    m_brand->lower();
}

void ProjectViewInfoBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(m_background);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace vanrik
