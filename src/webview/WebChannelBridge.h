#pragma once

#include <QObject>
#include <QString>

namespace vanrik {

// The object a hosted page reaches through the web channel as "vanrikHost": the page calls postMessage with
// its text; the host's JSON messages arrive at the page through messagePosted.
class WebChannelBridge : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public Q_SLOTS:
    void postMessage(const QString& text) { Q_EMIT messageReceived(text); }

Q_SIGNALS:
    void messagePosted(const QString& json);
    void messageReceived(const QString& text);
};

} // namespace vanrik
