#include "api/routes/GetPreviewGrid.h"

#include "api/ExportTypeParameter.h"
#include "api/QuilletMatrixDesign.h"
#include "data/export/CompleteMatrixExporter.h"
#include "data/repositories/ModelSnapshot.h"
#include "data/service/MatrixExportPageVMRegistry.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "opendocument/GridHtmlRenderer.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent>
#include <algorithm>

namespace vanrik::api {

namespace {

// A count of the query, or the fallback where it is absent or no whole number.
int queryNumber(const RequestContext& context, const QString& name, int fallback)
{
    const QString text = context.Query(name);
    if (text.isEmpty())
        return fallback;
    return DotNetFormat::tryParseInt32(text).value_or(fallback);
}

// Passes a stop on; a named type, as the compiler mishandles lambdas with captures in coroutine frames.
struct StopRelay
{
    std::stop_source target;
    void operator()() noexcept { target.request_stop(); }
};

} // namespace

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
                                             std::stop_token stop)
{
    const auto document = exporter.CreateDocument();
    document->Stop = std::move(stop);
    const auto plans = exporter.PlanSheets(*document);
    Sheets sheets;
    for (const auto& plan : plans)
        sheets.Names << plan.Name;
    sheets.First = std::clamp(first, 0, int(plans.size()));
    const int end = int(std::min<qint64>(qint64(sheets.First) + std::max(count, 0), qint64(plans.size())));
    // The classes of one answer must not meet those of another on the same page.
    opendocument::GridHtmlRenderer renderer(*document, fontName, QStringLiteral("p%1-").arg(sheets.First));
    // Only the sheets asked for are built; a whole content may be more than one table.
    for (int i = sheets.First; i < end; ++i) {
        document->ThrowIfStopped();
        const std::size_t before = document->Tables.size();
        plans[std::size_t(i)].Build(*document);
        QString html;
        for (std::size_t t = before; t < document->Tables.size(); ++t)
            if (const auto& table = document->Tables[t])
                renderer.RenderTable(*table, html);
        sheets.Html << html;
    }
    sheets.Style = renderer.Style();
    return sheets;
}

QString GetPreviewGrid::ToJson(const Sheets& sheets)
{
    QJsonObject answer;
    answer.insert(QStringLiteral("names"), QJsonArray::fromStringList(sheets.Names));
    answer.insert(QStringLiteral("first"), sheets.First);
    answer.insert(QStringLiteral("style"), sheets.Style);
    answer.insert(QStringLiteral("sheets"), QJsonArray::fromStringList(sheets.Html));
    return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

std::stop_source GetPreviewGrid::BeginBuild(const QString& client)
{
    std::stop_source build;
    if (client.isEmpty())
        return build;
    auto [it, added] = m_running.try_emplace(client, build);
    if (!added) {
        it->second.request_stop();
        it->second = build;
    }
    return build;
}

void GetPreviewGrid::EndBuild(const QString& client, const std::stop_source& build)
{
    const auto it = m_running.find(client);
    if (it != m_running.end() && it->second == build)
        m_running.erase(it);
}

QFuture<GetPreviewGrid::Outcome> GetPreviewGrid::StartBuild(std::shared_ptr<MatrixExporter> exporter, int first,
                                                           int count, QString fontName, std::stop_token stop)
{
    return QtConcurrent::run([exporter = std::move(exporter), first, count, fontName, stop]() mutable {
        Outcome outcome;
        try {
            outcome.Built = Build(*exporter, first, count, fontName, stop);
        } catch (...) {
            outcome.Failure = std::current_exception();
        }
        // The copy of the model goes with the build, not with the last look at the future.
        exporter.reset();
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
    if (first < 0)
        co_return ApiResponse::Status(400, context.Uri());
    // The page's choices and a copy of the model are taken here; the sheets of a large building take long to build,
    // so not on this thread.
    std::shared_ptr<MatrixExporter> exporter = ExporterFor(*viewModel, *type);
    const QString client = context.Query(QStringLiteral("client"));
    const std::stop_source build = BeginBuild(client);
    const std::stop_callback<StopRelay> followCaller(context.Cancellation(), StopRelay{build});
    QFuture<Outcome> building =
        StartBuild(std::move(exporter), first, count, viewModel->Design()->FontName(), build.get_token());
    const Outcome outcome = co_await std::move(building);
    EndBuild(client, build);
    if (outcome.Failure) {
        try {
            std::rethrow_exception(outcome.Failure);
        } catch (const OperationCanceledError&) {
            // No one waits for this answer any more.
            co_return ApiResponse::Status(409, context.Uri());
        }
    }
    co_return ApiResponse::Text(200, QStringLiteral("application/json"), ToJson(outcome.Built), context.Uri());
}

} // namespace vanrik::api
