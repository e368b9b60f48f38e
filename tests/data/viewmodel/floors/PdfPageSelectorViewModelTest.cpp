#include "data/viewmodel/FakePdfImport.h"
#include "data/viewmodel/FloorSelectorFixture.h"
#include "data/viewmodel/floors/PdfPageSelectorViewModel.h"
#include "data/strings/Resources.h"
#include "utility/MemoryLogger.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const QVector2D A4(210, 297);

struct Selector
{
    std::shared_ptr<FakePdfImport> pdf = std::make_shared<FakePdfImport>();
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>(LogLevel::Debug);
    std::unique_ptr<PdfPageSelectorViewModel> vm = std::make_unique<PdfPageSelectorViewModel>(pdf, log);
    std::vector<std::pair<int, int>> confirmed;

    explicit Selector(std::vector<QVector2D> pages = {A4, QVector2D(420, 297), A4}) { pdf->pages = std::move(pages); }

    void open(std::shared_ptr<Floor> floor = nullptr)
    {
        PdfPageSelectorParameter p;
        p.PdfData = QByteArray("%PDF-1.4 test");
        p.TargetFloor = std::move(floor);
        p.OnConfirm = [this](int page, int rotation) -> QCoro::Task<void> {
            confirmed.emplace_back(page, rotation);
            co_return;
        };
        runSync(vm->InitializeAsync(p));
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QByteArray preview() const { return vm->SelectedPagePreviewData() ? vm->SelectedPagePreviewData()->RawData() : QByteArray(); }
};

} // namespace

TEST(PdfPageSelectorViewModelTest, ListsPagesAndSelectsTheFirst)
{
    Selector s;
    s.open();
    ASSERT_EQ(s.vm->PageCount(), 3);
    EXPECT_EQ(s.vm->SelectedPageIndex(), 0);
    EXPECT_FALSE(s.vm->IsLoadingPages());
    EXPECT_EQ(s.vm->Pages().at(1)->SizeText(), QString::fromUtf8("420 × 297 mm"));
    EXPECT_EQ(s.vm->Pages().at(2)->DisplayName(), Resources::Text(u"PdfPageViewModel_DisplayName").replace("{0}", "3"));
    EXPECT_EQ(s.preview(), QByteArray("p0r0"));
    EXPECT_EQ(s.pdf->renders.back().height, 500);
    EXPECT_TRUE(s.vm->ConfirmCommand()->IsEnabled());

    // Out of range and the current index change nothing and render nothing.
    const std::size_t renders = s.pdf->renders.size();
    for (int index : {0, -1, 3})
        s.vm->SetSelectedPageIndex(index);
    EXPECT_EQ(s.pdf->renders.size(), renders);
    EXPECT_EQ(s.vm->SelectedPageIndex(), 0);
}

TEST(PdfPageSelectorViewModelTest, RotationIsNormalisedAndTurnsTheSize)
{
    Selector s;
    EXPECT_EQ(s.vm->SelectedPageSizeText(), QStringLiteral("-"));
    s.open();
    struct Case
    {
        int set;
        int stored;
        const char* size;
    };
    for (const Case& c : {Case{-90, 270, "297 × 210 mm"}, Case{450, 90, "297 × 210 mm"}, Case{180, 180, "210 × 297 mm"},
                          Case{0, 0, "210 × 297 mm"}}) {
        s.vm->SetRotation(c.set);
        EXPECT_EQ(s.vm->Rotation(), c.stored) << c.set;
        EXPECT_EQ(s.vm->SelectedPageSizeText(), QString::fromUtf8(c.size)) << c.set;
    }
    EXPECT_EQ(s.vm->RotationText(), Resources::Text(u"PdfPageSelector_NoRotation"));
    s.vm->RotateLeftCommand()->Execute();
    EXPECT_EQ(s.vm->Rotation(), 270);
    EXPECT_EQ(s.vm->RotationText(), QString::fromUtf8("270°"));
    s.vm->RotateRightCommand()->Execute();
    EXPECT_EQ(s.vm->Rotation(), 0);

    // The same turn again still notifies and renders again.
    int notified = 0;
    ScopedConnection c = s.vm->PropertyChanged.connect([&](const QString& name) { notified += name == u"Rotation"; });
    const std::size_t renders = s.pdf->renders.size();
    s.vm->SetRotation(0);
    Selector::settle();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(s.pdf->renders.size(), renders + 1);
}

TEST(PdfPageSelectorViewModelTest, ConfirmHandsBackPageAndTurn)
{
    Selector s;
    s.open();
    s.vm->SetSelectedPageIndex(2);
    s.vm->SetRotation(270);
    runSync(s.vm->Confirm());
    EXPECT_EQ(s.confirmed, (std::vector<std::pair<int, int>>{{2, 270}}));

    // Without pages nothing is selected and nothing can be confirmed.
    Selector empty(std::vector<QVector2D> {});
    empty.open();
    EXPECT_EQ(empty.vm->SelectedPageIndex(), -1);
    EXPECT_FALSE(empty.vm->ConfirmCommand()->IsEnabled());
}

TEST(PdfPageSelectorViewModelTest, AFailingPageKeepsThePagesListedSoFar)
{
    Selector s;
    s.pdf->failAt = 2;
    s.open();
    EXPECT_EQ(s.vm->PageCount(), 2);
    EXPECT_FALSE(s.vm->IsLoadingPages());
    EXPECT_EQ(s.vm->SelectedPageIndex(), 0);
    EXPECT_TRUE(s.log->contains(QStringLiteral("Listing the PDF pages stopped")));
}

TEST(PdfPageSelectorViewModelTest, OnlyTheLatestPreviewIsShown)
{
    Selector s;
    s.pdf->gated = true;
    s.open();
    s.vm->SetRotation(90);  // renders 0: page 0 at 0°, 1: page 0 at 90°
    Selector::settle();
    ASSERT_EQ(s.pdf->renders.size(), 2u);
    EXPECT_TRUE(s.vm->IsLoadingPreview());

    s.pdf->renders[1].open();
    Selector::settle();
    EXPECT_EQ(s.preview(), QByteArray("p0r90"));
    EXPECT_FALSE(s.vm->IsLoadingPreview());

    // The older rendering finishing later never replaces the newer picture.
    s.pdf->renders[0].open();
    Selector::settle();
    EXPECT_EQ(s.preview(), QByteArray("p0r90"));

    s.vm->SetSelectedPageIndex(1);
    s.vm->SetSelectedPageIndex(2);
    Selector::settle();
    s.pdf->renders[3].open();
    Selector::settle();
    EXPECT_EQ(s.preview(), QByteArray("p2r90"));
    s.pdf->renders[2].open();
    Selector::settle();
    EXPECT_EQ(s.preview(), QByteArray("p2r90"));
    EXPECT_FALSE(s.vm->IsLoadingPreview());
}

TEST(PdfPageSelectorViewModelTest, TitleNamesTheTargetFloor)
{
    FloorSelector f;
    const QString format = Resources::Text(u"PdfPageSelector_WindowTitle");
    Selector s;
    EXPECT_EQ(s.vm->WindowTitle(), QString(format).replace("{0}", Resources::Text(u"PdfPageSelector_UnnamedFloor")));
    EXPECT_FALSE(s.vm->HasFloorWithName());
    auto floor = f.floorNamed(QStringLiteral("EG"));
    s.vm->SetTargetFloor(floor);
    EXPECT_EQ(s.vm->WindowTitle(), QString(format).replace("{0}", "EG"));
    EXPECT_TRUE(s.vm->HasFloorWithName());
    floor->SetShortName(QString(""));
    EXPECT_EQ(s.vm->WindowTitle(), QString(format).replace("{0}", ""));
    EXPECT_FALSE(s.vm->HasFloorWithName());
    floor->SetShortName(std::nullopt);
    EXPECT_EQ(s.vm->WindowTitle(), QString(format).replace("{0}", Resources::Text(u"PdfPageSelector_UnnamedFloor")));
}
