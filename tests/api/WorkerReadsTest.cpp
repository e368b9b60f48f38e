#include "ApiFixture.h"

#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/Zone.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>
#include <atomic>
#include <gtest/gtest.h>
#include <minizip/unzip.h>

using namespace vanrik;
using namespace vanrik::api;
using namespace vanrik::test;

// The roads that build their output on a worker thread while the user may go on editing on the UI thread: the
// spreadsheet export of the export page, its preview and the project route. Each must read a copy of the model as it
// was when asked.

namespace {

// The text of the package's content.
QString odsContent(const QString& path)
{
    QString text;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return text;
    if (unzLocateFile(zip, "content.xml", 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        QByteArray bytes;
        char buffer[65536];
        for (int n; (n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, n);
        unzCloseCurrentFile(zip);
        text = QString::fromUtf8(bytes);
    }
    unzClose(zip);
    return text;
}

// Lets queued events and resumptions run until the condition holds or 30 s are up.
bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

enum class Road { SpreadsheetExport, Preview, ProjectRoute };

QCoro::Task<QString> runRoad(Road road, ApiFixture& f, MatrixExportPageVM& viewModel, VanrikApi& api)
{
    if (road == Road::SpreadsheetExport) {
        const QString path = f.p.dir.filePath(QStringLiteral("Buch.ods"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        co_await viewModel.DoExport(&file);
        file.close();
        co_return odsContent(path);
    }
    RequestContext context = ApiFixture::request(road == Road::Preview ? QStringLiteral("/api/preview/4?count=50")
                                                                       : QStringLiteral("/api/project"));
    const ApiResponse response = co_await api.HandleApiRequestAsync(context);
    co_return response.StatusCode == 200 ? ApiFixture::text(response) : QString();
}

QCoro::Task<void> keepOutcome(QCoro::Task<QString> running, std::optional<QString>& out, bool& failed)
{
    try {
        out = co_await std::move(running);
    } catch (...) {
        failed = true;
        out = QString();
    }
}

} // namespace

// The worker is held in the middle of its build (the export and the preview after their first sheet, the project
// route before it starts) while the UI thread renames a zone and a sensor type and moves a sensor to another room.
// None of it shows in the output, not even in the sheets built after the edit; the model has it. Run under the
// thread sanitizer, the build's reads and the edits also meet no data race.
TEST(WorkerReadsTest, AnEditMadeWhileTheOutputIsBuiltShowsInNoneOfIt)
{
    for (const Road road : {Road::SpreadsheetExport, Road::Preview, Road::ProjectRoute}) {
        SCOPED_TRACE(int(road));
        ApiFixture f;
        fillProjectA(f.p);
        const auto optical = f.p.sensorKind(QStringLiteral("OM"), QStringLiteral("Optischer Melder"));
        for (int i = 0; i < 3; ++i) {
            f.p.zone(QStringLiteral("Halle %1").arg(i + 1), float(400 + i * 110), VanrikColor(0x11, 0x22, 0x33, 0xFF));
            f.p.place<Sensor>(optical, QString::number(i + 1), float(450 + i * 110), QStringLiteral("Alarm"));
        }
        f.p.settings.values.insert(QStringLiteral("CreatorCompanyName"), NText(QStringLiteral("Planungsbüro")));
        const auto api = VanrikApi::Create(f.services());
        const auto viewModel = f.make();
        viewModel->setSelectedExportType(ExportType::Pruefbuch);
        std::shared_ptr<Zone> zone;
        for (const auto& z : f.p.model.zones->GetList(nullptr))
            if (z->Name() == u"Foyer EG")
                zone = z;
        std::shared_ptr<Sensor> button;
        for (const auto& s : f.p.model.elements->GetListOfSensors())
            if (s->LocationInRoom() == NText(QStringLiteral("Treppenhaus")))
                button = s;
        ASSERT_TRUE(zone && button);

        // Where the worker waits until the edits are made.
        std::atomic<bool> held{false};
        QSemaphore letGo;
        std::atomic<int> headers{0};
        std::atomic<bool> heldTooLong{false};
        const auto hold = [&] {
            held = true;
            heldTooLong = !letGo.tryAcquire(1, 30000);
        };
        QThreadPool& pool = *QThreadPool::globalInstance();
        const int threads = pool.maxThreadCount();
        QFuture<void> blocker;
        if (road == Road::ProjectRoute) {
            // The route's worker queues behind a task that takes the pool's only thread.
            pool.setMaxThreadCount(1);
            blocker = QtConcurrent::run(hold);
            ASSERT_TRUE(waitUntil([&] { return held.load(); }));
        } else {
            // Every sheet's header names the company: the second is read once the first sheet is built.
            f.p.settings.onRead = [&](const QString& key) {
                if (key == u"CreatorCompanyName" && QThread::currentThread() != QCoreApplication::instance()->thread()
                    && ++headers == 2)
                    hold();
            };
        }

        std::optional<QString> out;
        bool failed = false;
        QCoro::Task<void> running = keepOutcome(runRoad(road, f, *viewModel, *api), out, failed);
        if (road == Road::ProjectRoute)
            QCoreApplication::processEvents();
        else
            ASSERT_TRUE(waitUntil([&] { return held.load(); }));

        zone->SetName(QStringLiteral("Eingangshalle"));
        button->SensorType()->setName(QStringLiteral("Handfeuermelder"));
        button->setLocationInRoom(QStringLiteral("Kellergang"));
        letGo.release();
        const bool done = waitUntil([&] { return out.has_value(); });
        blocker.waitForFinished();
        pool.setMaxThreadCount(threads);
        f.p.settings.onRead = nullptr;
        ASSERT_TRUE(done);
        EXPECT_FALSE(heldTooLong.load());
        ASSERT_FALSE(failed);

        const QString& text = *out;
        for (const char* before : {"Foyer EG", "Druckknopfmelder", "Treppenhaus"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(before))) << before;
        for (const char* after : {"Eingangshalle", "Handfeuermelder", "Kellergang"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(after))) << after;
        EXPECT_EQ(zone->Name(), QStringLiteral("Eingangshalle"));
    }
}
