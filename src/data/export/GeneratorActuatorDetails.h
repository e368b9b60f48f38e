#pragma once

#include "data/export/EqualElementsHolder.h"
#include "data/export/ExportSortOrder.h"
#include "opendocument/Row.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

namespace opendocument {
class OpenDocument;
} // namespace opendocument

class Actor;
class PlanElement;

// Writes the left-hand block of a matrix: one row per actuator (or group of equal actuators) described in the
// columns component, system, trigger area, type designation, room, connection, the three addressing columns and
// alarm state; with the corner cell, the two title rows and the category and system header rows.
class GeneratorActuatorDetails
{
public:
    using ActorPtr = std::shared_ptr<Actor>;
    using Row = opendocument::Row;

    opendocument::OpenDocument& Document;
    bool ShowSystemColumn = false;
    bool ShowAddressingColumns = false;

    explicit GeneratorActuatorDetails(opendocument::OpenDocument& document) : Document(document) {}

    // The width set, else 9 with the addressing columns or 6 without, plus 1 with the system column.
    int ActuatorBlockWidth() const;
    void SetActuatorBlockWidth(int value) { m_actuatorBlockWidth = value; }

    QStringList GenerateActuatorColumnStyles() const;
    // The corner cell with its diagonal, spanning the block but its last column and `rows` rows.
    Row GenerateActuatorHeaderBlock(int rows, bool fatLeft) const;
    // Appends the covered cells of that corner to a further row.
    Row& GenerateActuatorHeaderBlockCovered(Row& row) const;
    Row GenerateFirstTitleRowForActuators(bool fatLeft) const;
    Row GenerateSecondTitleRowForActuators() const;
    Row GenerateActuatorCategoryHeaderRow(int columns, const QString& name, bool fatLeft, bool isSystem,
                                          bool isSubSystem) const;
    Row GenerateActuatorDescriptionRow(const ActorPtr& act, bool fatLeft) const;
    // A group of equal actuators: its key and its members.
    Row GenerateAccumulatingActuatorDescriptionRow(const EqualElementsHolder& key,
                                                   const std::vector<ActorPtr>& members, bool fatLeft) const;
    void OutputAlarmStateForSingleActuator(Actor& actuator, Row& row) const;
    // A stable order by the export's sort order.
    std::vector<ActorPtr> SortActuators(std::vector<ActorPtr> actuators, ExportSortOrder sortOrder) const;
    static QString GetConnectedByString(const PlanElement& actuator);

private:
    std::shared_ptr<opendocument::OpenDocumentStyle> style(const char* name) const;

    std::optional<int> m_actuatorBlockWidth;
};

} // namespace vanrik
