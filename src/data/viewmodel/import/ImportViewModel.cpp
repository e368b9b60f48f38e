#include "data/viewmodel/import/ImportViewModel.h"

#include "data/import/BoolImport.h"
#include "data/import/ImportValueResolver.h"
#include "data/import/Importer.h"
#include "data/model/Actor.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"
#include "utility/IDelay.h"
#include "utility/LinqExtensions.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>

namespace vanrik {

namespace {

// Appends a text once, keeping the order of first appearance.
void addDistinct(QStringList& list, const QString& text)
{
    if (!list.contains(text))
        list.append(text);
}

struct ReadOutcome
{
    QStringList headers;
    // Shared: a future hands its result out as a copy, and a copy of 50,000 rows touches every cell's text.
    std::shared_ptr<std::vector<ImportCandidate>> rows = std::make_shared<std::vector<ImportCandidate>>();
    std::exception_ptr failure;
};

struct NamedElement
{
    QString number; // trimmed
    Guid exportId;
};

// One side of the matrix check: every name against the elements, counted once per name.
ConnectionProblems checkNames(const QStringList& names, const std::vector<NamedElement>& elements, bool byExportId,
                              int* skipped)
{
    QHash<QString, int> byNumber;
    QHash<Guid, int> byId;
    for (const auto& element : elements) {
        if (byExportId)
            ++byId[element.exportId];
        else
            ++byNumber[element.number];
    }
    ConnectionProblems problems;
    for (const QString& name : names) {
        if (skipped && name.trimmed().isEmpty()) {
            ++*skipped;
            continue;
        }
        int matches = 0;
        if (byExportId) {
            if (const auto id = Guid::tryParse(name.trimmed()))
                matches = byId.value(*id);
        } else {
            matches = byNumber.value(name.trimmed());
        }
        if (matches == 0)
            addDistinct(problems.Missing, name);
        else if (matches > 1)
            addDistinct(problems.Duplicates, name);
    }
    return problems;
}

// One line per kind of problem: its prefix, then the names.
QString problemsText(const ConnectionValidationResult& result)
{
    QStringList lines;
    const auto add = [&lines](const char16_t* prefix, const QStringList& names) {
        if (!names.isEmpty())
            lines.append(Resources::Text(prefix) + u' ' + LinqExtensions::CommaAggregate(names));
    };
    add(u"ImportPage_SensorsDuplicatePrefix", result.Sensors.Duplicates);
    add(u"ImportPage_SensorsMissingPrefix", result.Sensors.Missing);
    add(u"ImportPage_ActuatorsDuplicatePrefix", result.Actuators.Duplicates);
    add(u"ImportPage_ActuatorsMissingPrefix", result.Actuators.Missing);
    return lines.join(u'\n');
}

} // namespace

ImportViewModel::ImportViewModel(std::shared_ptr<IElementTypeRepository> types, std::shared_ptr<IImporter> importer,
                                 std::shared_ptr<IElementRepository> elements, std::shared_ptr<IDelay> delay)
    : m_types(std::move(types)), m_importer(std::move(importer)), m_elements(std::move(elements)),
      m_delay(std::move(delay))
{
}

ImportViewModel::~ImportViewModel()
{
    *m_alive = false;
    m_cardConnections.clear();
}

// --- kind ---

void ImportViewModel::setIsActuatorsSelected(bool value)
{
    if (m_isActuatorsSelected == value)
        return;
    m_isActuatorsSelected = value;
    OnPropertyChanged(IsActuatorsSelectedProperty);
    onKindChanged();
}

void ImportViewModel::setIsSensorsSelected(bool value)
{
    if (m_isSensorsSelected == value)
        return;
    m_isSensorsSelected = value;
    OnPropertyChanged(IsSensorsSelectedProperty);
    onKindChanged();
}

void ImportViewModel::setIsConnectionsSelected(bool value)
{
    if (m_isConnectionsSelected == value)
        return;
    m_isConnectionsSelected = value;
    OnPropertyChanged(IsConnectionsSelectedProperty);
    onKindChanged();
}

void ImportViewModel::onKindChanged()
{
    OnPropertyChanged(PreviewRowLabelProperty);
    OnPropertyChanged(ImportingTitleLabelProperty);
    // Only a complete choice counts: a kind toggle first clears the old kind, and nothing is refreshed until
    // the new one is set.
    const int selected = int(m_isActuatorsSelected) + int(m_isSensorsSelected) + int(m_isConnectionsSelected);
    if (selected == 1)
        UpdateImportState();
}

void ImportViewModel::setReadyToImport(bool value)
{
    m_readyToImport = value;
    OnPropertyChanged(ReadyToImportProperty);
}

// --- reading ---

QCoro::Task<void> ImportViewModel::ImportFile(QIODevice& stream)
{
    setBool(m_errorOccurred, false, ErrorOccurredProperty);
    setErrorText(std::nullopt);
    setNotReadyReason(std::nullopt);
    m_candidates = std::make_shared<const std::vector<ImportCandidate>>();
    m_readFailed = false;
    // A file that is too large is refused before a byte of it is read.
    if (!stream.isSequential() && stream.size() > Importer::kMaxFileSize) {
        m_readFailed = true;
        setBool(m_filePreviewVisible, false, FilePreviewVisibleProperty);
        setReadyToImport(false);
        setErrorText(Resources::Text(u"ImportViewModel_FileTooLarge"));
        OnPropertyChanged(PreviewRowCountProperty);
        setBool(m_errorOccurred, true, ErrorOccurredProperty);
        co_return;
    }
    const QByteArray bytes = stream.read(Importer::kMaxFileSize + 1);
    const bool keepHeaders = m_isConnectionsSelected;
    std::shared_ptr<IImporter> importer = m_importer;
    std::shared_ptr<bool> alive = m_alive;
    // Named before it is awaited: the compiler this project builds with destroys temporaries of a co_await
    // expression twice.
    QFuture<ReadOutcome> reading = QtConcurrent::run([importer, bytes, keepHeaders]() {
        ReadOutcome result;
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        try {
            result.headers = importer->ImportFromStream(buffer, *result.rows, keepHeaders);
        } catch (...) {
            result.failure = std::current_exception();
        }
        return result;
    });
    ReadOutcome outcome = co_await reading;
    if (!*alive)
        co_return;
    m_candidates = std::move(outcome.rows);
    m_headers = outcome.headers;
    if (outcome.failure) {
        m_readFailed = true;
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const NotAListError&) {
            setErrorText(Resources::Text(u"ImportViewModel_NotAList"));
        } catch (const ListTooLargeError&) {
            setErrorText(Resources::Text(u"ImportViewModel_FileTooLarge"));
        } catch (const EmptyListError&) {
            setErrorText(Resources::Text(u"ImportViewModel_EmptyFile"));
        } catch (...) {
            // Any other failure gets the general notice.
        }
        setBool(m_filePreviewVisible, false, FilePreviewVisibleProperty);
        setReadyToImport(false);
        setBool(m_errorOccurred, true, ErrorOccurredProperty);
    }
    if (!m_candidates->empty()) {
        setPreviewRowIndex(0);
        OnPropertyChanged(PreviewRowCountProperty);
        OnPropertyChanged(PreviewRowLabelProperty);
        OnPropertyChanged(ImportingTitleLabelProperty);
        setBool(m_filePreviewVisible, true, FilePreviewVisibleProperty);
        UpdateImportState();
    } else {
        OnPropertyChanged(PreviewRowCountProperty);
        if (!m_readFailed)
            setErrorText(Resources::Text(u"ImportViewModel_NoRows"));
        setBool(m_errorOccurred, true, ErrorOccurredProperty);
    }
}

void ImportViewModel::UpdateImportState()
{
    setNotReadyReason(std::nullopt);
    setReadyToImport(false);
    BuildColumnCards();
    if (m_isConnectionsSelected)
        NeedToValidateConnections.emit();
    else if (!m_candidates->empty())
        ValidateFile();
}

// --- preview ---

void ImportViewModel::setPreviewRowIndex(int value)
{
    if (m_previewRowIndex != value) {
        m_previewRowIndex = value;
        OnPropertyChanged(PreviewRowIndexProperty);
    }
    OnPropertyChanged(PreviewRowLabelProperty);
    RefreshSampleValues();
}

void ImportViewModel::NextPreviewRow()
{
    const int count = PreviewRowCount();
    if (count > 0)
        setPreviewRowIndex((m_previewRowIndex + 1) % count);
}

void ImportViewModel::PreviousPreviewRow()
{
    const int count = PreviewRowCount();
    if (count > 0)
        setPreviewRowIndex((m_previewRowIndex + count - 1) % count);
}

void ImportViewModel::RefreshSampleValues()
{
    if (m_candidates->empty() || m_previewRowIndex < 0 || m_previewRowIndex >= PreviewRowCount() ||
        m_columnCards.Count() == 0)
        return;
    const auto& columns = (*m_candidates)[std::size_t(m_previewRowIndex)].Columns();
    for (int i = 0; i < m_columnCards.Count() && std::size_t(i) < columns.size(); ++i)
        m_columnCards[i]->setSampleValue(columns[std::size_t(i)].second);
}

QString ImportViewModel::PreviewRowLabel() const
{
    const QString format = Resources::Text(m_isSensorsSelected ? u"ImportViewModel_PreviewingSensors"
                                                               : u"ImportViewModel_PreviewingActuators");
    return CommonStringFormatters::FormatComposite(
        format, {QString::number(m_previewRowIndex + 1), QString::number(PreviewRowCount())});
}

QString ImportViewModel::ImportingTitleLabel() const
{
    if (m_isConnectionsSelected) {
        const int count = m_connectionLinkCount > 0 ? m_connectionLinkCount : PreviewRowCount();
        return CommonStringFormatters::FormatComposite(Resources::Text(u"ImportViewModel_ImportingTitleConnections"),
                                                       {QString::number(count)});
    }
    return CommonStringFormatters::FormatComposite(
        Resources::Text(m_isSensorsSelected ? u"ImportViewModel_ImportingTitleSensors"
                                            : u"ImportViewModel_ImportingTitleActuators"),
        {QString::number(PreviewRowCount())});
}

void ImportViewModel::Progress_ProgressChanged(float value)
{
    m_progressValue = value;
    OnPropertyChanged(ProgressValueProperty);
    OnPropertyChanged(ProgressIndeterminateProperty);
    Set(m_progress, value, ProgressProperty);
}

// --- mapping ---

std::vector<std::shared_ptr<ImportMapping>> ImportViewModel::CreateImportMappings(const QString& header) const
{
    using P = PlanElementProperty;
    auto make = [&header](const QString& name, std::optional<P> property, QStringList aliases, bool ignore = false) {
        return std::make_shared<ImportMapping>(name, property, std::move(aliases), ignore, header);
    };
    auto text = [](const char16_t* key) { return Resources::Text(key); };
    return {
        make(text(u"ImportViewModel_Ignore"), std::nullopt, {}, true),
        make(text(m_isSensorsSelected ? u"ImportViewModel_SensorType" : u"ImportViewModel_ActuatorType"), P::ElementTyp,
             {u"type"_qs, u"typ"_qs, u"sensortyp"_qs, u"aktortyp"_qs, u"senkentyp"_qs, u"quellentyp"_qs}),
        make(text(u"ImportViewModel_NumberName"), P::Number, {u"Nummer"_qs, u"Name"_qs, u"NO"_qs}),
        make(text(u"GenerateCSV_Column_SpecialVerification"), P::SpecialVerificationProperties,
             {u"test"_qs, u"test criteria"_qs}),
        make(text(u"GenerateCSV_Column_AlarmState"), P::AlarmState, {u"trigger state"_qs}),
        make(text(u"ImportViewModel_ProductName"), P::ProductName, {u"Product name"_qs, u"Product"_qs, u"Produkt"_qs}),
        make(text(u"ImportViewModel_LocationRoom"), P::LocationInRoom, {u"Lage"_qs, u"Raum"_qs}),
        make(text(u"GenerateCSV_Column_CouplerLocation"), P::LocationKoppler, {u"koppler"_qs}),
        make(text(u"GenerateCSV_Column_CouplingPoint"), P::Koppelpunkt, {u"crosspoint"_qs}),
        make(text(u"GenerateCSV_Column_ASP"), P::KopplerISP, {}),
        make(text(u"GenerateCSV_Column_ControlGroup"), P::KopplerSteuergruppe, {}),
        make(text(u"GenerateCSV_Column_TransmissionPath"), P::ConnectedByWiringTyp, {}),
        make(text(u"GenerateCSV_Column_Connection"), P::ConnectedBy, {}),
        make(text(u"GenerateCSV_Column_IsOutside"), P::IsOutside, {QStringLiteral(u"Außenbereich")}),
        make(text(u"GenerateCSV_Column_PositionInRoom"), P::PositionInRoom, {u"Position"_qs}),
        make(text(u"GenerateCSV_Column_CouplerPositionInRoom"), P::KopplerPositionInRoom, {u"koppler position"_qs}),
        make(text(u"GenerateCSV_Column_System"), P::MainSystem, {u"system"_qs}),
        make(u"IsFavorite"_qs, P::IsFavorite, {u"favorite"_qs, u"markiert"_qs}),
        make(u"Export Id1"_qs, P::ExportId_1, {u"id"_qs}),
        make(u"Export Id2"_qs, P::ExportId_2, {}),
    };
}

std::shared_ptr<ImportMapping> ImportViewModel::GetBestMatchingImportMapping(
    const std::vector<std::shared_ptr<ImportMapping>>& choices, std::set<PlanElementProperty>& taken,
    const QString& header) const
{
    if (choices.empty())
        return nullptr;
    const auto ignore = choices.front();
    if (m_isConnectionsSelected)
        return ignore;
    std::shared_ptr<ImportMapping> best;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 1; i < choices.size(); ++i) {
        const auto& choice = choices[i];
        if (!choice->Property() || taken.contains(*choice->Property()))
            continue;
        QStringList texts = choice->Aliases();
        texts.append(choice->Name());
        const int distance = Importer::ComputeSimilarities(texts, header);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = choice;
        }
    }
    if (!best || bestDistance >= kMaxDistance)
        return ignore;
    taken.insert(*best->Property());
    return best;
}

std::vector<std::pair<std::vector<std::shared_ptr<ImportMapping>>, std::shared_ptr<ImportMapping>>>
ImportViewModel::CreateAllImportMappings() const
{
    std::vector<std::pair<std::vector<std::shared_ptr<ImportMapping>>, std::shared_ptr<ImportMapping>>> result;
    if (m_candidates->empty() || m_isConnectionsSelected || m_headers.isEmpty())
        return result;
    std::set<PlanElementProperty> taken;
    for (const auto& [header, value] : m_candidates->front().Columns()) {
        (void)value;
        auto choices = CreateImportMappings(header);
        auto preselected = GetBestMatchingImportMapping(choices, taken, header);
        result.emplace_back(std::move(choices), std::move(preselected));
    }
    return result;
}

NText ImportViewModel::GetMatchingImportValue(const ImportAliasTable& table, const QString& value, int maxDistance)
{
    return Importer::NearestAliasKey(table, value, maxDistance);
}

void ImportViewModel::BuildColumnCards()
{
    m_cardConnections.clear();
    m_cardsOfMapping.clear();
    m_columnCards.Clear();
    for (auto& [choices, preselected] : CreateAllImportMappings()) {
        int index = 0;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i] == preselected)
                index = int(i);
        }
        auto card = std::make_shared<ImportColumnCardModel>(std::move(choices), index);
        for (const auto& choice : card->Mappings())
            m_cardsOfMapping[choice.get()].push_back(card.get());
        std::weak_ptr<ImportColumnCardModel> weak = card;
        m_cardConnections.emplace_back(card->PropertyChanged.connect([this, weak](const QString& name) {
            auto c = weak.lock();
            if (!c || name != QLatin1String(ImportColumnCardModel::SelectedIndexProperty))
                return;
            if (const auto selected = c->SelectedMapping()) {
                ValidateMapping(selected);
                UpdateDuplicateProperties();
                UpdateReadyToImport(GetAppSelectedMappings());
            }
        }));
        m_columnCards.Add(card);
    }
    RefreshSampleValues();
}

std::vector<std::shared_ptr<ImportMapping>> ImportViewModel::GetAppSelectedMappings() const
{
    std::vector<std::shared_ptr<ImportMapping>> selected;
    for (int i = 0; i < m_columnCards.Count(); ++i) {
        auto mapping = m_columnCards[i]->SelectedMapping();
        if (mapping && !mapping->Ignore())
            selected.push_back(std::move(mapping));
    }
    return selected;
}

void ImportViewModel::ValidateFile()
{
    for (const auto& mapping : GetAppSelectedMappings())
        ValidateMapping(mapping);
    UpdateDuplicateProperties();
    UpdateReadyToImport(GetAppSelectedMappings());
}

void ImportViewModel::ValidateMapping(const std::shared_ptr<ImportMapping>& mapping)
{
    if (!mapping)
        return;
    importTypeChanged(*mapping);
    const auto it = m_cardsOfMapping.find(mapping.get());
    if (it == m_cardsOfMapping.end())
        return;
    for (ImportColumnCardModel* card : it->second) {
        ++m_cardsLookedAt;
        if (card->SelectedMapping() == mapping)
            card->NotifyValidationChanged();
    }
}

QStringList ImportViewModel::columnValues(const QString& header) const
{
    QStringList values;
    values.reserve(qsizetype(m_candidates->size()));
    for (const auto& row : *m_candidates) {
        const QString* cell = row.Value(header);
        values.append(cell ? *cell : QString());
    }
    return values;
}

template <typename Resolve>
void ImportViewModel::validateLabels(ImportMapping& mapping, Resolve resolve, const char16_t* title,
                                     const char16_t* prefix)
{
    QStringList invalid;
    QHash<QString, bool> known; // lists repeat their values: each distinct cell is resolved once
    for (const QString& value : columnValues(mapping.ColumnHeader())) {
        const QString cell = value.trimmed();
        if (cell.isEmpty())
            continue;
        auto it = known.find(cell);
        if (it == known.end())
            it = known.insert(cell, resolve(cell).has_value());
        if (!*it)
            addDistinct(invalid, cell);
    }
    if (!invalid.isEmpty()) {
        mapping.setValid(false);
        mapping.setErrorTitle(Resources::Text(title));
        mapping.setErrorMessage(Resources::Text(prefix) + LinqExtensions::CommaAggregate(invalid));
    }
}

void ImportViewModel::validateBoolean(ImportMapping& mapping)
{
    QStringList invalid;
    for (const QString& cell : columnValues(mapping.ColumnHeader())) {
        if (cell.trimmed().isEmpty() || BoolImport::InterpretString(cell))
            continue;
        addDistinct(invalid, cell);
    }
    if (!invalid.isEmpty()) {
        mapping.setValid(false);
        mapping.setErrorTitle(Resources::Text(u"ImportViewModel_UnknownBoolean"));
        mapping.setErrorMessage(Resources::Text(u"ImportViewModel_InvalidBooleansPrefix") +
                                LinqExtensions::CommaAggregate(invalid));
    }
}

void ImportViewModel::importTypeChanged(ImportMapping& mapping)
{
    using P = PlanElementProperty;
    mapping.setValid(true);
    mapping.setErrorTitle(std::nullopt);
    mapping.setErrorMessage(std::nullopt);
    if (!mapping.Property())
        return;
    switch (*mapping.Property()) {
    case P::ElementTyp: {
        QStringList invalid;
        QHash<QString, bool> known;
        for (const QString& cell : columnValues(mapping.ColumnHeader())) {
            auto it = known.find(cell);
            if (it == known.end())
                it = known.insert(cell, m_types && m_types->GetTypeByName(cell, m_isSensorsSelected,
                                                                          m_isActuatorsSelected) != nullptr);
            if (!*it)
                addDistinct(invalid, cell);
        }
        if (!invalid.isEmpty()) {
            mapping.setValid(false);
            mapping.setErrorMessage(Resources::Text(m_isSensorsSelected ? u"ImportViewModel_InvalidSensorTypesPrefix"
                                                                        : u"ImportViewModel_InvalidActuatorTypesPrefix") +
                                    LinqExtensions::CommaAggregate(invalid));
            mapping.setErrorTitle(Resources::Text(m_isSensorsSelected ? u"ImportViewModel_UnknownSensorTypeTitle"
                                                                      : u"ImportViewModel_UnknownActuatorTypeTitle"));
        }
        break;
    }
    case P::ConnectedByWiringTyp:
        if (!mapping.ValueAliases())
            mapping.setValueAliases(ImportValueResolver::WiringAliases());
        validateLabels(mapping, ImportValueResolver::ResolveWiringType, u"ImportViewModel_UnknownTransmissionPath",
                       u"ImportViewModel_InvalidTransmissionPathsPrefix");
        break;
    case P::ConnectedBy:
        if (!mapping.ValueAliases())
            mapping.setValueAliases(ImportValueResolver::ConnectionAliases());
        validateLabels(mapping, ImportValueResolver::ResolveConnectionType, u"ImportViewModel_UnknownConnection",
                       u"ImportViewModel_InvalidConnectionsPrefix");
        break;
    case P::KopplerPositionInRoom:
        if (!mapping.ValueAliases())
            mapping.setValueAliases(ImportValueResolver::PositionAliases());
        validateLabels(mapping, ImportValueResolver::ResolvePositionInRoom, u"ImportViewModel_UnknownCouplerPosition",
                       u"ImportViewModel_InvalidCouplerPositionsPrefix");
        break;
    case P::PositionInRoom:
        if (!mapping.ValueAliases())
            mapping.setValueAliases(ImportValueResolver::PositionAliases());
        validateLabels(mapping, ImportValueResolver::ResolvePositionInRoom, u"ImportViewModel_UnknownPosition",
                       u"ImportViewModel_InvalidPositionsPrefix");
        break;
    case P::IsOutside:
    case P::IsFavorite:
        validateBoolean(mapping);
        break;
    default:
        break;
    }
    UpdateReadyToImport(GetAppSelectedMappings());
}

void ImportViewModel::UpdateDuplicateProperties()
{
    for (int i = 0; i < m_columnCards.Count(); ++i) {
        const auto& card = m_columnCards[i];
        if (card->DuplicateColumns()) {
            card->setDuplicateColumns(std::nullopt);
            card->NotifyValidationChanged();
        }
    }
    std::map<PlanElementProperty, std::vector<std::shared_ptr<ImportColumnCardModel>>> groups;
    for (int i = 0; i < m_columnCards.Count(); ++i) {
        const auto& card = m_columnCards[i];
        const auto selected = card->SelectedMapping();
        if (selected && !selected->Ignore() && selected->Property())
            groups[*selected->Property()].push_back(card);
    }
    for (const auto& [property, cards] : groups) {
        (void)property;
        if (cards.size() < 2)
            continue;
        for (const auto& card : cards) {
            QStringList others;
            for (const auto& other : cards) {
                if (other != card)
                    others.append(other->ColumnHeader());
            }
            const QString text = LinqExtensions::CommaAggregate(others);
            if (card->DuplicateColumns() != text) {
                card->setDuplicateColumns(text);
                card->NotifyValidationChanged();
            }
        }
    }
}

void ImportViewModel::UpdateReadyToImport(const std::vector<std::shared_ptr<ImportMapping>>& selected)
{
    bool ready = !m_readFailed;
    bool hasType = false;
    for (const auto& mapping : selected) {
        ready = ready && mapping->Valid();
        hasType = hasType || mapping->Property() == PlanElementProperty::ElementTyp;
    }
    for (int i = 0; i < m_columnCards.Count(); ++i)
        ready = ready && !m_columnCards[i]->HasDuplicateProperty();
    // Invalid and doubled columns are marked on their cards; a missing type column has no card to say so.
    // The matrix check keeps its own reason.
    if (!m_isConnectionsSelected) {
        const bool noType = ready && !hasType;
        setNotReadyReason(noType ? NText(CommonStringFormatters::FormatComposite(
                                       Resources::Text(u"ImportViewModel_NoTypeColumn"),
                                       {Resources::Text(m_isSensorsSelected ? u"ImportViewModel_SensorType"
                                                                            : u"ImportViewModel_ActuatorType")}))
                                 : std::nullopt);
    }
    setReadyToImport(ready && hasType);
}

// --- connections ---

bool ImportViewModel::CheckConnection(const NText& cell)
{
    if (!cell)
        return false;
    const QString text = cell->trimmed().toLower();
    if (text.isEmpty() || text.contains(u'-') || text.contains(u'/') || text.contains(QStringLiteral("n/a")))
        return false;
    // A "no" word ("0", "nein", "n", ...) is no mark, or a 0/1 matrix would connect every cell.
    return BoolImport::InterpretString(text) != false;
}

bool ImportViewModel::identifierMode() const
{
    if (m_candidates->empty() || m_candidates->front().Columns().empty())
        return false;
    return Guid::tryParse(m_candidates->front().Columns().front().second).has_value();
}

QCoro::Task<ConnectionValidationResult> ImportViewModel::ValidateConnections()
{
    m_skippedEmptyLines = 0;
    // A check overtaken by a later one (another file, another kind) leaves the state to that one.
    const int generation = ++m_checkGeneration;
    const bool byExportId = identifierMode();
    // Plain copies for the workers: they never touch an entity.
    std::vector<NamedElement> sensors;
    std::vector<NamedElement> actuators;
    if (m_elements) {
        for (const auto& s : m_elements->GetListOfSensors())
            sensors.push_back({s->Number().value_or(QString()).trimmed(), s->ExportId()});
        for (const auto& a : m_elements->GetListOfActuators())
            actuators.push_back({a->Number().value_or(QString()).trimmed(), a->ExportId()});
    }
    QStringList sensorNames;
    QStringList actuatorNames;
    int links = 0;
    for (const auto& row : *m_candidates) {
        const auto& columns = row.Columns();
        sensorNames.append(columns.empty() ? QString() : columns.front().second);
        for (std::size_t i = 1; i < columns.size(); ++i)
            links += CheckConnection(columns[i].second) ? 1 : 0;
    }
    if (!m_candidates->empty()) {
        const auto& columns = m_candidates->front().Columns();
        for (std::size_t i = 1; i < columns.size(); ++i)
            actuatorNames.append(columns[i].first);
    }
    std::shared_ptr<bool> alive = m_alive;
    auto sensorCheck = QtConcurrent::run([sensorNames, sensors, byExportId]() {
        int skipped = 0;
        auto problems = checkNames(sensorNames, sensors, byExportId, &skipped);
        return std::make_pair(problems, skipped);
    });
    auto actuatorCheck = QtConcurrent::run(
        [actuatorNames, actuators, byExportId]() { return checkNames(actuatorNames, actuators, byExportId, nullptr); });
    const std::pair<ConnectionProblems, int> sensorOutcome = co_await sensorCheck;
    const ConnectionProblems actuatorProblems = co_await actuatorCheck;
    ConnectionValidationResult result{sensorOutcome.first, actuatorProblems};
    const int skipped = sensorOutcome.second;
    if (!*alive || generation != m_checkGeneration)
        co_return result;

    m_skippedEmptyLines = skipped;
    OnPropertyChanged(SkippedEmptyLinesProperty);
    Set(m_connectionSensorCount, int(m_candidates->size()), ConnectionSensorCountProperty);
    Set(m_connectionActuatorCount, int(actuatorNames.size()), ConnectionActuatorCountProperty);
    Set(m_connectionLinkCount, links, ConnectionLinkCountProperty);
    OnPropertyChanged(ImportingTitleLabelProperty);
    // The page's report of the names closes; the reason stays beside the disabled import.
    setNotReadyReason(m_readFailed || !result.HasProblems() ? std::nullopt : NText(problemsText(result)));
    setReadyToImport(!m_readFailed && !m_candidates->empty() && !result.HasProblems());
    co_return result;
}

std::vector<ImportMappingConnections> ImportViewModel::prepareConnections()
{
    const bool byExportId = identifierMode();
    Set(m_matchByExportId, byExportId, MatchByExportIdProperty);
    std::vector<ImportMappingConnections> prepared;
    prepared.reserve(m_candidates->size());
    for (const auto& row : *m_candidates) {
        const auto& columns = row.Columns();
        // Rows without a sensor are skipped here as the check skips them.
        if (columns.empty() || columns.front().second.trimmed().isEmpty())
            continue;
        ImportMappingConnections connection;
        if (byExportId) {
            connection.SensorGuid = Guid::tryParse(columns.front().second.trimmed());
            if (!connection.SensorGuid)
                throw FormatError(QStringLiteral("Guid should contain 32 digits with 4 dashes "
                                                 "(xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx)."));
        } else {
            connection.SensorName = columns.front().second;
        }
        for (std::size_t i = 1; i < columns.size(); ++i) {
            const auto& [key, cell] = columns[i];
            if (key.trimmed().isEmpty() || !CheckConnection(cell))
                continue;
            if (byExportId) {
                const auto id = Guid::tryParse(key.trimmed());
                if (!id)
                    throw InvalidOperationError(QStringLiteral("Non Guid encountered"));
                connection.ActuatorGuids.push_back(*id);
            } else {
                connection.ActuatorNames.append(key);
            }
        }
        prepared.push_back(std::move(connection));
    }
    return prepared;
}

QCoro::Task<bool> ImportViewModel::DoImport()
{
    if (!m_readyToImport)
        co_return false;
    setBool(m_isLoading, true, IsLoadingProperty);
    setReadyToImport(false);
    std::shared_ptr<bool> alive = m_alive;
    std::exception_ptr failure;
    try {
        if (m_delay) {
            auto pause = m_delay->delay(std::chrono::milliseconds(10));
            co_await std::move(pause);
        }
        ImportProgress progress = [this, alive](float value) {
            if (*alive)
                Progress_ProgressChanged(value);
        };
        if (m_isConnectionsSelected) {
            auto prepared = prepareConnections();
            auto run = m_importer->ImportConnections(std::move(prepared), progress, m_matchByExportId);
            co_await std::move(run);
        } else {
            auto mappings = GetAppSelectedMappings();
            // The importer gets rows of its own; a copy of 50,000 rows is a pause, so a worker makes it.
            QFuture<std::shared_ptr<std::vector<ImportCandidate>>> copying =
                QtConcurrent::run([source = m_candidates] { return std::make_shared<std::vector<ImportCandidate>>(*source); });
            const std::shared_ptr<std::vector<ImportCandidate>> copied = co_await copying;
            std::vector<ImportCandidate> rows = std::move(*copied);
            auto run = !m_isActuatorsSelected
                           ? m_importer->ImportSensors(std::move(rows), std::move(mappings), progress, std::nullopt,
                                                       std::nullopt)
                           : m_importer->ImportActuators(std::move(rows), std::move(mappings), progress, std::nullopt,
                                                         std::nullopt);
            co_await std::move(run);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive)
        setBool(m_isLoading, false, IsLoadingProperty);
    if (failure)
        std::rethrow_exception(failure);
    co_return true;
}

} // namespace vanrik
