#pragma once

#include "data/import/ConnectionValidationResult.h"
#include "data/import/IImporter.h"
#include "data/import/ImportCandidate.h"
#include "data/import/ImportMapping.h"
#include "data/viewmodel/import/ImportColumnCardModel.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <optional>
#include <set>
#include <vector>

class QIODevice;

namespace vanrik {

class IDelay;
class IElementRepository;
class IElementTypeRepository;

// The state of one element list import: what the file holds, its rows, the target of each column with its
// check, and the run of the import with its progress.
class ImportViewModel : public ViewModelBase
{
public:
    static constexpr const char* IsActuatorsSelectedProperty = "IsActuatorsSelected";
    static constexpr const char* IsSensorsSelectedProperty = "IsSensorsSelected";
    static constexpr const char* IsConnectionsSelectedProperty = "IsConnectionsSelected";
    static constexpr const char* FilePreviewVisibleProperty = "FilePreviewVisible";
    static constexpr const char* ErrorOccurredProperty = "ErrorOccurred";
    static constexpr const char* ErrorTextProperty = "ErrorText";
    static constexpr const char* NotReadyReasonProperty = "NotReadyReason";
    static constexpr const char* IsLoadingProperty = "IsLoading";
    static constexpr const char* ReadyToImportProperty = "ReadyToImport";
    static constexpr const char* PreviewRowIndexProperty = "PreviewRowIndex";
    static constexpr const char* PreviewRowCountProperty = "PreviewRowCount";
    static constexpr const char* PreviewRowLabelProperty = "PreviewRowLabel";
    static constexpr const char* ImportingTitleLabelProperty = "ImportingTitleLabel";
    static constexpr const char* ProgressValueProperty = "ProgressValue";
    static constexpr const char* ProgressIndeterminateProperty = "ProgressIndeterminate";
    static constexpr const char* ProgressProperty = "Progress";
    static constexpr const char* SkippedEmptyLinesProperty = "SkippedEmptyLines";
    static constexpr const char* ConnectionSensorCountProperty = "ConnectionSensorCount";
    static constexpr const char* ConnectionActuatorCountProperty = "ConnectionActuatorCount";
    static constexpr const char* ConnectionLinkCountProperty = "ConnectionLinkCount";
    static constexpr const char* MatchByExportIdProperty = "MatchByExportId";

    static constexpr int kMaxDistance = 4;

    // delay, when given, makes the pause that lets the page show the busy state before an import.
    ImportViewModel(std::shared_ptr<IElementTypeRepository> types, std::shared_ptr<IImporter> importer,
                    std::shared_ptr<IElementRepository> elements, std::shared_ptr<IDelay> delay = nullptr);
    ~ImportViewModel() override;

    // --- kind ---
    bool IsActuatorsSelected() const noexcept { return m_isActuatorsSelected; }
    void setIsActuatorsSelected(bool value);
    bool IsSensorsSelected() const noexcept { return m_isSensorsSelected; }
    void setIsSensorsSelected(bool value);
    bool IsConnectionsSelected() const noexcept { return m_isConnectionsSelected; }
    void setIsConnectionsSelected(bool value);

    // --- state ---
    bool FilePreviewVisible() const noexcept { return m_filePreviewVisible; }
    bool ErrorOccurred() const noexcept { return m_errorOccurred; }
    // Why the last reading failed, when the file itself says so (empty, no rows, no list, too large); none for the
    // general notice.
    const NText& ErrorText() const noexcept { return m_errorText; }
    // Why a file that was read cannot be imported, where no column card says so: no column names the type, or the
    // names of a matrix that match no element or several. None while ready, after a failed reading and while a card
    // shows the problem.
    const NText& NotReadyReason() const noexcept { return m_notReadyReason; }
    bool IsLoading() const noexcept { return m_isLoading; }
    bool ReadyToImport() const noexcept { return m_readyToImport; }
    ObservableCollection<std::shared_ptr<ImportColumnCardModel>>& ColumnCards() noexcept { return m_columnCards; }
    const std::vector<ImportCandidate>& Candidates() const noexcept { return *m_candidates; }
    const QStringList& Headers() const noexcept { return m_headers; }

    int PreviewRowIndex() const noexcept { return m_previewRowIndex; }
    void setPreviewRowIndex(int value);
    int PreviewRowCount() const noexcept { return int(m_candidates->size()); }
    QString PreviewRowLabel() const;
    QString ImportingTitleLabel() const;
    void NextPreviewRow();
    void PreviousPreviewRow();

    std::optional<double> ProgressValue() const noexcept { return m_progressValue; }
    bool ProgressIndeterminate() const noexcept { return !m_progressValue || *m_progressValue == 0; }
    float Progress() const noexcept { return m_progress; }

    int SkippedEmptyLines() const noexcept { return m_skippedEmptyLines; }
    int ConnectionSensorCount() const noexcept { return m_connectionSensorCount; }
    int ConnectionActuatorCount() const noexcept { return m_connectionActuatorCount; }
    int ConnectionLinkCount() const noexcept { return m_connectionLinkCount; }
    bool MatchByExportId() const noexcept { return m_matchByExportId; }

    // Raised whenever the connection kind is selected and the state is refreshed; the page then runs
    // ValidateConnections and shows its report.
    Signal<> NeedToValidateConnections;

    // --- operations ---
    // Reads a file (the reading itself runs on a worker thread); a failure or a file without rows sets
    // ErrorOccurred, rows read before a failure stay.
    QCoro::Task<void> ImportFile(QIODevice& stream);
    void ValidateFile();
    // False, doing nothing, unless ReadyToImport. A failure of the run passes on with IsLoading reset.
    QCoro::Task<bool> DoImport();
    QCoro::Task<ConnectionValidationResult> ValidateConnections();
    void UpdateImportState();
    void RefreshSampleValues();
    void Progress_ProgressChanged(float value);

    // --- mapping ---
    std::vector<std::shared_ptr<ImportMapping>> CreateImportMappings(const QString& columnHeader) const;
    std::vector<std::pair<std::vector<std::shared_ptr<ImportMapping>>, std::shared_ptr<ImportMapping>>>
    CreateAllImportMappings() const;
    std::shared_ptr<ImportMapping> GetBestMatchingImportMapping(const std::vector<std::shared_ptr<ImportMapping>>& choices,
                                                                std::set<PlanElementProperty>& taken,
                                                                const QString& header) const;
    static NText GetMatchingImportValue(const ImportAliasTable& table, const QString& value, int maxDistance);
    void BuildColumnCards();
    std::vector<std::shared_ptr<ImportMapping>> GetAppSelectedMappings() const;
    void ValidateMapping(const std::shared_ptr<ImportMapping>& mapping);
    // How many cards the checks of single choices looked at to find the choice's card: one per check, so a check of
    // the whole file stays linear in its columns.
    std::int64_t CardsLookedAt() const noexcept { return m_cardsLookedAt; }
    void UpdateDuplicateProperties();
    void UpdateReadyToImport(const std::vector<std::shared_ptr<ImportMapping>>& selected);

    // A cell marks a connection when it is not empty, holds none of "-", "/", "n/a" and is no "no" word.
    static bool CheckConnection(const NText& cell);

private:
    void onKindChanged();
    void setReadyToImport(bool value);
    void setBool(bool& field, bool value, const char* name) { Set(field, value, name); }
    void setErrorText(NText value) { Set(m_errorText, std::move(value), ErrorTextProperty); }
    void setNotReadyReason(NText value) { Set(m_notReadyReason, std::move(value), NotReadyReasonProperty); }
    void importTypeChanged(ImportMapping& mapping);
    void validateBoolean(ImportMapping& mapping);
    template <typename Resolve>
    void validateLabels(ImportMapping& mapping, Resolve resolve, const char16_t* title, const char16_t* prefix);
    QStringList columnValues(const QString& header) const;
    bool identifierMode() const;
    std::vector<ImportMappingConnections> prepareConnections();

    std::shared_ptr<IElementTypeRepository> m_types;
    std::shared_ptr<IImporter> m_importer;
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IDelay> m_delay;

    bool m_isActuatorsSelected = true;
    bool m_isSensorsSelected = false;
    bool m_isConnectionsSelected = false;
    bool m_filePreviewVisible = false;
    bool m_errorOccurred = false;
    NText m_errorText;
    NText m_notReadyReason;
    bool m_isLoading = false;
    bool m_readyToImport = false;
    bool m_matchByExportId = false;
    bool m_readFailed = false;
    int m_checkGeneration = 0;
    ObservableCollection<std::shared_ptr<ImportColumnCardModel>> m_columnCards;
    std::vector<ScopedConnection> m_cardConnections;
    // The cards offering each choice, so that the check of one choice finds its card without a pass over all.
    std::unordered_map<const ImportMapping*, std::vector<ImportColumnCardModel*>> m_cardsOfMapping;
    std::int64_t m_cardsLookedAt = 0;
    // Replaced as a whole, never changed in place: a worker may copy them while this thread goes on.
    std::shared_ptr<const std::vector<ImportCandidate>> m_candidates = std::make_shared<const std::vector<ImportCandidate>>();
    QStringList m_headers;
    int m_previewRowIndex = 0;
    std::optional<double> m_progressValue;
    float m_progress = 0;
    int m_skippedEmptyLines = 0;
    int m_connectionSensorCount = 0;
    int m_connectionActuatorCount = 0;
    int m_connectionLinkCount = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vanrik
