#include "webview/WebClientSchemeHandler.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>

namespace vanrik {

WebClientSchemeHandler::WebClientSchemeHandler(QString root, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), m_root(QDir::cleanPath(std::move(root)))
{
}

std::optional<QString> WebClientSchemeHandler::Resolve(const QString& urlPath) const
{
    // A path that climbs out of the root ("/../x") is a route like any other, never a file outside.
    const QString candidate = QDir::cleanPath(m_root + QStringLiteral("/") + urlPath);
    if (candidate.startsWith(m_root + QStringLiteral("/")) && QFileInfo(candidate).isFile())
        return candidate;
    const QString index = m_root + QStringLiteral("/index.html");
    if (QFileInfo(index).isFile())
        return index;
    return std::nullopt;
}

void WebClientSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const auto path = Resolve(job->requestUrl().path());
    if (!path) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* file = new QFile(*path, job);
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const QByteArray mime = QMimeDatabase().mimeTypeForFile(*path, QMimeDatabase::MatchExtension).name().toUtf8();
    job->reply(mime, file);
}

} // namespace vanrik
