#pragma once

#include "data/viewmodel/lists/ListZoneVM.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QString>
#include <memory>

namespace vanrik {

class IProjectInfo;
class IZoneRepository;
class ManualRelayCommand;

// The zone table: every zone of the project, in name order until the user sorts, and the restore of the last
// deleted zone.
class ZoneTableViewModel : public ViewModelBase
{
public:
    using Row = std::shared_ptr<ListZoneVM>;

    ZoneTableViewModel(std::shared_ptr<IZoneRepository> zones, std::shared_ptr<IProjectInfo> projectInfo);
    ~ZoneTableViewModel() override;

    ObservableCollection<Row>& Zones() noexcept { return *m_rows; }
    const std::shared_ptr<ObservableCollection<Row>>& SharedZones() const noexcept { return m_rows; }
    bool HasDeletedZones() const;
    // Enabled while a deleted zone exists and the project is not open in viewer mode.
    const std::shared_ptr<ManualRelayCommand>& RestoreLastDeletedZoneCommand();

    // "Floor", "Description", anything else by name; equal keys by name ascending; stable.
    void SortByColumn(const QString& columnName, bool ascending);
    void Dispose();

    // Raised after a zone change refilled the rows in name order (the shown sort is gone).
    Signal<> RowsRefilled;

private:
    void fill();
    void onZoneAddedOrRemoved();
    bool canRestore() const;

    std::shared_ptr<IZoneRepository> m_repository;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<ObservableCollection<Row>> m_rows = std::make_shared<ObservableCollection<Row>>();
    std::shared_ptr<ManualRelayCommand> m_restoreCommand;
    ScopedConnection m_zoneAddedOrRemoved;
    ScopedConnection m_projectInfoChanged;
};

} // namespace vanrik
