#include "data/viewmodel/lists/ZoneTableViewModel.h"

#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"
#include "utility/FireAndForget.h"
#include "utility/ManualRelayCommand.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <vector>

namespace vanrik {

namespace {

int floorKey(const Zone& zone)
{
    const auto floors = zone.GetFloors();
    return floors.isEmpty() || !floors.front() ? 0 : floors.front()->SortIndex();
}

// Culture order with none before any text.
int compareText(const QCollator& collator, const NText& a, const NText& b)
{
    if (a.has_value() != b.has_value())
        return a.has_value() ? 1 : -1;
    return a ? collator.compare(*a, *b) : 0;
}

} // namespace

ZoneTableViewModel::ZoneTableViewModel(std::shared_ptr<IZoneRepository> zones, std::shared_ptr<IProjectInfo> projectInfo)
    : m_repository(std::move(zones)), m_projectInfo(std::move(projectInfo))
{
    if (m_repository)
        m_zoneAddedOrRemoved =
            m_repository->ZoneAddedOrRemoved.connect([this](const IZoneRepository::ZoneChange&) { onZoneAddedOrRemoved(); });
    if (m_projectInfo)
        m_projectInfoChanged = m_projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name == QLatin1String(IProjectInfo::InViewerModeProperty) && m_restoreCommand)
                m_restoreCommand->RefreshEnabledStatus();
        });
    fill();
}

ZoneTableViewModel::~ZoneTableViewModel() = default;

bool ZoneTableViewModel::HasDeletedZones() const
{
    return m_repository && !m_repository->DeletedZones().isEmpty();
}

bool ZoneTableViewModel::canRestore() const
{
    return HasDeletedZones() && !(m_projectInfo && m_projectInfo->InViewerMode());
}

const std::shared_ptr<ManualRelayCommand>& ZoneTableViewModel::RestoreLastDeletedZoneCommand()
{
    if (!m_restoreCommand)
        m_restoreCommand = std::make_shared<ManualRelayCommand>(
            [this](const QVariant&) {
                if (canRestore())
                    fireAndForget(m_repository->RestoreLastDeletedZone());
            },
            ManualRelayCommand::EnabledQuery([this] { return canRestore(); }));
    return m_restoreCommand;
}

void ZoneTableViewModel::fill()
{
    std::vector<std::shared_ptr<Zone>> zones;
    if (m_repository)
        for (const auto& zone : m_repository->GetList(nullptr))
            if (zone)
                zones.push_back(zone);
    QCollator collator{QLocale()};
    std::stable_sort(zones.begin(), zones.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(a->Name(), b->Name()) < 0; });
    for (const auto& zone : zones)
        m_rows->Add(std::make_shared<ListZoneVM>(zone));
}

void ZoneTableViewModel::onZoneAddedOrRemoved()
{
    m_rows->Clear();
    fill();
    if (m_restoreCommand)
        m_restoreCommand->RefreshEnabledStatus();
    RowsRefilled.emit();
}

void ZoneTableViewModel::SortByColumn(const QString& columnName, bool ascending)
{
    std::vector<Row> rows = m_rows->items();
    m_rows->Clear();
    QCollator collator{QLocale()};
    const auto byName = [&](const Row& a, const Row& b) {
        return collator.compare(a->GetZone()->Name(), b->GetZone()->Name());
    };
    const auto direct = [ascending](int c) { return ascending ? c < 0 : c > 0; };
    if (columnName == QLatin1String("Floor")) {
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            const int fa = floorKey(*a->GetZone());
            const int fb = floorKey(*b->GetZone());
            if (fa != fb)
                return direct(fa < fb ? -1 : 1);
            return byName(a, b) < 0;
        });
    } else if (columnName == QLatin1String("Description")) {
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            const int c = compareText(collator, a->GetZone()->Description(), b->GetZone()->Description());
            if (c != 0)
                return direct(c);
            return byName(a, b) < 0;
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return direct(byName(a, b)); });
    }
    for (const auto& row : rows)
        m_rows->Add(row);
}

void ZoneTableViewModel::Dispose()
{
    m_zoneAddedOrRemoved.disconnect();
    m_projectInfoChanged.disconnect();
    m_rows->Clear();
}

} // namespace vanrik
