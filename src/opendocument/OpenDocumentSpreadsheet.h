#pragma once

#include "opendocument/OpenDocument.h"
#include "opendocument/OpenDocumentTable.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"

#include <QCoroTask>
#include <QIODevice>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vanrik::opendocument {

class CompressedSpool;
class OpenDocumentDocumentContent;
class OpenDocumentDocumentStyles;
class OpenDocumentManifest;
class OpenDocumentXmlWriter;

// A spreadsheet: named styles, pictures and sheets, saved as an OpenDocument spreadsheet package.
class OpenDocumentSpreadsheet final : public OpenDocument
{
public:
    static constexpr const char* kMediaType = "application/vnd.oasis.opendocument.spreadsheet";

    // The sheets in file order; grids are tables too.
    std::vector<std::shared_ptr<OpenDocumentTable>> Tables;

    explicit OpenDocumentSpreadsheet(const QString& creator, std::shared_ptr<IClock> clock = systemClock(),
                                     std::shared_ptr<ILogger> logger = nullLogger());
    ~OpenDocumentSpreadsheet() override;

    // A sheet name no table has yet: the name itself, or the name cut to fit with "_1", "_2", ...
    QString GetUniqueTableName(const QString& name) const;
    // The same against names as written (a plan of sheets not yet added).
    static QString UniqueTableName(const QString& name, const QSet<QString>& taken);
    // The names of the tables as written.
    QSet<QString> TableNames() const;

    // Writes the package into `stream` from its current position, on a worker. The document is checked before
    // the first byte: without tables it gets an empty "Tabelle 1"; tables of equal names fail and nothing is
    // written. The stream stays open and belongs to the caller (hand in a QSaveFile and commit it on success, so
    // a failed save leaves the old file). `fontName` is the font of the default cell style. Nothing else may use
    // the document or the stream until the task ends.
    QCoro::Task<void> Save(QIODevice* stream, const QString& fontName);

    // The same on the calling thread.
    void WritePackage(QIODevice* stream, const QString& fontName);

    // Fails when there is no table or two tables share a name.
    void ValidateTables() const;

    // Writes the tables built so far, in their order, into a compressed temporary file and lets them go, so that
    // a document of many large sheets holds one at a time; the package holds them before any table added later.
    // Their names stay taken. Tables of equal names fail, and the tables stay.
    void SpoolTables();
    // How many tables were written aside.
    qsizetype SpooledTableCount() const noexcept { return m_spooledNames.size(); }

    OpenDocumentDocumentStyles CreateStyleFileRoot(const QString& fontName) const;
    OpenDocumentDocumentContent CreateStreamingContentRoot() const;
    OpenDocumentManifest CreateManifestRoot() const;
    // The media type of a picture path by its extension.
    static QString MediaTypeOf(const QString& path);

private:
    void ValidationBeforeSave();
    void WriteContent(OpenDocumentXmlWriter& writer) const;
    void WriteMeta(OpenDocumentXmlWriter& writer, const QString& date) const;

    std::unique_ptr<CompressedSpool> m_spool;
    QStringList m_spooledNames;
    bool m_spoolBroken = false;
    std::shared_ptr<IClock> m_clock;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik::opendocument
