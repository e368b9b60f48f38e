#include "app/controls/InfoBarExtensions.h"

#include "app/controls/InfoBar.h"
#include "utility/FireAndForget.h"

#include <QDesktopServices>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <memory>

namespace vanrik {

std::function<bool(const QString&)>& InfoBarExtensions::FileLauncher()
{
    static std::function<bool(const QString&)> launcher = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return launcher;
}

void InfoBarExtensions::ClearActionButton(InfoBar* bar)
{
    if (bar && bar->ActionButton())
        bar->ActionButton()->setVisible(false);
}

void InfoBarExtensions::ShowError(InfoBar* bar, const QString& message)
{
    ClearActionButton(bar);
    bar->SetTitle(QStringLiteral("Fehler"));
    bar->SetMessage(message);
    bar->SetSeverity(InfoBar::Severity::Error);
    bar->SetIsOpen(true);
}

void InfoBarExtensions::ShowSuccess(InfoBar* bar, const QString& message)
{
    ClearActionButton(bar);
    bar->SetTitle(QStringLiteral("Erfolg!"));
    bar->SetMessage(message);
    bar->SetSeverity(InfoBar::Severity::Success);
    bar->SetIsOpen(true);
}

void InfoBarExtensions::ShowSuccessWithFile(InfoBar* bar, const QString& filePath, const QString& message)
{
    bar->SetTitle(QStringLiteral("Dokument erstellt"));
    bar->SetMessage(message);
    bar->SetSeverity(InfoBar::Severity::Success);
    bar->SetIsOpen(true);
    auto* button = new QPushButton(QStringLiteral("Datei öffnen"));
    bar->SetActionButton(button);
    button->setVisible(true);
    QObject::connect(button, &QPushButton::clicked, button, [filePath] {
        // The launcher's answer is of no use here: the bar stays open either way.
        if (const auto& launch = FileLauncher())
            launch(filePath);
    });
}

void InfoBarExtensions::ShowWithActionButton(InfoBar* bar, const QString& message,
                                             std::function<QCoro::Task<void>()> action, std::function<void()> dismiss,
                                             const QString& buttonText)
{
    ClearActionButton(bar);
    bar->SetTitle(QString());
    bar->SetMessage(message);
    bar->SetSeverity(InfoBar::Severity::Informational);
    bar->SetIsOpen(true);
    auto* button = new QPushButton(buttonText);
    bar->SetActionButton(button);
    button->setVisible(true);

    auto taken = std::make_shared<bool>(false);
    auto closed = std::make_shared<QMetaObject::Connection>();
    // One notification per call: its closed handler removes itself at the first close.
    *closed = QObject::connect(bar, &InfoBar::Closed, bar, [taken, closed, dismiss] {
        QObject::disconnect(*closed);
        if (!*taken && dismiss)
            dismiss();
    });
    QPointer<InfoBar> weakBar(bar);
    QObject::connect(button, &QPushButton::clicked, button, [taken, action, weakBar] {
        *taken = true;
        auto run = [](std::function<QCoro::Task<void>()> act, QPointer<InfoBar> target) -> QCoro::Task<void> {
            if (act) {
                auto task = act();
                co_await std::move(task);
            }
            if (target)
                target->SetIsOpen(false);
        };
        fireAndForget(run(action, weakBar));
    });
}

} // namespace vanrik
