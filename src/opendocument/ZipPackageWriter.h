#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace vanrik::opendocument {

// A zip archive written into a device the caller owns, entry after entry. No Zip64 records, so the first
// entry's local header carries no extra field; every minizip result is checked and a failure raises IOError.
// The device must allow seeking (a file or a QSaveFile): sizes are written back into each local header.
class ZipPackageWriter
{
public:
    struct EntryTime
    {
        int year = 1980;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    ZipPackageWriter(QIODevice* device, EntryTime time);
    ~ZipPackageWriter();
    ZipPackageWriter(const ZipPackageWriter&) = delete;
    ZipPackageWriter& operator=(const ZipPackageWriter&) = delete;

    // Writes one entry; `write` gets a device that streams into it (deflated at zlib's default level, or stored).
    void AddEntry(const QString& name, bool deflate, const std::function<void(QIODevice&)>& write);
    void AddEntry(const QString& name, bool deflate, const QByteArray& bytes);
    // Writes the central directory; the device stays open.
    void Close();

private:
    void* m_zip = nullptr;
    QIODevice* m_device;
    EntryTime m_time;
};

} // namespace vanrik::opendocument
