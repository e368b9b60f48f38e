#include "app/logging/FileLoggingHelper.h"

#include "platform/PrivateFiles.h"
#include "platform/XdgPaths.h"
#include "utility/Errors.h"

#include <QCoroFuture>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>
#include <random>

#include <minizip/zip.h>
#include <zlib.h>

namespace vanrik {

namespace {
const QString kPrefix = QStringLiteral("vanrik_applog_");
constexpr int kStampLength = 19;

std::optional<QDateTime> stampOf(const QString& fileName)
{
    if (fileName.size() < kPrefix.size() + kStampLength)
        return std::nullopt;
    const QDateTime time =
        QDateTime::fromString(fileName.mid(kPrefix.size(), kStampLength), QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// Kept out of the coroutine: its lambda must not capture the coroutine's own parameters.
QFuture<std::exception_ptr> startArchive(const QString& targetPath, const std::shared_ptr<ILogger>& logger)
{
    return QtConcurrent::run([targetPath, logger]() -> std::exception_ptr {
        try {
            FileLoggingHelper::CreateLogArchiveNow(targetPath, *logger);
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    });
}

// The archive failed as a whole: not a source file that could not be read.
class ArchiveError : public VanrikError
{
public:
    using VanrikError::VanrikError;
};
} // namespace

QString FileLoggingHelper::LogDirectory()
{
    return XdgPaths::dataFolder() + QStringLiteral("/Logs");
}

QString FileLoggingHelper::CrashReporterDirectory()
{
    return XdgPaths::dataFolder() + QStringLiteral("/CrashReporter");
}

QString FileLoggingHelper::RandomString(int length)
{
    static const QString chars = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, int(chars.size()) - 1);
    QString text;
    for (int i = 0; i < length; ++i)
        text += chars[pick(random)];
    return text;
}

std::shared_ptr<FileLoggerProvider> FileLoggingHelper::FileLoggerFactory(std::shared_ptr<IClock> clock)
{
    if (!clock)
        clock = systemClock();
    const QString dir = LogDirectory();
    if (QFileInfo(dir).isDir())
        CleanLogs();
    else
        PrivateFiles::CreateFolder(dir);
    const QString name = kPrefix + clock->now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"))
        + u'-' + RandomString(4) + QStringLiteral(".log");
    return std::make_shared<FileLoggerProvider>(dir + u'/' + name, clock);
}

QStringList FileLoggingHelper::GetLogFiles()
{
    QStringList names;
    const QDir dir(LogDirectory());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted))
        if (name.startsWith(kPrefix, Qt::CaseSensitive))
            names << name;
    return names;
}

void FileLoggingHelper::CleanLogs()
{
    QStringList names = GetLogFiles();
    if (names.size() <= KeptLogFiles)
        return;
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) > 0; });
    const QDir dir(LogDirectory());
    for (qsizetype i = KeptLogFiles; i < names.size(); ++i)
        QFile::remove(dir.filePath(names[i]));
}

std::vector<StoredLog> FileLoggingHelper::GetStoredLogs()
{
    std::vector<StoredLog> logs;
    for (const QString& name : GetLogFiles())
        if (auto time = stampOf(name))
            logs.push_back({name, *time});
    return logs;
}

void FileLoggingHelper::AddFile(void* archive, const QString& sourcePath, const QString& entryName)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        throw IOError(QStringLiteral("Could not read %1: %2").arg(sourcePath, source.errorString()));

    zip_fileinfo info{};
    const QDateTime modified = QFileInfo(sourcePath).lastModified();
    info.tmz_date.tm_sec = uInt(modified.time().second());
    info.tmz_date.tm_min = uInt(modified.time().minute());
    info.tmz_date.tm_hour = uInt(modified.time().hour());
    info.tmz_date.tm_mday = uInt(modified.date().day());
    info.tmz_date.tm_mon = uInt(modified.date().month() - 1);
    info.tmz_date.tm_year = uInt(modified.date().year());
    const QByteArray name = entryName.toUtf8();
    const bool large = source.size() >= 0xffffffffLL;
    // Flag bit 11: the entry name is UTF-8.
    if (zipOpenNewFileInZip4_64(static_cast<zipFile>(archive), name.constData(), &info, nullptr, 0, nullptr, 0,
                                nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0x800, large ? 1 : 0)
        != ZIP_OK)
        throw ArchiveError(QStringLiteral("Could not add %1 to the archive.").arg(entryName));
    QByteArray buffer;
    bool readFailed = false;
    while (true) {
        buffer = source.read(64 * 1024);
        if (buffer.isEmpty()) {
            readFailed = source.error() != QFileDevice::NoError;
            break;
        }
        if (zipWriteInFileInZip(static_cast<zipFile>(archive), buffer.constData(), unsigned(buffer.size())) != ZIP_OK) {
            zipCloseFileInZip(static_cast<zipFile>(archive));
            throw ArchiveError(QStringLiteral("Could not write %1 into the archive.").arg(entryName));
        }
    }
    if (zipCloseFileInZip(static_cast<zipFile>(archive)) != ZIP_OK)
        throw ArchiveError(QStringLiteral("Could not write %1 into the archive.").arg(entryName));
    if (readFailed)
        throw IOError(QStringLiteral("Could not read %1: %2").arg(sourcePath, source.errorString()));
}

void FileLoggingHelper::CreateLogArchiveNow(const QString& targetPath, ILogger& logger)
{
    // Written under a temporary name beside the target and renamed at the end, so a failure leaves any
    // earlier archive of that name as it was; private, as the logs name projects and paths.
    const QString partial = targetPath + QStringLiteral(".tmp-") + RandomString(8);
    zipFile archive = nullptr;
    try {
        if (!PrivateFiles::CreateEmpty(partial))
            throw IOError(QStringLiteral("Could not create %1.").arg(targetPath));
        archive = zipOpen64(QFile::encodeName(partial).constData(), APPEND_STATUS_CREATE);
        if (!archive)
            throw IOError(QStringLiteral("Could not create %1.").arg(targetPath));

        const QDir logs(LogDirectory());
        for (const StoredLog& log : GetStoredLogs())
            AddFile(archive, logs.filePath(log.FileName), log.FileName);

        const QString crashDir = CrashReporterDirectory();
        if (QFileInfo(crashDir).isDir()) {
            const QDir base(crashDir);
            QDirIterator it(crashDir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (it.fileName().endsWith(QStringLiteral(".lock"), Qt::CaseInsensitive))
                    continue;
                const QString entry = QStringLiteral("CrashReporter/") + base.relativeFilePath(path);
                try {
                    AddFile(archive, path, entry);
                } catch (const IOError&) {
                    logger.LogWarning(QStringLiteral("Could not add {Entry} to the support zip."), {entry});
                }
            }
        }

        const int closed = zipClose(archive, nullptr);
        archive = nullptr;
        if (closed != ZIP_OK
            || ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(targetPath).constData()) != 0)
            throw IOError(QStringLiteral("Could not complete %1.").arg(targetPath));
    } catch (const std::exception& e) {
        if (archive)
            zipClose(archive, nullptr);
        QFile::remove(partial);
        logger.LogCritical(QStringLiteral("Creating support zip failed."), {}, &e);
        throw;
    }
}

QCoro::Task<void> FileLoggingHelper::CreateLogArchive(QString targetPath, std::shared_ptr<ILogger> logger)
{
    // The work runs on a worker; its failure comes back as it was raised.
    QFuture<std::exception_ptr> work = startArchive(targetPath, logger ? logger : nullLogger());
    const std::exception_ptr failure = co_await work;
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vanrik
