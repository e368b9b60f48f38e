#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"
#include "data/export/ExportType.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <exception>
#include <map>
#include <memory>
#include <stop_token>

namespace vanrik {
class MatrixExportPageVM;
class MatrixExporter;
} // namespace vanrik

namespace vanrik::api {

// The preview of an export: sheets of the document the latest export page's exporter builds for the kind (built,
// not saved), as HTML, a few at a time. The query's "sheet" (default 0) names the first sheet wanted and "count"
// (default 1) how many follow; the answer is JSON with the names of all sheets, the index of the first sheet
// given, the style that goes with them and their HTML. The sheets are built on a worker, and only those asked
// for. The optional second segment (zone number or sensor id of the page address) is the page's own; the export
// page's choices decide. A page names itself with "client": its newer request stops the build of its older one (a
// reload makes it obsolete), and so does the request's own cancellation (the page went away); a stopped build
// drops its document at once and answers 409. A build that fails otherwise fails the request with its error.
class GetPreviewGrid final : public Route
{
public:
    // A print asks for every sheet: in pieces of at most this many.
    static constexpr int kMaxSheetsPerRequest = 50;

    // What one request builds.
    struct Sheets
    {
        QStringList Names;
        int First = 0;
        QString Style;
        QStringList Html;
    };

    explicit GetPreviewGrid(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override
    {
        return QStringLiteral("^/api/preview/(?<id>[^/]+)(/(?<arg>[^/]+))?/?$");
    }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

    // The exporter of an effective export kind, reading a snapshot of the model taken now: the Quillet matrix is
    // the complete matrix with fixed choices under its own title; the minimal inspection plan is the minimal
    // matrix in inspection form.
    std::unique_ptr<MatrixExporter> ExporterFor(MatrixExportPageVM& viewModel, ExportType type) const;
    // Plans the exporter's sheets and builds the `count` of them from `first` (fewer at the end; none past it),
    // on the calling thread.
    // A stop requested meanwhile ends the build with OperationCanceledError at the next row written.
    static Sheets Build(MatrixExporter& exporter, int first, int count, const QString& fontName,
                        std::stop_token stop = {});
    // The stop of a new build for the client: the build still running for it is told to stop. An unnamed client
    // shares with no one.
    std::stop_source BeginBuild(const QString& client);
    void EndBuild(const QString& client, const std::stop_source& build);
    // The answer's text.
    static QString ToJson(const Sheets& sheets);

private:
    struct Outcome
    {
        Sheets Built;
        std::exception_ptr Failure;
    };
    // Kept out of the coroutine: the compiler mishandles lambdas with captured values in coroutine frames.
    static QFuture<Outcome> StartBuild(std::shared_ptr<MatrixExporter> exporter, int first, int count,
                                       QString fontName, std::stop_token stop);

    ApiServices m_services;
    // The builds running now, by client; touched on the UI thread only.
    std::map<QString, std::stop_source> m_running;
};

} // namespace vanrik::api
