#include "app/navigation/PopupProgressBar.h"

#include "utility/ProgressReporter.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

PopupProgressBar::PopupProgressBar(QWidget* parent)
    : QWidget(parent), m_bar(new QProgressBar(this)), m_cancel(new QPushButton(qtTrId("PopupProgressBar_Cancel"), this))
{
    setFixedSize(420, 110);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 12);
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (auto source = m_source.lock())
            source->request_stop();
    });
}

void PopupProgressBar::MakeOperationCancellable(std::weak_ptr<std::stop_source> source)
{
    m_source = std::move(source);
    m_cancel->show();
}

void PopupProgressBar::ClearCancellationSource()
{
    m_source.reset();
    m_cancel->hide();
}

void PopupProgressBar::SetProgressIndicator(std::shared_ptr<ProgressReporter> progress)
{
    m_progress = std::move(progress);
    m_progressChanged.disconnect();
    if (!m_progress)
        return;
    m_bar->setRange(0, 1000);
    m_bar->setValue(int(m_progress->LastValue() * 1000));
    m_progressChanged = m_progress->ProgressChanged.connect([this](double value) { m_bar->setValue(int(value * 1000)); });
}

void PopupProgressBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        Q_EMIT ShownOnce();
    }
}

} // namespace vanrik
