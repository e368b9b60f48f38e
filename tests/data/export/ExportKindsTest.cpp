#include "data/export/ExportSortOrderOption.h"
#include "common/LanguageScope.h"
#include "data/export/ExportTypeTexts.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace vanrik;

TEST(ExportKinds, FileNamesAndDescriptionsFollowLanguageAndRegion)
{
    {
        LanguageScope german(QLocale::German);
        EXPECT_EQ(ExportTypeTexts::FileName(ExportType::ZoneMatrix), QStringLiteral("Auslösebereichsmatrix"));
        EXPECT_EQ(ExportTypeTexts::FileName(ExportType::SensorList), QStringLiteral("Quellenliste (Sensorliste)"));
        EXPECT_EQ(ExportTypeTexts::Description(ExportType::CompleteMatrix, QStringLiteral("de-DE")),
                  QStringLiteral("Exportiert eine vollständige Brandfallsteuermatrix im ODS-Format.\r\n"
                                 "Diese kann mit Excel oder vergleichbaren Apps geöffnet werden."));
        EXPECT_EQ(ExportTypeTexts::Description(ExportType::Pruefbuch, QStringLiteral("de-CH")),
                  QStringLiteral("Exportiert ein Dokument im ODS-Format für die Durchführung von Integral-Tests nach "
                                 "Meldebereichen."));
        EXPECT_EQ(ExportTypeTexts::Description(ExportType::Pruefplan, QStringLiteral("de-DE"))->left(25),
                  QStringLiteral("Exportiert eine Vorlage ("));
        // Only the two inspection kinds have a Swiss text.
        EXPECT_EQ(ExportTypeTexts::Description(ExportType::CompleteMatrix, QStringLiteral("de-CH")),
                  ExportTypeTexts::Description(ExportType::CompleteMatrix, QStringLiteral("de-DE")));
    }
    LanguageScope english(QLocale::English);
    EXPECT_EQ(ExportTypeTexts::FileName(ExportType::CompleteMatrix), QStringLiteral("Matrix"));
    EXPECT_EQ(ExportTypeTexts::FileName(ExportType::SensorList), QStringLiteral("SensorList"));
    EXPECT_EQ(ExportTypeTexts::Description(ExportType::QuilletMatrix, QStringLiteral("de-DE")),
              QStringLiteral("A simplified matrix"));
    for (ExportType effective : {ExportType::AggregatedPruefbuch, ExportType::MinimalPruefplan}) {
        EXPECT_FALSE(ExportTypeTexts::FileName(effective));
        EXPECT_FALSE(ExportTypeTexts::Description(effective, QStringLiteral("de-CH")));
    }
}

TEST(ExportKinds, SortOrderOptionsAreTheThreeGermanLabels)
{
    LanguageScope english(QLocale::English);
    const QList<ExportSortOrderOption> expected{{QStringLiteral("Standard"), ExportSortOrder::Standard},
                                                {QStringLiteral("Alphabetisch"), ExportSortOrder::Alphabetical},
                                                {QStringLiteral("Adressierung"), ExportSortOrder::Adressierung}};
    EXPECT_EQ(ExportSortOrderOption::Options(), expected);
}
