#include "app/services/QtMessageBoxService.h"

#include "utility/Errors.h"

#include <QMessageBox>
#include <QPushButton>
#include <qcorosignal.h>

namespace vanrik {

namespace {
// Waits for the box to close; the box goes with it.
QCoro::Task<QAbstractButton*> runBox(QMessageBox* box)
{
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setWindowModality(Qt::WindowModal);
    box->open();
    co_await qCoro(box, &QMessageBox::finished);
    QAbstractButton* clicked = box->clickedButton();
    box->deleteLater();
    co_return clicked;
}
} // namespace

QtMessageBoxService::QtMessageBoxService() = default;

QWidget* QtMessageBoxService::owner() const
{
    if (auto it = m_windows.constFind(m_lastKey); it != m_windows.constEnd() && it.value())
        return it.value()->window();
    for (const auto& window : m_windows) {
        if (window)
            return window->window();
    }
    return nullptr;
}

QCoro::Task<void> QtMessageBoxService::Show(QString message, NText title)
{
    while (!owner())
        co_await qCoro(this, &QtMessageBoxService::WindowRegistered);
    auto* box = new QMessageBox(QMessageBox::NoIcon, title.value_or(qtTrId("QtMessageBoxService_DefaultTitle")),
                                message, QMessageBox::NoButton, owner());
    box->addButton(qtTrId("QtMessageBoxService_Ok"), QMessageBox::AcceptRole);
    co_await runBox(box);
}

QCoro::Task<MessageBoxResult> QtMessageBoxService::ShowOkCancel(QString message, NText title, NText primaryText,
                                                                NText closeText)
{
    if (!owner())
        throw InvalidOperationError(QStringLiteral("Need to register Window first to show messages"));
    auto* box = new QMessageBox(QMessageBox::NoIcon, title.value_or(qtTrId("QtMessageBoxService_DefaultTitle")),
                                message, QMessageBox::NoButton, owner());
    QPushButton* primary = box->addButton(primaryText.value_or(qtTrId("QtMessageBoxService_Ok")), QMessageBox::AcceptRole);
    box->addButton(closeText.value_or(qtTrId("QtMessageBoxService_Cancel")), QMessageBox::RejectRole);
    box->setDefaultButton(primary);
    QAbstractButton* clicked = co_await runBox(box);
    co_return clicked == primary ? MessageBoxResult::OK : MessageBoxResult::Cancel;
}

QCoro::Task<void> QtMessageBoxService::RegisterWindow(qint64 windowKey, QWidget* root)
{
    m_windows.insert(windowKey, root);
    m_lastKey = windowKey;
    Q_EMIT WindowRegistered();
    co_return;
}

void QtMessageBoxService::UnregisterWindow(qint64 windowKey)
{
    m_windows.remove(windowKey);
}

} // namespace vanrik
