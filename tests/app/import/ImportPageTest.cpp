// The import window driven as a planner uses it: kind, file, column cards, problems, import with its bar,
// success page.
#include "app/AppServices.h"
#include "app/services/OpenProjectFakes.h"
#include "app/services/ServiceContainer.h"
#include "app/export/ExportSuccess.h"
#include "app/navigation/Frame.h"
#include "app/import/ImportPage.h"
#include "app/windows/AuxWindow.h"
#include "app/windows/WindowTestSupport.h"
#include "data/import/Importer.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/import/ImportViewModel.h"
#include "utility/IDelay.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <ctime>
#include <iostream>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct ImportWindow
{
    QTemporaryDir dir;
    std::unique_ptr<Editor> editor;
    std::shared_ptr<Importer> importer;
    std::shared_ptr<ImportViewModel> vm;
    std::shared_ptr<FakeMessageBox> messages = std::make_shared<FakeMessageBox>();
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();
    std::unique_ptr<Frame> frame;
    ImportPage* page = nullptr;

    ImportWindow()
    {
        editor = std::make_unique<Editor>(dir.filePath(QStringLiteral("window.vanrik")));
        importer = std::make_shared<Importer>(editor->create, editor->model->elements, editor->model->floors,
                                              editor->model->types, editor->model->tags, realDelay());
        vm = std::make_shared<ImportViewModel>(editor->model->types, importer, editor->model->elements, realDelay());
        ServiceCollection s;
        s.Add<ImportViewModel>(ServiceLifetime::Singleton, [v = vm](ServiceResolver&) { return v; });
        s.Add<IMessageBoxService>(ServiceLifetime::Singleton, [m = messages](ServiceResolver&) { return m; });
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
        frame = std::make_unique<Frame>();
        frame->resize(700, 620);
        frame->show();
        EXPECT_TRUE(frame->Navigate(PageType::Of<ImportPage>()));
        page = qobject_cast<ImportPage*>(frame->Content());
    }

    ~ImportWindow()
    {
        frame.reset();
        vm.reset();
        ProjectModel::settle();
        AppServices::SetProvider(previous);
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void read(const QString& path)
    {
        runSync(page->ImportFile(path));
        // The cards are made over the next turns of the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->CardsPending(); }, 60000));
        QCoreApplication::processEvents(); // widgets added to a shown window appear with the next events
    }

    void evidence(const QString& name)
    {
        QDir().mkpath(QStringLiteral("evidence"));
        EXPECT_TRUE(frame->grab().save(QStringLiteral("evidence/") + name));
    }

    QLabel* cardLabel(int card, const char* name) const
    {
        return page->Card(card)->findChild<QLabel*>(QString::fromLatin1(name));
    }
};

} // namespace

TEST(ImportPageTest, HeadersDropTheirOneAndTheCardsShowChoicesAndProblems)
{
    EXPECT_EQ(ImportPage::HideTrailingIndexOne(u"Typ 1"_qs), u"Typ"_qs);
    EXPECT_EQ(ImportPage::HideTrailingIndexOne(u"Typ 2"_qs), u"Typ 2"_qs);
    EXPECT_EQ(ImportPage::HideTrailingIndexOne(u"11"_qs), u"11"_qs);

    ImportWindow w;
    ASSERT_TRUE(w.page);
    EXPECT_FALSE(w.page->ImportButton()->isEnabled());
    EXPECT_FALSE(w.page->PreviewArea()->isVisibleTo(w.page));
    QTest::mouseClick(w.page->SensorsToggle(), Qt::LeftButton);
    EXPECT_TRUE(w.vm->IsSensorsSelected());
    EXPECT_FALSE(w.vm->IsActuatorsSelected());

    // A Windows-1252 file with semicolons, as a spreadsheet writes it; its extension does not matter.
    QByteArray bytes = "Typ;Nummer;Lage;Position;Typ;Au\xDF" "en\r\n"
                       "RM;1;B\xFCro 1;Zwischendecke;x;ja\r\nRM;2;Flur;Keller;y;nein\r\n";
    w.read(w.write(QStringLiteral("liste.dat"), bytes));
    ASSERT_TRUE(w.page->PreviewArea()->isVisibleTo(w.page));
    EXPECT_FALSE(w.page->ErrorNotice()->isVisibleTo(w.page));
    ASSERT_TRUE(w.page->Card(5));
    EXPECT_EQ(w.cardLabel(0, "Header")->text(), u"Typ"_qs);
    EXPECT_EQ(w.cardLabel(0, "Header")->toolTip(), u"Typ 1"_qs);
    EXPECT_EQ(w.cardLabel(4, "Header")->text(), u"Typ 2"_qs);
    EXPECT_EQ(w.cardLabel(2, "Sample")->text(), QStringLiteral(u"Büro 1"));
    EXPECT_EQ(w.page->CardChoice(0)->currentText(), QStringLiteral(u"Quellentyp (Sensortyp)"));
    EXPECT_EQ(w.page->CardChoice(0)->count(), 20);
    // The position column names a place that is none.
    EXPECT_TRUE(w.cardLabel(3, "ErrorMessage")->isVisibleTo(w.page));
    EXPECT_EQ(w.cardLabel(3, "ErrorMessage")->text(), QStringLiteral(u"Diese Positionen sind nicht gültig: Keller"));
    EXPECT_FALSE(w.page->ImportButton()->isEnabled());

    // Two cards on one target are both marked; ignoring the position makes the list ready.
    w.page->CardChoice(4)->setCurrentIndex(2);
    EXPECT_TRUE(w.cardLabel(1, "ErrorTitle")->isVisibleTo(w.page));
    EXPECT_EQ(w.cardLabel(1, "ErrorTitle")->text(), QStringLiteral(u"Eigenschaft mehrfach zugewiesen"));
    // The card grows with its wrapped message: all of it shows.
    QCoreApplication::processEvents();
    for (const int card : {1, 3, 4}) {
        QLabel* message = w.cardLabel(card, "ErrorMessage");
        EXPECT_GE(message->height(), message->heightForWidth(message->width())) << card;
        EXPECT_LE(message->geometry().bottom(), w.page->Card(card)->contentsRect().bottom()) << card;
    }
    w.evidence(QStringLiteral("import-cards.png"));
    w.page->CardChoice(4)->setCurrentIndex(0);
    w.page->CardChoice(3)->setCurrentIndex(0);
    EXPECT_FALSE(w.cardLabel(1, "ErrorTitle")->isVisibleTo(w.page));
    EXPECT_TRUE(w.page->ImportButton()->isEnabled());

    QTest::mouseClick(w.page->NextRowButton(), Qt::LeftButton);
    EXPECT_EQ(w.cardLabel(2, "Sample")->text(), u"Flur"_qs);
    EXPECT_EQ(w.page->RowLabel()->text(), QStringLiteral(u"Vorschau Quelle (Sensor) 2 / 2"));

    QTest::mouseClick(w.page->ImportButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<ExportSuccess*>(w.frame->Content()) != nullptr; }, 20000));
    EXPECT_EQ(w.editor->model->elements->GetListOfSensors().size(), 2u);
}

// In a window of its own (as the main menu opens the import), the success page's button closes that window.
TEST(ImportPageTest, TheSuccessPageClosesTheImportWindow)
{
    ImportWindow w;
    AuxWindow window(PageType::Of<ImportPage>(), std::any(), nullptr, false, 0, std::nullopt,
                     testEnvironment(std::make_shared<MemoryStateSaverFactory>()));
    window.Activate();
    QCoreApplication::processEvents();
    ASSERT_TRUE(qobject_cast<ImportPage*>(window.ContentFrame()->Content()));
    ASSERT_TRUE(window.ContentFrame()->Navigate(PageType::Of<ExportSuccess>()));
    auto* success = qobject_cast<ExportSuccess*>(window.ContentFrame()->Content());
    ASSERT_TRUE(success);
    bool closed = false;
    QObject::connect(&window, &VanrikWindow::Closed, [&closed] { closed = true; });
    QTest::mouseClick(success->CloseButton(), Qt::LeftButton);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window.isVisible());
}

namespace {

// Counts the frames the page puts into its card area.
class CardCount : public QObject
{
public:
    int made = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && watched->objectName() == QLatin1String("Cards")
            && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++made;
        return false;
    }
};

} // namespace

// A read makes one card per column, linear in the columns; a wide file's read runs on its worker.
TEST(ImportPageTest, EveryColumnGetsItsCardOnce)
{
    ImportWindow w;
    const int columns = 120;
    QByteArray header = "Typ";
    QByteArray row = "BSK";
    for (int i = 1; i < columns; ++i) {
        header += ";Feld " + QByteArray::number(i);
        row += ";" + QByteArray::number(i);
    }
    CardCount count;
    qApp->installEventFilter(&count);
    w.read(w.write(QStringLiteral("breit.csv"), header + "\n" + row + "\n"));
    qApp->removeEventFilter(&count);
    ASSERT_TRUE(w.page->Card(columns - 1));
    EXPECT_FALSE(w.page->Card(columns));
    EXPECT_EQ(count.made, columns);
    EXPECT_EQ(w.cardLabel(columns - 1, "Sample")->text(), QString::number(columns - 1));

    // Another file replaces the cards.
    qApp->installEventFilter(&count);
    w.read(w.write(QStringLiteral("schmal.csv"), "Typ;Nummer\nBSK;1\n"));
    qApp->removeEventFilter(&count);
    EXPECT_EQ(count.made, columns + 2);
    EXPECT_FALSE(w.page->Card(2));
}

TEST(ImportPageTest, AFileOfNoRowsShowsTheNoticeAndADropReadsAnyFile)
{
    ImportWindow w;
    w.read(w.write(QStringLiteral("leer.csv"), QByteArray()));
    EXPECT_TRUE(w.page->ErrorNotice()->isVisibleTo(w.page));
    EXPECT_FALSE(w.page->PreviewArea()->isVisibleTo(w.page));
    EXPECT_TRUE(w.page->ErrorNotice()->text().contains(QStringLiteral("Die Datei ist leer")));
    // Rows without a column for the type: the notice says what is missing beside the cards until a card takes it.
    w.read(w.write(QStringLiteral("ohne-typ.csv"), "Art;Name\nBSK;1\n"));
    EXPECT_TRUE(w.page->PreviewArea()->isVisibleTo(w.page));
    EXPECT_TRUE(w.page->ErrorNotice()->isVisibleTo(w.page));
    EXPECT_TRUE(w.page->ErrorNotice()->text().contains(QStringLiteral(u"Keiner Spalte ist „Senkentyp (Aktortyp)“ zugeordnet")))
        << w.page->ErrorNotice()->text().toStdString();
    EXPECT_FALSE(w.page->ImportButton()->isEnabled());
    w.page->CardChoice(0)->setCurrentIndex(1);
    EXPECT_FALSE(w.page->ErrorNotice()->isVisibleTo(w.page));
    EXPECT_TRUE(w.page->ImportButton()->isEnabled());
    // Bytes that are no text: the notice says so.
    QByteArray noise(50000, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    w.read(w.write(QStringLiteral("bild.csv"), noise));
    EXPECT_TRUE(w.page->ErrorNotice()->isVisibleTo(w.page));
    EXPECT_TRUE(w.page->ErrorNotice()->text().contains(QStringLiteral("Die Datei ist keine Liste")));
    EXPECT_FALSE(w.page->PreviewArea()->isVisibleTo(w.page));

    const QString path = w.write(QStringLiteral("liste.xyz"), "Typ,Name\nBSK,1\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(w.page->DragCaption()->isVisibleTo(w.page));
    QCoreApplication::sendEvent(w.page, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The page says what the drop does while the file is over it.
    EXPECT_TRUE(w.page->DragCaption()->isVisibleTo(w.page));
    EXPECT_EQ(w.page->DragCaption()->text(), qtTrId("ImportPage_DragCaption"));
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.page, &drop);
    EXPECT_FALSE(w.page->DragCaption()->isVisibleTo(w.page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.vm->PreviewRowCount() == 1; }, 10000));
    EXPECT_FALSE(w.page->ErrorNotice()->isVisibleTo(w.page));
    EXPECT_TRUE(w.page->ImportButton()->isEnabled());
}

TEST(ImportPageTest, MatrixProblemsAreReportedPerSide)
{
    ImportWindow w;
    auto& e = *w.editor;
    e.place(e.smoke, QVector2D(1, 1));
    e.place(e.damper, QVector2D(2, 2));
    e.place(e.damper, QVector2D(3, 3))->setNumber(u"1"_qs);
    QTest::mouseClick(w.page->ConnectionsToggle(), Qt::LeftButton);
    w.read(w.write(QStringLiteral("matrix.csv"), "S\\A;1;9\n1;X;\n5;;X\n6;X;\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.messages->boxes.size() == 2; }, 10000));
    EXPECT_EQ(w.messages->boxes[0].title, QStringLiteral(u"Mehrere Quellen (Sensoren) können nicht zugeordnet werden"));
    EXPECT_EQ(w.messages->boxes[1].title, QStringLiteral(u"Mehrere Senken (Aktoren) können nicht zugeordnet werden"));
    // Duplicates first, then the missing names.
    EXPECT_TRUE(w.messages->boxes[1].message.indexOf(u"mehrfach"_qs) < w.messages->boxes[1].message.indexOf(u"nicht:"_qs));
    EXPECT_EQ(w.page->SensorCountLabel()->text(), QStringLiteral(u"Quellen (Sensoren): 3"));
    EXPECT_EQ(w.page->LinkCountLabel()->text(), QStringLiteral(u"Verknüpfungen: 3"));
    EXPECT_FALSE(w.page->ImportButton()->isEnabled());
    // Once the reports are closed the notice still says why.
    EXPECT_TRUE(w.page->ErrorNotice()->isVisibleTo(w.page));
    EXPECT_TRUE(w.page->ErrorNotice()->text().contains(QStringLiteral(u"Diese Quellen (Sensoren) gibt es nicht: 5, 6")))
        << w.page->ErrorNotice()->text().toStdString();
    EXPECT_FALSE(w.page->CardsArea()->isVisibleTo(w.page));
}

// 50,000 sensors through the window: the bar runs to its end, and the window keeps answering.
TEST(ImportPageTest, FiftyThousandLinesImportWithAMovingBar)
{
    ImportWindow w;
    QTest::mouseClick(w.page->SensorsToggle(), Qt::LeftButton);
    QByteArray bytes = "Typ;Nummer;Lage;Produkt;Position\r\n";
    const int lines = 50000;
    bytes.reserve(lines * 40);
    for (int i = 1; i <= lines; ++i)
        bytes += "RM;" + QByteArray::number(i) + ";Raum " + QByteArray::number(i % 400) + ";Typ A;Wand\r\n";
    w.read(w.write(QStringLiteral("gross.csv"), bytes));
    ASSERT_EQ(w.vm->PreviewRowCount(), lines);
    ASSERT_TRUE(w.page->ImportButton()->isEnabled());

    // A pause is measured twice: as time between ticks, which on a busy machine also counts the time the thread
    // waits for a core or the disk, and as the work this thread did between ticks, which is the import's own.
    const auto threadCpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    double lastCpu = threadCpuMs();
    double longestWork = 0;
    int highest = 0;
    bool grabbed = false;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        const double cpu = threadCpuMs();
        longestWork = std::max(longestWork, cpu - lastCpu);
        lastCpu = cpu;
        if (w.page->ProgressBar()->isVisible()) {
            highest = std::max(highest, w.page->ProgressBar()->value());
            if (!grabbed && w.page->ProgressBar()->value() >= 300) {
                grabbed = true;
                w.evidence(QStringLiteral("import-progress.png"));
                last = clock.elapsed(); // the picture itself is no stall of the import
                lastCpu = threadCpuMs();
            }
        }
    });
    clock.start();
    lastCpu = threadCpuMs();
    ticker.start();
    QTest::mouseClick(w.page->ImportButton(), Qt::LeftButton);
    EXPECT_FALSE(w.page->FileButton()->isEnabled());
    EXPECT_FALSE(w.page->SensorsToggle()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<ExportSuccess*>(w.frame->Content()) != nullptr; }, 600000));
    ticker.stop();
    const qint64 total = clock.elapsed();
    longest = std::max(longest, total - last);
    std::cout << "50000 lines through the window: " << total << " ms, longest pause " << longest
              << " ms, longest work without a break " << longestWork << " ms\n";
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(w.vm->ProgressValue(), 1.0);
    EXPECT_GE(highest, 990);
    // The longest steps left on this thread are the commits of each unit of rows: about 30 ms on a quiet machine;
    // a machine busy with builds and parallel tests stretches the pauses between ticks to 180-530 ms, while the
    // work between two ticks stays far below 100 ms.
    EXPECT_LT(longestWork, 100);
    EXPECT_LT(longest, 1000);
    EXPECT_EQ(w.editor->model->elements->GetListOfSensors().size(), std::size_t(lines));
}
