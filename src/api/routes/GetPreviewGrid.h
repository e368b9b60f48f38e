#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"
#include "data/export/ExportType.h"
#include "opendocument/GridHtmlRenderer.h"
#include "utility/Signal.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <atomic>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace vanrik {
class MatrixExportPageVM;
class MatrixExporter;
namespace opendocument {
class OpenDocumentSpreadsheet;
}
} // namespace vanrik

namespace vanrik::api {

// The preview of an export: windows of the sheets of the document the latest export page's exporter builds for the
// kind (built, not saved), as HTML. The query's "sheet" (default 0) names the first sheet wanted and "count"
// (default 1) how many follow; "rows=R0-R1" and "cols=C0-C1" (first and last, default the first 100 of each, at
// most kMaxWindowRows and kMaxWindowColumns whatever is asked) the window of each. The answer is JSON with the
// names of all sheets, the index of the first sheet given, the style that goes with the windows, their HTML, and
// per sheet its size and the window's place in it ("sizes=0" leaves the widths of all columns and the heights of
// all rows out). The document is built on a worker, and only the sheets asked for; it is kept for the page that
// asked ("client"; one at a time) so that its next windows are cut from it, and goes when the page asks with
// another "build" (new choices), when another page asks, or when the export page goes; it stops building then.
// A request that no one waits for any more (the page went away or dropped it) answers 409. A build that fails
// otherwise is logged and fails the request with its cause.
class GetPreviewGrid final : public Route
{
public:
    // A print asks for every sheet: in pieces of at most this many.
    static constexpr int kMaxSheetsPerRequest = 50;
    static constexpr int kMaxWindowRows = 300;
    static constexpr int kMaxWindowColumns = 300;
    static constexpr int kDefaultWindowRows = 100;
    static constexpr int kDefaultWindowColumns = 100;

    // The rows [FirstRow, EndRow) and columns [FirstColumn, EndColumn) of a sheet.
    struct Window
    {
        int FirstRow = 0;
        int EndRow = kDefaultWindowRows;
        int FirstColumn = 0;
        int EndColumn = kDefaultWindowColumns;
    };

    // One sheet's window in an answer.
    struct SheetWindow
    {
        int Rows = 0;
        int Columns = 0;
        double WidthMM = 0;
        double HeightMM = 0;
        // The window, bounded by the sheet, and where it lies in it.
        Window Shown;
        double LeftMM = 0;
        double TopMM = 0;
        // Empty unless asked for.
        std::vector<double> ColumnWidthsMM;
        std::vector<double> RowHeightsMM;
    };

    // What one request gets.
    struct Sheets
    {
        QStringList Names;
        int First = 0;
        QString Style;
        QStringList Html;
        std::vector<SheetWindow> Windows;
    };

    // One preview's document: planned once, each sheet built once when it is first asked for, windows cut from
    // it. Its answers may be asked for from several workers; they take turns.
    class Preview
    {
    public:
        // `builds` is the lock every preview of a page builds under, so that a preview that is stopped has given its
        // memory back before the next one builds.
        Preview(std::shared_ptr<MatrixExporter> exporter, QString fontName, QString classPrefix,
                std::shared_ptr<std::mutex> builds);
        ~Preview();
        Preview(const Preview&) = delete;
        Preview& operator=(const Preview&) = delete;

        // The windows of the sheets [first, first + count) (fewer at the end; none past it). OperationCanceledError
        // when the preview was stopped (its document is gone then) or `request` was.
        Sheets Answer(int first, int count, const Window& window, bool sizes, std::stop_token request = {});
        // Stops a build that runs; later answers fail as stopped.
        void Stop() { m_stop.request_stop(); }
        bool Stopped() const { return m_stop.stop_requested(); }
        // How many sheets were built, and whether the document was made, so far.
        int SheetsBuilt() const { return m_sheetsBuilt.load(); }

    private:
        struct BuiltSheet
        {
            std::vector<std::shared_ptr<opendocument::OpenDocumentTable>> Tables;
            std::vector<opendocument::SheetLayout> Layouts;
        };
        void Release();

        std::mutex m_lock;
        std::shared_ptr<std::mutex> m_builds;
        std::stop_source m_stop;
        std::shared_ptr<MatrixExporter> m_exporter;
        QString m_fontName;
        QString m_classPrefix;
        std::shared_ptr<opendocument::OpenDocumentSpreadsheet> m_document;
        std::unique_ptr<opendocument::GridHtmlRenderer> m_renderer;
        bool m_planned = false;
        QStringList m_names;
        std::vector<std::function<void(opendocument::OpenDocumentSpreadsheet&)>> m_plans;
        std::map<int, BuiltSheet> m_built;
        std::atomic<int> m_sheetsBuilt{0};
    };

    explicit GetPreviewGrid(ApiServices services);
    ~GetPreviewGrid() override;

    QString RequestRegex() const override
    {
        return QStringLiteral("^/api/preview/(?<id>[^/]+)(/(?<arg>[^/]+))?/?$");
    }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

    // The exporter of an effective export kind, reading a snapshot of the model taken now: the Quillet matrix is
    // the complete matrix with fixed choices under its own title; the minimal inspection plan is the minimal
    // matrix in inspection form.
    std::unique_ptr<MatrixExporter> ExporterFor(MatrixExportPageVM& viewModel, ExportType type) const;
    // Plans the exporter's sheets and builds the `count` of them from `first`, on the calling thread, giving the
    // window of each. A stop requested meanwhile ends the build with OperationCanceledError at the next row written.
    static Sheets Build(MatrixExporter& exporter, int first, int count, const QString& fontName,
                        std::stop_token stop, const Window& window);
    // The same with the first window of each sheet.
    static Sheets Build(MatrixExporter& exporter, int first, int count, const QString& fontName,
                        std::stop_token stop = {});
    // The answer's text.
    static QString ToJson(const Sheets& sheets);

    // Begins the preview of the kind (and the segment the page's address carries after its name) for the page that
    // is being loaded for it: its document and first sheet are built on a worker while the page loads, and kept for
    // the first page that asks for that kind and segment with its first build. Whatever was kept goes.
    void Prepare(ExportType type, const QString& segment);
    // Lets a prepared preview that no page has taken yet go: the page's choices changed before it could ask.
    void ForgetPrepared();

    // The kept preview, for a look at it; none when no page's preview is kept.
    std::shared_ptr<Preview> KeptPreview() const { return m_kept ? m_kept->Shown : nullptr; }
    // Stops the kept preview and lets it go on a worker.
    void DropKept();

private:
    struct Outcome
    {
        QByteArray Json;
        std::exception_ptr Failure;
    };
    struct Kept
    {
        // Empty while the preview waits for the page it was prepared for.
        QString Client;
        QString Key;
        std::weak_ptr<MatrixExportPageVM> ViewModel;
        std::shared_ptr<GetPreviewGrid::Preview> Shown;
        ScopedConnection Disposed;
    };
    // Kept out of the coroutine: the compiler mishandles lambdas with captured values in coroutine frames.
    static QFuture<Outcome> StartAnswer(std::shared_ptr<Preview> preview, int first, int count, Window window,
                                        bool sizes, std::stop_token request);

    std::shared_ptr<Preview> MakePreview(MatrixExportPageVM& viewModel, ExportType type);
    void Keep(std::shared_ptr<Preview> preview, const std::shared_ptr<MatrixExportPageVM>& viewModel,
              const QString& client, const QString& key);
    // The preview for the page's request: what is kept for it, or one made anew (and kept, where the page names
    // itself).
    std::shared_ptr<Preview> PreviewFor(const std::shared_ptr<MatrixExportPageVM>& viewModel, ExportType type,
                                        const QString& client, const QString& key);
    // The key of a kept preview: the kind, the segment and the page's build of its choices.
    static QString KeyOf(ExportType type, const QString& segment, const QString& build);

    ApiServices m_services;
    std::shared_ptr<std::mutex> m_builds = std::make_shared<std::mutex>();
    // The kept preview; touched on the UI thread only.
    std::optional<Kept> m_kept;
    int m_serial = 0;
};

} // namespace vanrik::api
