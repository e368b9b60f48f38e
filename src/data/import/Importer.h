#pragma once

#include "data/import/IImporter.h"
#include "data/import/ImportValueResolver.h"
#include "utility/ListDictionary.h"

#include <QByteArray>
#include <QChar>
#include <exception>
#include <functional>
#include <optional>
#include <limits>

namespace vanrik {

class Actor;
class ICreateElementService;
class IDatabase;
class IDelay;
class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class ITagRepository;
class PlanElement;
class PlanElementType;

// A file whose text is no list: most of what it decodes to are control, unassigned or private characters.
VANRIK_DECLARE_ERROR(NotAListError, FormatError)
// A file above the size a list can have, refused before it is read.
VANRIK_DECLARE_ERROR(ListTooLargeError, FormatError)
// A file without even a header record: empty, or blank lines only.
VANRIK_DECLARE_ERROR(EmptyListError, InvalidOperationError)
// A row the import cannot apply, found before anything is written; the message names the row (interface language).
VANRIK_DECLARE_ERROR(ImportValidationError, VanrikError)

// The element list importer of one open project.
class Importer : public IImporter
{
public:
    // Larger files are refused unread: a list of every element of a large building is a few MiB.
    static constexpr qint64 kMaxFileSize = qint64(64) * 1024 * 1024;

    // What reading a file gave: the headers and rows, and the failure that stopped it (rows before it stay).
    struct ReadResult
    {
        QStringList Headers;
        std::vector<ImportCandidate> Rows;
        std::exception_ptr Failure;
    };

    // delay, when given, lets the user interface breathe between rows of a long import. db, when given, is the
    // project file the repositories write to: an import is then one unit of it, all or nothing.
    Importer(std::shared_ptr<ICreateElementService> createElementService, std::shared_ptr<IElementRepository> elements,
             std::shared_ptr<IFloorRepository> floors, std::shared_ptr<IElementTypeRepository> types,
             std::shared_ptr<ITagRepository> tags, std::shared_ptr<IDelay> delay = nullptr,
             std::shared_ptr<IDatabase> db = nullptr);

    QStringList ImportFromStream(QIODevice& stream, std::vector<ImportCandidate>& target, bool keepHeaders) override;
    QCoro::Task<void> ImportSensors(std::vector<ImportCandidate> fileToImport,
                                    std::vector<std::shared_ptr<ImportMapping>> mapping, ImportProgress progress,
                                    NText defaultTypeName, NText systemName) override;
    QCoro::Task<void> ImportActuators(std::vector<ImportCandidate> fileToImport,
                                      std::vector<std::shared_ptr<ImportMapping>> mapping, ImportProgress progress,
                                      NText defaultTypeName, NText systemName) override;
    QCoro::Task<void> ImportConnections(std::vector<ImportMappingConnections> mapping, ImportProgress progress,
                                        bool matchByExportId) override;

    QCoro::Task<void> GeneratePlanElementFromImport(std::vector<ImportCandidate> rows,
                                                    std::vector<std::shared_ptr<ImportMapping>> mapping,
                                                    ImportProgress progress, bool sensorTypes, bool actuatorTypes,
                                                    NText defaultTypeName, NText systemName);

    // Reads the bytes of a file without touching the project, so it may run on a worker thread.
    static ReadResult ReadFile(const QByteArray& bytes, bool keepHeaders);
    // ",", "\t" or ";" when one of them occurs more than ten times as often as the two others together.
    static std::optional<QChar> GuessCSVDelimiter(QStringView text);
    // Whether decoded text can be a list: at most a small share of its characters are controls (other than tab,
    // line breaks and form feed), unassigned, private-use, unpaired surrogates or replacement characters.
    static bool LooksLikeText(QStringView text);
    static QString NormalizeLineEndings(const QString& text);
    static std::optional<int> ParseIndexNumber(const NText& text, const QString& prefix);
    // Trims, and numbers every header ("Typ 1", "Typ 2"); empty ones become "Spalte <n>".
    static void NumberHeaders(QStringList& headers);

    // The smallest edit distance between the text and any of the texts; the largest int for none.
    static int ComputeSimilarities(const QStringList& texts, const QString& text);
    // The key of the nearest entry when its distance is below maxDistance, else the value itself.
    static QString ResolveValueAlias(const ImportAliasTable& table, const QString& value, int maxDistance);
    // The key of the nearest entry when its distance is below maxDistance, else none.
    static NText NearestAliasKey(const ImportAliasTable& table, const QString& value, int maxDistance);

    static std::shared_ptr<Actor> FindActuatorFromName(
        const ListDictionary<QString, std::shared_ptr<Actor>>& lookup, const QString& name);

private:
    // Gives the event loop a turn when the last one is some milliseconds ago, or now.
    QCoro::Task<void> breathe(bool now = false);
    // Every row as it would be applied, before anything is written: labels that no setter takes and system names
    // that are reserved or held by a tag that is no system are ImportValidationError naming the row.
    void checkRows(const std::vector<ImportCandidate>& rows, const std::vector<std::shared_ptr<ImportMapping>>& mapping,
                   const std::function<std::shared_ptr<PlanElementType>(const QString&)>& typeNamed,
                   const std::shared_ptr<ImportMapping>& typeMapping, const NText& defaultTypeName,
                   const NText& systemName) const;
    void checkSystemName(std::size_t row, const QString& name) const;

    std::shared_ptr<ICreateElementService> m_createElementService;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IFloorRepository> m_floors;
    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<ITagRepository> m_tags;
    std::shared_ptr<IDelay> m_delay;
    std::shared_ptr<IDatabase> m_db;
    qint64 m_lastBreath = 0;
};

} // namespace vanrik
