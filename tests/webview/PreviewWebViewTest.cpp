#include "api/ApiFixture.h"
#include "data/export/DefaultMatrixDesign.h"
#include "data/service/IVanrikAnalytics.h"
#include "utility/MemoryLogger.h"
#include "utility/NotImplementedError.h"
#include "webview/VanrikPreviewWebView.h"
#include "webview/VanrikWebProfile.h"
#include "webview/WebViewTestSupport.h"
#include "webview/WebClientSchemeHandler.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTest>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;
using namespace std::chrono_literals;

namespace {

// The status a page's same-origin request for the project gets ("error" when the engine refuses it).
QString projectRequestStatus(QWebEnginePage* page)
{
    evaluate(page, QStringLiteral("window.__status = null; var x = new XMLHttpRequest(); x.open('GET', '/api/project');"
                                  "x.onload = function () { window.__status = String(x.status) + ':' + x.responseText.length; };"
                                  "x.onerror = function () { window.__status = 'error'; }; x.send(); true;"));
    QVariant status;
    (void)QTest::qWaitFor([&] {
        status = evaluate(page, QStringLiteral("window.__status"));
        return !status.isNull();
    }, 10000);
    return status.toString();
}

QSizeF pageSizeInPoints(const QString& pdf)
{
    const QString info = runProgram(QStringLiteral("pdfinfo"), {pdf});
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

struct PreviewFixture : ApiFixture
{
    std::shared_ptr<api::VanrikApi> api;
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    QString folder = diskTempFolder();

    PreviewFixture()
    {
        fillProjectA(p);
        p.settings.values.insert(QStringLiteral("CreatorName"), NText(QStringLiteral("E. Beispiel")));
        api = std::shared_ptr<api::VanrikApi>(api::VanrikApi::Create(services()));
    }

    std::unique_ptr<VanrikPreviewWebView> view(std::shared_ptr<IDelay> delay = std::make_shared<QuickDelay>())
    {
        VanrikPreviewWebView::Services s;
        s.selection = selection;
        s.api = api;
        s.logger = logger;
        s.delay = std::move(delay);
        s.analytics = std::make_shared<NullVanrikAnalytics>();
        s.settings = std::shared_ptr<IAppSettings>(&p.settings, [](IAppSettings*) {});
        s.project = p.model.project;
        auto v = std::make_unique<VanrikPreviewWebView>(s);
        v->resize(1200, 800);
        v->show();
        return v;
    }
};

} // namespace

TEST(VanrikPreviewWebView, AddressesMessagesAndZoom)
{
    ApiFixture f;
    fillProjectA(f.p);
    auto viewModel = f.make();
    const auto zone = f.p.model.zones->GetList(nullptr).at(0);
    struct Case
    {
        ExportType type;
        bool zoneSelection;
        bool quillet;
        QString address;
    };
    const QString origin = WebClientSchemeHandler::ClientOrigin();
    const Case cases[] = {
        {ExportType::CompleteMatrix, false, false, origin + "/MATRIX"},
        {ExportType::Pruefbuch, true, false, origin + "/INSPECTIONBOOK/" + QString::number(*zone->Id())},
        {ExportType::Pruefbuch, false, false, origin + "/INSPECTIONBOOK"},
        {ExportType::ZoneList, true, false, origin + "/ZONELIST"},
        {ExportType::SensorList, false, true, origin + "/RESTRICTEDMATRIX"},
    };
    for (const Case& c : cases) {
        viewModel->setSelectedExportType(c.type);
        viewModel->setSelectingZoneNeeded(c.zoneSelection);
        viewModel->setSelectedZone(zone);
        viewModel->setIsQuilletMatrixPage(c.quillet);
        const ExportType effective = c.quillet ? ExportType::QuilletMatrix : c.type;
        EXPECT_EQ(VanrikPreviewWebView::AddressFor(*viewModel, effective), QUrl(c.address)) << c.address.toStdString();
    }
    EXPECT_THROW(VanrikPreviewWebView::ExportTypeForWebApp(static_cast<ExportType>(13)), NotImplementedError);

    const auto sensor = f.p.model.elements->GetListOfSensors().at(0);
    EXPECT_EQ(VanrikPreviewWebView::MessageJson(VanrikPreviewMessageType::Select, sensor->ExportId().toString(), nullptr),
              u"{\"messageType\":\"select\",\"message\":\""_qs + sensor->ExportId().toString() + u"\"}"_qs);
    EXPECT_EQ(VanrikPreviewWebView::MessageJson(VanrikPreviewMessageType::Select, qint64(12), nullptr),
              u"{\"messageType\":\"select\",\"message\":12}"_qs);
    EXPECT_EQ(VanrikPreviewWebView::MessageJson(VanrikPreviewMessageType::Print, true, nullptr),
              u"{\"messageType\":\"print\",\"message\":true}"_qs);
    viewModel->setIsQuilletMatrixPage(true);
    viewModel->RefreshDataAndFlags();
    EXPECT_EQ(VanrikPreviewWebView::MessageJson(VanrikPreviewMessageType::Flag, {}, viewModel.get()),
              u"{\"messageType\":\"flag\",\"message\":"_qs + viewModel->QuilletFlagMessageJson() + u"}"_qs);

    EXPECT_DOUBLE_EQ(VanrikPreviewWebView::ZoomStep(2.95, true), 3.0);
    EXPECT_DOUBLE_EQ(VanrikPreviewWebView::ZoomStep(3.0, true), 3.0);
    EXPECT_DOUBLE_EQ(VanrikPreviewWebView::ZoomStep(0.15, false), 0.1);
}

// One browser for the whole way: the shipped client loads, reports, is refused to foreign origins and prints.
TEST(VanrikPreviewWebView, ShippedClientInTheRealBrowser)
{
    PreviewFixture f;
    auto viewModel = f.make();
    auto preview = f.view();
    viewModel->setIsLoading(true);
    runSync(preview->InitializeWebView(viewModel));
    EXPECT_EQ(preview->Address(), QUrl(WebClientSchemeHandler::ClientOrigin() + u"/MATRIX"_qs));

    // "domloaded" clears the loading flag; the flag message makes the page fetch its grid and report back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->DomLoaded(); }, 30000));
    EXPECT_FALSE(viewModel->IsLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->PreviewTableDimensionsKnown(); }, 30000));
    const double width = *viewModel->PreviewTableWidth();
    const double height = *viewModel->PreviewTableHeight();
    EXPECT_GT(width, 1.0);
    EXPECT_GT(height, 1.0);
    QWebEnginePage* page = preview->View()->page();
    ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(page, QStringLiteral("document.title")).toString().contains(u"Brandfallsteuermatrix"_qs); }, 10000));
    EXPECT_TRUE(evaluate(page, QStringLiteral("document.querySelectorAll('.vk-grid td').length")).toInt() > 10);
    EXPECT_TRUE(projectRequestStatus(page).startsWith(u"200:"_qs));

    // A page of another origin gets no project.
    QWebEnginePage foreign(VanrikWebProfile::Shared());
    bool loaded = false;
    QObject::connect(&foreign, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    foreign.load(QUrl(u"vanrik-webclient://elsewhere/MATRIX"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 20000));
    EXPECT_EQ(projectRequestStatus(&foreign), u"error"_qs);

    // The PDF: the reported size, version 1.7, the document information, the title and a sensor.
    const QString pdf = QDir(f.folder).filePath(u"matrix.pdf"_qs);
    QSaveFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(runSync(preview->CreatePreviewExport(file)));
    EXPECT_FALSE(viewModel->IsLoading());
    EXPECT_TRUE(runProgram(u"qpdf"_qs, {u"--check"_qs, pdf}).contains(u"No syntax or stream encoding errors"_qs));
    const QString info = runProgram(u"pdfinfo"_qs, {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(u"PDF version:\\s+1\\.7"_qs))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Author:\\s+E\\. Beispiel"_qs))) << info.toStdString();
    const QSizeF size = pageSizeInPoints(pdf);
    EXPECT_NEAR(size.width(), width * 72, 1.0) << info.toStdString();
    EXPECT_NEAR(size.height(), height * 72, 1.0) << info.toStdString();
    const QString text = runProgram(u"pdftotext"_qs, {pdf, u"-"_qs});
    EXPECT_TRUE(text.contains(u"Brandfallsteuermatrix nach VDI 6010 Blatt 1"_qs)) << text.left(500).toStdString();
    EXPECT_TRUE(text.contains(u"RM 1"_qs) || text.contains(u"Rauchmelder"_qs)) << text.left(500).toStdString();
    // The signature block, a text frame of the sheet, is printed with it.
    EXPECT_TRUE(text.contains(u"Ersteller: E. Beispiel"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Datum: "_qs)) << text.toStdString();
    QDir().mkpath(u"evidence"_qs);
    runProgram(u"pdftoppm"_qs, {u"-png"_qs, u"-r"_qs, u"60"_qs, u"-singlefile"_qs, pdf, u"evidence/preview-matrix"_qs});
    EXPECT_TRUE(QFile::exists(u"evidence/preview-matrix.png"_qs));

    // A crashed view prints nothing and leaves the file as it was.
    QFile::remove(pdf);
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    preview->setWebViewCrashed(true);
    QSaveFile again(pdf);
    ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    EXPECT_FALSE(runSync(preview->CreatePreviewExport(again)));
    again.cancelWriting();
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST(VanrikPreviewWebView, WithoutReportedSizeThePageIsA2)
{
    PreviewFixture f;
    auto viewModel = f.make();
    auto preview = f.view();
    runSync(preview->InitializeWebView(viewModel));
    // A page that never reports: the export waits out the document and the size, then prints an A2 sheet.
    bool blank = false;
    QObject::connect(preview->View()->page(), &QWebEnginePage::loadFinished, [&](bool) { blank = true; });
    preview->View()->setUrl(QUrl(u"about:blank"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return blank; }, 20000));
    const QString pdf = QDir(f.folder).filePath(u"unsized.pdf"_qs);
    QSaveFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_FALSE(viewModel->PreviewTableDimensionsKnown());
    ASSERT_TRUE(runSync(preview->CreatePreviewExport(file)));
    const QSizeF size = pageSizeInPoints(pdf);
    EXPECT_NEAR(size.width(), 16.54 * 72, 1.0);
    EXPECT_NEAR(size.height(), 23.39 * 72, 1.0);
    bool warned = false;
    for (const auto& entry : f.logger->entries())
        warned = warned || entry.message == u"The preview did not report a loaded DOM before the export, the PDF may be incomplete."_qs;
    if (!preview->DomLoaded()) {
        EXPECT_TRUE(warned);
    }
}

// A print shows the document, not what is selected on the plan: the PDF printed with an element selected is, pixel
// for pixel, the PDF printed with nothing selected, while the preview itself marks the element.
TEST(VanrikPreviewWebView, APrintShowsNoSelection)
{
    PreviewFixture f;
    auto viewModel = f.make();
    auto preview = f.view();
    runSync(preview->InitializeWebView(viewModel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->DomLoaded() && viewModel->PreviewTableDimensionsKnown(); }, 30000));
    QWebEnginePage* page = preview->View()->page();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(page, QStringLiteral("document.querySelectorAll('#grid td').length")).toInt() > 10; }, 20000));
    const auto print = [&](const QString& name) {
        const QString pdf = QDir(f.folder).filePath(name + u".pdf"_qs);
        QSaveFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(runSync(preview->CreatePreviewExport(file)));
        const QString picture = QDir(f.folder).filePath(name);
        runProgram(u"pdftoppm"_qs, {u"-png"_qs, u"-r"_qs, u"72"_qs, u"-singlefile"_qs, pdf, picture});
        return QImage(picture + u".png"_qs);
    };
    const QImage plain = print(u"nothing-selected"_qs);
    ASSERT_FALSE(plain.isNull());

    // The damper "BSK 2", whose row the preview marks.
    f.selection->SetSelectedElement(f.p.model.elements->GetListOfActuators().at(1));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(page, QStringLiteral("document.querySelectorAll('#grid .vk-selected').length")).toInt() > 0; },
        20000));
    const QImage selected = print(u"element-selected"_qs);
    ASSERT_EQ(selected.size(), plain.size());
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            differing += plain.pixel(x, y) != selected.pixel(x, y);
    EXPECT_EQ(differing, 0);
    QDir().mkpath(u"evidence"_qs);
    selected.save(u"evidence/preview-print-with-selection.png"_qs);
}

// An inspection book of many zones: the preview shows its first sheets and leaves the others for later; its PDF
// holds every sheet.
TEST(VanrikPreviewWebView, ABookShowsItsFirstSheetsAndPrintsThemAll)
{
    PreviewFixture f;
    const auto smoke = f.p.sensorKind(QStringLiteral("OM"), QStringLiteral("Optischer Melder"));
    QStringList zones;
    for (int i = 0; i < 16; ++i) {
        zones << QStringLiteral("Halle %1").arg(i + 1);
        f.p.zone(zones.back(), float(400 + i * 110), VanrikColor(0x33, 0x66, 0x99, 0xFF));
        f.p.place<Sensor>(smoke, QString::number(i + 1), float(450 + i * 110), QStringLiteral("Alarm"));
    }
    auto viewModel = f.make();
    viewModel->setSelectedExportType(ExportType::Pruefbuch);
    // The print waits for the page to report that it holds every sheet.
    auto preview = f.view(std::make_shared<PatientDelay>());
    runSync(preview->InitializeWebView(viewModel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->DomLoaded() && viewModel->PreviewTableDimensionsKnown(); }, 30000));
    QWebEnginePage* page = preview->View()->page();
    const auto count = [&](const char* selector) {
        return evaluate(page, QStringLiteral("document.querySelectorAll('%1').length").arg(QLatin1String(selector))).toInt();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("#grid .vk-slot") >= 18; }, 20000));
    // What lies far below the view is not asked for.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_GT(count("#grid .vk-slot.vk-pending"), 0);
    EXPECT_GE(count("#grid .vk-slot .vk-sheet"), 1);
    QDir().mkpath(u"evidence"_qs);
    preview->grab().save(u"evidence/preview-book-first-sheets.png"_qs);

    const QString pdf = QDir(f.folder).filePath(u"book.pdf"_qs);
    QSaveFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(runSync(preview->CreatePreviewExport(file)));
    EXPECT_EQ(count("#grid .vk-slot.vk-pending"), 0);
    const QString text = runProgram(u"pdftotext"_qs, {pdf, u"-"_qs});
    for (const QString& zone : zones)
        EXPECT_TRUE(text.contains(zone)) << zone.toStdString();
}

// A plan of a sheet per scenario: on a scroll the page finds the sheets near the view by their order, without a
// search of the page per sheet and without asking every sheet where it lies.
TEST(VanrikPreviewWebView, APlansSheetsNearTheViewAreFoundWithoutAskingEach)
{
    PreviewFixture f;
    const auto smoke = f.p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    const auto damper = f.p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    const auto closing = f.p.place<Actor>(damper, QStringLiteral("1"), 10, QStringLiteral("zu"));
    constexpr int kScenarios = 120;
    for (int i = 0; i < kScenarios; ++i)
        f.p.place<Sensor>(smoke, QString::number(i + 1), float(20 + i), QStringLiteral("Alarm %1").arg(i + 1))
            ->AddRelatedElement(closing);
    auto viewModel = f.make();
    viewModel->setSelectedExportType(ExportType::Pruefplan);
    auto preview = f.view();
    runSync(preview->InitializeWebView(viewModel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->DomLoaded() && viewModel->PreviewTableDimensionsKnown(); }, 30000));
    QWebEnginePage* page = preview->View()->page();
    const auto number = [&](const QString& script) { return evaluate(page, script).toInt(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return number(u"document.querySelectorAll('#grid .vk-slot .vk-sheet').length"_qs) > 0; }, 20000));
    ASSERT_GT(number(u"document.querySelectorAll('#grid .vk-slot').length"_qs), kScenarios);
    evaluate(page, u"window.__lookups = 0; window.__places = 0;"
                   "var find = Element.prototype.querySelector; Element.prototype.querySelector = function (s) {"
                   " if (String(s).indexOf('data-index') >= 0) window.__lookups++; return find.call(this, s); };"
                   "var place = Element.prototype.getBoundingClientRect; Element.prototype.getBoundingClientRect = function () {"
                   " if (this.classList && this.classList.contains('vk-slot')) window.__places++; return place.call(this); };"
                   "window.dispatchEvent(new Event('scroll')); true"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return number(u"window.__places"_qs) > 0; }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(number(u"window.__lookups"_qs), 0);
    EXPECT_LT(number(u"window.__places"_qs), kScenarios / 4);
}

// A preview whose build fails says why, on the page and in the host's log.
TEST(VanrikPreviewWebView, AFailedPreviewSaysWhy)
{
    PreviewFixture f;
    // The sheet's signature block reads the company on the worker; the page's own messages read on the UI thread.
    f.p.settings.onRead = [](const QString& key) {
        if (key == u"CreatorCompanyName" && QThread::currentThread() != QCoreApplication::instance()->thread())
            throw InvalidOperationError(u"Die Firmendaten sind nicht lesbar."_qs);
    };
    auto viewModel = f.make();
    auto preview = f.view();
    runSync(preview->InitializeWebView(viewModel));
    QWebEnginePage* page = preview->View()->page();
    const auto shown = [&] {
        return evaluate(page, u"(document.querySelector('#grid .vk-error') || {}).textContent || ''"_qs).toString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }, 30000));
    EXPECT_EQ(shown(), u"Die Vorschau konnte nicht geladen werden (Die Firmendaten sind nicht lesbar.)."_qs);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return f.logger->contains(u"The preview could not be shown: Die Firmendaten sind nicht lesbar."_qs); },
        10000));
    EXPECT_TRUE(f.logger->contains(u"WebView API request failed: GET vanrik-webclient://app/api/preview/0"_qs));
    f.p.settings.onRead = nullptr;
}

// A matrix larger than the view comes in windows: the first screen holds only the windows in view, inside the room
// of the whole sheet; scrolled to its end, the page asks for the windows that come into view.
TEST(VanrikPreviewWebView, ALargeMatrixComesInWindowsAsItIsScrolled)
{
    PreviewFixture f;
    const auto door = f.p.actuatorKind(QStringLiteral("FST"), QStringLiteral("Feststellanlage"), QStringLiteral("Türen"));
    const auto smoke = f.p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    std::vector<std::shared_ptr<Sensor>> sensors;
    for (int i = 0; i < 80; ++i)
        sensors.push_back(f.p.place<Sensor>(smoke, QString::number(100 + i), float(20 + i), QStringLiteral("Alarm")));
    for (int i = 0; i < 250; ++i) {
        auto door1 = f.p.place<Actor>(door, QString::number(100 + i), float(40 + i), QStringLiteral("schließen"));
        sensors[std::size_t(i % 80)]->AddRelatedElement(door1);
    }
    auto viewModel = f.make();
    auto preview = f.view();
    runSync(preview->InitializeWebView(viewModel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->DomLoaded() && viewModel->PreviewTableDimensionsKnown(); }, 30000));
    QWebEnginePage* page = preview->View()->page();
    const auto number = [&](const QString& script) { return evaluate(page, script).toInt(); };
    const QString lastDoor = u"document.body.textContent.indexOf('FST 349') >= 0 ? 1 : 0"_qs;
    ASSERT_TRUE(QTest::qWaitFor([&] { return number(u"document.querySelectorAll('.vk-sheet .vk-window').length"_qs) > 0; }, 20000));
    for (int i = 0; i < 20; ++i)
        QTest::qWait(20);
    // The room of the whole sheet, far higher than the view; the windows far below it not asked for.
    EXPECT_GT(number(u"document.querySelector('.vk-slot .vk-sheet').getBoundingClientRect().height"_qs), 2 * 800);
    EXPECT_EQ(number(lastDoor), 0);
    const int firstScreen = number(u"document.querySelectorAll('.vk-sheet td').length"_qs);
    QDir().mkpath(u"evidence"_qs);
    preview->grab().save(u"evidence/preview-large-matrix-first-screen.png"_qs);

    evaluate(page, u"window.scrollTo(0, document.body.scrollHeight); true"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return number(lastDoor) == 1; }, 20000));
    EXPECT_GT(number(u"document.querySelectorAll('.vk-sheet td').length"_qs), firstScreen);
    // The windows side by side meet: those of one band of rows end where the next band begins.
    EXPECT_TRUE(QTest::qWaitFor([&] { return number(u"document.querySelectorAll('.vk-sheet .vk-window').length"_qs) >= 4; }, 10000));
    const QString seams = u"(function(){ var w = Array.prototype.map.call(document.querySelectorAll('.vk-window'), function(e){"
                          "var r = e.getBoundingClientRect(); return [parseFloat(e.style.top), r.top, r.bottom]; });"
                          "var worst = 0; w.forEach(function(a){ w.forEach(function(b){"
                          "if (a[0] === b[0]) worst = Math.max(worst, Math.abs(a[2] - b[2]));"
                          "if (b[0] > a[0] && !w.some(function(c){ return c[0] > a[0] && c[0] < b[0]; }))"
                          " worst = Math.max(worst, Math.abs(a[2] - b[1])); }); }); return Math.round(worst); })()"_qs;
    EXPECT_LE(number(seams), 1);
    preview->grab().save(u"evidence/preview-large-matrix-scrolled-to-its-end.png"_qs);
}

// A plan of many sheets, each far taller than the view and shrunk to its width: scrolled to its middle, to its end
// with Ctrl+End and back with Ctrl+Home, the view shows cells of its sheets at every place, the end shows the end of
// the last sheet, and the sheets shown at their size stay within the page's budget, those far away going back to
// their placeholders.
TEST(VanrikPreviewWebView, ALargePlansCellsAreDrawnInItsMiddleAndAtItsEnd)
{
    PreviewFixture f;
    const auto smoke = f.p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    const auto damper = f.p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    std::vector<std::shared_ptr<Actor>> dampers;
    for (int i = 0; i < 1000; ++i)
        dampers.push_back(f.p.place<Actor>(damper, QString::number(i + 1), float(10 + i % 500), QStringLiteral("zu")));
    constexpr int kScenarios = 120;
    for (int i = 0; i < kScenarios; ++i)
        f.p.place<Sensor>(smoke, QString::number(i + 1), float(20 + i % 500), QStringLiteral("Alarm %1").arg(i + 1))
            ->AddRelatedElement(dampers[std::size_t(i)]);
    auto viewModel = f.make();
    viewModel->setSelectedExportType(ExportType::Pruefplan);
    auto preview = f.view();
    QWebEnginePage* page = preview->View()->page();
    // Room for about three sheets of a thousand rows at their size.
    constexpr int kBudget = 60000;
    QWebEngineScript budget;
    budget.setSourceCode(QStringLiteral("window.vanrikSizedBudget = %1;").arg(kBudget));
    budget.setInjectionPoint(QWebEngineScript::DocumentCreation);
    budget.setWorldId(QWebEngineScript::MainWorld);
    page->scripts().insert(budget);
    runSync(preview->InitializeWebView(viewModel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->DomLoaded() && viewModel->PreviewTableDimensionsKnown(); }, 30000));
    const auto number = [&](const QString& script) { return evaluate(page, script).toDouble(); };
    const int slots = int(number(u"document.querySelectorAll('#grid .vk-slot').length"_qs));
    ASSERT_GT(slots, kScenarios);
    // The sheet whose cells lie in the view (-1: none), and whether the view is at the page's end.
    const QString drawn = uR"((function() {
        var cells = document.querySelectorAll('#grid .vk-window td');
        for (var i = 0; i < cells.length; i++) { var r = cells[i].getBoundingClientRect();
          if (r.height > 0 && r.bottom > 40 && r.top < innerHeight)
            return Number(cells[i].closest('.vk-slot').getAttribute('data-index')); }
        return -1; })())"_qs;
    const QString atTheEnd = u"(function() { var root = document.scrollingElement;"
                             " return root.scrollTop > 0 && root.scrollTop + root.clientHeight >= root.scrollHeight - 2; })()"_qs;
    QWidget* keys = preview->View()->focusProxy();
    ASSERT_NE(keys, nullptr);

    evaluate(page, u"window.scrollTo(0, (document.scrollingElement.scrollHeight - innerHeight) / 2); true"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return number(drawn) > 0; }, 30000)) << "nothing drawn in the middle";
    const int middle = int(number(drawn));
    QDir().mkpath(u"evidence"_qs);
    preview->grab().save(u"evidence/preview-large-plan-middle.png"_qs);

    QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate(page, atTheEnd).toBool() && number(drawn) == slots - 1; }, 30000))
        << "the end shows sheet " << number(drawn);
    // The last sheet's end is in view.
    EXPECT_LE(number(u"document.querySelector('#grid .vk-slot:last-child .vk-sheet').getBoundingClientRect().bottom"_qs),
              number(u"innerHeight"_qs) + 1);
    preview->grab().save(u"evidence/preview-large-plan-end.png"_qs);

    QTest::keyClick(keys, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return number(drawn) == 0; }, 30000)) << "the start shows sheet " << number(drawn);
    // What was shown in the middle went back to its placeholder; what is shown at its size stays within the budget.
    EXPECT_TRUE(evaluate(page, QStringLiteral("document.querySelector('#grid .vk-slot[data-index=\"%1\"]')"
                                              ".classList.contains('vk-pending')").arg(middle)).toBool());
    const QString sized = u"(function() { var px = 0; document.querySelectorAll('#grid .vk-slot:not(.vk-pending) .vk-sheet')"
                          ".forEach(function(s) { px += s.offsetHeight; }); return px; })()"_qs;
    EXPECT_LE(number(sized), kBudget + 100);
}
