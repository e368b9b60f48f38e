#pragma once

#include <QString>
#include <QWebEngineUrlSchemeHandler>

#include <optional>

namespace vanrik {

// Serves the web client's files from the program folder under the client's own scheme. A path that names a
// file is that file; every other route is the client's start page, which routes itself.
class WebClientSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static constexpr char kScheme[] = "vanrik-webclient";

    explicit WebClientSchemeHandler(QString root, QObject* parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob* job) override;
    // The file a request path stands for, never outside the root; none when the client has no start page.
    std::optional<QString> Resolve(const QString& urlPath) const;

private:
    QString m_root;
};

} // namespace vanrik
