#pragma once

#include "data/model/ConnectionType.h"
#include "data/model/PositionInRoom.h"
#include "data/model/WiringType.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace vanrik {

// An alias table as the import walks it: canonical text to its accepted alternatives, in table order.
using ImportAliasTable = std::vector<std::pair<QString, QStringList>>;

// Turns an imported cell into a value of a labelled enumeration. The column check and the property setters both
// ask it, so a cell the check accepts can always be stored.
//
// A cell matches a value when it equals, ignoring case, one of the value's texts: its German and English labels,
// its German alias key and that key's alternatives. Otherwise the value with the nearest text wins (edit distance,
// ignoring case; of equal distances the earlier value), when that distance is below 4. An empty cell is the
// enumeration's first value. The first value of the wiring type and of the position has the empty text, so a cell
// of one to three characters that is near nothing else resolves to it.
class ImportValueResolver
{
public:
    static constexpr int kMaxDistance = 4;

    static std::optional<WiringType> ResolveWiringType(const QString& cell);
    static std::optional<ConnectionType> ResolveConnectionType(const QString& cell);
    static std::optional<PositionInRoom> ResolvePositionInRoom(const QString& cell);

    // The alias tables in walking order; the connection table's keys are the labels of the current language.
    static ImportAliasTable WiringAliases();
    static ImportAliasTable ConnectionAliases();
    static ImportAliasTable PositionAliases();

private:
    struct Entry
    {
        int value;
        QStringList texts; // lower case
    };
    static std::optional<int> resolve(const std::vector<Entry>& entries, const QString& cell);
};

} // namespace vanrik
