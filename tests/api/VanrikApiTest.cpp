#include "ApiFixture.h"

#include "api/routes/GetExportTitle.h"
#include "api/routes/GetIconById.h"
#include "api/routes/GetPreviewGrid.h"
#include "api/routes/GetProject.h"
#include "api/routes/GetProjectProperties.h"
#include "api/routes/GetVisibleProperties.h"
#include "api/routes/JumpToElement.h"
#include "api/routes/JumpToZone.h"
#include "api/routes/OpenExternalLink.h"
#include "api/routes/OpenPropertiesPage.h"
#include "api/routes/ReleaseNotes.h"
#include "data/export/DefaultMatrixDesign.h"
#include "utility/Errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <QThreadPool>
#include "utility/MemoryLogger.h"
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <stop_token>
#include <utility>

using namespace vanrik;
using namespace vanrik::api;
using namespace vanrik::test;

TEST(RequestContext, QueryParametersAndRequiredParts)
{
    using D = RequestContext::Dictionary;
    struct Case
    {
        const char* query;
        D expected;
    };
    const Case cases[] = {
        {"", {}},
        {"  ", {}},
        {"?region=de-CH&partial=true", {{"region", "de-CH"}, {"partial", "true"}}},
        {"a=1&a=2&b", {{"a", "1,2"}}},
        {"zone=Halle+Nord%20%C3%A4&empty=", {{"zone", u"Halle Nord ä"_qs}, {"empty", ""}}},
        {"x=a=b", {{"x", "a=b"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequestContext::ParseQueryParameters(QString::fromUtf8(c.query)), c.expected) << c.query;

    const RequestContext context(QUrl(QStringLiteral("vanrik-webclient://app/api/title/0?partial=yes")),
                                 QStringLiteral("get"));
    EXPECT_EQ(context.Query(QStringLiteral("partial")), u"yes"_qs);
    EXPECT_TRUE(context.Headers().empty());
    EXPECT_THROW(RequestContext(QUrl(QStringLiteral("/api/project")), QStringLiteral("GET")), ArgumentNullError);
    EXPECT_THROW(RequestContext(QUrl(QStringLiteral("vanrik-webclient://app/")), QString()), ArgumentNullError);
}

TEST(Router, FirstMatchingRouteInOrder)
{
    ApiFixture f;
    const auto api = VanrikApi::Create(f.services());
    const QString guid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    struct Case
    {
        QString path;
        QString method;
        const std::type_info* route; // none: 400
        QString parameter;
    };
    const Case cases[] = {
        {"/API/PROJECT/", "GET", &typeid(GetProject), {}},
        {"/api/project", "get", &typeid(GetProject), {}},
        {"/api/project", "POST", nullptr, {}},
        {"/api/icons/" + guid, "GET", &typeid(GetIconById), guid},
        {"/api/icons/" + guid + "/x", "GET", nullptr, {}},
        {"/api/elements/jump/" + guid + "/", "GET", &typeid(JumpToElement), guid},
        {"/api/zones/jump/12", "GET", &typeid(JumpToZone), "12"},
        {"/api/release-notes", "GET", &typeid(ReleaseNotes), {}},
        {"/api/open-link/https%3A%2F%2Fexample.org%2F", "GET", &typeid(OpenExternalLink), "https%3A%2F%2Fexample.org%2F"},
        {"/api/elements/settings/" + guid, "GET", &typeid(OpenPropertiesPage), guid},
        {"/api/title/SensorList", "GET", &typeid(GetExportTitle), "SensorList"},
        {"/api/project-props", "GET", &typeid(GetProjectProperties), {}},
        {"/api/visible-props/6//", "GET", &typeid(GetVisibleProperties), "6"},
        {"/api/unknown", "GET", nullptr, {}},
        {"/", "GET", nullptr, {}},
    };
    for (const Case& c : cases) {
        const RequestContext context = ApiFixture::request(c.path, c.method);
        const auto [route, parameters] = api->router().FindRoute(context);
        if (!c.route) {
            EXPECT_EQ(route, nullptr) << c.path.toStdString();
            continue;
        }
        ASSERT_NE(route, nullptr) << c.path.toStdString();
        EXPECT_EQ(typeid(*route), *c.route) << c.path.toStdString();
        if (!c.parameter.isEmpty()) {
            const auto it = parameters.find(parameters.begin()->first);
            EXPECT_EQ(it->second, c.parameter) << c.path.toStdString();
        }
    }
    auto post = ApiFixture::request(QStringLiteral("/api/project"), QStringLiteral("POST"));
    const ApiResponse refused = runSync(api->HandleApiRequestAsync(post));
    EXPECT_EQ(refused.StatusCode, 400);
    EXPECT_FALSE(refused.Content);
}

TEST(VanrikApi, RoutesAnswerTheOpenProject)
{
    ApiFixture f;
    fillProjectA(f.p);
    auto zone = f.p.model.zones->GetList(nullptr).at(0);
    const qint64 zoneNumber = *zone->Id();
    auto sensor = f.p.model.elements->GetListOfSensors().at(0);
    const QString sensorId = sensor->ExportId().toString();
    const auto viewModel = f.make();
    viewModel->HandleFilterString(QStringLiteral(R"(["visible_properties","6","Number","Name"])"));
    f.policies->tuevDesign = false;
    const auto api = VanrikApi::Create(f.services());
    const QString design = DefaultMatrixDesign::DefaultExportTitle(ExportType::CompleteMatrix, false, QString(),
                                                                   QStringLiteral("de-DE"));
    const QString designCH = DefaultMatrixDesign::DefaultExportTitle(ExportType::CompleteMatrix, true, QString(),
                                                                     QStringLiteral("de-CH"));

    struct Case
    {
        QString path;
        int status;
        QString body; // "<none>": no content; "*": not compared
        QString contentType = {};
    };
    const Case cases[] = {
        {"/api/zones/jump/12a", 400, "<none>"},
        {"/api/zones/jump/" + QString::number(zoneNumber), 200, "<none>"},
        {"/api/zones/jump/+" + QString::number(zoneNumber), 200, "<none>"},
        {"/api/zones/jump/9999", 404, "<none>"},
        {"/api/elements/jump/" + sensorId, 200, "<none>"},
        {"/api/elements/jump/not-a-guid", 400, "<none>"},
        {"/api/elements/jump/" + Guid::newGuid().toString(), 404, "<none>"},
        {"/api/icons/not-a-guid", 400, "<none>"},
        {"/api/icons/" + sensor->ElementType()->Identifier().toString(), 404, "<none>"},
        {"/api/visible-props/99", 200, "", "text/plain"},
        {"/api/visible-props/SensorList", 200, "Number,Name", "text/plain"},
        {"/api/visible-props/sensorlist", 400, "<none>"},
        {"/api/title/0?partial=yes", 200, design, "text/plain"},
        {"/api/title/CompleteMatrix?partial=%20TRUE%20&region=de-CH", 200, designCH, "text/plain"},
        {"/api/title/12a", 400, "<none>"},
        {"/api/release-notes", 404, "", "application/json"},
        {"/api/open-link/" + QUrl::toPercentEncoding("https://example.org/a?b=c"), 200, R"({"success": true})",
         "application/json"},
        {"/api/open-link/" + QUrl::toPercentEncoding("mailto:info@example.org?attach=/etc/passwd&subject=Hallo"), 200, "*",
         "application/json"},
        {"/api/open-link/" + QUrl::toPercentEncoding("http://example.org/"), 400, "<none>"},
        {"/api/open-link/" + QUrl::toPercentEncoding("file:///etc/passwd"), 400, "<none>"},
        {"/api/project", 200, "*", "text/plain"},
    };
    for (const Case& c : cases) {
        auto context = ApiFixture::request(c.path);
        const ApiResponse response = runSync(api->HandleApiRequestAsync(context));
        EXPECT_EQ(response.StatusCode, c.status) << c.path.toStdString();
        if (c.body != u"*") {
            EXPECT_EQ(ApiFixture::text(response), c.body) << c.path.toStdString();
        }
        EXPECT_EQ(response.ContentType.value_or(QString()), c.contentType) << c.path.toStdString();
    }
    ASSERT_EQ(f.focus->focused.size(), 3u);
    EXPECT_EQ(f.focus->focused[0], std::static_pointer_cast<ISelectable>(zone));
    EXPECT_EQ(f.focus->focused[2], std::static_pointer_cast<ISelectable>(sensor));
    ASSERT_EQ(f.launcher->opened.size(), 2u);
    EXPECT_EQ(f.launcher->opened[0], QUrl(QStringLiteral("https://example.org/a?b=c")));
    // A mail reaches the launcher with the fields of its message only.
    EXPECT_EQ(f.launcher->opened[1].toString(QUrl::FullyEncoded), QStringLiteral("mailto:info@example.org?subject=Hallo"));

    auto project = ApiFixture::request(QStringLiteral("/api/project/"));
    const QString json = ApiFixture::text(runSync(api->HandleApiRequestAsync(project)));
    EXPECT_TRUE(json.contains(u"Rauchmelder"_qs)) << json.left(300).toStdString();

    // A link that is no absolute address fails the request.
    auto relative = ApiFixture::request(QStringLiteral("/api/open-link/just-text"));
    EXPECT_THROW(runSync(api->HandleApiRequestAsync(relative)), ArgumentError);
}

TEST(VanrikApi, WithoutExportPageOrProjectData)
{
    ApiFixture f;
    const auto api = VanrikApi::Create(f.services());
    auto visible = ApiFixture::request(QStringLiteral("/api/visible-props/6"));
    EXPECT_THROW(runSync(api->HandleApiRequestAsync(visible)), InvalidOperationError);

    auto props = ApiFixture::request(QStringLiteral("/api/project-props"));
    const ApiResponse response = runSync(api->HandleApiRequestAsync(props));
    EXPECT_EQ(response.ContentType.value_or(QString()), u"application/json"_qs);
    const QString json = ApiFixture::text(response);
    EXPECT_TRUE(json.contains(u"\"companyLogo\":\"\""_qs)) << json.toStdString();
    EXPECT_TRUE(json.contains(u"\"region\":\"de-DE\""_qs)) << json.toStdString();

    fillProjectD(f.p);
    const QString withLogo = ApiFixture::text(runSync(api->HandleApiRequestAsync(props)));
    EXPECT_TRUE(withLogo.contains(u"\"creatorName\":\"E. Beispiel\""_qs)) << withLogo.toStdString();
    EXPECT_TRUE(withLogo.contains(u"\"companyLogo\":\"iVBOR"_qs)) << withLogo.left(400).toStdString();
}

TEST(VanrikApi, ReleaseNotesPolicyAnswersAnEmptyObject)
{
    ApiFixture f;
    f.policies->releaseNotes = false;
    const auto api = VanrikApi::Create(f.services());
    auto context = ApiFixture::request(QStringLiteral("/api/release-notes"));
    const ApiResponse response = runSync(api->HandleApiRequestAsync(context));
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(ApiFixture::text(response), u"{}"_qs);
}

TEST(GetPreviewGrid, TheLatestExportPagesSheetsAsHtml)
{
    ApiFixture f;
    fillProjectA(f.p);
    const auto api = VanrikApi::Create(f.services());
    auto matrix = ApiFixture::request(QStringLiteral("/api/preview/0"));
    // Without an export page there is nothing to preview.
    EXPECT_THROW(runSync(api->HandleApiRequestAsync(matrix)), InvalidOperationError);

    const auto viewModel = f.make();
    const auto [route, parameters] = api->router().FindRoute(ApiFixture::request(QStringLiteral("/api/preview/4/12/")));
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(typeid(*route), typeid(GetPreviewGrid));
    EXPECT_EQ(parameters.at(u"arg"_qs), u"12"_qs);

    const ApiResponse response = runSync(api->HandleApiRequestAsync(matrix));
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.ContentType.value_or(QString()), u"application/json"_qs);
    const QJsonObject answer = QJsonDocument::fromJson(ApiFixture::text(response).toUtf8()).object();
    EXPECT_EQ(answer.value(u"names"_qs).toArray().size(), 1);
    EXPECT_EQ(answer.value(u"first"_qs).toInt(-1), 0);
    ASSERT_EQ(answer.value(u"sheets"_qs).toArray().size(), 1);
    EXPECT_TRUE(answer.value(u"style"_qs).toString().contains(u".vk-grid{"_qs));
    const QString html = answer.value(u"sheets"_qs).toArray().at(0).toString();
    const QString title = DefaultMatrixDesign::DefaultExportTitle(ExportType::CompleteMatrix, false, std::nullopt,
                                                                  QStringLiteral("de-DE"));
    EXPECT_TRUE(html.contains(title.toHtmlEscaped())) << title.toStdString();
    EXPECT_TRUE(html.contains(u"Brandschutzklappe"_qs));
    EXPECT_TRUE(html.contains(u"<section class=\"vk-sheet\""_qs));

    // The Quillet matrix: the complete matrix under its own title.
    auto quillet = ApiFixture::request(QStringLiteral("/api/preview/QuilletMatrix"));
    const QString quilletHtml = ApiFixture::text(runSync(api->HandleApiRequestAsync(quillet))).replace(u"\\\""_qs, u"\""_qs);
    const QString quilletTitle = DefaultMatrixDesign::DefaultExportTitle(ExportType::QuilletMatrix, false,
                                                                         std::nullopt, QStringLiteral("de-DE"));
    EXPECT_TRUE(quilletHtml.contains(quilletTitle.toHtmlEscaped())) << quilletTitle.toStdString();
    EXPECT_FALSE(quilletHtml.contains(title.toHtmlEscaped()));
    EXPECT_TRUE(quilletHtml.contains(u"Brandschutzklappe"_qs));

    for (const char* path : {"/api/preview/6", "/api/preview/9", "/api/preview/11", "/api/preview/12"}) {
        auto context = ApiFixture::request(QString::fromLatin1(path));
        EXPECT_EQ(runSync(api->HandleApiRequestAsync(context)).StatusCode, 200) << path;
    }
    for (const char* path : {"/api/preview/13", "/api/preview/-1", "/api/preview/MATRIX"}) {
        auto context = ApiFixture::request(QString::fromLatin1(path));
        EXPECT_EQ(runSync(api->HandleApiRequestAsync(context)).StatusCode, 400) << path;
    }
}

namespace {

// The sheets one preview request brings, and the count of sheet headers read meanwhile.
struct PreviewAnswer
{
    QStringList names;
    int first = -1;
    QStringList sheets;
    int headers = 0;
    bool offTheUiThread = true;
};

PreviewAnswer askPreview(VanrikApi& api, ApiFixture& f, const QString& path)
{
    PreviewAnswer out;
    std::mutex lock;
    // Every sheet's header names the creating company once.
    f.p.settings.onRead = [&](const QString& key) {
        std::lock_guard guard(lock);
        if (key != u"CreatorCompanyName")
            return;
        ++out.headers;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            out.offTheUiThread = false;
    };
    auto context = ApiFixture::request(path);
    const ApiResponse response = runSync(api.HandleApiRequestAsync(context));
    f.p.settings.onRead = nullptr;
    EXPECT_EQ(response.StatusCode, 200) << path.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(ApiFixture::text(response).toUtf8()).object();
    for (const auto& name : answer.value(u"names"_qs).toArray())
        out.names << name.toString();
    out.first = answer.value(u"first"_qs).toInt(-1);
    for (const auto& sheet : answer.value(u"sheets"_qs).toArray())
        out.sheets << sheet.toString();
    return out;
}

// Project A with four zones of a smoke detector each: an inspection book of six sheets and more, each of whose
// headers reads the creating company.
void fillInspectionBookOfFourZones(ApiFixture& f)
{
    fillProjectA(f.p);
    const auto smoke = f.p.sensorKind(QStringLiteral("OM"), QStringLiteral("Optischer Melder"));
    for (int i = 0; i < 4; ++i) {
        f.p.zone(QStringLiteral("Halle %1").arg(i + 1), float(400 + i * 110), VanrikColor(0x11, 0x22, 0x33, 0xFF));
        f.p.place<Sensor>(smoke, QString::number(i + 1), float(450 + i * 110), QStringLiteral("Alarm"));
    }
    f.p.settings.values.insert(QStringLiteral("CreatorCompanyName"), NText(QStringLiteral("Planungsbüro")));
}

} // namespace

// An inspection book of many zones: the first request brings the first sheet alone and the names of all; others
// come when asked for, a few at a time. They are built off the UI thread, and only they.
TEST(GetPreviewGrid, SheetsAreBuiltOffTheUiThreadOnlyWhenAskedFor)
{
    ApiFixture f;
    fillInspectionBookOfFourZones(f);
    const auto api = VanrikApi::Create(f.services());
    const auto viewModel = f.make();
    viewModel->setSelectedExportType(ExportType::Pruefbuch);

    // The whole book, as the spreadsheet builds it: the header reads per sheet.
    int wholeBook = 0;
    f.p.settings.onRead = [&](const QString& key) { wholeBook += key == u"CreatorCompanyName"; };
    const auto document = MatrixProject::build(*viewModel->Export(ExportType::Pruefbuch));
    f.p.settings.onRead = nullptr;
    const int sheets = int(document->Tables.size());
    ASSERT_GE(sheets, 6);
    ASSERT_EQ(wholeBook % sheets, 0);
    const int perSheet = wholeBook / sheets;
    ASSERT_GT(perSheet, 0);

    const PreviewAnswer first = askPreview(*api, f, QStringLiteral("/api/preview/4"));
    EXPECT_EQ(first.names.size(), sheets);
    EXPECT_EQ(first.names.at(0), document->Tables.at(0)->Name().value_or(QString()));
    EXPECT_EQ(first.first, 0);
    ASSERT_EQ(first.sheets.size(), 1);
    EXPECT_TRUE(first.sheets[0].contains(u"data-name=\""_qs + first.names[0]));
    EXPECT_EQ(first.headers, perSheet);
    EXPECT_TRUE(first.offTheUiThread);

    const PreviewAnswer more = askPreview(*api, f, QStringLiteral("/api/preview/4?sheet=2&count=3"));
    EXPECT_EQ(more.first, 2);
    ASSERT_EQ(more.sheets.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(more.sheets[i].contains(u"data-name=\""_qs + first.names[2 + i])) << i;
    EXPECT_EQ(more.headers, 3 * perSheet);
    EXPECT_TRUE(more.offTheUiThread);

    // Past the end: nothing to build.
    const PreviewAnswer past = askPreview(*api, f, QStringLiteral("/api/preview/4?sheet=99"));
    EXPECT_EQ(past.first, sheets);
    EXPECT_TRUE(past.sheets.isEmpty());
    EXPECT_EQ(past.headers, 0);
    auto negative = ApiFixture::request(QStringLiteral("/api/preview/4?sheet=-1"));
    EXPECT_EQ(runSync(api->HandleApiRequestAsync(negative)).StatusCode, 400);
}

// A preview no one waits for any more stops at its next row: a newer request of the same page stops the build of
// the older one, and so does the caller's own cancellation; the stopped request answers 409.
TEST(GetPreviewGrid, AnObsoletePreviewStopsBuilding)
{
    ApiFixture f;
    fillInspectionBookOfFourZones(f);
    const auto viewModel = f.make();
    viewModel->setSelectedExportType(ExportType::Pruefbuch);
    GetPreviewGrid route(f.services());

    // Every sheet's header reads the creating company: five sheets read it five times as often as one.
    int headers = 0;
    std::stop_source stop;
    bool stopAtFirstHeader = false;
    f.p.settings.onRead = [&](const QString& key) {
        if (key != u"CreatorCompanyName")
            return;
        ++headers;
        if (stopAtFirstHeader)
            stop.request_stop();
    };
    const auto whole = GetPreviewGrid::Build(*route.ExporterFor(*viewModel, ExportType::Pruefbuch), 0, 5, QString());
    ASSERT_EQ(whole.Html.size(), 5);
    const int fiveSheets = std::exchange(headers, 0);
    ASSERT_GT(fiveSheets, 0);
    stopAtFirstHeader = true;
    EXPECT_THROW(GetPreviewGrid::Build(*route.ExporterFor(*viewModel, ExportType::Pruefbuch), 0, 5, QString(),
                                       stop.get_token()),
                 OperationCanceledError);
    f.p.settings.onRead = nullptr;
    EXPECT_LE(headers, fiveSheets / 5);

    const auto api = VanrikApi::Create(f.services());
    auto abandoned = ApiFixture::request(QStringLiteral("/api/preview/4?count=5&client=page-3"));
    std::stop_source gone;
    gone.request_stop();
    abandoned.setCancellation(gone.get_token());
    EXPECT_EQ(runSync(api->HandleApiRequestAsync(abandoned)).StatusCode, 409);
    auto wanted = ApiFixture::request(QStringLiteral("/api/preview/4?client=page-3"));
    EXPECT_EQ(runSync(api->HandleApiRequestAsync(wanted)).StatusCode, 200);
}

namespace {

struct WindowAnswer
{
    int status = 0;
    QJsonObject answer;
    QJsonObject window() const { return answer.value(u"windows"_qs).toArray().at(0).toObject(); }
    QString html() const { return answer.value(u"sheets"_qs).toArray().at(0).toString(); }
};

// The parameters the router would hand the route.
RequestContext::Dictionary RouteParametersOf(const GetPreviewGrid& route, const RequestContext& context)
{
    RequestContext::Dictionary parameters;
    const auto match = QRegularExpression(route.RequestRegex(), QRegularExpression::CaseInsensitiveOption)
                           .match(context.Uri().path());
    for (const QString& name : {u"id"_qs, u"arg"_qs})
        if (!match.captured(name).isEmpty())
            parameters.emplace(name, match.captured(name));
    return parameters;
}

WindowAnswer askWindow(GetPreviewGrid& route, const QString& path)
{
    auto context = ApiFixture::request(path);
    context.setRouteParameters(RouteParametersOf(route, context));
    const ApiResponse response = runSync(route.Execute(context));
    WindowAnswer out;
    out.status = response.StatusCode;
    out.answer = QJsonDocument::fromJson(ApiFixture::text(response).toUtf8()).object();
    return out;
}

} // namespace

// A page's preview is built once and kept: its windows are cut from it without a rebuild, each with the sheet's
// size beside it; new choices (another build), another page or the export page's end stop it and free it.
TEST(GetPreviewGrid, APagesWindowsComeFromTheDocumentBuiltOnce)
{
    ApiFixture f;
    fillInspectionBookOfFourZones(f);
    const auto viewModel = f.make();
    viewModel->setSelectedExportType(ExportType::Pruefbuch);
    GetPreviewGrid route(f.services());
    int headers = 0;
    f.p.settings.onRead = [&](const QString& key) { headers += key == u"CreatorCompanyName"; };

    const WindowAnswer first = askWindow(route, u"/api/preview/4?client=a&build=1&rows=0-3&cols=0-1"_qs);
    ASSERT_EQ(first.status, 200);
    const QJsonObject sheet = first.window();
    const int rows = sheet.value(u"rows"_qs).toInt();
    const int columns = sheet.value(u"columns"_qs).toInt();
    ASSERT_GT(rows, 4);
    ASSERT_GT(columns, 2);
    EXPECT_EQ(sheet.value(u"window"_qs).toArray(), (QJsonArray{0, 4, 0, 2}));
    ASSERT_EQ(sheet.value(u"widths"_qs).toArray().size(), columns);
    ASSERT_EQ(sheet.value(u"heights"_qs).toArray().size(), rows);
    double height = 0;
    for (const auto h : sheet.value(u"heights"_qs).toArray())
        height += h.toDouble();
    EXPECT_NEAR(sheet.value(u"height"_qs).toDouble(), height, 0.05 * rows);
    EXPECT_TRUE(first.answer.value(u"style"_qs).toString().contains(u".vk-window{"_qs));
    const int afterFirst = headers;
    ASSERT_GT(afterFirst, 0);
    auto kept = route.KeptPreview();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->SheetsBuilt(), 1);

    // The rest of the sheet, without the sizes: no rebuild; a window asked too large is bounded by the sheet.
    const WindowAnswer second =
        askWindow(route, QStringLiteral("/api/preview/4?client=a&build=1&rows=2-100000&cols=1-%1&sizes=0").arg(columns));
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(second.window().value(u"window"_qs).toArray(), (QJsonArray{2, rows, 1, columns}));
    EXPECT_FALSE(second.window().contains(u"widths"_qs));
    EXPECT_GT(second.window().value(u"top"_qs).toDouble(), 0);
    EXPECT_EQ(headers, afterFirst);
    EXPECT_EQ(route.KeptPreview(), kept);
    EXPECT_EQ(kept->SheetsBuilt(), 1);
    // Another sheet is built once, into the same document.
    EXPECT_EQ(askWindow(route, u"/api/preview/4?client=a&build=1&sheet=1"_qs).status, 200);
    EXPECT_EQ(kept->SheetsBuilt(), 2);

    const std::weak_ptr<GetPreviewGrid::Preview> old = kept;
    kept.reset();
    const auto waitForFree = [] { QThreadPool::globalInstance()->waitForDone(); };
    const struct
    {
        const char* path;
        const char* why;
    } replacements[] = {
        {"/api/preview/4?client=a&build=2", "new choices"},
        {"/api/preview/4?client=b&build=2", "another page"},
        {"/api/preview/5?client=b&build=2", "another kind"},
    };
    std::weak_ptr<GetPreviewGrid::Preview> previous = old;
    for (const auto& r : replacements) {
        const auto before = route.KeptPreview();
        EXPECT_EQ(askWindow(route, QString::fromLatin1(r.path)).status, 200) << r.why;
        EXPECT_NE(route.KeptPreview(), before) << r.why;
        EXPECT_TRUE(before->Stopped()) << r.why;
        previous = before;
    }
    const std::weak_ptr<GetPreviewGrid::Preview> last = route.KeptPreview();
    waitForFree();
    EXPECT_TRUE(old.expired());
    EXPECT_TRUE(previous.expired());
    viewModel->Dispose();
    EXPECT_FALSE(route.KeptPreview());
    waitForFree();
    EXPECT_TRUE(last.expired());
    f.p.settings.onRead = nullptr;

    for (const char* path : {"/api/preview/4?rows=5-2", "/api/preview/4?cols=x", "/api/preview/4?rows=-1-3"})
        EXPECT_EQ(askWindow(route, QString::fromLatin1(path)).status, 400) << path;
}

// The preview of a page that is being loaded is built before the page asks: its first request takes it without a
// build of its own. A page that asked already keeps its own; a page asking for something else, or new choices
// before the page asked, let it go.
TEST(GetPreviewGrid, APreparedPreviewIsTakenByThePagesFirstRequest)
{
    ApiFixture f;
    fillInspectionBookOfFourZones(f);
    const auto viewModel = f.make();
    viewModel->setSelectedExportType(ExportType::Pruefbuch);
    GetPreviewGrid route(f.services());
    route.Prepare(ExportType::Pruefbuch, QString());
    const auto prepared = route.KeptPreview();
    ASSERT_TRUE(prepared);
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(prepared->SheetsBuilt(), 1);
    EXPECT_EQ(askWindow(route, u"/api/preview/4?client=a&build=1&rows=0-3&cols=0-1"_qs).status, 200);
    EXPECT_EQ(route.KeptPreview(), prepared);
    EXPECT_EQ(prepared->SheetsBuilt(), 1);
    route.Prepare(ExportType::Pruefbuch, QString());
    EXPECT_EQ(route.KeptPreview(), prepared);
    route.ForgetPrepared();
    EXPECT_EQ(route.KeptPreview(), prepared);
    // Another page, and a page of another kind, have theirs made anew.
    EXPECT_EQ(askWindow(route, u"/api/preview/4?client=b&build=1"_qs).status, 200);
    EXPECT_NE(route.KeptPreview(), prepared);
    EXPECT_TRUE(prepared->Stopped());
    route.Prepare(ExportType::Pruefplan, QString());
    const auto other = route.KeptPreview();
    ASSERT_TRUE(other);
    EXPECT_EQ(askWindow(route, u"/api/preview/4?client=c&build=1"_qs).status, 200);
    EXPECT_TRUE(other->Stopped());
    EXPECT_NE(route.KeptPreview(), other);
    // New choices before the page could ask: what was prepared with the old ones goes.
    route.Prepare(ExportType::Pruefbuch, u"1"_qs);
    const auto stale = route.KeptPreview();
    route.ForgetPrepared();
    EXPECT_FALSE(route.KeptPreview());
    EXPECT_TRUE(stale->Stopped());
    viewModel->Dispose();
    EXPECT_FALSE(route.KeptPreview());
    QThreadPool::globalInstance()->waitForDone();
}

// Another choice while the preview is still building stops that build: it answers 409 and its document goes, and
// the new one is built after it.
TEST(GetPreviewGrid, ASwitchDuringABuildStopsIt)
{
    ApiFixture f;
    fillInspectionBookOfFourZones(f);
    const auto viewModel = f.make();
    viewModel->setSelectedExportType(ExportType::Pruefbuch);
    const auto api = VanrikApi::Create(f.services());
    std::atomic<bool> held{true};
    std::atomic<int> reads{0};
    f.p.settings.onRead = [&](const QString& key) {
        if (key != u"CreatorCompanyName" || reads++ > 0)
            return;
        // The first build waits here until the switch has been made.
        for (int i = 0; i < 500 && held; ++i)
            QThread::msleep(10);
    };
    auto older = ApiFixture::request(QStringLiteral("/api/preview/4?client=a&build=1"));
    auto olderAnswer = api->HandleApiRequestAsync(older);
    while (reads == 0)
        QThread::msleep(1);
    auto newer = ApiFixture::request(QStringLiteral("/api/preview/4?client=a&build=2"));
    auto newerAnswer = api->HandleApiRequestAsync(newer);
    held = false;
    EXPECT_EQ(runSync(std::move(olderAnswer)).StatusCode, 409);
    EXPECT_EQ(runSync(std::move(newerAnswer)).StatusCode, 200);
    f.p.settings.onRead = nullptr;
}

// A build that fails says why: in the log and in the failure the page receives; the next request builds anew.
TEST(GetPreviewGrid, AFailedBuildGivesItsCause)
{
    ApiFixture f;
    fillInspectionBookOfFourZones(f);
    const auto viewModel = f.make();
    viewModel->setSelectedExportType(ExportType::Pruefbuch);
    auto services = f.services();
    const auto log = std::make_shared<MemoryLogger>();
    services.logger = log;
    GetPreviewGrid route(services);
    f.p.settings.onRead = [&](const QString& key) {
        if (key == u"CreatorCompanyName")
            throw InvalidOperationError(QStringLiteral("The settings file is unreadable."));
    };
    auto context = ApiFixture::request(QStringLiteral("/api/preview/4?client=a"));
    context.setRouteParameters(RouteParametersOf(route, context));
    try {
        runSync(route.Execute(context));
        ADD_FAILURE() << "the request did not fail";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), u"The settings file is unreadable."_qs);
    }
    EXPECT_TRUE(log->contains(QStringLiteral("The preview of 4 could not be made: The settings file is unreadable.")));
    EXPECT_FALSE(route.KeptPreview());
    f.p.settings.onRead = nullptr;
    EXPECT_EQ(askWindow(route, u"/api/preview/4?client=a"_qs).status, 200);
}
