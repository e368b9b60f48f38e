#include "app/controls/VanrikProgressBar.h"

#include "app/controls/ProgressRing.h"
#include "utility/ProgressReporter.h"
#include "utility/Errors.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vanrik {

VanrikProgressBar::VanrikProgressBar(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    m_boosterTop = new QLabel(qtTrId("VanrikProgressBar_BoosterTop"), this);
    m_boosterTop->setObjectName(QStringLiteral("BoosterTextTop"));
    m_normalText = new QLabel(qtTrId("VanrikProgressBar_Text"), this);
    m_normalText->setObjectName(QStringLiteral("NormalText"));
    m_ring = new vanrik::ProgressRing(this);
    m_ring->setObjectName(QStringLiteral("ProgressRing"));
    m_ring->setFixedSize(48, 48);
    m_boosterBottom = new QLabel(qtTrId("VanrikProgressBar_BoosterBottom"), this);
    m_boosterBottom->setObjectName(QStringLiteral("BoosterTextBottom"));
    m_cancel = new QPushButton(qtTrId("VanrikProgressBar_Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    for (QWidget* w : {static_cast<QWidget*>(m_boosterTop), static_cast<QWidget*>(m_normalText),
                       static_cast<QWidget*>(m_ring), static_cast<QWidget*>(m_boosterBottom),
                       static_cast<QWidget*>(m_cancel)})
        layout->addWidget(w, 0, Qt::AlignHCenter);
    // Until the first update shows what applies.
    m_boosterTop->hide();
    m_boosterBottom->hide();
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

VanrikProgressBar::~VanrikProgressBar()
{
    m_progressConnection.disconnect();
}

void VanrikProgressBar::MakeOperationCancellable(std::weak_ptr<std::stop_source> source)
{
    m_source = std::move(source);
}

void VanrikProgressBar::SetProgressIndicator(std::shared_ptr<ProgressReporter> prog)
{
    if (!prog)
        throw ArgumentNullError(QStringLiteral("prog"));
    m_ring->SetMaximum(1);
    m_progress = std::move(prog);
    // The ring is only touched on the user-interface thread; a report that arrives after the bar is gone is
    // dropped there.
    const QPointer<VanrikProgressBar> guard(this);
    m_progressConnection = m_progress->ProgressChanged.connect([guard](double value) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, value] {
                if (guard)
                    guard->report(value);
            },
            Qt::QueuedConnection);
    });
}

void VanrikProgressBar::report(double value)
{
    m_ring->SetIsIndeterminate(false);
    m_ring->SetValue(value);
}

void VanrikProgressBar::Cancel()
{
    const auto source = m_source.lock();
    if (!source)
        return;
    if (source->stop_requested())
        return;
    source->request_stop();
    m_source.reset();
}

void VanrikProgressBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded && !event->spontaneous())
        firstUpdate();
}

void VanrikProgressBar::firstUpdate()
{
    m_loaded = true;
    m_boosterTop->setVisible(m_boosterMode);
    m_boosterBottom->setVisible(m_boosterMode);
    m_normalText->setVisible(!m_boosterMode);
    m_cancel->setVisible(!m_source.expired());
    Loaded.emit();
}

} // namespace vanrik
