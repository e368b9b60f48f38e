#pragma once

#include "data/export/EqualElementsHolder.h"
#include "data/export/ExportSortOrder.h"
#include "data/export/GeneratorActuatorDetails.h"
#include "data/export/IMatrixDesign.h"
#include "data/model/VanrikColor.h"
#include "data/model/VanrikImage.h"
#include "opendocument/Decimal.h"
#include "opendocument/OpenDocumentCell.h"
#include "opendocument/OpenDocumentSpreadsheet.h"
#include "opendocument/Row.h"
#include "utility/DateTime.h"
#include "utility/IClock.h"

#include <QCoroTask>
#include <QIODevice>
#include <QList>
#include <QRawFont>
#include <QSizeF>
#include <functional>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace vanrik {

namespace opendocument {
class IGridWriter;
} // namespace opendocument

class Actor;
class ActorCategory;
class IAppSettings;
class IElementRepository;
class ITagRepository;
class ModelSnapshot;
class PlanElement;
class PlanElementType;
class Project;
class Sensor;
class VanrikSystem;
class Zone;

// The base of every spreadsheet export: creates the document with the default styles, lets the concrete exporter
// write its sheets and saves the package; and offers the blocks the exporters share (title and as-of rows,
// signature block, legend, pictures, zone and alarm-state cells, actuator rows by category and system).
class MatrixExporter
{
public:
    using ActorPtr = std::shared_ptr<Actor>;
    using SensorPtr = std::shared_ptr<Sensor>;
    using CategoryPtr = std::shared_ptr<ActorCategory>;
    using SystemPtr = std::shared_ptr<VanrikSystem>;
    using StylePtr = std::shared_ptr<opendocument::OpenDocumentStyle>;
    using Row = opendocument::Row;

    struct OutputCategoryHeaderRow
    {
        QString Name;
        friend bool operator==(const OutputCategoryHeaderRow&, const OutputCategoryHeaderRow&) = default;
    };
    struct OutputSystemHeaderRow
    {
        QString Name;
        bool IsSubSystem = false;
        friend bool operator==(const OutputSystemHeaderRow&, const OutputSystemHeaderRow&) = default;
    };
    struct OutputActuatorContentRow
    {
        ActorPtr Actuator;
        friend bool operator==(const OutputActuatorContentRow&, const OutputActuatorContentRow&) = default;
    };
    // A group of equal actuators: the key they share and the members.
    struct OutputAggregatedActuatorContentRow
    {
        EqualElementsHolder Key;
        std::vector<ActorPtr> Actuators;
        friend bool operator==(const OutputAggregatedActuatorContentRow& a,
                               const OutputAggregatedActuatorContentRow& b)
        {
            return a.Key == b.Key && a.Actuators == b.Actuators;
        }
    };
    // One row of the plan of actuator rows.
    using OutputRow = std::variant<OutputCategoryHeaderRow, OutputSystemHeaderRow, OutputActuatorContentRow,
                                   OutputAggregatedActuatorContentRow>;
    // "OutputCategoryHeaderRow { Name = Lüftung }" and the like.
    static QString ToString(const OutputRow& row);

    // Sensors of the same zone list.
    struct ZoneSensorHolder
    {
        QList<std::shared_ptr<Zone>> Zones;
        std::vector<SensorPtr> List;
        QString GroupName() const;
        friend bool operator==(const ZoneSensorHolder&, const ZoneSensorHolder&) = default;
    };

    // Absent: no filter.
    std::optional<std::vector<CategoryPtr>> CategoryFilter;
    std::optional<std::vector<SystemPtr>> SystemFilter;
    std::shared_ptr<IMatrixDesign> Design;
    ITagRepository* TagRepository = nullptr;
    // Absent: the time of printing.
    std::optional<DateTime> AsOfDate;
    std::shared_ptr<IClock> Clock;
    // The copy of the model the repositories and filters belong to, when the exporter reads one instead of the
    // model itself (as it must to build on a worker while the model may change); kept while the exporter lives.
    std::shared_ptr<ModelSnapshot> Snapshot;

    MatrixExporter(std::optional<std::vector<CategoryPtr>> categoryFilter,
                   std::optional<std::vector<SystemPtr>> systemFilter, std::shared_ptr<IMatrixDesign> design,
                   ITagRepository* tagRepository, std::shared_ptr<IClock> clock = systemClock());
    virtual ~MatrixExporter();
    MatrixExporter(const MatrixExporter&) = delete;
    MatrixExporter& operator=(const MatrixExporter&) = delete;

    // The actuator block of the current document; none before CreateDocument.
    vanrik::GeneratorActuatorDetails* GeneratorActuatorDetails() const noexcept { return m_actuatorDetails.get(); }

    // One sheet of the document: its name as planned (empty where only the building names it) and the work that
    // builds it and adds it to the document.
    struct SheetPlan
    {
        QString Name;
        std::function<void(opendocument::OpenDocumentSpreadsheet& c)> Build;
    };

    // Builds the document and writes the package into the stream (which stays the caller's). The sheets are built
    // on a worker, as the package is written: the caller's thread stays free meanwhile; nothing else may change
    // the exporter or its document until the task ends, nor what it reads (hence a Snapshot of the model). The
    // planned sheets are built in turn, each written aside (compressed, on disk) and let go before the next one,
    // so the memory held is that of one sheet whatever their number.
    QCoro::Task<void> CreateExportDocument(QIODevice* stream, std::optional<DateTime> asOfDate = std::nullopt);
    std::shared_ptr<opendocument::OpenDocumentSpreadsheet> CreateDocument();
    void GenerateStyles(opendocument::OpenDocument& document) const;
    // Adds the exporter's sheets.
    virtual void CreateDocumentContent(opendocument::OpenDocumentSpreadsheet* c) = 0;
    // The sheets of the document in their order, none built yet, so that a few can be built alone: one sheet
    // that is the whole content, unless the exporter writes a sheet per zone or scenario.
    virtual std::vector<SheetPlan> PlanSheets(opendocument::OpenDocumentSpreadsheet& c);
    // Builds the planned sheets in their order.
    static void BuildSheets(opendocument::OpenDocumentSpreadsheet& c, const std::vector<SheetPlan>& sheets);
    QCoro::Task<void> SaveDocument(opendocument::OpenDocumentSpreadsheet& document, QIODevice* stream) const;

    // Rows and cells.
    Row GenerateTitleRow(opendocument::OpenDocument& document, const QString& text, bool inspection, int width) const;
    Row GenerateCurrentAsOfRow(bool inspection, int span, const std::optional<DateTime>& asOfDate) const;
    static void InsertCoveredCells(Row* row, int count);
    static void WriteCoveredCells(opendocument::IGridWriter& grid, int count);
    static void WriteEmptyTable(opendocument::IGridWriter& grid);
    void WriteEndOfRowDesign(opendocument::OpenDocument& document, Row& row, bool withCommentsCell) const;
    virtual Row CreateCategoryHeaderRow(opendocument::OpenDocument& document, int columns, const QString& name,
                                        bool isSystem, bool isSubSystem,
                                        const std::vector<ZoneSensorHolder>& groupedSensors);
    static QString GetActorCharMark(const PlanElement& actuator);

    // Actuator selection and order.
    std::vector<ActorPtr> GetFilteredActuators(const IElementRepository& elementRepository,
                                               bool byCategoryOfSystem) const;
    // The categories the actuators need as headers, by sort index; an absent category (none) comes last.
    std::vector<CategoryPtr> GetNeededCategories(const std::vector<ActorPtr>& actuators) const;
    std::vector<SystemPtr> GetSystemsInCategory(const std::vector<ActorPtr>& actuators,
                                                const CategoryPtr& category) const;
    static std::vector<ActorPtr> GetActuatorsInSystem(const std::vector<ActorPtr>& actuators, const SystemPtr& system);
    static std::vector<ActorPtr> GetActuatorsInNoSystemInCategory(const std::vector<ActorPtr>& actuators,
                                                                  const CategoryPtr& category);
    void CalculateOutputFlatActuatorListRows(const std::vector<ActorPtr>& actuators, ExportSortOrder sortOrder,
                                             std::vector<OutputRow>& rows) const;

    // Sensor grouping.
    static std::vector<ZoneSensorHolder> GroupSensors(const std::vector<SensorPtr>& sensors);
    static std::vector<SensorPtr> LoopOverSensors(const std::vector<ZoneSensorHolder>& groupedSensors);
    // Sensors of a water-related type are marked blue.
    static bool IsWaterRelated(const Sensor& sensor);

    // Cells above the sensor columns.
    void OutputZoneCells(opendocument::OpenDocument* c, bool inspection, Row* rowZ3,
                         const std::vector<ZoneSensorHolder>& holders) const;
    void OutputAlarmStateForSensor(opendocument::OpenDocument* c, bool inspection, Row* rowZ5,
                                   const std::vector<SensorPtr>& sensors) const;
    static std::optional<VanrikColor> GetZoneBackgroundColor(const PlanElement& element);
    static StylePtr GetCE4ColorStyle(opendocument::OpenDocument& document, const VanrikColor& color);
    static VanrikColor IdealTextColor(int r, int g, int b);

    // Blocks below and beside the matrix.
    void OutputSignatureBlock(opendocument::OpenDocument& document, opendocument::IGridWriter& grid,
                              IAppSettings& settings, const Project* project, int row, int columns) const;
    void OutputIndexTable(opendocument::OpenDocument& document, const std::vector<SensorPtr>& sensors,
                          const std::vector<ActorPtr>& actuators, opendocument::IGridWriter& grid) const;
    static QString GenerateIndexEntry(const PlanElementType& type);

    // Column widths from the caption's length in the design's font.
    QSizeF MeasureString(const QString& text, double fontSize) const;
    QString AddColumnForStringLength(const QString& text) const;
    // How many sizes of the design's font were made for measuring so far.
    std::size_t MeasuringFontSizes() const noexcept { return m_sizedFonts.size(); }
    // The installed family that stands for a font name of the design; none when it is not installed.
    static std::optional<QString> InstalledFamily(const QString& fontName);

    // Pictures; lengths in centimetres.
    static VanrikImagePtr LoadImageFromResource(const QString& resourceName);
    static std::pair<opendocument::OpenDocumentCell, opendocument::Decimal> AddImage(
        opendocument::OpenDocument& document, const VanrikImage& image, const QString& fileName,
        const NText& graphicStyleName, const opendocument::Decimal& x, const opendocument::Decimal& y,
        const opendocument::Decimal& width, const opendocument::Decimal& height);
    void AddVanrikLogo(opendocument::OpenDocument* c, Row* row) const;

    // The date the header and signature print: AsOfDate, else now.
    DateTime AsOfOrNow(const std::optional<DateTime>& asOfDate) const;

protected:
    bool IsTuevDesign() const;

private:
    std::unique_ptr<vanrik::GeneratorActuatorDetails> m_actuatorDetails;
    mutable std::optional<std::optional<QRawFont>> m_measureFont;
    mutable std::vector<QRawFont> m_sizedFonts;
};

} // namespace vanrik
