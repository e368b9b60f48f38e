#include "opendocument/ZipPackageWriter.h"

#include "opendocument/ZipEntryDevice.h"
#include "utility/Errors.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdio>
#include <exception>

namespace vanrik::opendocument {

namespace {

// minizip's file functions over a QIODevice; the "file" handle is the device itself.
voidpf ZCALLBACK openDevice(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK readDevice(voidpf, voidpf stream, void* buf, uLong size)
{
    const qint64 n = static_cast<QIODevice*>(stream)->read(static_cast<char*>(buf), qint64(size));
    return n < 0 ? 0 : uLong(n);
}

uLong ZCALLBACK writeDevice(voidpf, voidpf stream, const void* buf, uLong size)
{
    const qint64 n = static_cast<QIODevice*>(stream)->write(static_cast<const char*>(buf), qint64(size));
    return n < 0 ? 0 : uLong(n);
}

ZPOS64_T ZCALLBACK tellDevice(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<QIODevice*>(stream)->pos());
}

long ZCALLBACK seekDevice(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* device = static_cast<QIODevice*>(stream);
    qint64 target = qint64(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        target += device->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        target += device->size();
    return device->seek(target) ? 0 : -1;
}

// The device belongs to the caller: closing the archive leaves it open.
int ZCALLBACK closeDevice(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK errorDevice(voidpf, voidpf)
{
    return 0;
}

[[noreturn]] void fail(const QString& what, QIODevice* device)
{
    const QString reason = device->errorString();
    throw IOError(reason.isEmpty() || reason == u"Unknown error" ? what : what + QStringLiteral(": ") + reason);
}

} // namespace

ZipPackageWriter::ZipPackageWriter(QIODevice* device, EntryTime time) : m_device(device), m_time(time)
{
    if (!device)
        throw ArgumentNullError(QStringLiteral("stream"));
    if (!device->isWritable() || device->isSequential())
        throw ArgumentError(QStringLiteral("The stream must be open for writing and seekable."));
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openDevice;
    functions.zread_file = readDevice;
    functions.zwrite_file = writeDevice;
    functions.ztell64_file = tellDevice;
    functions.zseek64_file = seekDevice;
    functions.zclose_file = closeDevice;
    functions.zerror_file = errorDevice;
    functions.opaque = device;
    m_zip = zipOpen2_64(device, APPEND_STATUS_CREATE, nullptr, &functions);
    if (!m_zip)
        fail(QStringLiteral("Could not start the package"), device);
}

ZipPackageWriter::~ZipPackageWriter()
{
    if (m_zip)
        zipClose(static_cast<zipFile>(m_zip), nullptr);
}

void ZipPackageWriter::AddEntry(const QString& name, bool deflate, const std::function<void(QIODevice&)>& write)
{
    zip_fileinfo info{};
    info.tmz_date.tm_year = uInt(m_time.year);
    info.tmz_date.tm_mon = uInt(m_time.month - 1);
    info.tmz_date.tm_mday = uInt(m_time.day);
    info.tmz_date.tm_hour = uInt(m_time.hour);
    info.tmz_date.tm_min = uInt(m_time.minute);
    info.tmz_date.tm_sec = uInt(m_time.second);
    const QByteArray fileName = name.toUtf8();
    // Entry names are UTF-8 (general purpose bit 11).
    const uLong flags = 1u << 11;
    if (zipOpenNewFileInZip4_64(static_cast<zipFile>(m_zip), fileName.constData(), &info, nullptr, 0, nullptr, 0,
                                nullptr, deflate ? Z_DEFLATED : 0, deflate ? Z_DEFAULT_COMPRESSION : 0, 0,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags, 0)
        != ZIP_OK)
        fail(QStringLiteral("Could not add %1 to the package").arg(name), m_device);
    std::exception_ptr failure;
    bool written = false;
    {
        ZipEntryDevice entry(m_zip);
        try {
            write(entry);
        } catch (...) {
            failure = std::current_exception();
        }
        // Waits for the compressing helper before the entry is closed.
        written = entry.Flush();
    }
    const bool closed = zipCloseFileInZip(static_cast<zipFile>(m_zip)) == ZIP_OK;
    if (failure)
        std::rethrow_exception(failure);
    if (!written || !closed)
        fail(QStringLiteral("Could not write %1 into the package").arg(name), m_device);
}

void ZipPackageWriter::AddEntry(const QString& name, bool deflate, const QByteArray& bytes)
{
    AddEntry(name, deflate, [&bytes](QIODevice& entry) { entry.write(bytes); });
}

void ZipPackageWriter::Close()
{
    void* zip = m_zip;
    m_zip = nullptr;
    if (zipClose(static_cast<zipFile>(zip), nullptr) != ZIP_OK)
        fail(QStringLiteral("Could not finish the package"), m_device);
}

} // namespace vanrik::opendocument
