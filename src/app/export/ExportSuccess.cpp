#include "app/export/ExportSuccess.h"

#include "app/animatedvisuals/Confetti_partyyy.h"
#include "app/controls/AnimatedVisualPlayer.h"
#include "app/controls/InfoBarExtensions.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/NavigationEventArgs.h"
#include "data/service/ExportSuccessPageParameter.h"
#include "data/service/PageParameterHelpers.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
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
    m_openFailed = new QLabel(qtTrId("ExportSuccess_OpenFailed"), this);
    m_openFailed->setObjectName(QStringLiteral("OpenFailedText"));
    m_openFailed->setAlignment(Qt::AlignCenter);
    m_openFailed->setWordWrap(true);
    m_openFailed->hide();
    layout->addWidget(m_openFailed);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    m_open = new QPushButton(qtTrId("ExportSuccess_OpenFile"), this);
    m_open->setObjectName(QStringLiteral("OpenFileButton"));
    m_open->hide();
    row->addWidget(m_open);
    m_close = new QPushButton(qtTrId("ImportPage_Close"), this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    row->addWidget(m_close);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(m_open, &QPushButton::clicked, this, [this] { OpenResult(); });
    connect(m_close, &QPushButton::clicked, this, [this] { ModalPopupWindow::GoBackOrClose(this); });

    // The confetti flies over the page once when it is shown; clicks go through to the buttons below.
    m_confetti = new AnimatedVisualPlayer(this);
    m_confetti->setObjectName(QStringLiteral("Confetti"));
    m_confetti->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_confetti->SetSource(std::make_shared<Confetti_partyyy>());
    m_confetti->raise();
    connect(this, &Page::Loaded, this, [this] { m_confetti->Play(); });
}

void ExportSuccess::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<ExportSuccessPageParameter> parameter;
    if (!PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter))
        return;
    m_result = parameter->Result;
    m_text->setText(qtTrId("ExportSuccess_Text"));
    m_open->setVisible(m_result && !m_result->isEmpty() && QFileInfo(*m_result).isFile());
}

void ExportSuccess::OpenResult()
{
    if (!m_result)
        return;
    const auto& launch = InfoBarExtensions::FileLauncher();
    m_openFailed->setVisible(!launch || !launch(*m_result));
}

void ExportSuccess::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    m_confetti->setGeometry(rect());
}

} // namespace vanrik
