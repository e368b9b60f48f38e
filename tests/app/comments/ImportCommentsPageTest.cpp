// The comments import pop-up over a real project, with real exchange files and the installation's key file:
// picking, dropping, the preview and the import.
#include "app/AppServices.h"
#include "app/services/FakeFilePickerBackend.h"
#include "app/services/LocalSecretManager.h"
#include "app/services/OpenProjectFakes.h"
#include "app/services/ServiceContainer.h"
#include "app/navigation/Frame.h"
#include "app/comments/ImportCommentsPage.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/OverlayHelper.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/service/ImportExportComments.h"
#include "data/service/ProjectModelFixture.h"
#include "utility/IDelay.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QProgressBar>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct CommentsImport
{
    QTemporaryDir dir;
    ProjectModel model{dir.filePath(QStringLiteral("Projekt.vanrik"))};
    std::shared_ptr<Sensor> sensor;
    std::shared_ptr<ImportExportComments> exchange;
    std::shared_ptr<FakeMessageBox> messages = std::make_shared<FakeMessageBox>();
    std::shared_ptr<FakeFilePickerBackend> pickers = std::make_shared<FakeFilePickerBackend>();
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    ModalPopupWindow* popup = nullptr;
    ImportCommentsPage* page = nullptr;
    // Runs where the exchange takes its key: in the step that decrypts.
    std::shared_ptr<std::function<void()>> onKey = std::make_shared<std::function<void()>>();

    CommentsImport()
    {
        model.initialize(true);
        auto floor = model.restore(true);
        auto smoke = sensorType();
        runSync(model.types->InsertSensorType(smoke));
        sensor = std::make_shared<Sensor>(smoke);
        sensor->setNumber(QStringLiteral("1"));
        sensor->SetPosition(floor, QVector2D(10, 10), model.zones.get());
        runSync(model.elements->AddElement(sensor, true, true));

        // The installation's configuration, as beside the program.
        const QString installation = dir.filePath(QStringLiteral("installation.json"));
        QFile config(installation);
        EXPECT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(R"({"Channel":"public","CommentsFileKey":"0123456789abcdef0123456789abcdef#fedcba9876543210"})");
        config.close();
        exchange = std::make_shared<ImportExportComments>(
            model.comments, model.elements, model.project, model.logger,
            [installation, hook = onKey] {
                if (*hook)
                    (*hook)();
                return LocalSecretManager(installation).Fetch().CommentsFileKey;
            },
            model.policies,
            model.analytics, model.clock, model.db, realDelay());

        ServiceCollection s;
        s.Add<IImportExportComments>(ServiceLifetime::Singleton, [e = exchange](ServiceResolver&) { return e; });
        s.Add<IMessageBoxService>(ServiceLifetime::Singleton, [m = messages](ServiceResolver&) { return m; });
        s.Add<IFilePickerBackend>(ServiceLifetime::Singleton, [p = pickers](ServiceResolver&) { return p; });
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
        host->resize(900, 640);
        host->show();
        popup = OverlayHelper::AddFrameOverlay(host.get(), PageType::Of<ImportCommentsPage>(), {}, QString(), false);
        page = qobject_cast<ImportCommentsPage*>(qobject_cast<Frame*>(popup->WindowContent())->Content());
    }

    ~CommentsImport()
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProjectModel::settle();
        AppServices::SetProvider(previous);
    }

    bool popupOpen() const { return !host->findChildren<ModalPopupWindow*>(Qt::FindDirectChildrenOnly).isEmpty(); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The file the project itself writes.
    QString ownFile(const QString& name)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        runSync(exchange->SaveFile(buffer));
        return write(name, bytes);
    }

    // A file of this project (or another) that brings a new comment and newer connection details; with a wiring
    // type, a newer wiring type too.
    QString newsFile(const QString& name, const QString& projectId, int wiring = 0)
    {
        const QByteArray id = QByteArray::number(*sensor->PlanElementId());
        const QByteArray json =
            "{\"version\":0,\"projectId\":\"" + projectId.toUtf8()
            + "\",\"comments\":[{\"id\":\"6f1c2a4e-0d3b-4c5a-9e8f-112233445566\",\"type\":0,\"elementId\":" + id
            + ",\"isChecked\":false,\"message\":\"Koppler sitzt im Schacht\",\"created\":\"2025-05-01T09:00:00\","
              "\"userMail\":\"monteur@b.de\",\"tokens\":null}],\"elements\":[{\"elementId\":" + id
            + ",\"connectedByWiringTyp\":" + QByteArray::number(wiring) + ",\"connectedBy\":1,\"locationKoppler\":\"Schacht\",\"kopplerPositionInRoom\":1,"
              "\"kopplerISP\":null,\"kopplerSteuergruppe\":null,\"koppelpunkt\":\"K7\",\"connectionDetailsUpdated\":"
              "\"2025-05-02T11:00:00\",\"connectionDetailsAuthor\":\"monteur@b.de\",\"connectedByWiringTypUpdated\":"
            + QByteArray(wiring ? "\"2025-05-02T11:00:00\"" : "null") + ",\"connectedByWiringTypAuthor\":null}]}";
        return write(name, exchange->Header() + exchange->CreateAES().Encrypt(json));
    }

    QString projectId() const { return model.project->Project()->ProjectID().toString(); }

    void pick(const QString& path)
    {
        const std::size_t boxes = messages->boxes.size();
        pickers->answers.push_back(path);
        QTest::mouseClick(page->ChooseFileButton(), Qt::LeftButton);
        // The file is read on a worker: the page is busy until its preview or its message.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return page->ChooseFileButton()->isEnabled() && (page->ShowPreview() || messages->boxes.size() > boxes);
            },
            10000));
    }

    bool dragAccepted(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page, &enter);
        return enter.isAccepted();
    }
};

} // namespace

TEST(ImportCommentsPageTest, FileNamesLoseTheirExtension)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Projekt.vanrik-comments"), QStringLiteral("Projekt")},
        {QStringLiteral("a.vanrik-comments"), QStringLiteral("a")},
        {QStringLiteral(".vanrik-comments"), QStringLiteral(".vanrik-comments")},
        {QStringLiteral("kurzer Name.txt"), QStringLiteral("kurzer Name.txt")},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(ImportCommentsPage::SplitFileExtension(name), shown) << name.toStdString();
}

TEST(ImportCommentsPageTest, PickPreviewAndImport)
{
    CommentsImport w;
    ASSERT_TRUE(w.page);
    EXPECT_FALSE(w.page->PreviewArea()->isVisibleTo(w.page));
    EXPECT_FALSE(w.page->ImportButton()->isEnabled());

    // A file of another project: the message after the page's prefix, no preview.
    w.pick(w.newsFile(QStringLiteral("Fremd.vanrik-comments"), QStringLiteral("00000000-0000-4000-8000-000000000001")));
    ASSERT_EQ(w.messages->boxes.size(), 1u);
    EXPECT_EQ(w.messages->boxes[0].message,
              qtTrId("ImportCommentsPage_LoadErrorFormat") + QStringLiteral("Diese Datei passt nicht zu diesem Projekt."));
    EXPECT_EQ(w.pickers->requests.back().openExtensions, QStringList{QStringLiteral(".vanrik-comments")});
    EXPECT_FALSE(w.page->ShowPreview());
    EXPECT_FALSE(w.page->PreviewArea()->isVisibleTo(w.page));
    EXPECT_FALSE(w.page->FileName());

    // The project's own file: three zeros, the hint, no import.
    w.pick(w.ownFile(QStringLiteral("Projekt.vanrik-comments")));
    ASSERT_TRUE(w.page->PreviewArea()->isVisibleTo(w.page));
    EXPECT_EQ(w.page->FileName(), QStringLiteral("Projekt"));
    EXPECT_TRUE(w.page->PreviewTitleLabel()->text().contains(QStringLiteral("Projekt")));
    for (QLabel* number : {w.page->CommentsNumber(), w.page->WiringNumber(), w.page->DetailsNumber()})
        EXPECT_EQ(number->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.page->NothingToImportHint()->isVisibleTo(w.page));
    EXPECT_FALSE(w.page->ImportButton()->isEnabled());
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(w.host->grab().save(QStringLiteral("evidence/comments-import-nothing.png")));

    // A second file replaces the first and its preview.
    w.pick(w.newsFile(QStringLiteral("Baustelle.vanrik-comments"), w.projectId()));
    EXPECT_EQ(w.page->FileName(), QStringLiteral("Baustelle"));
    EXPECT_EQ(w.page->CommentsNumber()->text(), QStringLiteral("1"));
    EXPECT_EQ(w.page->WiringNumber()->text(), QStringLiteral("0"));
    EXPECT_EQ(w.page->DetailsNumber()->text(), QStringLiteral("1"));
    EXPECT_FALSE(w.page->NothingToImportHint()->isVisibleTo(w.page));
    ASSERT_TRUE(w.page->ImportButton()->isEnabled());
    EXPECT_FALSE(w.sensor->Koppelpunkt().has_value()) << "a preview changes nothing";
    EXPECT_TRUE(w.host->grab().save(QStringLiteral("evidence/comments-import.png")));

    // The page closes only once the success message has been closed; the bar shows the import while it runs.
    bool openWhileShown = false;
    bool barWhileShown = true;
    w.messages->whileShown = [&] {
        openWhileShown = w.popupOpen();
        barWhileShown = w.page->ProgressBar()->isVisible();
    };
    QList<int> shownValues;
    QObject::connect(w.page->ProgressBar(), &QProgressBar::valueChanged, [&](int value) {
        if (w.page->ProgressBar()->isVisible())
            shownValues.append(value);
    });
    EXPECT_FALSE(w.page->ProgressBar()->isVisible());
    QTest::mouseClick(w.page->ImportButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.popupOpen(); }, 10000));
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(barWhileShown);
    EXPECT_EQ(shownValues.value(shownValues.size() - 1), 1000);
    EXPECT_EQ(w.messages->boxes.back().message, qtTrId("ImportCommentsPage_ImportSuccess"));
    EXPECT_EQ(w.sensor->Koppelpunkt(), QStringLiteral("K7"));
    EXPECT_TRUE(runSync(w.model.comments->Exists(QStringLiteral("6f1c2a4e-0d3b-4c5a-9e8f-112233445566"))));
}

TEST(ImportCommentsPageTest, ValuesThisVersionDoesNotKnowAreNamedAndTheRestImports)
{
    CommentsImport w;
    ASSERT_TRUE(w.page);
    w.pick(w.newsFile(QStringLiteral("Neuer.vanrik-comments"), w.projectId(), 9));
    ASSERT_TRUE(w.page->ShowPreview());
    EXPECT_EQ(w.page->CommentsNumber()->text(), QStringLiteral("1"));
    EXPECT_EQ(w.page->DetailsNumber()->text(), QStringLiteral("1"));
    EXPECT_EQ(w.page->WiringNumber()->text(), QStringLiteral("0"));
    const QString hint = CommonStringFormatters::FormatComposite(qtTrId("ImportCommentsPage_UnknownValuesFormat"),
                                                                 {w.sensor->Name()});
    EXPECT_TRUE(w.page->UnknownValuesHint()->isVisibleTo(w.page));
    EXPECT_EQ(w.page->UnknownValuesHint()->text(), hint);

    QTest::mouseClick(w.page->ImportButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.popupOpen(); }, 10000));
    EXPECT_EQ(w.messages->boxes.back().message, qtTrId("ImportCommentsPage_ImportSuccess") + QStringLiteral("\n\n") + hint);
    EXPECT_EQ(w.sensor->Koppelpunkt(), QStringLiteral("K7"));
    EXPECT_EQ(w.sensor->ConnectedByWiringTyp(), WiringType::NotSpecified);
}

TEST(ImportCommentsPageTest, DragsAreJudgedByTheExtensionAndTheCloseControlDropsTheCopy)
{
    CommentsImport w;
    ASSERT_TRUE(w.page);
    const QString upper = w.newsFile(QStringLiteral("BAUSTELLE.VANRIK-COMMENTS"), w.projectId());
    EXPECT_FALSE(w.dragAccepted(w.dir.filePath(QStringLiteral("Projekt.vanrik"))));
    EXPECT_FALSE(w.page->DragHint()->isVisibleTo(w.page));
    ASSERT_TRUE(w.dragAccepted(upper));
    EXPECT_TRUE(w.page->DragHint()->isVisibleTo(w.page)) << "the page says what the drop does";

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(upper)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.page, &drop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.page->ShowPreview(); }, 10000));
    EXPECT_FALSE(w.page->DragHint()->isVisibleTo(w.page));
    EXPECT_EQ(w.page->FileName(), QStringLiteral("BAUSTELLE"));
    EXPECT_EQ(w.page->CommentsNumber()->text(), QStringLiteral("1"));

    QTest::mouseClick(w.page->ClosePreviewButton(), Qt::LeftButton);
    EXPECT_FALSE(w.page->ShowPreview());
    EXPECT_FALSE(w.page->HasFileCopy());
    EXPECT_FALSE(w.page->ImportButton()->isEnabled());
}

// The preview's decryption runs on a worker: while it waits, the window goes on with its events and takes no
// second file; afterwards the preview is as before.
TEST(ImportCommentsPageTest, ThePreviewDecryptsOffTheWindowsThread)
{
    CommentsImport w;
    ASSERT_TRUE(w.page);
    const QString path = w.newsFile(QStringLiteral("Baustelle.vanrik-comments"), w.projectId());
    QSemaphore entered;
    QSemaphore gate;
    QThread* keyThread = nullptr;
    *w.onKey = [&] {
        keyThread = QThread::currentThread();
        entered.release();
        gate.tryAcquire(1, 10000);
    };
    w.pickers->answers.push_back(path);
    QTest::mouseClick(w.page->ChooseFileButton(), Qt::LeftButton);
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return timerRan && entered.available() > 0; }, 10000));
    EXPECT_FALSE(w.page->ChooseFileButton()->isEnabled()) << "busy while the worker reads";
    EXPECT_FALSE(w.page->ImportButton()->isEnabled());
    EXPECT_FALSE(w.page->ShowPreview());
    gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.page->ShowPreview(); }, 10000));
    EXPECT_NE(keyThread, QThread::currentThread());
    EXPECT_EQ(w.page->CommentsNumber()->text(), QStringLiteral("1"));
    EXPECT_EQ(w.page->DetailsNumber()->text(), QStringLiteral("1"));
    EXPECT_TRUE(w.page->ImportButton()->isEnabled());
    EXPECT_TRUE(w.page->ChooseFileButton()->isEnabled());
}
