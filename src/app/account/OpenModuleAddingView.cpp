#include "app/account/OpenModuleAddingView.h"

#include "app/AppServices.h"
#include "utility/IDelay.h"
#include "utility/IIntervalTimer.h"
#include "utility/QtIntervalTimer.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vanrik {

namespace {

std::shared_ptr<IIntervalTimer> applicationTimer()
{
    auto timer = AppServices::Get<IIntervalTimer>();
    return timer ? timer : std::make_shared<QtIntervalTimer>();
}

std::shared_ptr<IDelay> applicationDelay()
{
    auto delay = AppServices::Get<IDelay>();
    return delay ? delay : realDelay();
}

} // namespace

OpenModuleAddingView::OpenModuleAddingView(QWidget* parent)
    : OpenModuleAddingView(applicationTimer(), applicationDelay(), parent)
{
}

OpenModuleAddingView::OpenModuleAddingView(std::shared_ptr<IIntervalTimer> timer, std::shared_ptr<IDelay> delay,
                                           QWidget* parent)
    : QFrame(parent), m_timer(std::move(timer)), m_delay(std::move(delay))
{
    setObjectName(QStringLiteral("OpenModuleAddingView"));
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    m_text = new QLabel(qtTrId("OpenModuleAddingView_Text"), this);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    column->addWidget(m_text);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, kSteps);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    column->addWidget(m_bar);
    setFixedWidth(420);

    m_tick = m_timer->Tick.connect([this] { step(); });
    m_timer->Start(m_durationSeconds * 1000 / kSteps);
}

OpenModuleAddingView::~OpenModuleAddingView()
{
    Dispose();
}

void OpenModuleAddingView::SetRemovingModule(bool value)
{
    m_removing = value;
    if (!value)
        return;
    m_text->setText(qtTrId("OpenModuleAddingView_RemovingText"));
    m_durationSeconds = 10;
    if (m_timer->IsRunning())
        m_timer->Start(m_durationSeconds * 1000 / kSteps);
}

int OpenModuleAddingView::Progress() const
{
    return m_bar->value();
}

QString OpenModuleAddingView::Text() const
{
    return m_text->text();
}

void OpenModuleAddingView::step()
{
    m_bar->setValue(std::min(kSteps, m_bar->value() + 1));
    if (m_bar->value() < kSteps)
        return;
    m_timer->Stop();
    if (QWidget* parent = parentWidget()) {
        if (QLayout* layout = parent->layout())
            layout->removeWidget(this);
        hide();
        setParent(nullptr);
    }
    Finished.emit();
}

QCoro::Task<void> OpenModuleAddingView::AwaitClosing()
{
    auto delay = m_delay;
    auto waiting = delay->delay(std::chrono::milliseconds(std::int64_t(m_durationSeconds) * 1000));
    co_await std::move(waiting);
}

void OpenModuleAddingView::Dispose()
{
    m_tick.disconnect();
    if (m_timer)
        m_timer->Stop();
}

} // namespace vanrik
