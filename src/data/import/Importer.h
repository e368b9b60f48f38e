#pragma once

#include "data/import/IImporter.h"
#include "data/import/ImportValueResolver.h"
#include "utility/ListDictionary.h"

#include <QByteArray>
#include <QChar>
#include <exception>
#include <limits>

namespace vanrik {

class Actor;
class ICreateElementService;
class IDelay;
class IElementRepository;
class IElementTypeRepository;
class IFloorRepository;
class ITagRepository;
class PlanElement;

// The element list importer of one open project.
class Importer : public IImporter
{
public:
    // What reading a file gave: the headers and rows, and the failure that stopped it (rows before it stay).
    struct ReadResult
    {
        QStringList Headers;
        std::vector<ImportCandidate> Rows;
        std::exception_ptr Failure;
    };

    // delay, when given, lets the user interface breathe between rows of a long import.
    Importer(std::shared_ptr<ICreateElementService> createElementService, std::shared_ptr<IElementRepository> elements,
             std::shared_ptr<IFloorRepository> floors, std::shared_ptr<IElementTypeRepository> types,
             std::shared_ptr<ITagRepository> tags, std::shared_ptr<IDelay> delay = nullptr);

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

    std::shared_ptr<ICreateElementService> m_createElementService;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IFloorRepository> m_floors;
    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<ITagRepository> m_tags;
    std::shared_ptr<IDelay> m_delay;
    qint64 m_lastBreath = 0;
};

} // namespace vanrik
