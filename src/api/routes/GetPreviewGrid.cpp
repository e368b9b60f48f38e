#include "api/routes/GetPreviewGrid.h"

#include "api/ExportTypeParameter.h"
#include "api/QuilletMatrixDesign.h"
#include "data/export/CompleteMatrixExporter.h"
#include "data/repositories/ModelSnapshot.h"
#include "data/service/MatrixExportPageVMRegistry.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "platform/FreedMemory.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"
#include "utility/ILogger.h"
#include "utility/WorkerPriority.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>
#include <set>

namespace vanrik::api {

using opendocument::GridHtmlRenderer;
using opendocument::OpenDocumentSpreadsheet;
using opendocument::SheetLayout;

namespace {

// A count of the query, or the fallback where it is absent or no whole number.
int queryNumber(const RequestContext& context, const QString& name, int fallback)
{
    const QString text = context.Query(name);
    if (text.isEmpty())
        return fallback;
    return DotNetFormat::tryParseInt32(text).value_or(fallback);
}

// "first-last" of the query as [first, last + 1), at most `most` long; the fallback where it is absent; none where
// it cannot be read.
std::optional<std::pair<int, int>> queryRange(const RequestContext& context, const QString& name, int fallback,
                                              int most)
{
    const QString text = context.Query(name);
    if (text.isEmpty())
        return std::pair{0, fallback};
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const auto first = DotNetFormat::tryParseInt32(dash < 0 ? text : text.left(dash));
    const auto last = dash < 0 ? first : DotNetFormat::tryParseInt32(text.mid(dash + 1));
    if (!first || !last || *first < 0 || *last < *first)
        return std::nullopt;
    return std::pair{*first, int(std::min<qint64>(qint64(*last) + 1, qint64(*first) + most))};
}

double rounded(double mm)
{
    return std::round(mm * 100) / 100;
}

QJsonArray sizesOf(const std::vector<double>& values)
{
    QJsonArray out;
    for (const double v : values)
        out.append(rounded(v));
    return out;
}

// Lets a preview go on a worker: a large document takes long to free.
void releaseOnWorker(std::shared_ptr<GetPreviewGrid::Preview> preview)
{
    if (!preview)
        return;
    QThreadPool::globalInstance()->start([preview = std::move(preview)]() mutable { preview.reset(); });
}

} // namespace

// ---- Preview ----

GetPreviewGrid::Preview::Preview(std::shared_ptr<MatrixExporter> exporter, QString fontName, QString classPrefix,
                                 std::shared_ptr<std::mutex> builds)
    : m_builds(builds ? std::move(builds) : std::make_shared<std::mutex>()), m_exporter(std::move(exporter)),
      m_fontName(std::move(fontName)), m_classPrefix(std::move(classPrefix))
{
}

GetPreviewGrid::Preview::~Preview()
{
    Release();
}

void GetPreviewGrid::Preview::Release()
{
    const bool held = m_document || m_exporter;
    m_renderer.reset();
    m_built.clear();
    m_plans.clear();
    m_names.clear();
    m_planned = false;
    m_document.reset();
    // The copy of the model goes with the document.
    m_exporter.reset();
    if (held)
        FreedMemory::ReturnToSystem();
}

GetPreviewGrid::Sheets GetPreviewGrid::Preview::Answer(int first, int count, const Window& window, bool sizes,
                                                       std::stop_token request)
{
    std::lock_guard lock(m_lock);
    const auto throwIfStopped = [&] {
        if (m_stop.stop_requested() || request.stop_requested())
            throw OperationCanceledError(QStringLiteral("The preview is no longer wanted."));
    };
    throwIfStopped();
    if (!m_exporter && !m_planned)
        throw OperationCanceledError(QStringLiteral("The preview is no longer wanted."));
    // Building runs under the page's build lock; a build that is stopped gives its memory back before it lets
    // the next one build.
    const auto build = [&](const auto& work) {
        std::lock_guard building(*m_builds);
        try {
            throwIfStopped();
            work();
        } catch (const OperationCanceledError&) {
            if (m_stop.stop_requested())
                Release();
            throw;
        }
    };
    try {
        if (!m_planned) {
            build([&] {
                m_document = m_exporter->CreateDocument();
                m_document->Stop = m_stop.get_token();
                for (auto& plan : m_exporter->PlanSheets(*m_document)) {
                    m_names << plan.Name;
                    m_plans.push_back(std::move(plan.Build));
                }
                // The classes of one preview must not meet those of another on the same page.
                m_renderer = std::make_unique<GridHtmlRenderer>(*m_document, m_fontName, m_classPrefix);
                m_planned = true;
            });
        }
        Sheets sheets;
        sheets.Names = m_names;
        const int planned = int(m_plans.size());
        sheets.First = std::clamp(first, 0, planned);
        const int end = int(std::min<qint64>(qint64(sheets.First) + std::max(count, 0), qint64(planned)));
        std::set<int> used;
        for (int i = sheets.First; i < end; ++i) {
            auto built = m_built.find(i);
            if (built == m_built.end()) {
                // Only the sheets asked for are built, each once.
                build([&] {
                    const std::size_t before = m_document->Tables.size();
                    m_plans[std::size_t(i)](*m_document);
                    ++m_sheetsBuilt;
                    BuiltSheet sheet;
                    for (std::size_t t = before; t < m_document->Tables.size(); ++t)
                        if (const auto& table = m_document->Tables[t]) {
                            sheet.Tables.push_back(table);
                            sheet.Layouts.push_back(m_renderer->Layout(*table));
                        }
                    built = m_built.emplace(i, std::move(sheet)).first;
                });
            }
            throwIfStopped();
            SheetWindow shown;
            QString html;
            html += QStringLiteral("<section class=\"vk-sheet\" data-name=\"") +
                    m_names[i].toHtmlEscaped() + QStringLiteral("\">");
            // Every sheet plan of the exporters writes one table; a further one would lie over the first.
            if (!built->second.Tables.empty()) {
                const auto& table = *built->second.Tables.front();
                const SheetLayout& layout = built->second.Layouts.front();
                shown.Rows = layout.Rows;
                shown.Columns = layout.Columns;
                shown.WidthMM = layout.WidthMM(0, layout.Columns);
                shown.HeightMM = layout.HeightMM(0, layout.Rows);
                shown.Shown.FirstRow = std::clamp(window.FirstRow, 0, layout.Rows);
                shown.Shown.EndRow = std::clamp(window.EndRow, shown.Shown.FirstRow, layout.Rows);
                shown.Shown.FirstColumn = std::clamp(window.FirstColumn, 0, layout.Columns);
                shown.Shown.EndColumn = std::clamp(window.EndColumn, shown.Shown.FirstColumn, layout.Columns);
                shown.LeftMM = layout.WidthMM(0, shown.Shown.FirstColumn);
                shown.TopMM = layout.HeightMM(0, shown.Shown.FirstRow);
                if (sizes) {
                    shown.ColumnWidthsMM = layout.ColumnWidthsMM;
                    shown.RowHeightsMM = layout.RowHeightsMM;
                }
                m_renderer->RenderWindow(table, layout, shown.Shown.FirstRow, shown.Shown.EndRow,
                                         shown.Shown.FirstColumn, shown.Shown.EndColumn, html, used);
            }
            html += QStringLiteral("</section>");
            sheets.Html << html;
            sheets.Windows.push_back(std::move(shown));
        }
        sheets.Style = m_renderer->StyleOf(used);
        return sheets;
    } catch (const OperationCanceledError&) {
        // A stopped preview gives its document back at once; a request that was dropped leaves it to the others.
        if (m_stop.stop_requested())
            Release();
        throw;
    }
}

// ---- Route ----

GetPreviewGrid::GetPreviewGrid(ApiServices services) : m_services(std::move(services)) {}

GetPreviewGrid::~GetPreviewGrid()
{
    DropKept();
}

std::unique_ptr<MatrixExporter> GetPreviewGrid::ExporterFor(MatrixExportPageVM& viewModel, ExportType type) const
{
    switch (type) {
    case ExportType::QuilletMatrix: {
        ModelSnapshot::Sources sources;
        sources.elements = &required(m_services.elements, "elements");
        sources.tags = m_services.tags.get();
        sources.project = m_services.project.get();
        sources.types = m_services.types.get();
        const auto snapshot = ModelSnapshot::Take(sources);
        auto exporter = std::make_unique<CompleteMatrixExporter>(
            std::nullopt, std::nullopt, std::make_shared<QuilletMatrixDesign>(viewModel.Design()),
            snapshot->Tags().get(), snapshot->Elements().get(), false, false,
            &required(m_services.settings, "settings"), snapshot->Project().get(), nullptr, ExportSortOrder::Standard);
        exporter->Snapshot = snapshot;
        return exporter;
    }
    case ExportType::MinimalPruefplan:
        return viewModel.ExportOfSnapshot(ExportType::MinimalMatrix);
    default:
        return viewModel.ExportOfSnapshot(type);
    }
}

GetPreviewGrid::Sheets GetPreviewGrid::Build(MatrixExporter& exporter, int first, int count, const QString& fontName,
                                             std::stop_token stop, const Window& window)
{
    // The caller keeps the exporter.
    Preview preview(std::shared_ptr<MatrixExporter>(&exporter, [](MatrixExporter*) {}), fontName,
                    QStringLiteral("p0-"), nullptr);
    const std::stop_callback relay(stop, [&preview] { preview.Stop(); });
    return preview.Answer(first, count, window, true);
}

GetPreviewGrid::Sheets GetPreviewGrid::Build(MatrixExporter& exporter, int first, int count, const QString& fontName,
                                             std::stop_token stop)
{
    return Build(exporter, first, count, fontName, std::move(stop), Window());
}

QString GetPreviewGrid::ToJson(const Sheets& sheets)
{
    QJsonObject answer;
    answer.insert(QStringLiteral("names"), QJsonArray::fromStringList(sheets.Names));
    answer.insert(QStringLiteral("first"), sheets.First);
    answer.insert(QStringLiteral("style"), sheets.Style);
    answer.insert(QStringLiteral("sheets"), QJsonArray::fromStringList(sheets.Html));
    QJsonArray windows;
    for (const SheetWindow& w : sheets.Windows) {
        QJsonObject one;
        one.insert(QStringLiteral("rows"), w.Rows);
        one.insert(QStringLiteral("columns"), w.Columns);
        one.insert(QStringLiteral("width"), rounded(w.WidthMM));
        one.insert(QStringLiteral("height"), rounded(w.HeightMM));
        one.insert(QStringLiteral("window"), QJsonArray{w.Shown.FirstRow, w.Shown.EndRow, w.Shown.FirstColumn,
                                                        w.Shown.EndColumn});
        one.insert(QStringLiteral("left"), rounded(w.LeftMM));
        one.insert(QStringLiteral("top"), rounded(w.TopMM));
        if (!w.ColumnWidthsMM.empty() || !w.RowHeightsMM.empty()) {
            one.insert(QStringLiteral("widths"), sizesOf(w.ColumnWidthsMM));
            one.insert(QStringLiteral("heights"), sizesOf(w.RowHeightsMM));
        }
        windows.append(one);
    }
    answer.insert(QStringLiteral("windows"), windows);
    return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

void GetPreviewGrid::DropKept()
{
    if (!m_kept)
        return;
    auto preview = std::move(m_kept->Shown);
    m_kept.reset();
    if (preview) {
        preview->Stop();
        releaseOnWorker(std::move(preview));
    }
}

QString GetPreviewGrid::KeyOf(ExportType type, const QString& segment, const QString& build)
{
    return QString::number(int(type)) + QLatin1Char('/') + segment + QLatin1Char('/') + build;
}

std::shared_ptr<GetPreviewGrid::Preview> GetPreviewGrid::MakePreview(MatrixExportPageVM& viewModel, ExportType type)
{
    // The page's choices and a copy of the model are taken here; the sheets of a large building take long to
    // build, so not on this thread.
    return std::make_shared<Preview>(ExporterFor(viewModel, type), viewModel.Design()->FontName(),
                                     QStringLiteral("p%1-").arg(++m_serial), m_builds);
}

void GetPreviewGrid::Keep(std::shared_ptr<Preview> preview, const std::shared_ptr<MatrixExportPageVM>& viewModel,
                          const QString& client, const QString& key)
{
    Kept kept;
    kept.Client = client;
    kept.Key = key;
    kept.ViewModel = viewModel;
    kept.Shown = std::move(preview);
    // The page of the previews has gone: so does what they keep.
    kept.Disposed = viewModel->Disposed.connect([this] { DropKept(); });
    m_kept = std::move(kept);
}

std::shared_ptr<GetPreviewGrid::Preview> GetPreviewGrid::PreviewFor(const std::shared_ptr<MatrixExportPageVM>& viewModel,
                                                                    ExportType type, const QString& client,
                                                                    const QString& key)
{
    // A page without a name gets a preview of its own, kept by no one.
    if (client.isEmpty())
        return MakePreview(*viewModel, type);
    // One preview is kept: the one of the page that asked last (or of the page being loaded, which the first page
    // to ask for it takes), for the kind, segment and build it asked for.
    if (m_kept && m_kept->Key == key && m_kept->ViewModel.lock() == viewModel && !m_kept->Shown->Stopped()) {
        if (m_kept->Client.isEmpty())
            m_kept->Client = client;
        if (m_kept->Client == client)
            return m_kept->Shown;
    }
    DropKept();
    auto preview = MakePreview(*viewModel, type);
    Keep(preview, viewModel, client, key);
    return preview;
}

void GetPreviewGrid::Prepare(ExportType type, const QString& segment)
{
    const auto viewModel = m_services.registry ? m_services.registry->TryGetLatestInstance() : nullptr;
    if (!viewModel || static_cast<int>(type) < 0 || type > ExportType::MinimalPruefplan)
        return;
    // The page's first request comes with its first build of the choices; a page that has asked for that already
    // keeps what it is being answered from.
    const QString key = KeyOf(type, segment, QStringLiteral("1"));
    if (m_kept && m_kept->Key == key && !m_kept->Client.isEmpty() && m_kept->ViewModel.lock() == viewModel &&
        !m_kept->Shown->Stopped())
        return;
    DropKept();
    auto preview = MakePreview(*viewModel, type);
    Keep(preview, viewModel, QString(), key);
    // A window of one cell, whose answer no one reads: a failure shows when the page asks for its own.
    QThreadPool::globalInstance()->start([preview = std::move(preview)]() mutable {
        try {
            (void)preview->Answer(0, 1, Window{0, 1, 0, 1}, false);
        } catch (...) {
        }
        preview.reset();
    });
}

void GetPreviewGrid::ForgetPrepared()
{
    if (m_kept && m_kept->Client.isEmpty())
        DropKept();
}

QFuture<GetPreviewGrid::Outcome> GetPreviewGrid::StartAnswer(std::shared_ptr<Preview> preview, int first, int count,
                                                             Window window, bool sizes, std::stop_token request)
{
    return QtConcurrent::run([preview = std::move(preview), first, count, window, sizes, request]() mutable {
        WorkerPriority::LowerCurrentThread();
        Outcome outcome;
        try {
            outcome.Json = ToJson(preview->Answer(first, count, window, sizes, request)).toUtf8();
        } catch (...) {
            outcome.Failure = std::current_exception();
        }
        // A preview kept by no one (the page asked without a name, or it was dropped meanwhile) goes here.
        preview.reset();
        return outcome;
    });
}

QCoro::Task<ApiResponse> GetPreviewGrid::Execute(RequestContext& context)
{
    const auto type = ExportTypeParameter::Parse(context.Parameter(QStringLiteral("id")));
    if (!type || static_cast<int>(*type) < 0 || *type > ExportType::MinimalPruefplan)
        co_return ApiResponse::Status(400, context.Uri());
    const auto viewModel = m_services.registry ? m_services.registry->TryGetLatestInstance() : nullptr;
    if (!viewModel)
        throw InvalidOperationError(QStringLiteral("ViewModel not found."));
    const int first = queryNumber(context, QStringLiteral("sheet"), 0);
    const int count = std::clamp(queryNumber(context, QStringLiteral("count"), 1), 1, kMaxSheetsPerRequest);
    const auto rows = queryRange(context, QStringLiteral("rows"), kDefaultWindowRows, kMaxWindowRows);
    const auto columns = queryRange(context, QStringLiteral("cols"), kDefaultWindowColumns, kMaxWindowColumns);
    if (first < 0 || !rows || !columns)
        co_return ApiResponse::Status(400, context.Uri());
    const Window window{rows->first, rows->second, columns->first, columns->second};
    const bool sizes = context.Query(QStringLiteral("sizes")) != u"0";

    const QString client = context.Query(QStringLiteral("client"));
    const QString key = KeyOf(*type, context.Parameter(QStringLiteral("arg")), context.Query(QStringLiteral("build")));
    QFuture<Outcome> answering =
        StartAnswer(PreviewFor(viewModel, *type, client, key), first, count, window, sizes, context.Cancellation());
    const Outcome outcome = co_await std::move(answering);
    if (outcome.Failure) {
        try {
            std::rethrow_exception(outcome.Failure);
        } catch (const OperationCanceledError&) {
            // No one waits for this answer any more.
            co_return ApiResponse::Status(409, context.Uri());
        } catch (const std::exception& e) {
            if (m_services.logger)
                m_services.logger->LogError(QStringLiteral("The preview of {Kind} could not be made: {Reason}"),
                                            {context.Parameter(QStringLiteral("id")), QString::fromUtf8(e.what())},
                                            &e);
            // A preview that failed is made anew when asked again.
            if (m_kept && m_kept->Client == client && m_kept->Key == key)
                DropKept();
            throw;
        }
    }
    ApiResponse response;
    response.StatusCode = 200;
    response.ContentType = QStringLiteral("application/json");
    response.Content = ByteArrayContent{outcome.Json};
    response.Uri = context.Uri();
    co_return response;
}

} // namespace vanrik::api
