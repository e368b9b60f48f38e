#include "app/controls/AnnotatedLogo.h"

#include "app/AppServices.h"
#include "app/controls/Logo.h"
#include "data/service/IExplorerService.h"
#include "data/service/IVanrikTelemetry.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QDir>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace vanrik {

namespace {

// $XDG_DATA_HOME/vanrik, without creating it: a missing folder is the shortcut's failure.
QString dataFolderPath()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).filePath(QStringLiteral("vanrik"));
}

} // namespace

AnnotatedLogo::AnnotatedLogo(QWidget* parent) : AnnotatedLogo(AppServices::Get<IExplorerService>(), parent) {}

AnnotatedLogo::AnnotatedLogo(std::shared_ptr<IExplorerService> explorer, QWidget* parent)
try : QWidget(parent), m_explorer(std::move(explorer)) {
    if (!m_explorer)
        throw ArgumentNullError(QStringLiteral("explorer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_logo = new vanrik::Logo(this);
    m_logo->setObjectName(QStringLiteral("Logo"));
    m_logo->SetShowName(m_showText);
    layout->addWidget(m_logo);
    m_selfConnection = PropertyChanged.connect([this](const QString& name) {
        if (name.isEmpty() || name == ShowTextProperty)
            m_logo->SetShowName(m_showText);
    });
} catch (...) {
    // The handler of a constructor raises the failure again when it ends.
    if (const auto telemetry = AppServices::Get<IVanrikTelemetry>())
        telemetry->TrackException(std::current_exception());
}

AnnotatedLogo::~AnnotatedLogo()
{
    m_selfConnection.disconnect();
}

void AnnotatedLogo::SetShowText(bool value)
{
    if (value == m_showText)
        return;
    m_showText = value;
    OnPropertyChanged(ShowTextProperty);
}

void AnnotatedLogo::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // The logo's cells take the press; the release reaches the frame.
    fireAndForget(Logo_PointerReleased(event->modifiers()));
}

QCoro::Task<void> AnnotatedLogo::Logo_PointerReleased(Qt::KeyboardModifiers modifiers)
{
    // Exactly Control and Shift: Alt, Meta or any other modifier prevents it. The keypad flag is no key.
    if ((modifiers & ~Qt::KeypadModifier) != (Qt::ControlModifier | Qt::ShiftModifier))
        co_return;
    const QString path = dataFolderPath();
    if (!QDir(path).exists())
        throw FileNotFoundError(QStringLiteral("The folder was not found: %1").arg(path));
    auto explorer = m_explorer;
    co_await explorer->OpenFolder(path);
}

} // namespace vanrik
