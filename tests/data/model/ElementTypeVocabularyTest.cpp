#include "data/model/ConnectionTypeExtensions.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/EnumExtensions.h"
#include "data/model/WiringTypeExtensions.h"
#include "data/strings/Resources.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(ElementTypeVocabularyTest, StoredTextForms)
{
    EXPECT_EQ(EnumExtensions::GetStringValue(DetectorType::Anlage), QStringLiteral("Anlage"));
    EXPECT_EQ(EnumExtensions::GetStringValue(DetectorType(9)), QString());
    EXPECT_EQ(EnumExtensions::GetStringValue(WiringType::UEW2), QStringLiteral("UEW2"));
    EXPECT_EQ(EnumExtensions::GetStringValue(WiringType(7)), QString());

    struct DetCase { NText text; DetectorType expected; };
    const DetCase det[] = {{QStringLiteral("Anlage"), DetectorType::Anlage}, {QStringLiteral("AUT"), DetectorType::AM},
                           {QStringLiteral("anlage"), DetectorType::AM},     {QStringLiteral("RAS"), DetectorType::RAS},
                           {std::nullopt, DetectorType::AM}};
    for (const auto& k : det)
        EXPECT_EQ(EnumExtensions::DetectorTypeFromString(k.text), k.expected) << k.text.value_or("null").toStdString();

    struct WirCase { NText text; WiringType expected; };
    const WirCase wir[] = {{QStringLiteral("UEW1"), WiringType::UEW1},   {QStringLiteral("uew1"), WiringType::NotSpecified},
                           {QStringLiteral("UEW4"), WiringType::NotSpecified}, {QString(), WiringType::NotSpecified},
                           {std::nullopt, WiringType::NotSpecified}};
    for (const auto& k : wir)
        EXPECT_EQ(EnumExtensions::WiringTypeFromString(k.text), k.expected);
}

TEST(ElementTypeVocabularyTest, OrdersShortLabelsAndAliases)
{
    EXPECT_EQ(DetectorTypesExtensions::GetAllDetectorTypes(),
              (QList<DetectorType>{DetectorType::AM, DetectorType::Anlage, DetectorType::BMA, DetectorType::GA,
                                   DetectorType::NAM, DetectorType::RAS}));
    EXPECT_EQ(DetectorTypesExtensions::ShortLabels().value(DetectorType::Anlage), QStringLiteral("AUT"));
    EXPECT_EQ(WiringTypeExtensions::Labels().value(WiringType::NotSpecified), QString());
    EXPECT_EQ(WiringTypeExtensions::ValueAliases().value(QStringLiteral(u"ÜW1")),
              (QStringList{QStringLiteral(u"Nicht überwacht"), QStringLiteral(u"ÜW1 - Nicht überwacht")}));
    EXPECT_EQ(ConnectionTypeExtensions::ValueAliases().value(ConnectionTypeExtensions::Labels().value(ConnectionType::DIRECT)),
              (QStringList{QStringLiteral("Direkt"), QStringLiteral("Direct"), QStringLiteral("BMZ")}));
}

TEST(ElementTypeVocabularyTest, ResourcesFollowTheInterfaceLanguage)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(Resources::Get(u"WiringTypeShort_UEW1"), NText(QStringLiteral("UW1")));
    QLocale::setDefault(QLocale(QLocale::French));  // no table of its own: German
    EXPECT_EQ(Resources::Get(u"WiringTypeShort_UEW1"), NText(QStringLiteral(u"ÜW1")));
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(Resources::Get(u"DetectorType_Anlage"), NText(QStringLiteral("AUT - autark, Melder von Einzelanlagen")));
    EXPECT_EQ(Resources::Get(u"NoSuch_Key"), std::nullopt);
    QLocale::setDefault(saved);
}
