#pragma once

#include "data/model/FloorMemoryEstimate.h"
#include "data/model/FloorTiles.h"
#include "data/model/FloorType.h"
#include "data/model/ISelectable.h"
#include "data/model/Matrix3x2.h"
#include "data/model/VanrikImage.h"
#include "utility/DateTime.h"
#include "utility/NText.h"
#include "utility/ViewModelBase.h"

#include <QByteArray>
#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QVector2D>
#include <exception>
#include <memory>
#include <optional>

namespace vanrik {

class IFloorDatabaseService;
class IFloorTileCache;

// Rows from top to bottom, each row's tiles from left to right; each image holds one tile blob.
using FloorTileGrid = QList<QList<VanrikImagePtr>>;

// One plan page of the building. Positions on it are stored in raster pixels (storage
// coordinates); StorageToCanvasMatrix maps them to canvas units (96 per inch of paper).
//
// Threads: every member is changed on the owning (UI) thread only. Workers decode, hash and tile
// copies of the raster and hand new values back; the owning thread publishes them in one step.
class Floor : public ViewModelBase, public ISelectable, public std::enable_shared_from_this<Floor>
{
public:
    static constexpr QStringView kInternalPrefix = u"##vanrik-internal:";
    static constexpr QStringView kDrawerName = u"##vanrik-internal:Drawer";
    static constexpr int kDrawerSortIndex = 99999;
    static constexpr int kTileEdge = 2048;
    static constexpr float kInchesPerCentimetre = 0.3937f;
    static constexpr float kCanvasUnitsPerTenthInch = 9.6f;

    static constexpr QStringView PdfNameProperty = u"PdfName";
    static constexpr QStringView PdfImportTimeProperty = u"PdfImportTime";
    static constexpr QStringView FloorTypeProperty = u"FloorType";
    static constexpr QStringView IsLoadingProperty = u"IsLoading";
    static constexpr QStringView ShortNameProperty = u"ShortName";
    static constexpr QStringView InternalNameProperty = u"InternalName";
    static constexpr QStringView HasBackgroundPlanProperty = u"HasBackgroundPlan";
    static constexpr QStringView PaperSizeMMProperty = u"PaperSizeMM";
    static constexpr QStringView PaperWidthInMMProperty = u"PaperWidthInMM";
    static constexpr QStringView PaperHeightInMMProperty = u"PaperHeightInMM";
    static constexpr QStringView RawPlanProperty = u"RawPlan";
    static constexpr QStringView PlanHashProperty = u"PlanHash";
    static constexpr QStringView SortIndexProperty = u"SortIndex";

    explicit Floor(const NText& name);
    ~Floor() override;

    std::optional<qint64> Id() const noexcept { return m_id; }
    void SetId(std::optional<qint64> id) noexcept { m_id = id; }

    const NText& PdfName() const noexcept { return m_pdfName; }
    void SetPdfName(const NText& value);
    const std::optional<DateTime>& PdfImportTime() const noexcept { return m_pdfImportTime; }
    void SetPdfImportTime(const std::optional<DateTime>& value);
    vanrik::FloorType FloorType() const noexcept { return m_floorType; }
    void SetFloorType(vanrik::FloorType value);
    bool IsLoading() const noexcept { return m_isLoading; }
    void SetIsLoading(bool value);

    // Assigning the hash never notifies.
    const NText& PlanHash() const noexcept { return m_planHash; }
    void SetPlanHash(const NText& value) { m_planHash = value; }
    bool HasBackgroundPlan() const noexcept { return m_planHash.has_value(); }

    // The display name: the drawer's and other internal names read as user texts.
    QString ShortName() const;
    void SetShortName(const NText& value) { SetInternalName(value); }
    // The stored name, the value the project file holds.
    const NText& InternalName() const noexcept { return m_name; }
    void SetInternalName(const NText& value);
    bool IsDrawer() const;
    bool IsRealFloor() const;

    int SortIndex() const noexcept { return m_sortIndex; }
    void SetSortIndex(int value);

    QVector2D PaperSizeMM() const noexcept { return m_paperSizeMM; }
    void SetPaperSizeMM(const QVector2D& value);
    float PaperWidthInMM() const noexcept { return m_paperSizeMM.x(); }
    void SetPaperWidthInMM(float value);
    float PaperHeightInMM() const noexcept { return m_paperSizeMM.y(); }
    void SetPaperHeightInMM(float value);

    // Raster size in pixels at 96 DPI; (0, 0) until known.
    QVector2D Dimensions() const noexcept { return m_dimensions; }

    // The encoded raster exactly as stored; assigning it does not notify.
    const VanrikImagePtr& RawPlan() const noexcept { return m_rawPlan; }
    void SetRawPlan(VanrikImagePtr value) { m_rawPlan = std::move(value); }

    const FloorTileGrid& Tiles() const noexcept { return m_tiles; }
    const FloorTileGrid& OptimizedTiles() const noexcept { return m_optimizedTiles; }
    bool IsCalculatingTiles() const noexcept { return m_tileCalculation.has_value(); }

    const Matrix3x2& StorageToCanvasMatrix() const noexcept { return m_storageToCanvas; }
    // Canvas units to storage coordinates; InvalidOperationError when the matrix has no inverse.
    QVector2D ScreenToStorage(const QVector2D& canvasPoint);
    QVector2D StorageToCanvas(const QVector2D& storagePoint) const { return m_storageToCanvas.Transform(storagePoint); }

    // Reads the raster through the service; computes a missing hash and repairs a damaged PNG,
    // writing both back unless the project is open read-only.
    QCoro::Task<void> LoadBackground(IFloorDatabaseService* fds);
    // Replaces the raster; raises "RawPlan" (after "HasBackgroundPlan") then "PlanHash".
    QCoro::Task<void> SetBackgroundImage(const QByteArray& plan);
    // The same with both grids already cut from the decoded raster, so the plan is not decoded twice.
    QCoro::Task<void> SetBackgroundImage(const QByteArray& plan, const TileGrids& tiles);
    // Computes both tile grids when missing. A call while a calculation of the same raster runs
    // shares that calculation; it completes with tiles or with the calculation's failure. A call for the floor shown
    // does not wait for one cut ahead of time: it starts its own, and the first to end gives the floor its tiles.
    QCoro::Task<void> EnsureTilesCalculated(TileUrgency urgency = TileUrgency::Shown);
    void ReleaseTiles();

    // The PDF bytes, read through the service on first use; none when the file holds none.
    QCoro::Task<std::optional<QByteArray>> GetPDF(IFloorDatabaseService& fds);
    QCoro::Task<void> SetPDFData(IFloorDatabaseService& fds, const QByteArray& pdf, const NText& fileName,
                                 const std::optional<DateTime>& importTime);

    // Forgets the PDF bytes read so far; GetPDF reads them again.
    void ReleasePdf() noexcept { m_pdf.reset(); }

    void UpdatePlanHash();
    void RefreshScale();
    // Takes every value of source, the id, size and scale included, without announcing anything; the plan's
    // raster, tiles and PDF are left out. What copies of the model are made of.
    void CopyValuesFrom(const Floor& source);
    // Where the tiles of the plan are kept between opens; none: they are always made from the raster.
    void SetTileCache(std::shared_ptr<IFloorTileCache> cache) { m_tileCache = std::move(cache); }
    FloorMemoryEstimate EstimateMemoryUsage() const;

    // Worker-safe steps: they only read their arguments.
    static QString ComputePlanHash(const QByteArray& raster);
    // Raster size at 96 DPI read from the header; FormatError when the bytes are no image.
    static QVector2D CalculateDimensions(const QByteArray& raster);
    static std::pair<FloorTileGrid, FloorTileGrid> CalculateTiles(const QByteArray& raster);
    static VanrikImagePtr CreateCompressedTile(const QImage& tile);
    // The scale that spans the paper with the raster; (1, 1) without paper size.
    static QVector2D ComputeScale(const QVector2D& paperSizeMM, const QVector2D& dimensions);
    static bool IsAlmostZero(const QVector2D& v) noexcept;

    // ISelectable
    QString Name() const override { return ShortName(); }
    QString OrderableName() const override;
    QList<std::shared_ptr<Floor>> GetFloors() const override;
    bool IsOnFloor(const Floor* floor) const override { return floor == this; }

private:
    struct TileOutcome
    {
        FloorTileGrid tiles;
        FloorTileGrid optimizedTiles;
        std::exception_ptr failure;
    };
    struct TileCalculation
    {
        quint64 id = 0;
        TileUrgency urgency = TileUrgency::Shown;
        VanrikImagePtr source;
        QFuture<TileOutcome> future;
    };

    struct RasterFacts
    {
        QString hash;
        QVector2D dimensions;
        std::exception_ptr failure;
    };

    static TileCalculation startTileCalculation(quint64 id, TileUrgency urgency, const VanrikImagePtr& source,
                                                std::shared_ptr<IFloorTileCache> cache);
    static QFuture<RasterFacts> startRasterFacts(const QByteArray& raster, bool withHash);
    void onOwnPropertyChanged(const QString& name);
    void publishDimensions(const QVector2D& dimensions);

    std::optional<qint64> m_id;
    NText m_pdfName;
    std::optional<DateTime> m_pdfImportTime;
    vanrik::FloorType m_floorType = vanrik::FloorType::NormalFloor;
    NText m_planHash;
    bool m_isLoading = false;
    NText m_name;
    int m_sortIndex = 0;
    QVector2D m_paperSizeMM {0.0f, 0.0f};
    QVector2D m_dimensions {0.0f, 0.0f};
    VanrikImagePtr m_rawPlan;
    FloorTileGrid m_tiles;
    FloorTileGrid m_optimizedTiles;
    std::optional<TileCalculation> m_tileCalculation;
    quint64 m_nextTileCalculationId = 1;
    std::shared_ptr<IFloorTileCache> m_tileCache;
    Matrix3x2 m_storageToCanvas;
    std::optional<Matrix3x2> m_canvasToStorage;
    std::optional<QByteArray> m_pdf;
    ScopedConnection m_ownHandler;
};

} // namespace vanrik
