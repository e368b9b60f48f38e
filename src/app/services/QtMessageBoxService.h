#pragma once

#include "data/service/IMessageBoxService.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vanrik {

// Message boxes over the registered window (the most recently registered one), opened with open() and
// awaited; a message asked for before any window is registered waits for the first one.
class QtMessageBoxService : public QObject, public IMessageBoxService
{
    Q_OBJECT
public:
    QtMessageBoxService();

    QCoro::Task<void> Show(QString message, NText title) override;
    QCoro::Task<MessageBoxResult> ShowOkCancel(QString message, NText title, NText primaryText,
                                               NText closeText) override;
    QCoro::Task<void> RegisterWindow(qint64 windowKey, QWidget* root) override;
    void UnregisterWindow(qint64 windowKey) override;

Q_SIGNALS:
    void WindowRegistered();

private:
    QWidget* owner() const;

    QHash<qint64, QPointer<QWidget>> m_windows;
    qint64 m_lastKey = 0;
};

} // namespace vanrik
