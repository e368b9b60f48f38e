#include "FakeGridHost.h"
#include "GroupedSource.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridDataTemplate.h"
#include "datagrid/DataGridRowGroupHeader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class GroupedGridFixture : public ::testing::Test
{
protected:
    FakeHost host;
    DataGrid grid{&host};
    std::shared_ptr<GroupedView> view;

    void SetUp() override
    {
        auto column = std::make_shared<DataGridColumn>();
        column->SetWidth(DataGridLength(1000));
        grid.Columns().Add(column);
        grid.SetAvailableSize(QSizeF(800, 440));
    }

    void show(std::initializer_list<std::shared_ptr<TestGroup>> groups)
    {
        view = std::make_shared<GroupedView>(groups);
        grid.SetItemsSource(view);
        grid.layoutNow();
    }

    std::shared_ptr<DataGridRowGroupHeader> headerAt(int slot)
    {
        auto element = grid.DisplayData().GetDisplayedElement(slot);
        return element && !element->IsRow() ? std::static_pointer_cast<DataGridRowGroupHeader>(element) : nullptr;
    }

    std::shared_ptr<DataGridRow> rowAt(int slot)
    {
        auto element = grid.DisplayData().GetDisplayedElement(slot);
        return element && element->IsRow() ? std::static_pointer_cast<DataGridRow>(element) : nullptr;
    }

};

} // namespace

TEST_F(GroupedGridFixture, HeaderCountsItsItemsInTheSingularOnlyForOne)
{
    show({group("A", things("a", 1)), group("B", {}), group("C", things("c", 2))});
    const struct
    {
        int slot;
        const char* format;
    } cases[] = {{0, "DataGridRowGroupHeader_ItemCountSingular"},
                 {2, "DataGridRowGroupHeader_ItemCountPlural"},
                 {3, "DataGridRowGroupHeader_ItemCountPlural"}};
    for (const auto& c : cases) {
        auto header = headerAt(c.slot);
        ASSERT_TRUE(header) << c.slot;
        // Without translations the format is its key.
        EXPECT_EQ(header->ItemCountText(), QString::fromLatin1(c.format)) << c.slot;
    }
    // Without a property name the grid's alternative is shown; the value only once it is set.
    auto header = headerAt(0);
    EXPECT_EQ(header->PropertyNameText(), grid.RowGroupHeaderPropertyNameAlternative);
    EXPECT_TRUE(header->PropertyValueText().isEmpty());
    header->SetPropertyValue(QStringLiteral("Floor 1"));
    EXPECT_EQ(header->PropertyValueText(), QStringLiteral("Floor 1"));
}

TEST_F(GroupedGridFixture, AnEmptyGroupCannotBeToggledButItsDoubleTapIsHandled)
{
    show({group("A", {}), group("B", things("b", 2))});
    auto header = headerAt(0);
    EXPECT_EQ(header->ExpansionStates(), QStringList{QStringLiteral("Empty")});
    EXPECT_TRUE(header->OnDoubleTapped(false));
    EXPECT_EQ(header->RowGroupInfo->GroupVisibility, Visibility::Visible);
    EXPECT_EQ(grid.VisibleSlotCount(), 4);
}

TEST_F(GroupedGridFixture, FrozenChildrenOfAScrollingHeaderStayInPlace)
{
    show({group("A", things("a", 2))});
    grid.SetAreRowGroupHeadersFrozen(false);
    grid.SetHorizontalOffset(100.4);
    ASSERT_DOUBLE_EQ(grid.HorizontalOffset(), 100.4);
    auto header = headerAt(0);
    std::vector<DataGridRowGroupHeader::Child> children(2);
    children[0].Frozen = true;
    children[0].Width = 30;
    children[1].Left = 10;
    children[1].Width = 200;
    header->ArrangeChildren(children);
    EXPECT_EQ(children[0].TranslateX, 100);
    ASSERT_TRUE(children[1].ClipLeft);
    EXPECT_EQ(*children[1].ClipLeft, 120); // 30 + 100.4 - 10, rounded
    EXPECT_EQ(children[1].ClipWidth, 80);

    grid.SetAreRowGroupHeadersFrozen(true);
    header->ArrangeChildren(children);
    EXPECT_EQ(children[0].TranslateX, 0);
    EXPECT_FALSE(children[1].ClipLeft);
}

TEST_F(GroupedGridFixture, FreezingTheGroupHeadersFreezesTheIndentAtOnceAndTakesTheShiftsOffTheirChildren)
{
    show({group("A", things("a", 2))});
    const DataGridColumn& spacer = grid.Columns().RowGroupSpacerColumn();
    ASSERT_TRUE(spacer.IsFrozen());
    grid.SetAreRowGroupHeadersFrozen(false);
    EXPECT_FALSE(spacer.IsFrozen()) << "without waiting for a layout";
    grid.SetHorizontalOffset(40);
    auto header = headerAt(0);
    std::vector<DataGridRowGroupHeader::Child> children(2);
    children[0].Frozen = true;
    children[0].Width = 30;
    children[1].Width = 200;
    header->ArrangeChildren(children);
    ASSERT_EQ(header->ArrangedChildren().at(0).TranslateX, 40);

    grid.SetAreRowGroupHeadersFrozen(true);
    EXPECT_TRUE(spacer.IsFrozen());
    EXPECT_EQ(header->ArrangedChildren().at(0).TranslateX, 0);
}

TEST_F(GroupedGridFixture, SublevelIndentIsCheckedAndWidensTheSpacer)
{
    show({group("A", things("a", 2))});
    auto header = headerAt(0);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(messageOf([&] { header->SetSublevelIndent(std::nan("")); }),
              QStringLiteral("SublevelIndent cannot be set to double.NAN."));
    EXPECT_EQ(messageOf([&] { header->SetSublevelIndent(inf); }),
              QStringLiteral("SublevelIndent cannot be set to infinity."));
    EXPECT_TRUE(messageOf([&] { header->SetSublevelIndent(-1); }).contains(
        QStringLiteral("SublevelIndent must be greater than or equal to 0.")));
    EXPECT_EQ(grid.Columns().RowGroupSpacerColumn().Width().Value(), 20);
    header->SetSublevelIndent(32);
    EXPECT_EQ(grid.RowGroupSublevelIndents(), std::vector<double>{32});
    EXPECT_EQ(grid.Columns().RowGroupSpacerColumn().Width().Value(), 32);
}

TEST_F(GroupedGridFixture, HeaderStylesFollowTheListByLevel)
{
    auto level0 = std::make_shared<DataGridStyle>(QStringLiteral("DataGridRowGroupHeader"));
    auto level1 = std::make_shared<DataGridStyle>(QStringLiteral("DataGridRowGroupHeader"));
    grid.SetRowGroupHeaderStyles({level0, level1});
    show({group("A", {group("A1", {group("A11", things("x", 1))})})});
    EXPECT_EQ(headerAt(0)->Style(), level0);
    EXPECT_EQ(headerAt(1)->Style(), level1);
    EXPECT_EQ(headerAt(2)->Style(), level1); // the last style serves every deeper level
    auto own = std::make_shared<DataGridStyle>(QStringLiteral("DataGridRowGroupHeader"));
    headerAt(1)->SetStyle(own);
    grid.SetRowGroupHeaderStyles({level0});
    EXPECT_EQ(headerAt(1)->Style(), own);
    EXPECT_EQ(headerAt(2)->Style(), level0);
    grid.SetRowGroupHeaderStyles({});
    EXPECT_EQ(headerAt(0)->Style(), nullptr);
    EXPECT_EQ(headerAt(1)->Style(), own);
}

TEST(DataGridDetailsPresenterTest, MeasuresTheHeightTheRowGivesIt)
{
    DataGrid grid;
    DataGridRow row;
    row.SetOwningGrid(&grid);
    DataGridDetailsPresenter& presenter = row.DetailsPresenter();
    presenter.SetContentHeight(40);
    EXPECT_EQ(presenter.Measure(), QSizeF(0, 0)); // nothing to show yet
    presenter.SetHasContent(true);
    for (const double height : {0.0, std::nan(""), -5.0, 40.0})
        EXPECT_EQ((presenter.SetContentHeight(height), presenter.Measure().height()), std::isnan(height) || height < 0 ? 0 : height);
}

TEST_F(GroupedGridFixture, DetailsKeepToTheCellsAreaBesideTheGroupIndent)
{
    show({group("A", things("a", 2))});
    auto row = rowAt(1);
    ASSERT_TRUE(row);
    row->SetDetailsContentHeight(30);
    const double cells = grid.CellsWidth();
    const double columns = grid.Columns().VisibleEdgedColumnsWidth();

    grid.SetAreRowGroupHeadersFrozen(false);
    auto a = row->DetailsPresenter().Arrange();
    EXPECT_EQ(a.Content, QRectF(20, 0, std::max(cells, columns) - 20, 30));
    ASSERT_TRUE(a.Clip);
    EXPECT_EQ(a.Clip->left(), 0);

    // Frozen details move back by the offset the row moves, and are not clipped.
    grid.SetAreRowDetailsFrozen(true);
    grid.SetHorizontalOffset(120);
    a = row->DetailsPresenter().Arrange();
    EXPECT_EQ(a.Content, QRectF(20 + 120, 0, cells - 20, 30));
    EXPECT_FALSE(a.Clip);
}

TEST_F(GroupedGridFixture, TheModeReachesEveryRealisedRowAndLoadsTheirDetailsOnce)
{
    host.detailsHeight = 30;
    grid.SetRowDetailsTemplate(std::make_shared<DataGridDataTemplate>([] { return std::make_shared<int>(0); }));
    QStringList events;
    ScopedConnection loading = grid.LoadingRowDetails.connect([&](DataGridRow& r) { events << "load " + nameOf(r.DataContext()); });
    ScopedConnection unloading = grid.UnloadingRowDetails.connect([&](DataGridRow& r) { events << "unload " + nameOf(r.DataContext()); });
    show({group("A", things("a", 3)), group("B", things("b", 30))});
    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(1, 2, DataGridSelectionAction::SelectOnlyCurrent, false));
    grid.layoutNow();
    EXPECT_EQ(rowAt(2)->DetailsVisibility(), Visibility::Visible);
    EXPECT_EQ(rowAt(1)->DetailsVisibility(), Visibility::Collapsed);
    EXPECT_EQ(events, QStringList{"load a1"});
    EXPECT_EQ(rowAt(2)->DesiredHeight(), 22 + 30);

    // One row's own choice lasts until the mode changes.
    rowAt(3)->SetDetailsVisibility(Visibility::Visible);
    EXPECT_EQ(grid.GetRowDetailsVisibility(2), Visibility::Visible);
    grid.SetRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode::Visible);
    grid.layoutNow();
    for (const auto& r : grid.DisplayData().GetScrollingRows())
        EXPECT_EQ(r->DetailsVisibility(), Visibility::Visible) << r->Slot();
    grid.SetRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode::VisibleWhenSelected);
    grid.layoutNow();
    for (const auto& r : grid.DisplayData().GetScrollingRows())
        EXPECT_EQ(r->DetailsVisibility(), r->Slot() == 2 ? Visibility::Visible : Visibility::Collapsed);
    EXPECT_TRUE(grid.RowDetailsVisibilityTable().IsEmpty());

    // The selected row scrolls away: its details go with it.
    events.clear();
    grid.ProcessVerticalScroll(400);
    grid.layoutNow();
    EXPECT_TRUE(events.contains(QStringLiteral("unload a1")));
}

TEST_F(GroupedGridFixture, DetailsThatAppearOrGoAreAnnouncedOnceForTheRowWhoseSelectionMovedThem)
{
    QStringList changed;
    ScopedConnection announced = grid.DetailsVisibilityChangedForRow.connect([&](DataGridRow& r) {
        changed << nameOf(r.DataContext()) + (r.DetailsVisibility() == Visibility::Visible ? "+" : "-");
    });
    // Without a template there are no details to announce.
    show({group("A", things("a", 4))});
    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(1, 1, DataGridSelectionAction::SelectOnlyCurrent, false));
    grid.layoutNow();
    EXPECT_TRUE(changed.isEmpty());

    host.detailsHeight = 30;
    grid.SetRowDetailsTemplate(std::make_shared<DataGridDataTemplate>([] { return std::make_shared<int>(0); }));
    grid.layoutNow();
    changed.clear();
    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(1, 2, DataGridSelectionAction::SelectOnlyCurrent, false));
    grid.layoutNow();
    EXPECT_EQ(changed, (QStringList{"a0-", "a1+"}));
    // A row of its own choice tells it too; setting what it already shows tells nothing.
    changed.clear();
    rowAt(3)->SetDetailsVisibility(Visibility::Visible);
    rowAt(3)->SetDetailsVisibility(Visibility::Visible);
    EXPECT_EQ(changed, QStringList{"a2+"});
}

TEST_F(GroupedGridFixture, AGroupHeaderHasARowHeaderThatFollowsItsStyleAndTellsOnlyCurrency)
{
    show({group("A", things("a", 2)), group("B", things("b", 2))});
    auto header = headerAt(0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->HeaderCell().OwningRowGroupHeader(), header.get());
    EXPECT_EQ(header->HeaderCell().OwningRow(), nullptr);
    EXPECT_EQ(header->HeaderCell().Slot(), 0);
    // Hidden while the grid shows no row headers.
    EXPECT_EQ(header->HeaderCell().HeaderVisibility(), Visibility::Collapsed);
    grid.SetHeadersVisibility(DataGridHeadersVisibility::All);
    EXPECT_EQ(header->HeaderCell().HeaderVisibility(), Visibility::Visible);

    // The grid's row header style, unless the group header names one of its own.
    auto gridStyle = std::make_shared<DataGridStyle>(QStringLiteral("DataGridRowHeader"));
    auto ownStyle = std::make_shared<DataGridStyle>(QStringLiteral("DataGridRowHeader"));
    grid.SetRowHeaderStyle(gridStyle);
    EXPECT_EQ(header->HeaderCell().Style(), gridStyle);
    header->SetHeaderStyle(ownStyle);
    EXPECT_EQ(header->HeaderCell().Style(), ownStyle);
    header->SetHeaderStyle(nullptr);
    EXPECT_EQ(header->HeaderCell().Style(), gridStyle);

    // Pointer and focus do not count: the header is current or it is not.
    auto second = headerAt(3);
    ASSERT_TRUE(second);
    ASSERT_NE(grid.CurrentSlot(), 3);
    second->SetIsPointerOver(true);
    second->ApplyHeaderState(false);
    EXPECT_EQ(second->HeaderCell().CurrentStates(), QStringList{QStringLiteral("Normal")});
    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(-1, 3, DataGridSelectionAction::SelectOnlyCurrent, false));
    second->ApplyHeaderState(false);
    EXPECT_EQ(second->HeaderCell().CurrentStates(), QStringList{QStringLiteral("NormalCurrentRow")});
}
