#include "app/controls/BrandBackground.h"
#include "app/controls/ButtonRow.h"
#include "app/controls/GlyphIcon.h"
#include "app/gallery/ListDetailsView.h"
#include "app/controls/ProgressRing.h"
#include "app/controls/ProjectViewInfoBox.h"
#include "app/controls/VanrikActionBar.h"
#include "app/controls/VanrikBulletList.h"
#include "app/controls/WidgetEvidence.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(VanrikActionBar, RingRules)
{
    struct Case
    {
        bool show;
        bool progress;
        bool visible;
        bool spinning;
    };
    for (const Case c : {Case{false, true, false, false}, Case{true, false, true, false}, Case{true, true, true, true},
                         Case{false, false, false, false}}) {
        VanrikActionBar bar;
        bar.show();
        bar.SetShouldShowSpinner(c.show);
        bar.SetIsActionInProgress(c.progress);
        EXPECT_EQ(bar.Ring()->isVisible(), c.visible);
        EXPECT_EQ(bar.Ring()->IsActive(), c.progress);
        EXPECT_EQ(bar.Ring()->IsSpinning(), c.spinning);
    }
}

TEST(VanrikActionBar, OwnButtonListShownInOrder)
{
    VanrikActionBar first;
    VanrikActionBar second;
    EXPECT_NE(&first.Buttons(), &second.Buttons());
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"));
    auto* ok = new QPushButton(QStringLiteral("Speichern"));
    first.Buttons() << cancel << ok;
    first.SetShouldShowSpinner(true);
    first.SetIsActionInProgress(true);
    first.resize(360, 48);
    first.show();
    EXPECT_EQ(first.Row()->Shown(), (QList<QAbstractButton*>{cancel, ok}));
    EXPECT_TRUE(second.Row()->Shown().isEmpty());
    test::saveEvidence(first, QStringLiteral("action-bar"));
}

TEST(VanrikBulletList, GlyphDefaultsAndIsTakenOnce)
{
    VanrikBulletList line;
    line.show();
    EXPECT_EQ(line.Bullet()->Glyph(), QString(QChar(0xE970)));
    EXPECT_EQ(line.Label()->text(), QString());
    line.SetGlyph(QStringLiteral("*"));
    line.SetText(QStringLiteral("Melder zuerst platzieren"));
    EXPECT_EQ(line.Bullet()->Glyph(), QString(QChar(0xE970)));
    EXPECT_EQ(line.Label()->text(), QStringLiteral("Melder zuerst platzieren"));
}

TEST(ProjectViewInfoBox, OwnButtonsAndBrandBackground)
{
    ProjectViewInfoBox box;
    ProjectViewInfoBox other;
    EXPECT_NE(&box.Buttons(), &other.Buttons());
    auto* content = new QLabel(QStringLiteral("Zuletzt geöffnete Projekte"));
    box.SetMainContent(content);
    box.Buttons() << new QPushButton(QStringLiteral("Öffnen")) << new QPushButton(QStringLiteral("Neu"));
    box.resize(420, 240);
    box.show();
    other.show();
    EXPECT_EQ(box.ButtonRowWidget()->Shown().size(), 2);
    EXPECT_TRUE(other.ButtonRowWidget()->Shown().isEmpty());
    EXPECT_EQ(content->parentWidget()->objectName(), QStringLiteral("ContentPresenter"));
    EXPECT_FALSE(box.BrandBackgroundWidget()->isVisible());
    EXPECT_EQ(box.Background(), ProjectViewInfoBox::DefaultBackground(box.palette()));

    int raised = 0;
    auto c = box.PropertyChanged.connect([&](const QString&) { ++raised; });
    box.SetShowBrandBackground(true);
    box.SetShowBrandBackground(true);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(box.BrandBackgroundWidget()->isVisible());
    EXPECT_EQ(box.BrandBackgroundWidget()->VMax(), 420);
    box.SetBackground(QBrush(Qt::yellow));
    EXPECT_EQ(box.Background().color(), QColor(Qt::yellow));
    test::saveEvidence(box, QStringLiteral("project-view-info-box"));
}

namespace {

struct ListDetailsFixture
{
    QStringListModel model{QStringList{"Rauchmelder", "Handmelder", "Wärmemelder", "Sirene"}};
    ListDetailsView view;
    int changes = 0;

    ListDetailsFixture()
    {
        view.SetItemsSource(&model);
        view.SetDetailsTemplate([](const QModelIndex& item, QWidget* parent) {
            auto* label = new QLabel(item.data().toString(), parent);
            label->setObjectName(QStringLiteral("Details"));
            return label;
        });
        QObject::connect(&view, &ListDetailsView::SelectedItemChanged, [this] { ++changes; });
        view.resize(400, 200);
        view.show();
    }
    QString details() const
    {
        auto* label = view.DetailsView()->findChild<QLabel*>(QStringLiteral("Details"));
        return label ? label->text() : QString();
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QListView* list = view.TheListView();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(model.index(row)).center());
    }
};

} // namespace

TEST(ListDetailsView, SelectionShowsDetailsBothWays)
{
    ListDetailsFixture f;
    EXPECT_FALSE(f.view.DetailsView()->isVisible());
    f.clickRow(1);
    EXPECT_EQ(f.view.SelectedItem(), f.model.index(1));
    EXPECT_TRUE(f.view.DetailsView()->isVisible());
    EXPECT_EQ(f.details(), QStringLiteral("Handmelder"));
    EXPECT_EQ(f.changes, 1);

    f.view.SetSelectedItem(f.model.index(3));
    EXPECT_TRUE(f.view.TheListView()->selectionModel()->isSelected(f.model.index(3)));
    EXPECT_EQ(f.details(), QStringLiteral("Sirene"));

    f.view.TheListView()->selectionModel()->clearSelection();
    EXPECT_FALSE(f.view.SelectedItem().isValid());
    EXPECT_FALSE(f.view.DetailsView()->isVisible());
    test::saveEvidence(f.view, QStringLiteral("list-details-empty"));
}

TEST(ListDetailsView, SelectedItemsAreACopy)
{
    ListDetailsFixture f;
    EXPECT_TRUE(f.view.GetSelectedItems().isEmpty());
    f.view.SetListSelectionMode(ListSelectionMode::Extended);
    f.clickRow(0);
    f.clickRow(2, Qt::ControlModifier);
    f.clickRow(3, Qt::ControlModifier);
    const QList<QModelIndex> selected = f.view.GetSelectedItems();
    EXPECT_EQ(selected.size(), 3);
    EXPECT_TRUE(selected.contains(f.model.index(0)) && selected.contains(f.model.index(2)) &&
                selected.contains(f.model.index(3)));
    EXPECT_EQ(f.details(), QStringLiteral("Sirene"));
    test::saveEvidence(f.view, QStringLiteral("list-details"));
    f.view.TheListView()->selectionModel()->clearSelection();
    EXPECT_EQ(selected.size(), 3);
}

TEST(ListDetailsView, ModesReorderAndItemsSource)
{
    ListDetailsFixture f;
    f.view.SetListSelectionMode(ListSelectionMode::None);
    EXPECT_EQ(f.view.TheListView()->selectionMode(), QAbstractItemView::NoSelection);
    f.view.SetListSelectionMode(ListSelectionMode::Multiple);
    EXPECT_EQ(f.view.TheListView()->selectionMode(), QAbstractItemView::MultiSelection);

    EXPECT_FALSE(f.view.TheListView()->acceptDrops());
    f.view.SetCanReorderList(true);
    EXPECT_TRUE(f.view.TheListView()->acceptDrops());
    EXPECT_EQ(f.view.TheListView()->dragDropMode(), QAbstractItemView::InternalMove);
    f.view.SetCanReorderList(false);
    EXPECT_FALSE(f.view.TheListView()->acceptDrops());
    EXPECT_EQ(f.view.TheListView()->dragDropMode(), QAbstractItemView::NoDragDrop);

    QStringListModel other(QStringList{"Tür"});
    f.view.SetItemsSource(&other);
    EXPECT_EQ(f.view.TheListView()->model()->rowCount(), 1);
}
