#include "data/strings/Resources.h"
#include "common/SourcePaths.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

const QString kSourceDir = vanrik::test::sourceRoot();

// The message ids of a translation file, with their translations.
QHash<QString, QString> readTs(const QString& name)
{
    QFile file(kSourceDir + QStringLiteral("/assets/translations/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QHash<QString, QString> messages;
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message"))
            id = xml.attributes().value(QLatin1String("id")).toString();
        else if (xml.name() == QLatin1String("translation"))
            messages.insert(id, xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Every key the sources ask for by literal: qtTrId("Key"), Resources::Text(u"Key") and its siblings.
QSet<QString> keysUsedInSources()
{
    static const QRegularExpression use(
        QStringLiteral(R"re((?:qtTrId\(\s*"|Resources::(?:Text|Get|German|English)\(\s*u")([A-Za-z0-9]+_[A-Za-z0-9_]+)")re"));
    QSet<QString> keys;
    QDirIterator it(kSourceDir + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = use.globalMatch(text); m.hasNext();)
            keys.insert(m.next().captured(1));
    }
    return keys;
}

} // namespace

TEST(TranslationFilesTest, BothLanguagesCarryEveryKeyTheSourcesUse)
{
    const auto german = readTs(QStringLiteral("vanrik_de.ts"));
    const auto english = readTs(QStringLiteral("vanrik_en.ts"));
    ASSERT_FALSE(german.isEmpty());

    for (auto it = german.cbegin(); it != german.cend(); ++it)
        EXPECT_TRUE(english.contains(it.key())) << "missing in vanrik_en.ts: " << it.key().toStdString();
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        EXPECT_TRUE(german.contains(it.key())) << "missing in vanrik_de.ts: " << it.key().toStdString();

    for (const QString& key : keysUsedInSources()) {
        EXPECT_TRUE(german.contains(key)) << "missing in vanrik_de.ts: " << key.toStdString();
        EXPECT_TRUE(english.contains(key)) << "missing in vanrik_en.ts: " << key.toStdString();
    }

    // The compiled files answer for every key, in their own language.
    for (auto it = german.cbegin(); it != german.cend(); ++it) {
        EXPECT_EQ(Resources::German(it.key()), NText(it.value())) << it.key().toStdString();
        EXPECT_EQ(Resources::English(it.key()), NText(english.value(it.key()))) << it.key().toStdString();
    }
}

TEST(TranslationFilesTest, InstalledTranslatorAnswersQtTrIdInTheInterfaceLanguage)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English));
    Resources::InstallTranslator();
    EXPECT_EQ(qtTrId("WiringTypeShort_UEW1"), QStringLiteral("UW1"));
    QLocale::setDefault(QLocale(QLocale::German));
    Resources::InstallTranslator();
    EXPECT_EQ(qtTrId("WiringTypeShort_UEW1"), QStringLiteral(u"ÜW1"));
    QLocale::setDefault(before);
}
