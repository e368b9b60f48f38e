#include "platform/RecentlyUsedXbel.h"

#include "platform/XdgPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vanrik {

namespace {

const QString kBookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString kMimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");

QString stamp(const QDateTime& utc)
{
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}

struct Entry
{
    QString href;
    QString added;
    QString now;
    QString mimeType;
    QString application;
    QString exec;
    int count = 1;
};

void writeEntry(QXmlStreamWriter& w, const Entry& e)
{
    w.writeStartElement(QStringLiteral("bookmark"));
    w.writeAttribute(QStringLiteral("href"), e.href);
    w.writeAttribute(QStringLiteral("added"), e.added);
    w.writeAttribute(QStringLiteral("modified"), e.now);
    w.writeAttribute(QStringLiteral("visited"), e.now);
    w.writeStartElement(QStringLiteral("info"));
    w.writeStartElement(QStringLiteral("metadata"));
    w.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
    w.writeEmptyElement(kMimeNs, QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), e.mimeType);
    w.writeStartElement(kBookmarkNs, QStringLiteral("applications"));
    w.writeEmptyElement(kBookmarkNs, QStringLiteral("application"));
    w.writeAttribute(QStringLiteral("name"), e.application);
    w.writeAttribute(QStringLiteral("exec"), e.exec);
    w.writeAttribute(QStringLiteral("modified"), e.now);
    w.writeAttribute(QStringLiteral("count"), QString::number(e.count));
    w.writeEndElement(); // applications
    w.writeEndElement(); // metadata
    w.writeEndElement(); // info
    w.writeEndElement(); // bookmark
}

// Reads the count this program had on an earlier entry of the same file; the reader stands on its bookmark.
int previousCount(QXmlStreamReader& r, const QString& application)
{
    int count = 0;
    int depth = 1;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (r.name() == QLatin1String("application") &&
                r.attributes().value(QLatin1String("name")) == application)
                count = r.attributes().value(QLatin1String("count")).toInt();
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    return count;
}

} // namespace

QString RecentlyUsedXbel::DefaultPath()
{
    return QFileInfo(XdgPaths::dataFolder()).absolutePath() + QStringLiteral("/recently-used.xbel");
}

bool RecentlyUsedXbel::AddFile(const QString& listPath, const QString& filePath, const QString& mimeType,
                               const QString& applicationName, const QString& exec, const QDateTime& nowUtc)
{
    Entry entry;
    entry.href = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()).toString(QUrl::FullyEncoded);
    entry.now = stamp(nowUtc);
    entry.added = entry.now;
    entry.mimeType = mimeType;
    entry.application = applicationName;
    entry.exec = exec;

    QByteArray old;
    if (QFile in(listPath); in.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            return false;
        old = in.readAll();
    }

    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    if (old.trimmed().isEmpty()) {
        w.writeStartElement(QStringLiteral("xbel"));
        w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        w.writeNamespace(kBookmarkNs, QStringLiteral("bookmark"));
        w.writeNamespace(kMimeNs, QStringLiteral("mime"));
        writeEntry(w, entry);
        w.writeEndElement();
    } else {
        // Copy the list token by token, dropping the earlier entry of this file and adding the new one at the end.
        QXmlStreamReader r(old);
        int depth = 0;
        bool sawRoot = false;
        while (!r.atEnd()) {
            r.readNext();
            if (r.hasError())
                break;
            if (r.isStartDocument() || r.isEndDocument() || r.isDTD())
                continue;
            if (r.isStartElement()) {
                if (depth == 0) {
                    if (r.name() != QLatin1String("xbel"))
                        return false;
                    sawRoot = true;
                    w.writeStartElement(QStringLiteral("xbel"));
                    for (const auto& ns : r.namespaceDeclarations())
                        w.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
                    for (const auto& a : r.attributes())
                        w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
                    ++depth;
                    continue;
                }
                if (depth == 1 && r.name() == QLatin1String("bookmark") &&
                    r.attributes().value(QLatin1String("href")) == entry.href) {
                    const auto added = r.attributes().value(QLatin1String("added"));
                    if (!added.isEmpty())
                        entry.added = added.toString();
                    entry.count = previousCount(r, applicationName) + 1;
                    continue;
                }
                ++depth;
            } else if (r.isEndElement()) {
                if (depth == 1) {
                    writeEntry(w, entry);
                    w.writeEndElement();
                    depth = 0;
                    continue;
                }
                --depth;
            } else if (r.isWhitespace()) {
                continue;
            }
            w.writeCurrentToken(r);
        }
        if (r.hasError() || !sawRoot)
            return false;
    }
    w.writeEndDocument();

    QDir().mkpath(QFileInfo(listPath).absolutePath());
    QSaveFile file(listPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    return file.commit();
}

} // namespace vanrik
