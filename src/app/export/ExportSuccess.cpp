#include "app/export/ExportSuccess.h"

#include "app/navigation/ModalPopupWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

ExportSuccess::ExportSuccess(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ExportSuccess"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    m_text = new QLabel(qtTrId("ImportPage_SuccessText"), this);
    m_text->setObjectName(QStringLiteral("SuccessText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    QFont font = m_text->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    m_text->setFont(font);
    layout->addWidget(m_text);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    m_close = new QPushButton(qtTrId("ImportPage_Close"), this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    row->addWidget(m_close);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(m_close, &QPushButton::clicked, this, [this] { ModalPopupWindow::GoBackOrClose(this); });
}

} // namespace vanrik
