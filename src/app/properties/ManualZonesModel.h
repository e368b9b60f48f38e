#pragma once

#include "app/controls/CollectionListModel.h"
#include "utility/Signal.h"

#include <memory>
#include <vector>

namespace vanrik {

class ManualZoneEntry;
class ManualZonesVM;

// The entries of the manual zone list as rows: the zone's name, its swatch, a check mark that is on while the
// element lies in the zone and can be changed while the entry allows it, and the zone's floors. Rows come and go as
// the entries do, and a change of one entry or its zone repaints that row only.
class ManualZonesModel : public CollectionListModel
{
public:
    // The zone's floors, empty when the project shows none.
    static constexpr int FloorsRole = Qt::UserRole + 2;
    static constexpr int kSwatchSide = 18;

    explicit ManualZonesModel(QObject* parent = nullptr);
    ~ManualZonesModel() override;

    void Follow(ManualZonesVM& vm);
    void Stop();

    std::shared_ptr<ManualZoneEntry> EntryAt(int row) const;
    // The row of the entry; -1 when it is not listed.
    int RowOf(const ManualZoneEntry* entry) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Link
    {
        const ManualZoneEntry* entry = nullptr;
        ScopedConnection entryChanged;
        ScopedConnection zoneChanged;
    };
    Link link(int row);
    void linkAll();
    void refresh(const ManualZoneEntry* entry);

    // One per row, in row order.
    std::vector<Link> m_links;
};

} // namespace vanrik
