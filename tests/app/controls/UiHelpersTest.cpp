#include "data/service/BindableKeyValuePair.h"
#include "app/project/TooltipPointerCaptureHelper.h"
#include "app/projectproperties/UIElementExtensions.h"
#include "app/controls/UiHelpers.h"
#include "app/controls/VanrikElementThemeExtensions.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/WindowsColorDisplayNameProvider.h"
#include "data/model/WiringTypeExtensions.h"

#include <QFrame>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {
class Marker : public QGraphicsObject
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};
} // namespace

TEST(UiHelpersTree, ParentsChildrenAndPositions)
{
    QWidget root;
    auto* outer = new QFrame(&root);
    auto* inner = new QFrame(outer);
    auto* label = new QPushButton(inner);
    EXPECT_EQ(UIElementExtensions::GetParentOfType<QFrame>(label), inner);
    EXPECT_EQ(UIElementExtensions::GetParentOfType<QFrame>(inner), inner);
    EXPECT_EQ(UIElementExtensions::GetParentOfType<QGraphicsView>(label), nullptr);
    EXPECT_EQ(UIElementExtensions::GetAllChildren<QFrame>(&root), (QList<QFrame*>{outer}));
    EXPECT_EQ(UIElementExtensions::GetAllChildren<QPushButton>(&root), (QList<QPushButton*>{label}));
    EXPECT_TRUE(UIElementExtensions::IsChild(outer, label));
    EXPECT_FALSE(UIElementExtensions::IsChild(label, outer));

    QGraphicsScene scene;
    auto* view = new QGraphicsView(&scene, inner);
    auto* parent = new Marker;
    auto* child = new Marker;
    child->setParentItem(parent);
    scene.addItem(parent);
    EXPECT_TRUE(UIElementExtensions::IsChild(outer, child));
    EXPECT_EQ(UIElementExtensions::GetParentOfType<QGraphicsView>(child), view);
    UIElementExtensions::SetPosition(parent, QVector2D(10, 20));
    EXPECT_EQ(parent->pos(), QPointF(10, 20));
}

TEST(UiHelpersTree, DataContextOfTheSender)
{
    QLabel label;
    EXPECT_THROW(UiHelpers::EnsureDataContextIsCorrect<int>(&label, "int"), ArgumentError);
    UiHelpers::SetDataContext(&label, QVariant::fromValue(QStringLiteral("Zone 1")));
    EXPECT_EQ(UiHelpers::EnsureDataContextIsCorrect<QString>(&label, "QString"), u"Zone 1");
    try {
        UiHelpers::EnsureDataContextIsCorrect<int>(&label, "int");
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "DataContext needs to be of type int");
    }
}

TEST(UiHelpersTooltips, NestedDisablesRestoreTheOldestToolTipLast)
{
    QWidget panel;
    auto* a = new QLabel(&panel);
    auto* b = new QLabel(&panel);
    a->setToolTip(QStringLiteral("A"));
    b->setToolTip(QStringLiteral("B"));
    TooltipPointerCaptureHelper::TempDisableTooltipOnChildren(&panel);
    TooltipPointerCaptureHelper::TempDisableTooltipOn(a);
    EXPECT_TRUE(a->toolTip().isEmpty());
    EXPECT_TRUE(b->toolTip().isEmpty());
    TooltipPointerCaptureHelper::RestoreTooltips();
    EXPECT_EQ(a->toolTip(), u"A");
    EXPECT_EQ(b->toolTip(), u"B");
    TooltipPointerCaptureHelper::TempDisableTooltipOnChildren(nullptr);
}

TEST(UiHelpersValues, PickersThemesColourNamesAndIcons)
{
    const auto pairs = BindableKeyValuePair::FromLabels(WiringTypeExtensions::Labels());
    ASSERT_EQ(pairs.size(), 4);
    EXPECT_EQ(pairs[0], (BindableKeyValuePair{0, QString()}));
    EXPECT_EQ(VanrikElementThemeExtensions::ToWebView2ColorScheme(ElementTheme::Default), 0);
    EXPECT_EQ(VanrikElementThemeExtensions::ToWebView2ColorScheme(ElementTheme::Dark), 2);

    struct Case
    {
        VanrikColor color;
        const char* german;
        const char* english;
    };
    const Case cases[] = {
        {VanrikColor(0, 0, 0, 255), "Schwarz", "Black"},
        {VanrikColor(255, 255, 255, 255), "Weiß", "White"},
        {VanrikColor(200, 0, 0, 255), "Rot", "Red"},
        {VanrikColor(0, 0, 120, 255), "Dunkelblau", "Dark blue"},
        {VanrikColor(150, 255, 150, 255), "Hellgrün", "Light green"},
        {VanrikColor(128, 128, 128, 255), "Grau", "Gray"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowsColorDisplayNameProvider::GetDisplayNameCore(c.color, false), QString::fromUtf8(c.german));
        EXPECT_EQ(WindowsColorDisplayNameProvider::GetDisplayNameCore(c.color, true), QString::fromUtf8(c.english));
    }
    EXPECT_FALSE(WindowsColorDisplayNameProvider::Instance().GetDisplayName(VanrikColor(1, 2, 3, 255)).isEmpty());

    EXPECT_EQ(VanrikFontIcon::LigatureName(VanrikFontIcon::Delete), u"delete");
    EXPECT_EQ(VanrikFontIcon::LigatureName(VanrikFontIcon::ZoomOut), u"zoom_out");
    EXPECT_TRUE(VanrikFontIcon::IconFontAvailable());
    EXPECT_FALSE(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Add).isNull());
}
