#include "app/export/InfoFlyout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

InfoFlyout::InfoFlyout(QWidget* parent)
    : QWidget(parent), m_button(new QToolButton(this)), m_flyout(new QFrame(this, Qt::Popup)),
      m_contentLayout(new QVBoxLayout)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button->setObjectName(QStringLiteral("InfoButton"));
    m_button->setAutoRaise(true);
    m_button->setIcon(VanrikFontIcon::CreateFontIcon(m_glyph));
    layout->addWidget(m_button);

    m_flyout->setObjectName(QStringLiteral("InfoFlyoutPopup"));
    m_flyout->setFrameShape(QFrame::StyledPanel);
    auto* popup = new QVBoxLayout(m_flyout);
    popup->addLayout(m_contentLayout);
    auto* close = new QPushButton(qtTrId("InfoFlyout_Close"), m_flyout);
    close->setObjectName(QStringLiteral("InfoFlyoutCloseButton"));
    popup->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &InfoFlyout::HideFlyout);
    connect(m_button, &QToolButton::clicked, this, &InfoFlyout::ShowFlyout);
}

void InfoFlyout::SetGlyph(VanrikFontIcon::Glyph glyph)
{
    m_glyph = glyph;
    m_button->setIcon(VanrikFontIcon::CreateFontIcon(glyph));
}

void InfoFlyout::SetFlyoutContent(const QVariant& content)
{
    if (m_content == content)
        return;
    m_content = content;
    placeContent();
    OnPropertyChanged(FlyoutContentProperty);
}

void InfoFlyout::placeContent()
{
    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (auto* label = qobject_cast<QLabel*>(item->widget()); label && label->objectName() == u"InfoFlyoutText")
            delete label;
        else if (item->widget())
            item->widget()->hide();
        delete item;
    }
    if (auto* widget = m_content.value<QWidget*>()) {
        widget->setParent(m_flyout);
        m_contentLayout->addWidget(widget);
        widget->show();
    } else if (m_content.isValid()) {
        auto* text = new QLabel(m_content.toString(), m_flyout);
        text->setObjectName(QStringLiteral("InfoFlyoutText"));
        text->setWordWrap(true);
        m_contentLayout->addWidget(text);
    }
}

void InfoFlyout::ShowFlyout()
{
    m_flyout->adjustSize();
    m_flyout->move(m_button->mapToGlobal(QPoint(0, m_button->height())));
    m_flyout->show();
}

void InfoFlyout::HideFlyout() { m_flyout->hide(); }

} // namespace vanrik
