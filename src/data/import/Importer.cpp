#include "data/import/Importer.h"

#include "data/export/CsvFormulaGuard.h"
#include "data/import/CsvRecordReader.h"
#include "data/import/ImportTextDecoder.h"
#include "data/import/PlanElementPropertyExtensions.h"
#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/model/PlanElementType.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/model/ElementTag.h"
#include "data/model/VanrikSystem.h"
#include "data/service/CreateElementService.h"
#include "data/service/ProjectWriteUnit.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"
#include "utility/IDelay.h"
#include "utility/Levenshtein.h"

#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QVector2D>
#include <chrono>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace vanrik {

namespace {

// The share of characters no list holds above which decoded bytes are taken for something else (random bytes read as
// Windows-1252 have about 12 %, read as UTF-16 about 20 %; a list of any language has next to none).
constexpr double kListNotTextShare = 0.05;
// The characters looked at: enough to judge, few enough to stay quick for a file of the largest size.
constexpr qsizetype kListTextSample = 256 * 1024;

// The user interface gets the event loop back at least this often during an import.
constexpr qint64 kBreathEveryMs = 15;
// Rows written to the project file in one transaction: few enough that the commit is a short pause.
constexpr std::size_t kRowsPerUnit = 500;

// The numbers new elements get: per type, how often each first number occurs among the project's top-level
// elements, so the next number (largest plus one, "1" for a type without elements) costs a lookup, not a scan.
class TypeNumbers
{
public:
    void Add(const PlanElementType* type, const NText& number) { ++m_counts[type][firstNumber(number)]; }
    void Remove(const PlanElementType* type, const NText& number)
    {
        auto& counts = m_counts[type];
        auto it = counts.find(firstNumber(number));
        if (it != counts.end() && --it->second == 0)
            counts.erase(it);
    }
    QString Next(const PlanElementType* type) const
    {
        auto it = m_counts.find(type);
        if (it == m_counts.end() || it->second.empty())
            return QStringLiteral("1");
        const qint64 largest = it->second.rbegin()->first;
        return QString::number(largest == std::numeric_limits<qint64>::max() ? largest : largest + 1);
    }

private:
    static qint64 firstNumber(const NText& number) { return CreateElementService::FirstNumber(number).value_or(0); }
    std::unordered_map<const PlanElementType*, std::map<qint64, int>> m_counts;
};

// The names of the program's own tags begin with this.
const QString kReservedTagPrefix = QStringLiteral("_vanrik_");

// What an import may change of an element it found, to be put back when the import fails.
struct ImportedElementValues
{
    NText number, special, alarmState, product, location, locationKoppler, koppelpunkt, kopplerIsp, kopplerGroup;
    WiringType wiring = {};
    ConnectionType connectedBy = {};
    PositionInRoom kopplerPosition = {};
    PositionInRoom position = {};
    bool outside = false;
    bool favorite = false;
    std::shared_ptr<VanrikSystem> system;
    std::optional<DateTime> detailsUpdated, wiringUpdated;
    NText detailsAuthor, wiringAuthor;

    static ImportedElementValues Of(const PlanElement& e)
    {
        ImportedElementValues v;
        v.number = e.Number();
        v.special = e.SpecialVerificationProperties();
        v.alarmState = e.AlarmState();
        v.product = e.ProductName();
        v.location = e.LocationInRoom();
        v.locationKoppler = e.LocationKoppler();
        v.koppelpunkt = e.Koppelpunkt();
        v.kopplerIsp = e.KopplerISP();
        v.kopplerGroup = e.KopplerSteuergruppe();
        v.wiring = e.ConnectedByWiringTyp();
        v.connectedBy = e.ConnectedBy();
        v.kopplerPosition = e.KopplerPositionInRoom();
        v.position = e.PositionInRoom();
        v.outside = e.IsOutside();
        v.favorite = e.IsFavorite();
        v.system = e.MainSystem();
        v.detailsUpdated = e.ConnectionDetailsUpdated();
        v.wiringUpdated = e.ConnectedByWiringTypUpdated();
        v.detailsAuthor = e.ConnectionDetailsAuthor();
        v.wiringAuthor = e.ConnectedByWiringTypAuthor();
        return v;
    }
    void RestoreTo(PlanElement& e) const
    {
        e.setNumber(number);
        e.setSpecialVerificationProperties(special);
        e.setAlarmState(alarmState);
        e.setProductName(product);
        e.setLocationInRoom(location);
        e.setLocationKoppler(locationKoppler);
        e.setKoppelpunkt(koppelpunkt);
        e.setKopplerISP(kopplerIsp);
        e.setKopplerSteuergruppe(kopplerGroup);
        e.setConnectedByWiringTyp(wiring);
        e.setConnectedBy(connectedBy);
        e.setKopplerPositionInRoom(kopplerPosition);
        e.setPositionInRoom(position);
        e.setIsOutside(outside);
        e.setIsFavorite(favorite);
        e.setMainSystem(system);
        // Last: a change of a connection value stamps this installation's time and author.
        e.setConnectionDetailsUpdated(detailsUpdated);
        e.setConnectionDetailsAuthor(detailsAuthor);
        e.setConnectedByWiringTypUpdated(wiringUpdated);
        e.setConnectedByWiringTypAuthor(wiringAuthor);
    }
};

// What a failed element import did in memory, taken back: values of the elements it found, the elements and the
// systems it created. Every step goes on when one fails; the unit around the import drops what the steps write.
class ImportUndo
{
public:
    explicit ImportUndo(std::shared_ptr<ITagRepository> tags) : m_tags(std::move(tags))
    {
        if (m_tags)
            for (const auto& tag : m_tags->GetTags())
                m_tagsBefore.insert(tag.get());
    }
    void Created(const std::shared_ptr<PlanElement>& element) { m_created.push_back(element); }
    void Keep(const std::shared_ptr<PlanElement>& element)
    {
        if (m_kept.insert(element.get()).second)
            m_changed.emplace_back(element, ImportedElementValues::Of(*element));
    }

    QCoro::Task<void> Apply(IElementRepository& elements)
    {
        for (auto it = m_changed.rbegin(); it != m_changed.rend(); ++it) {
            try {
                it->second.RestoreTo(*it->first);
            } catch (...) {
                // A listener of the restored value failed; the next element is restored still.
            }
        }
        for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
            try {
                auto remove = elements.DeleteElement(*it);
                co_await std::move(remove);
            } catch (...) {
                // Gone from the model already when its row cannot be deleted; the unit drops the row.
            }
        }
        if (!m_tags)
            co_return;
        for (const auto& tag : m_tags->GetTags()) {
            const auto system = std::dynamic_pointer_cast<VanrikSystem>(tag);
            if (!system || m_tagsBefore.contains(tag.get()))
                continue;
            try {
                auto remove = m_tags->DeleteSystem(system);
                co_await std::move(remove);
            } catch (...) {
                // A sub-system deleted with its super system before it.
            }
        }
    }

private:
    std::shared_ptr<ITagRepository> m_tags;
    std::unordered_set<const ElementTag*> m_tagsBefore;
    std::vector<std::shared_ptr<PlanElement>> m_created;
    std::unordered_set<const PlanElement*> m_kept;
    std::vector<std::pair<std::shared_ptr<PlanElement>, ImportedElementValues>> m_changed;
};

} // namespace

Importer::Importer(std::shared_ptr<ICreateElementService> createElementService,
                   std::shared_ptr<IElementRepository> elements, std::shared_ptr<IFloorRepository> floors,
                   std::shared_ptr<IElementTypeRepository> types, std::shared_ptr<ITagRepository> tags,
                   std::shared_ptr<IDelay> delay, std::shared_ptr<IDatabase> db)
    : m_createElementService(std::move(createElementService)), m_elements(std::move(elements)),
      m_floors(std::move(floors)), m_types(std::move(types)), m_tags(std::move(tags)), m_delay(std::move(delay)),
      m_db(std::move(db))
{
}

// --- reading ---

std::optional<QChar> Importer::GuessCSVDelimiter(QStringView text)
{
    qint64 c = 0;
    qint64 s = 0;
    qint64 t = 0;
    for (const QChar ch : text) {
        if (ch == u',')
            ++c;
        else if (ch == u';')
            ++s;
        else if (ch == u'\t')
            ++t;
    }
    if ((t + s) * 10 < c)
        return QChar(u',');
    if ((c + s) * 10 < t)
        return QChar(u'\t');
    if ((c + t) * 10 < s)
        return QChar(u';');
    return std::nullopt;
}

bool Importer::LooksLikeText(QStringView text)
{
    const QStringView sample = text.left(kListTextSample);
    if (sample.isEmpty())
        return true;
    qsizetype odd = 0;
    for (qsizetype i = 0; i < sample.size(); ++i) {
        const QChar c = sample[i];
        if (c.isHighSurrogate() && i + 1 < sample.size() && sample[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, sample[i + 1]);
            ++i;
            const auto category = QChar::category(code);
            odd += category == QChar::Other_NotAssigned || category == QChar::Other_PrivateUse;
            continue;
        }
        switch (c.category()) {
        case QChar::Other_Control:
            odd += c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f';
            break;
        case QChar::Other_NotAssigned:
        case QChar::Other_PrivateUse:
        case QChar::Other_Surrogate:
            ++odd;
            break;
        default:
            odd += c == QChar::ReplacementCharacter;
            break;
        }
    }
    return double(odd) <= kListNotTextShare * double(sample.size());
}

QString Importer::NormalizeLineEndings(const QString& text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    result.replace(u'\n', u' ');
    result.replace(u'\r', u' ');
    return result;
}

std::optional<int> Importer::ParseIndexNumber(const NText& text, const QString& prefix)
{
    if (!text || text->isEmpty() || !text->startsWith(prefix))
        return std::nullopt;
    bool ok = false;
    const int value = text->mid(prefix.size()).trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void Importer::NumberHeaders(QStringList& headers)
{
    for (qsizetype i = 0; i < headers.size(); ++i) {
        QString header = NormalizeLineEndings(headers[i]).trimmed();
        if (header.isEmpty()) {
            headers[i] = QStringLiteral("Spalte ") + QString::number(i + 1);
            continue;
        }
        const QString prefix = header + u' ';
        headers[i] = header;
        int largest = 0;
        for (const QString& other : headers) {
            if (const auto n = ParseIndexNumber(other, prefix); n && *n > largest)
                largest = *n;
        }
        headers[i] = prefix + QString::number(largest + 1);
    }
}

Importer::ReadResult Importer::ReadFile(const QByteArray& bytes, bool keepHeaders)
{
    ReadResult result;
    try {
        if (bytes.size() > kMaxFileSize)
            throw ListTooLargeError(QStringLiteral("The file is larger than a list can be."));
        const QString text = ImportTextDecoder::Decode(bytes);
        if (!LooksLikeText(text))
            throw NotAListError(QStringLiteral("The file holds no text that a list is made of."));
        const QChar delimiter = GuessCSVDelimiter(text).value_or(QChar(u';'));
        CsvRecordReader reader(text, delimiter);
        QStringList cells;
        if (!reader.Read(cells))
            throw EmptyListError(QStringLiteral("No header record was found."));
        // The program's own lists guard fields that a spreadsheet program would run: they read back as written.
        const auto unguard = [](QStringList& fields) {
            for (QString& field : fields)
                field = CsvFormulaGuard::Remove(field);
        };
        unguard(cells);
        result.Headers = cells;
        if (!keepHeaders)
            NumberHeaders(result.Headers);
        const qsizetype columns = result.Headers.size();
        while (reader.Read(cells)) {
            if (cells.isEmpty())
                throw InvalidOperationError(QStringLiteral("No record to read"));
            unguard(cells);
            if (cells.size() < columns)
                cells.resize(columns);
            else if (cells.size() > columns)
                cells.resize(columns);
            bool blank = true;
            for (const QString& cell : cells) {
                if (!cell.trimmed().isEmpty()) {
                    blank = false;
                    break;
                }
            }
            if (!blank)
                result.Rows.emplace_back(cells, result.Headers);
        }
    } catch (...) {
        result.Failure = std::current_exception();
    }
    return result;
}

QStringList Importer::ImportFromStream(QIODevice& stream, std::vector<ImportCandidate>& target, bool keepHeaders)
{
    struct Closer
    {
        QIODevice& device;
        ~Closer() { device.close(); }
    } closer{stream};
    if (stream.isSequential())
        throw NotSupportedError(QStringLiteral("The stream must be seekable."));
    if (stream.size() > kMaxFileSize)
        throw ListTooLargeError(QStringLiteral("The file is larger than a list can be."));
    stream.seek(0);
    const QByteArray bytes = stream.readAll();
    ReadResult result = ReadFile(bytes, keepHeaders);
    target.reserve(target.size() + result.Rows.size());
    for (auto& row : result.Rows)
        target.push_back(std::move(row));
    if (result.Failure)
        std::rethrow_exception(result.Failure);
    return result.Headers;
}

// --- similarity ---

int Importer::ComputeSimilarities(const QStringList& texts, const QString& text)
{
    int best = std::numeric_limits<int>::max();
    for (const QString& candidate : texts)
        best = std::min(best, Levenshtein::EditDistance(candidate, text));
    return best;
}

NText Importer::NearestAliasKey(const ImportAliasTable& table, const QString& value, int maxDistance)
{
    int best = std::numeric_limits<int>::max();
    NText key;
    for (const auto& [canonical, alternatives] : table) {
        QStringList texts = alternatives;
        texts.append(canonical);
        const int distance = ComputeSimilarities(texts, value);
        if (distance < best) {
            best = distance;
            key = canonical;
        }
    }
    return best < maxDistance ? key : std::nullopt;
}

QString Importer::ResolveValueAlias(const ImportAliasTable& table, const QString& value, int maxDistance)
{
    return NearestAliasKey(table, value, maxDistance).value_or(value);
}

// --- elements ---

QCoro::Task<void> Importer::breathe(bool now)
{
    if (!m_delay)
        co_return;
    if (!now && QDateTime::currentMSecsSinceEpoch() - m_lastBreath < kBreathEveryMs)
        co_return;
    // Every awaited task is named first: the compiler this project builds with destroys temporaries of a co_await
    // expression twice.
    auto pause = m_delay->delay(std::chrono::milliseconds(1)); // a zero delay would not wait at all
    co_await std::move(pause);
    m_lastBreath = QDateTime::currentMSecsSinceEpoch();
}

QCoro::Task<void> Importer::ImportSensors(std::vector<ImportCandidate> fileToImport,
                                          std::vector<std::shared_ptr<ImportMapping>> mapping, ImportProgress progress,
                                          NText defaultTypeName, NText systemName)
{
    auto run = GeneratePlanElementFromImport(std::move(fileToImport), std::move(mapping), progress, true, false,
                                             std::move(defaultTypeName), std::move(systemName));
    co_await std::move(run);
    if (progress)
        progress(1.0f);
}

QCoro::Task<void> Importer::ImportActuators(std::vector<ImportCandidate> fileToImport,
                                            std::vector<std::shared_ptr<ImportMapping>> mapping,
                                            ImportProgress progress, NText defaultTypeName, NText systemName)
{
    auto run = GeneratePlanElementFromImport(std::move(fileToImport), std::move(mapping), progress, false, true,
                                             std::move(defaultTypeName), std::move(systemName));
    co_await std::move(run);
    if (progress)
        progress(1.0f);
}

void Importer::checkSystemName(std::size_t row, const QString& name) const
{
    if (name.trimmed().isEmpty())
        return;
    const QString number = QString::number(row + 1);
    // The program's own tags (the favourite mark) carry this prefix; a system must never take one of their names.
    if (name.startsWith(kReservedTagPrefix))
        throw ImportValidationError(
            Resources::Text(u"Importer_ReservedSystemName").replace(u"{0}"_qs, number).replace(u"{1}"_qs, name));
    if (m_tags) {
        const auto tag = m_tags->GetTag(name);
        if (tag && !std::dynamic_pointer_cast<VanrikSystem>(tag))
            throw ImportValidationError(
                Resources::Text(u"Importer_SystemNameTaken").replace(u"{0}"_qs, number).replace(u"{1}"_qs, name));
    }
}

void Importer::checkRows(const std::vector<ImportCandidate>& rows, const std::vector<std::shared_ptr<ImportMapping>>& mapping,
                         const std::function<std::shared_ptr<PlanElementType>(const QString&)>& typeNamed,
                         const std::shared_ptr<ImportMapping>& typeMapping, const NText& defaultTypeName,
                         const NText& systemName) const
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ImportCandidate& row = rows[i];
        NText typeText = defaultTypeName;
        if (typeMapping) {
            const QString* cell = row.Value(typeMapping->ColumnHeader());
            typeText = cell ? NText(*cell) : NText();
        }
        // A row without a type is skipped, as the run skips it.
        if (!typeText || !typeNamed(*typeText))
            continue;
        for (const auto& m : mapping) {
            if (!m || !m->Property())
                continue;
            const QString* cell = row.Value(m->ColumnHeader());
            if (!cell)
                continue;
            bool known = true;
            switch (*m->Property()) {
            case PlanElementProperty::ConnectedByWiringTyp:
                known = ImportValueResolver::ResolveWiringType(*cell).has_value();
                break;
            case PlanElementProperty::KopplerPositionInRoom:
            case PlanElementProperty::PositionInRoom:
                known = ImportValueResolver::ResolvePositionInRoom(*cell).has_value();
                break;
            case PlanElementProperty::MainSystem:
                checkSystemName(i, *cell);
                break;
            default:
                break;
            }
            if (!known) {
                // The column as its card shows it: a header that occurs once without its number.
                QString column = m->ColumnHeader();
                if (column.endsWith(u" 1"_qs))
                    column.chop(2);
                throw ImportValidationError(Resources::Text(u"Importer_UnknownValue")
                                                .replace(u"{0}"_qs, QString::number(i + 1))
                                                .replace(u"{1}"_qs, *cell)
                                                .replace(u"{2}"_qs, column));
            }
        }
        if (systemName)
            checkSystemName(i, *systemName);
    }
}

QCoro::Task<void> Importer::GeneratePlanElementFromImport(std::vector<ImportCandidate> rows,
                                                          std::vector<std::shared_ptr<ImportMapping>> mapping,
                                                          ImportProgress progress, bool sensorTypes,
                                                          bool actuatorTypes, NText defaultTypeName, NText systemName)
{
    if (!m_elements)
        throw InvalidOperationError(QStringLiteral("No element repository."));
    const auto setters = PlanElementPropertyExtensions::GetPropDictionary(m_tags);

    auto firstMapping = [&mapping](PlanElementProperty property) -> std::shared_ptr<ImportMapping> {
        for (const auto& m : mapping) {
            if (m && m->Property() == property)
                return m;
        }
        return nullptr;
    };
    const auto typeMapping = firstMapping(PlanElementProperty::ElementTyp);
    const auto exportIdMapping = firstMapping(PlanElementProperty::ExportId_1);
    const auto numberMapping = firstMapping(PlanElementProperty::Number);

    QHash<QString, std::shared_ptr<PlanElementType>> typeByName;
    auto typeNamed = [&](const QString& name) {
        auto it = typeByName.find(name);
        if (it == typeByName.end())
            it = typeByName.insert(name, m_types ? m_types->GetTypeByName(name, sensorTypes, actuatorTypes) : nullptr);
        return *it;
    };
    // Everything is checked before the first write: a row that cannot be applied changes nothing.
    checkRows(rows, mapping, typeNamed, typeMapping, defaultTypeName, systemName);

    // The elements as they were before the import; elements created by it are never found again.
    const auto snapshot = m_elements->GetList();
    std::unordered_map<Guid, std::shared_ptr<PlanElement>> byExportId;
    QHash<QPair<const PlanElementType*, QString>, std::shared_ptr<PlanElement>> byTypeAndNumber;
    TypeNumbers numbers;
    byExportId.reserve(snapshot.size());
    for (const auto& element : snapshot) {
        byExportId.try_emplace(element->ExportId(), element);
        const QString number = element->Number().value_or(QString()).trimmed();
        const QPair<const PlanElementType*, QString> key(element->ElementType().get(), number);
        if (!byTypeAndNumber.contains(key))
            byTypeAndNumber.insert(key, element);
        numbers.Add(element->ElementType().get(), element->Number());
    }

    const auto systemSetter = setters.at(PlanElementProperty::MainSystem);
    // Systems and the favourite mark are tags, whose links the tag repository writes per element with the
    // element's row id: they are set once the new elements are in the file.
    auto tagProperty = [](PlanElementProperty p) {
        return p == PlanElementProperty::MainSystem || p == PlanElementProperty::IsFavorite;
    };
    bool anyTagMapping = bool(systemName);
    for (const auto& m : mapping)
        anyTagMapping = anyTagMapping || (m && m->Property() && tagProperty(*m->Property()));
    std::vector<std::pair<std::shared_ptr<PlanElement>, std::size_t>> tagged;

    const std::size_t n = rows.size();
    const double total = double(n);
    double lastProgress = 0;
    auto report = [&](double step) {
        const double fraction = step / total;
        if (fraction > lastProgress) {
            lastProgress = fraction;
            if (progress)
                progress(float(fraction));
        }
    };
    m_lastBreath = QDateTime::currentMSecsSinceEpoch();

    // The whole import is one unit of the project file; what it did in memory is put back when it fails.
    ImportUndo undo(m_tags);
    ProjectWriteUnit unit(m_db);
    auto begin = unit.Begin();
    co_await std::move(begin);
    const auto turn = [this] { return breathe(); };
    bool bulkOpen = false;
    bool tagsOpen = false;
    std::exception_ptr failure;
    try {
        m_elements->BeginBulkWrite();
        bulkOpen = true;
        for (std::size_t i = 0; i < n; ++i) {
            const ImportCandidate& row = rows[i];
            NText typeText = defaultTypeName;
            if (typeMapping) {
                const QString* cell = row.Value(typeMapping->ColumnHeader());
                typeText = cell ? NText(*cell) : NText();
            }
            const auto type = typeText ? typeNamed(*typeText) : nullptr;
            if (type) {
                std::shared_ptr<PlanElement> element;
                if (exportIdMapping) {
                    if (const QString* cell = row.Value(exportIdMapping->ColumnHeader())) {
                        if (const auto id = Guid::tryParse(*cell)) {
                            if (auto it = byExportId.find(*id); it != byExportId.end())
                                element = it->second;
                        }
                    }
                }
                if (!element && numberMapping) {
                    if (const QString* cell = row.Value(numberMapping->ColumnHeader()))
                        element = byTypeAndNumber.value({type.get(), cell->trimmed()});
                }
                bool created = false;
                if (!element) {
                    const std::shared_ptr<Floor> drawer = m_floors ? m_floors->Drawer() : nullptr;
                    auto add = m_createElementService->AddNumberedElement(QVector2D(0, 0), type, drawer,
                                                                          numbers.Next(type.get()));
                    element = co_await std::move(add);
                    created = true;
                    undo.Created(element);
                } else {
                    undo.Keep(element);
                }
                const bool counted = created || !element->Parent();
                if (counted && !created)
                    numbers.Remove(element->ElementType().get(), element->Number());
                std::exception_ptr rowFailure;
                try {
                    for (const auto& m : mapping) {
                        if (!m || !m->Property() || tagProperty(*m->Property()))
                            continue;
                        auto setter = setters.find(*m->Property());
                        if (setter == setters.end())
                            continue;
                        if (const QString* cell = row.Value(m->ColumnHeader()))
                        {
                            auto set = setter->second(element, *cell);
                            co_await std::move(set);
                        }
                    }
                    if (anyTagMapping)
                        tagged.emplace_back(element, i);
                } catch (...) {
                    rowFailure = std::current_exception();
                }
                if (counted)
                    numbers.Add(element->ElementType().get(), element->Number());
                if (rowFailure)
                    std::rethrow_exception(rowFailure);
            }
            report(double(i));
            auto pause = unit.Pause(turn);
            co_await std::move(pause);
            if ((i + 1) % kRowsPerUnit != 0 && i + 1 != n)
                continue;
            // The rows of this part go to the file's unit; then their tags, which need the new elements' row ids.
            // Writing a part is the longest step, so the user interface gets its turn right before it.
            auto beforeWrite = unit.Pause([this] { return breathe(true); });
            co_await std::move(beforeWrite);
            bulkOpen = false;
            auto end = m_elements->EndBulkWrite();
            co_await std::move(end);
            // The links are kept and written at the end of the part, so a link that cannot be written fails the
            // import instead of going by unnoticed.
            if (m_tags && !tagged.empty()) {
                m_tags->BeginBulkWrite();
                tagsOpen = true;
            }
            for (const auto& [element, rowIndex] : tagged) {
                for (const auto& m : mapping) {
                    if (!m || !m->Property() || !tagProperty(*m->Property()))
                        continue;
                    if (const QString* cell = rows[rowIndex].Value(m->ColumnHeader())) {
                        auto set = setters.at(*m->Property())(element, *cell);
                        co_await std::move(set);
                    }
                }
                if (systemName) {
                    auto set = systemSetter(element, *systemName);
                    co_await std::move(set);
                }
                auto tagPause = unit.Pause(turn);
                co_await std::move(tagPause);
            }
            if (tagsOpen) {
                tagsOpen = false;
                auto links = m_tags->EndBulkWrite();
                co_await std::move(links);
            }
            tagged.clear();
            if (i + 1 < n) {
                m_elements->BeginBulkWrite();
                bulkOpen = true;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // What the repositories keep for the file goes to the unit either way: after a failure the unit is undone and
    // the objects are taken back as the repositories hold them.
    if (bulkOpen) {
        auto end = ProjectWriteUnit::KeepFirstFailure(m_elements->EndBulkWrite(), failure);
        co_await std::move(end);
    }
    if (tagsOpen) {
        auto links = ProjectWriteUnit::KeepFirstFailure(m_tags->EndBulkWrite(), failure);
        co_await std::move(links);
    }
    if (!failure) {
        try {
            auto commit = unit.Commit();
            co_await std::move(commit);
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // The writes of the undo join the unit and go with it; without a unit they write the project back.
    auto putBack = undo.Apply(*m_elements);
    co_await std::move(putBack);
    unit.Rollback();
    std::rethrow_exception(failure);
}

// --- connections ---

std::shared_ptr<Actor> Importer::FindActuatorFromName(const ListDictionary<QString, std::shared_ptr<Actor>>& lookup,
                                                      const QString& name)
{
    const auto& actuators = lookup.ValuesOf(name);
    return actuators.empty() ? nullptr : actuators.front();
}

QCoro::Task<void> Importer::ImportConnections(std::vector<ImportMappingConnections> mapping, ImportProgress progress,
                                              bool matchByExportId)
{
    if (!m_elements)
        throw InvalidOperationError(QStringLiteral("No element repository."));

    // Every row is resolved before any sensor changes, so a row that fails leaves the project as it was.
    std::vector<std::pair<std::shared_ptr<Sensor>, std::vector<std::shared_ptr<PlanElement>>>> plan;
    plan.reserve(mapping.size());
    const auto sensors = m_elements->GetListOfSensors();
    const auto actuators = m_elements->GetListOfActuators();
    if (matchByExportId) {
        std::unordered_map<Guid, std::shared_ptr<Actor>> actuatorById;
        for (const auto& actuator : actuators) {
            if (!actuatorById.try_emplace(actuator->ExportId(), actuator).second)
                throw ArgumentError(QStringLiteral("An item with the same key has already been added. Key: %1")
                                        .arg(actuator->ExportId().toString()));
        }
        std::unordered_map<Guid, std::shared_ptr<Sensor>> sensorById;
        for (const auto& sensor : sensors)
            sensorById.try_emplace(sensor->ExportId(), sensor);
        for (const auto& row : mapping) {
            if (!row.SensorGuid)
                continue;
            auto sensor = sensorById.find(*row.SensorGuid);
            if (sensor == sensorById.end())
                continue;
            std::vector<std::shared_ptr<PlanElement>> targets;
            for (const Guid& id : row.ActuatorGuids) {
                if (auto it = actuatorById.find(id); it != actuatorById.end())
                    targets.push_back(it->second);
            }
            plan.emplace_back(sensor->second, std::move(targets));
        }
    } else {
        // Names are compared trimmed on both sides, as the check compares them.
        ListDictionary<QString, std::shared_ptr<Actor>> lookup;
        for (const auto& actuator : actuators)
            lookup.Add(actuator->Number().value_or(QString()).trimmed(), actuator);
        QHash<QString, std::shared_ptr<Sensor>> sensorByName;
        for (const auto& sensor : sensors) {
            const QString name = sensor->Number().value_or(QString()).trimmed();
            if (!sensorByName.contains(name))
                sensorByName.insert(name, sensor);
        }
        QSet<QString> otherNames;
        for (const auto& element : m_elements->GetList())
            otherNames.insert(element->Number().value_or(QString()).trimmed());
        for (const auto& row : mapping) {
            const QString name = row.SensorName.value_or(QString()).trimmed();
            if (name.isEmpty())
                continue;
            auto sensor = sensorByName.value(name);
            if (!sensor) {
                if (otherNames.contains(name))
                    throw InvalidOperationError(QStringLiteral("Sensor not found or multiple instances found"));
                continue;
            }
            std::vector<std::shared_ptr<PlanElement>> targets;
            for (const QString& actuatorName : row.ActuatorNames) {
                if (auto actuator = FindActuatorFromName(lookup, actuatorName.trimmed()))
                    targets.push_back(actuator);
            }
            plan.emplace_back(std::move(sensor), std::move(targets));
        }
    }

    const std::size_t n = plan.size();
    double lastProgress = 0;
    m_lastBreath = QDateTime::currentMSecsSinceEpoch();
    // One unit of the project file, as the element import; the sensors get their old connections back when it fails.
    ProjectWriteUnit unit(m_db);
    auto begin = unit.Begin();
    co_await std::move(begin);
    std::vector<std::pair<std::shared_ptr<Sensor>, std::vector<std::shared_ptr<PlanElement>>>> before;
    before.reserve(n);
    m_elements->BeginBulkWrite();
    std::exception_ptr failure;
    try {
        for (std::size_t i = 0; i < n; ++i) {
            auto& [sensor, targets] = plan[i];
            std::vector<std::shared_ptr<PlanElement>> old;
            for (const auto& actuator : sensor->RelatedElements().toVector())
                old.push_back(actuator);
            before.emplace_back(sensor, std::move(old));
            sensor->RelatedElements().Clear();
            sensor->AddRelatedElements(targets);
            const double fraction = double(i) / double(n);
            if (fraction > lastProgress) {
                lastProgress = fraction;
                if (progress)
                    progress(float(fraction));
            }
            auto pause = unit.Pause([this] { return breathe(); });
            co_await std::move(pause);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    auto end = ProjectWriteUnit::KeepFirstFailure(m_elements->EndBulkWrite(), failure);
    co_await std::move(end);
    if (!failure) {
        try {
            auto commit = unit.Commit();
            co_await std::move(commit);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        for (auto it = before.rbegin(); it != before.rend(); ++it) {
            try {
                it->first->RelatedElements().Clear();
                it->first->AddRelatedElements(it->second);
            } catch (...) {
                // The next sensor gets its connections back still.
            }
        }
        unit.Rollback();
        std::rethrow_exception(failure);
    }
    if (progress)
        progress(1.0f);
}

} // namespace vanrik
