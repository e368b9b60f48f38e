#pragma once

#include "utility/ViewModelBase.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class QIODevice;

namespace vanrik {

class IClock;
class IElementRepository;
class IProjectInfo;
class IStateSaver;
class IStateSaverFactory;

// The lists of the CSV export page.
enum class ExportCSVTypes : int { SENSORLIST = 0, ACTUATORLIST = 1, CONNECTIONS = 2 };

// The CSV export page's state: the chosen list (remembered between visits, read once), the busy flag, the
// suggested file name and the writing of the chosen list.
class ExportCSVVM : public ViewModelBase
{
public:
    static constexpr const char* SelectedExportTypeProperty = "SelectedExportType";
    static constexpr const char* IsSensorListExportModeProperty = "IsSensorListExportMode";
    static constexpr const char* IsActuatorListExportModeProperty = "IsActuatorListExportMode";
    static constexpr const char* IsConnectionsExportModeProperty = "IsConnectionsExportMode";
    static constexpr const char* IsLoadingProperty = "IsLoading";
    static constexpr const char* StatePrefix = "ExportCSVPage";

    // Fails with InvalidOperationError for a project open in viewer mode; restores the remembered list.
    ExportCSVVM(std::shared_ptr<IElementRepository> elements, std::shared_ptr<IProjectInfo> projectInfo,
                std::shared_ptr<IStateSaverFactory> states, std::shared_ptr<IClock> clock);
    ~ExportCSVVM() override;

    ExportCSVTypes SelectedExportType() const noexcept { return m_selected; }
    // Also announces the three mode flags.
    void setSelectedExportType(ExportCSVTypes value);
    bool IsSensorListExportMode() const noexcept { return m_selected == ExportCSVTypes::SENSORLIST; }
    bool IsActuatorListExportMode() const noexcept { return m_selected == ExportCSVTypes::ACTUATORLIST; }
    bool IsConnectionsExportMode() const noexcept { return m_selected == ExportCSVTypes::CONNECTIONS; }
    // True selects the list; false changes nothing (the radio button switched off by its sibling).
    void setIsSensorListExportMode(bool value);
    void setIsActuatorListExportMode(bool value);
    void setIsConnectionsExportMode(bool value);
    bool IsLoading() const noexcept { return m_isLoading; }
    void setIsLoading(bool value) { Set(m_isLoading, value, IsLoadingProperty); }

    void SaveState();
    // Takes the remembered list when there is a valid one and forgets it in any case.
    void RestoreState();

    // The list's name, a blank and the local time as "yyyy-MM-dd HH-mm-ss"; no extension.
    QString SuggestedFileName() const;
    // The UTF-8 byte-order mark and the chosen list.
    void WriteList(QIODevice& device) const;
    // The same bytes, built on a worker from a copy of the elements as they are when called: the connection table
    // of a large building would hold the UI thread for seconds.
    QCoro::Task<QByteArray> WriteListOnWorker() const;

    static QString MemberName(ExportCSVTypes type);
    static std::optional<ExportCSVTypes> FromMemberName(const QString& name);

private:
    std::shared_ptr<IElementRepository> m_elements;
    std::shared_ptr<IStateSaver> m_state;
    std::shared_ptr<IClock> m_clock;
    ExportCSVTypes m_selected = ExportCSVTypes::SENSORLIST;
    bool m_isLoading = false;
};

} // namespace vanrik
