#include "app/controls/DocIcon.h"
#include "app/controls/FlagControl.h"
#include "WidgetEvidence.h"

#include <QHBoxLayout>
#include <QLabel>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

bool shown(QWidget& root, const char* name)
{
    QWidget* child = root.findChild<QWidget*>(QString::fromLatin1(name));
    return child && child->isVisibleTo(&root);
}

} // namespace

TEST(FlagControl, FlagByRegion)
{
    struct Case
    {
        NText country;
        bool german;
        bool swiss;
    };
    const Case cases[] = {
        {QStringLiteral("de-DE"), true, false}, {QStringLiteral("de-CH"), false, true},
        {QStringLiteral("en-US"), false, false}, {QStringLiteral("fr-CH"), false, false},
        {QStringLiteral("de-de"), false, false}, {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        FlagControl flag;
        flag.SetCountry(c.country);
        EXPECT_EQ(shown(flag, "GermanFlag"), c.german) << c.country.value_or("null").toStdString();
        EXPECT_EQ(shown(flag, "SwissFlag"), c.swiss) << c.country.value_or("null").toStdString();
    }
    FlagControl fresh;
    EXPECT_TRUE(shown(fresh, "GermanFlag"));
    QStringList names;
    auto connection = fresh.PropertyChanged.connect([&](const QString& n) { names << n; });
    fresh.SetCountry(QStringLiteral("de-CH"));
    EXPECT_EQ(names, (QStringList{"IsGermanFlag", "IsSwissFlag"}));
}

TEST(DocIcon, DrawingsByProperty)
{
    DocIcon icon;
    EXPECT_TRUE(shown(icon, "RegularDrawing"));
    EXPECT_TRUE(shown(icon, "LogoDrawing"));
    EXPECT_FALSE(shown(icon, "TextArea"));
    EXPECT_FALSE(shown(icon, "QuilletDrawing1"));

    icon.SetIsQuillet(true);
    EXPECT_FALSE(shown(icon, "RegularDrawing"));
    EXPECT_TRUE(shown(icon, "QuilletDrawing1"));
    EXPECT_TRUE(shown(icon, "QuilletDrawing2"));
    EXPECT_TRUE(shown(icon, "LogoDrawing"));

    QStringList names;
    auto connection = icon.PropertyChanged.connect([&](const QString& n) { names << n; });
    icon.SetIconText(QStringLiteral("   "));
    EXPECT_TRUE(shown(icon, "TextArea"));
    icon.SetIconText(QStringLiteral("PDF"));
    EXPECT_EQ(icon.findChild<QLabel*>(QStringLiteral("IconText"))->text(), QStringLiteral("PDF"));
    icon.SetIconText(QString());
    EXPECT_FALSE(shown(icon, "TextArea"));
    EXPECT_EQ(names.size(), 3);
    EXPECT_EQ(names.first(), QStringLiteral("ShowIconText"));

    icon.SetShowVanrikLogo(false);
    EXPECT_FALSE(shown(icon, "LogoDrawing"));
}

TEST(DocIcon, Evidence)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* regular = new DocIcon(&row);
    auto* quillet = new DocIcon(&row);
    quillet->SetIsQuillet(true);
    quillet->SetIconText(QStringLiteral("Q"));
    auto* german = new FlagControl(&row);
    auto* swiss = new FlagControl(&row);
    swiss->SetCountry(QStringLiteral("de-CH"));
    for (QWidget* w : {static_cast<QWidget*>(regular), static_cast<QWidget*>(quillet)})
        w->setFixedSize(72, 96);
    for (QWidget* w : {static_cast<QWidget*>(german), static_cast<QWidget*>(swiss)})
        w->setFixedSize(45, 30);
    for (QWidget* w : {static_cast<QWidget*>(regular), static_cast<QWidget*>(quillet),
                       static_cast<QWidget*>(german), static_cast<QWidget*>(swiss)})
        layout->addWidget(w);
    row.show();
    EXPECT_TRUE(test::saveEvidence(row, QStringLiteral("doc-icons-and-flags")));
}
