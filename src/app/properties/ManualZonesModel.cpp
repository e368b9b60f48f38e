#include "app/properties/ManualZonesModel.h"

#include "app/controls/ZonePreview.h"
#include "data/model/Zone.h"
#include "data/viewmodel/properties/ManualZonesVM.h"

namespace vanrik {

namespace {

std::shared_ptr<ManualZoneEntry> entryOf(const QVariant& item)
{
    return item.value<std::shared_ptr<ManualZoneEntry>>();
}

} // namespace

ManualZonesModel::ManualZonesModel(QObject* parent)
    : CollectionListModel(
          [](const QVariant& item) {
              const auto entry = entryOf(item);
              return entry ? entry->Zone()->LongName() : QString();
          },
          parent)
{
    // The rows' own listeners follow the rows, whichever change of the entries brought them.
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        std::vector<Link> added;
        for (int row = first; row <= last; ++row)
            added.push_back(link(row));
        m_links.insert(m_links.begin() + first, std::make_move_iterator(added.begin()),
                       std::make_move_iterator(added.end()));
    });
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        m_links.erase(m_links.begin() + first, m_links.begin() + last + 1);
    });
    connect(this, &QAbstractItemModel::rowsMoved, this, [this] { linkAll(); });
    connect(this, &QAbstractItemModel::modelReset, this, [this] { linkAll(); });
}

ManualZonesModel::~ManualZonesModel() = default;

void ManualZonesModel::Follow(ManualZonesVM& vm)
{
    CollectionListModel::Follow(vm.Entries());
}

void ManualZonesModel::Stop()
{
    CollectionListModel::Stop();
    m_links.clear();
}

std::shared_ptr<ManualZoneEntry> ManualZonesModel::EntryAt(int row) const
{
    return row >= 0 && row < rowCount() ? entryOf(At(row)) : nullptr;
}

int ManualZonesModel::RowOf(const ManualZoneEntry* entry) const
{
    for (std::size_t row = 0; row < m_links.size(); ++row)
        if (m_links[row].entry == entry)
            return int(row);
    return -1;
}

QVariant ManualZonesModel::data(const QModelIndex& index, int role) const
{
    const auto entry = index.isValid() ? EntryAt(index.row()) : nullptr;
    if (!entry)
        return {};
    switch (role) {
    case Qt::AccessibleTextRole: {
        // A reader names the box by its zone, also a zone without a name.
        const QString name = entry->Zone()->LongName();
        return name.isEmpty() ? qtTrId("ManualZones_UnnamedZone") : name;
    }
    case Qt::CheckStateRole:
        return entry->IsConnected() ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        return ZonePreview::Swatch(*entry->Zone(), kSwatchSide);
    case FloorsRole:
    case Qt::AccessibleDescriptionRole:
        return entry->ProjectHasMoreThanOneFloor() ? entry->ZoneIsOnFloor().value_or(QString()) : QString();
    default:
        return CollectionListModel::data(index, role);
    }
}

Qt::ItemFlags ManualZonesModel::flags(const QModelIndex& index) const
{
    const auto entry = index.isValid() ? EntryAt(index.row()) : nullptr;
    if (!entry)
        return Qt::NoItemFlags;
    // Disabled as a check box is: it still says whether it is on, and is no stop for the keyboard. A row that can
    // be changed is one (a reader counts only selectable rows as such; the view selects nothing).
    Qt::ItemFlags result = Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
    if (entry->ShouldBeEnabled())
        result |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return result;
}

bool ManualZonesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto entry = role == Qt::CheckStateRole && index.isValid() ? EntryAt(index.row()) : nullptr;
    if (!entry || !entry->ShouldBeEnabled())
        return false;
    // The entry's notification repaints the row.
    entry->setIsConnected(value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

ManualZonesModel::Link ManualZonesModel::link(int row)
{
    Link result;
    const auto entry = EntryAt(row);
    if (!entry)
        return result;
    const ManualZoneEntry* key = entry.get();
    result.entry = key;
    result.entryChanged = entry->PropertyChanged.connect([this, key](const QString&) { refresh(key); });
    result.zoneChanged = entry->Zone()->PropertyChanged.connect([this, key](const QString& name) {
        if (name == vanrik::Zone::LongNameProperty || name == vanrik::Zone::ZoneColorProperty)
            refresh(key);
    });
    return result;
}

void ManualZonesModel::linkAll()
{
    m_links.clear();
    for (int row = 0; row < rowCount(); ++row)
        m_links.push_back(link(row));
}

void ManualZonesModel::refresh(const ManualZoneEntry* entry)
{
    RefreshRow(RowOf(entry));
}

} // namespace vanrik
