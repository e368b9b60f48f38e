#include "datagrid/GroupedSource.h"

#include "datagrid/DataGridTextColumn.h"
#include "uicomponents/datagrid/DataGridView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTranslator>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The grid's own texts in German, for the time of one test.
class GermanTexts
{
public:
    GermanTexts()
    {
        m_loaded = m_translator.load(QStringLiteral(":/translations/vanrik_de.qm"));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~GermanTexts()
    {
        if (m_loaded)
            QCoreApplication::removeTranslator(&m_translator);
    }
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

std::shared_ptr<DataGridTextColumn> nameColumn(const QString& header, std::function<QString(const QString&)> text)
{
    auto column = std::make_shared<DataGridTextColumn>();
    column->SetHeader(header);
    column->SetBinding(DataGridBinding(header, [text](const DataItem& item) { return QVariant(text(nameOf(item))); }));
    column->SetWidth(DataGridLength(180));
    return column;
}

class DataGridGroupsViewTest : public ::testing::Test
{
protected:
    // Installed before the view, whose grid reads its texts when it is made.
    GermanTexts texts;
    DataGridView view;

    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            view.layoutNow();
        }
    }

    // The centre of the text of the header or row shown for a slot.
    QPoint pointOf(int slot) const
    {
        double y = view.grid().ColumnHeadersHeight() - view.grid().FirstElementHiddenHeight();
        for (const auto& element : view.grid().DisplayData().GetScrollingElements()) {
            if (element->Slot() == slot)
                return QPoint(260, int(y + std::min(element->DesiredHeight(), 22.0) / 2));
            y += element->DesiredHeight();
        }
        ADD_FAILURE() << "slot " << slot << " is not shown";
        return {};
    }

    DataGridRowGroupHeader* headerAt(int slot) const
    {
        const auto element = view.grid().DisplayData().GetDisplayedElement(slot);
        return element && !element->IsRow() ? static_cast<DataGridRowGroupHeader*>(element.get()) : nullptr;
    }
};

} // namespace

TEST_F(DataGridGroupsViewTest, GroupsOpenAndCloseAndASelectedRowShowsItsDetails)
{
    ASSERT_TRUE(texts.loaded());
    view.resize(720, 460);
    view.grid().Columns().Add(nameColumn(QStringLiteral("Element"), [](const QString& n) { return n; }));
    view.grid().Columns().Add(nameColumn(QStringLiteral("Typ"), [](const QString& n) {
        return n.startsWith(QLatin1String("Melder")) ? QStringLiteral("Rauchmelder") : QStringLiteral("Brandschutzklappe");
    }));
    view.grid().Columns().Add(nameColumn(QStringLiteral("Zone"), [](const QString& n) { return n.section(QLatin1Char(' '), 1, 1); }));
    view.grid().SetGridLinesVisibility(DataGridGridLinesVisibility::Horizontal);
    view.setGroupHeaderText([](const DataItem& key) { return nameOf(key); });
    view.grid().SetRowDetailsTemplate(std::make_shared<DataGridDataTemplate>(
        [] {
            auto label = std::make_shared<QLabel>();
            label->setMargin(6);
            label->setWordWrap(true);
            return std::static_pointer_cast<void>(label);
        },
        [](const std::shared_ptr<void>& content, const DataItem& item) {
            static_cast<QLabel*>(content.get())
                ->setText(item ? QStringLiteral("%1: ausgelöst im Brandfall, Steuerung über Matrix").arg(nameOf(item))
                               : QString());
        }));
    auto floor0 = group("Erdgeschoss", {Entry(thing("Melder EG-01")), Entry(thing("Melder EG-02")),
                                         Entry(thing("Klappe EG-03"))});
    auto floor1 = group("1. Obergeschoss", {Entry(thing("Melder OG-01")), Entry(thing("Klappe OG-02"))});
    auto cellar = group("Keller", {Entry(thing("Melder KG-01")), Entry(thing("Melder KG-02")),
                                   Entry(thing("Klappe KG-03")), Entry(thing("Klappe KG-04"))});
    auto source = std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{floor0, floor1, cellar});
    view.grid().SetItemsSource(source);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    settle();
    ASSERT_EQ(view.grid().SlotCount(), 12);

    // The cellar's header, at slot 7, closes on a double click.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, pointOf(7));
    settle();
    ASSERT_TRUE(headerAt(7));
    EXPECT_EQ(headerAt(7)->RowGroupInfo->GroupVisibility, Visibility::Collapsed);
    EXPECT_EQ(view.grid().VisibleSlotCount(), 8);
    EXPECT_EQ(view.grid().CurrentSlot(), 7);

    // A click on a row of the first floor selects it; its details open below it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pointOf(5));
    settle();
    EXPECT_EQ(view.grid().SelectedItem(), source->GetAt(3));
    const auto row = std::static_pointer_cast<DataGridRow>(view.grid().DisplayData().GetDisplayedElement(5));
    EXPECT_EQ(row->DetailsVisibility(), Visibility::Visible);
    EXPECT_GT(row->DetailsContentHeight(), 0);
    QWidget* details = view.viewport()->findChild<QLabel*>();
    ASSERT_TRUE(details && details->isVisible());
    EXPECT_GE(details->geometry().left(), int(view.grid().Columns().RowGroupSpacerColumn().Width().Value()));

    // The headers name their group and count its items, one item in the singular.
    EXPECT_EQ(headerAt(0)->ItemCountText(), QStringLiteral("(3 Elemente)"));
    floor1->entries.remove(1);
    settle();
    EXPECT_EQ(headerAt(4)->ItemCountText(), QStringLiteral("(1 Element)"));
    floor1->entries.insert(1, thing("Klappe OG-02"));
    settle();
    EXPECT_EQ(headerAt(0)->PropertyValueText(), QStringLiteral("Erdgeschoss"));

    QDir().mkpath(QStringLiteral("evidence"));
    ASSERT_TRUE(view.grab().save(QStringLiteral("evidence/datagrid-groups.png")));
}

TEST_F(DataGridGroupsViewTest, AGroupHeaderShowsThePointerOverItAndItsPress)
{
    view.resize(600, 400);
    view.grid().Columns().Add(nameColumn(QStringLiteral("Element"), [](const QString& n) { return n; }));
    view.setGroupHeaderText([](const DataItem& key) { return nameOf(key); });
    view.grid().SetItemsSource(std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{
        group("Erdgeschoss", things("Melder EG-", 2)), group("Keller", things("Melder KG-", 2))}));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    settle();
    DataGridRowGroupHeader* header = headerAt(3);
    ASSERT_TRUE(header);
    const QPoint at = pointOf(3);
    const QColor normal = view.viewport()->grab().toImage().pixelColor(at.x() + 200, at.y());
    QTest::mouseMove(view.viewport(), at);
    settle();
    EXPECT_EQ(header->CommonStates().value(0), QStringLiteral("PointerOver"));
    const QColor over = view.viewport()->grab().toImage().pixelColor(at.x() + 200, at.y());
    EXPECT_NE(over, normal);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(header->CommonStates().value(0), QStringLiteral("Pressed"));
    EXPECT_NE(view.viewport()->grab().toImage().pixelColor(at.x() + 200, at.y()), over);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(header->CommonStates().value(0), QStringLiteral("PointerOver"));
    QTest::mouseMove(view.viewport(), pointOf(1));
    settle();
    EXPECT_EQ(header->CommonStates().value(0), QStringLiteral("Normal"));
}
