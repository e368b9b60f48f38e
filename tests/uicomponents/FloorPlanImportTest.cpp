// The plan import of the floor selector through a real project file, with the real PDF service and faked dialogs.

#include "common/NoiseImage.h"
#include "common/PictureBombs.h"
#include "data/viewmodel/FloorSelectorFixture.h"
#include "uicomponents/PDFImportService.h"
#include "uicomponents/PdfTestFiles.h"

#include "data/strings/Resources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QByteArray png(int width, int height, std::optional<int> dpi = std::nullopt)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (dpi) {
        image.setDotsPerMeterX(qRound(*dpi / 0.0254));
        image.setDotsPerMeterY(qRound(*dpi / 0.0254));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A valid PNG header whose IHDR claims a size far beyond the raster allocation limit.
QByteArray hugePngHeader()
{
    QByteArray bytes = png(4, 4);
    qToBigEndian<quint32>(100000, bytes.data() + 16);
    qToBigEndian<quint32>(100000, bytes.data() + 20);
    return bytes;
}

using picturebombs::jpegClaiming;
using picturebombs::noiseJpeg;

// What the project file holds for a floor.
struct FloorRow
{
    QString name;
    NText planHash;
    QVector2D paper;
    NText pdfName;
    QByteArray pdf;
    friend bool operator==(const FloorRow&, const FloorRow&) = default;
};

struct ImportFixture : FloorSelector
{
    std::optional<PdfPageSelectorParameter> selector;
    ScopedConnection onSelector;

    // The service the model gets, also after the file is opened again.
    std::shared_ptr<IPDFImportService> pdf;

    explicit ImportFixture(std::shared_ptr<IPDFImportService> service = std::make_shared<PDFImportService>())
        : FloorSelector(service), pdf(service)
    {
        listen();
    }

    void listen()
    {
        onSelector = vm->OpenPdfSelectorRequested.connect(
            [this](FloorSelectorViewModel*, const PdfPageSelectorParameter& p) { selector = p; });
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    void import(const QString& name, const QByteArray& bytes) { runSync(vm->ImportBackground(write(name, bytes))); }

    // Picks the page in the selector the model asked for.
    void confirm(int page, int rotation)
    {
        ASSERT_TRUE(selector);
        runSync(selector->OnConfirm(page, rotation));
        ProjectModel::settle();
    }

    FloorRow row(int index)
    {
        finishPreload();
        const QString path = editor->path;
        vm.reset();
        editor.reset();
        editor = std::make_unique<Editor>(path, false);
        FloorSelectorViewModel::Services s = services(editor->visual, pdf, nullptr);
        vm = std::make_shared<FloorSelectorViewModel>(s);
        listen();
        const auto floor = editor->model->floors->AllFloors().at(index);
        const auto pdf = runSync(floor->GetPDF(*s.floorData));
        return {floor->ShortName(), floor->PlanHash(), floor->PaperSizeMM(), floor->PdfName(), pdf.value_or(QByteArray())};
    }

    QStringList messages_() const
    {
        QStringList texts;
        for (const auto& d : messages->shown)
            texts.append(d.message);
        return texts;
    }
};

const QString kPlanNotLoaded = QStringLiteral("Plan konnte nicht geladen werden.");

} // namespace

TEST(FloorPlanImportTest, PdfPageBecomesTheFloorsPlan)
{
    ImportFixture f;
    f.import(QStringLiteral(" Grundriss EG .pdf"), writeA4());
    ASSERT_TRUE(f.selector);
    // The first floor of a new project is named after the file, once the page is confirmed.
    EXPECT_EQ(f.editor->eg->ShortName(), QStringLiteral("EG"));
    EXPECT_FALSE(f.editor->eg->PlanHash());

    f.confirm(0, 90);
    EXPECT_EQ(f.editor->eg->ShortName(), QStringLiteral("Grundriss EG"));
    EXPECT_EQ(f.editor->eg->PaperSizeMM(), QVector2D(297, 210));
    EXPECT_EQ(QImage::fromData(f.editor->eg->RawPlan()->RawData()).width(), 2245);
    EXPECT_FALSE(f.editor->eg->IsLoading());
    EXPECT_FALSE(f.editor->eg->Tiles().isEmpty());
    ASSERT_TRUE(f.vm->SelectedPdfSizeMM());
    EXPECT_EQ(*f.vm->SelectedPdfSizeMM(), QVector2D(297, 210));

    const FloorRow stored = f.row(0);
    EXPECT_EQ(stored.paper, QVector2D(297, 210));
    EXPECT_EQ(stored.pdfName, NText(QStringLiteral(" Grundriss EG .pdf")));
    EXPECT_EQ(readWithQpdf(stored.pdf).pages, 1);
    EXPECT_EQ(readWithQpdf(stored.pdf).rotate, 90);
    // Selecting the floor reads the stored page as the import measured it: turned.
    f.editor->visual->SetSelectedFloor(f.editor->og);
    f.editor->visual->SetSelectedFloor(f.editor->eg);
    // Measured on a worker.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.vm->SelectedPdfSizeMM().has_value(); }, 20000));
    EXPECT_NEAR(f.vm->SelectedPdfSizeMM()->x(), 297.0, 0.2);
    EXPECT_NEAR(f.vm->SelectedPdfSizeMM()->y(), 210.0, 0.2);
    f.editor->visual->SetSelectedFloor(f.editor->og);
    ProjectModel::settle();
    EXPECT_FALSE(f.vm->SelectedPdfSizeMM());
}

// The real service with the page measured as given, to hit the halves exactly.
class MeasuredAs : public PDFImportService
{
public:
    explicit MeasuredAs(QVector2D size) : m_size(size) {}
    QCoro::Task<PdfImportResult> ImportPDFPage(QByteArray pdf, int page, int rotation, std::optional<double> dpi,
                                               std::optional<QVector2D> paper, std::optional<QVector2D> pixels) override
    {
        PdfImportResult result = co_await PDFImportService::ImportPDFPage(pdf, page, rotation, dpi, paper, pixels);
        result.PaperSizeInMM = m_size;
        co_return result;
    }

private:
    QVector2D m_size;
};

TEST(FloorPlanImportTest, PaperSizeIsRoundedHalfToEven)
{
    struct Case { QVector2D measured; QVector2D stored; };
    for (const Case c : {Case {QVector2D(210.2f, 296.5f), QVector2D(210, 296)},
                         Case {QVector2D(209.5f, 297.5f), QVector2D(210, 298)}}) {
        ImportFixture f;
        f.vm = std::make_shared<FloorSelectorViewModel>(
            f.services(f.editor->visual, std::make_shared<MeasuredAs>(c.measured), nullptr));
        f.listen();
        runSync(f.vm->ImportBackgroundCore(writeA4(), std::nullopt));
        f.confirm(0, 0);
        EXPECT_EQ(f.editor->eg->PaperSizeMM(), c.stored) << c.measured.y();
        EXPECT_EQ(f.row(0).paper, c.stored);
        // Data without a file keeps the floor's name and is stored as "unknown.pdf".
        EXPECT_EQ(f.editor->eg->ShortName(), QStringLiteral("EG"));
        EXPECT_EQ(f.editor->eg->PdfName(), NText(QStringLiteral("unknown.pdf")));
    }
    EXPECT_EQ(FloorSelectorViewModel::RoundPaperSize(QVector2D(0.5f, 1.5f)), QVector2D(0, 2));
}

TEST(FloorPlanImportTest, ReplacedPlanKeepsItsResolution)
{
    ImportFixture f;
    f.import(QStringLiteral("alt.png"), png(1000, 1414, 300));
    f.editor->eg->SetPaperSizeMM(QVector2D(210, 297));
    f.import(QStringLiteral("neu.pdf"), writeA4());
    f.confirm(0, 0);
    const QImage plan = QImage::fromData(f.editor->eg->RawPlan()->RawData());
    EXPECT_EQ(plan.dotsPerMeterX(), 11811);
    EXPECT_EQ(plan.width(), 1000);  // same paper width: same pixel scale
    // The name came from the first plan and stays.
    EXPECT_EQ(f.editor->eg->ShortName(), QStringLiteral("alt"));
    EXPECT_TRUE(f.messages->shown.empty());
}

// Until a page is confirmed nothing about the floor changes: neither a cancelled choice nor a confirmed page that
// does not render names the first floor after the file.
TEST(FloorPlanImportTest, TheFloorKeepsItsNameUntilAPageIsImported)
{
    ImportFixture f;
    const FloorRow before = f.row(0);
    ASSERT_EQ(before.name, QStringLiteral("EG"));
    f.import(QStringLiteral("CAD.pdf"), writeA4());
    ASSERT_TRUE(f.selector);
    EXPECT_EQ(f.selector->TargetFloor->ShortName(), QStringLiteral("EG"));
    f.selector->OnCancel();
    ProjectModel::settle();
    EXPECT_EQ(f.editor->eg->ShortName(), QStringLiteral("EG"));
    EXPECT_EQ(f.row(0), before);

    f.selector.reset();
    f.import(QStringLiteral("CAD.pdf"), writeA4());
    f.confirm(3, 0);
    EXPECT_EQ(f.messages_(), QStringList {kPlanNotLoaded});
    EXPECT_EQ(f.row(0), before);
}

TEST(FloorPlanImportTest, ReplacingAPlanWithoutPaperSizeAsksFirst)
{
    ImportFixture f;
    f.import(QStringLiteral("alt.png"), png(300, 200));
    const FloorRow before = f.row(0);
    const auto backups = [&] {
        return QDir(f.dir.path()).entryList(QDir::Files).filter(QStringLiteral(".vanrik")).size();
    };
    const auto filesBefore = backups();

    f.messages->answer = MessageBoxResult::No;
    f.import(QStringLiteral("neu.pdf"), writeA4());
    EXPECT_FALSE(f.selector);
    EXPECT_EQ(f.messages_(), QStringList {Resources::Text(u"FloorSelectorViewModel_CorrectReplacement")});
    EXPECT_EQ(backups(), filesBefore);
    EXPECT_EQ(f.row(0), before);

    f.messages->answer = MessageBoxResult::Yes;
    f.import(QStringLiteral("neu.pdf"), writeA4());
    EXPECT_TRUE(f.selector);
    EXPECT_EQ(backups(), filesBefore + 1);
    EXPECT_FALSE(f.editor->eg->IsLoading());
}

TEST(FloorPlanImportTest, ImageReplacingAPdfPlanRemovesThePdf)
{
    ImportFixture f;
    f.import(QStringLiteral("plan.pdf"), writeA4());
    f.confirm(0, 0);
    ASSERT_FALSE(f.row(0).pdf.isEmpty());
    f.import(QStringLiteral("foto.png"), png(400, 300));
    const FloorRow stored = f.row(0);
    EXPECT_TRUE(stored.pdf.isEmpty());
    EXPECT_EQ(stored.pdfName, NText(QStringLiteral("foto.png")));
    EXPECT_TRUE(stored.planHash);
}

TEST(FloorPlanImportTest, BadInputNeverChangesTheFloor)
{
    const QByteArray a4 = writeA4();
    struct Case { const char* name; QString file; QByteArray bytes; int page = 0; };
    const Case cases[] = {
        {"no PDF", QStringLiteral("kaputt.pdf"), QByteArray("%PDF-1.7 nothing follows")},
        {"cut short", QStringLiteral("halb.pdf"), a4.left(a4.size() / 3)},
        {"user password", QStringLiteral("geheim.pdf"), withPasswords(a4, "geheim", "owner")},
        {"no pages", QStringLiteral("leer.pdf"), withEmptyPageTree(a4)},
        {"page that does not render", QStringLiteral("eine.pdf"), a4, 3},
        {"no image", QStringLiteral("text.png"), QByteArray("just some text")},
        {"image cut short", QStringLiteral("halb.png"), png(300, 200).left(60)},
        {"image beyond the pixel limit", QStringLiteral("riesig.png"), hugePngHeader()},
        // Pictures that decode, but to more pixels than a page of a PDF becomes.
        {"picture larger than a plan", QStringLiteral("bombe.png"), picturebombs::blackPng(20000)},
        {"a pixel more than a plan", QStringLiteral("knapp.png"), picturebombs::blackPng(10001)},
        {"JPEG claiming more than its data", QStringLiteral("bombe.jpg"), jpegClaiming(noiseJpeg(16, 16), 15442, 18943)},
        // A JPEG reader fills the rows that are missing with grey and calls the picture read.
        {"JPEG cut short", QStringLiteral("halb.jpg"), noiseJpeg(400, 300).chopped(3000)},
        {"JPEG whose data ends early before its end marker", QStringLiteral("kurz.jpg"), jpegClaiming(noiseJpeg(100, 100), 400, 300)},
        {"progressive JPEG claiming far more than its data", QStringLiteral("gross.jpg"),
         jpegClaiming(noiseJpeg(48, 48, true), 9999, 9999)},
        {"unreadable file", QString(), QByteArray()},
    };
    for (const Case& c : cases) {
        ImportFixture f;
        // A floor with a plan but no paper size: a PDF would ask about the replacement first.
        f.import(QStringLiteral("alt.png"), png(300, 200));
        const FloorRow before = f.row(0);
        f.selector.reset();
        f.messages->shown.clear();
        // Bad input is reported before the question would be asked.
        f.messages->answer = MessageBoxResult::Yes;

        if (c.file.isEmpty())
            runSync(f.vm->ImportBackground(f.dir.filePath(QStringLiteral("fehlt.pdf"))));
        else
            f.import(c.file, c.bytes);
        if (c.page > 0) {
            f.messages->shown.clear();
            ASSERT_TRUE(f.selector) << c.name;
            f.confirm(c.page, 0);
        }
        EXPECT_EQ(f.messages_(), QStringList {kPlanNotLoaded}) << c.name;
        EXPECT_FALSE(f.editor->eg->IsLoading()) << c.name;
        EXPECT_EQ(f.row(0), before) << c.name;
    }
}

TEST(FloorPlanImportTest, RecognisesPdfByNameOrHeader)
{
    struct Case { QByteArray bytes; NText path; bool pdf; };
    for (const Case& c : {Case {QByteArray("x"), QStringLiteral("/tmp/PLAN.PDF"), true},
                          Case {QByteArray("%PDF-1.4"), std::nullopt, true},
                          Case {QByteArray("%PDF"), std::nullopt, false},
                          Case {QByteArray("%PDF-1.4"), QStringLiteral("bild.png"), true},
                          Case {QByteArray("abcd"), QStringLiteral(".pdf"), true},
                          Case {QByteArray("abcd"), QStringLiteral("pdf"), false}})
        EXPECT_EQ(FloorSelectorViewModel::IsPdf(c.bytes, c.path), c.pdf) << c.bytes.constData();
}

namespace {

// The real service with the page rendered as random pixels: a raster about as large in bytes as in pixels.
class RendersNoise : public PDFImportService
{
public:
    QCoro::Task<PdfImportResult> ImportPDFPage(QByteArray pdf, int page, int rotation, std::optional<double> dpi,
                                               std::optional<QVector2D> paper, std::optional<QVector2D> pixels) override
    {
        PdfImportResult result = co_await PDFImportService::ImportPDFPage(pdf, page, rotation, dpi, paper, pixels);
        result.Image = noiseJpeg(800, 800);
        result.Raster = QImage();
        co_return result;
    }
};

// The project file may grow no more, as on a full disk.
void fillTheDisk(Editor& editor)
{
    const int pages = editor.model->db->ExecuteCountQuery(QStringLiteral("PRAGMA page_count;"));
    editor.model->db->ExecuteCountQuery(QStringLiteral("PRAGMA max_page_count = %1;").arg(pages));
}

FloorRow shown(const Floor& floor)
{
    return {floor.ShortName(), floor.PlanHash(), floor.PaperSizeMM(), floor.PdfName(), {}};
}

} // namespace

// A plan that the file cannot take is stored with nothing of it: neither its picture nor the names it gives, and the
// floor shows what the file holds.
TEST(FloorPlanImportTest, APlanTheFileCannotTakeLeavesFloorAndFileAsTheyWere)
{
    QTemporaryDir disk(QDir::current().filePath(QStringLiteral("plan-disk-XXXXXX")));
    ImportFixture f(std::make_shared<RendersNoise>());
    f.finishPreload();
    f.vm.reset();
    f.editor = std::make_unique<Editor>(disk.filePath(QStringLiteral("plaene.vanrik")));
    f.vm = std::make_shared<FloorSelectorViewModel>(f.services(f.editor->visual, f.pdf, nullptr));
    f.listen();

    // The first floor of a new project would take the file's name with its first plan.
    FloorRow before = f.row(0);
    fillTheDisk(*f.editor);
    f.import(QStringLiteral("plan95.jpg"), noiseJpeg(800, 800));
    EXPECT_EQ(f.messages_(), QStringList {kPlanNotLoaded});
    EXPECT_EQ(shown(*f.editor->eg), (FloorRow {before.name, before.planHash, before.paper, before.pdfName, {}}));
    EXPECT_FALSE(f.editor->eg->RawPlan());
    EXPECT_FALSE(f.editor->eg->IsLoading());
    EXPECT_EQ(f.row(0), before);

    f.import(QStringLiteral("plan29.png"), png(300, 200));
    f.editor->eg->SetPaperSizeMM(QVector2D(210, 297));
    ProjectModel::settle();
    before = f.row(0);
    ASSERT_EQ(before.pdfName, NText(QStringLiteral("plan29.png")));
    const QByteArray picture = f.editor->eg->RawPlan()->RawData();
    for (const QString& name : {QStringLiteral("plan95.jpg"), QStringLiteral("plan95.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        f.messages->shown.clear();
        fillTheDisk(*f.editor);
        if (name.endsWith(QStringLiteral(".pdf"))) {
            f.import(name, writeA4());
            f.confirm(0, 0);
        } else {
            f.import(name, noiseJpeg(800, 800));
        }
        ProjectModel::settle();
        EXPECT_EQ(f.messages_(), QStringList {kPlanNotLoaded});
        EXPECT_EQ(shown(*f.editor->eg), (FloorRow {before.name, before.planHash, before.paper, before.pdfName, {}}));
        EXPECT_EQ(f.editor->eg->RawPlan()->RawData(), picture);
        EXPECT_FALSE(f.editor->eg->IsLoading());
        EXPECT_EQ(f.row(0), before);
    }
}
