#pragma once

#include "opendocument/OpenDocumentSpreadsheet.h"
#include "opendocument/OpenDocumentWritable.h"
#include "opendocument/OpenDocumentXmlWriter.h"
#include "common/TestSupport.h"
#include "utility/ManualClock.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <minizip/unzip.h>
#include <ostream>
#include <vector>

// Failed comparisons show the text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vanrik::opendocument::test {

// What an element writes, as text.
inline QString xmlOf(const std::function<void(OpenDocumentXmlWriter&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        OpenDocumentXmlWriter writer(&buffer);
        write(writer);
    }
    return QString::fromUtf8(bytes);
}

inline QString xmlOf(const OpenDocumentWritable& element)
{
    return xmlOf([&](OpenDocumentXmlWriter& w) { element.WriteTo(w); });
}

struct ZipEntry
{
    QString name;
    int method = -1;
    QByteArray bytes;
};

// Every entry of a zip file in archive order, read back with minizip.
inline std::vector<ZipEntry> readZip(const QString& path)
{
    std::vector<ZipEntry> out;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return out;
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[512];
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        ZipEntry e;
        e.name = QString::fromUtf8(name);
        e.method = int(info.compression_method);
        e.bytes.resize(qsizetype(info.uncompressed_size));
        unzOpenCurrentFile(zip);
        if (info.uncompressed_size > 0)
            unzReadCurrentFile(zip, e.bytes.data(), unsigned(info.uncompressed_size));
        unzCloseCurrentFile(zip);
        out.push_back(std::move(e));
    }
    unzClose(zip);
    return out;
}

inline QByteArray entryOf(const std::vector<ZipEntry>& entries, const QString& name)
{
    for (const auto& e : entries)
        if (e.name == name)
            return e.bytes;
    return {};
}

// Saves the document into `path` through the asynchronous save.
inline void saveTo(OpenDocumentSpreadsheet& document, const QString& path, const QString& font = QStringLiteral("Arial"))
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot open " + path.toStdString());
    vanrik::test::runSync(document.Save(&file, font));
}

// The content.xml of a saved document.
inline QString contentOf(OpenDocumentSpreadsheet& document, const QString& folder)
{
    const QString path = folder + QStringLiteral("/content.ods");
    saveTo(document, path);
    return QString::fromUtf8(entryOf(readZip(path), QStringLiteral("content.xml")));
}

} // namespace vanrik::opendocument::test
