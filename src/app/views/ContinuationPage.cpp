#include "app/views/ContinuationPage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

ContinuationPage::ContinuationPage(const QString& heading, QWidget* parent)
    : Page(parent), m_heading(new QLabel(heading, this)), m_continue(new QPushButton(qtTrId("ContinuationPage_Continue"), this))
{
    auto* layout = new QVBoxLayout(this);
    QFont font = m_heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    m_heading->setFont(font);
    m_heading->setAlignment(Qt::AlignCenter);
    m_continue->setObjectName(QStringLiteral("ContinueButton"));
    layout->addStretch(1);
    layout->addWidget(m_heading);
    layout->addWidget(m_continue, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(m_continue, &QPushButton::clicked, this, [this] {
        if (auto continuation = m_continuation)
            continuation();
    });
}

} // namespace vanrik
