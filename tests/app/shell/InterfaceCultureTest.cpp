// The program speaks the language of its texts in its formats too: whatever the system's culture, relative times,
// dates, decimal separators and window titles follow the interface language.

#include "app/floors/DimensionEditor.h"
#include "app/shell/ShellFixture.h"
#include "app/windows/WindowConfigurations.h"
#include "utility/DateTimeHumanizer.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QLocale>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct CultureCase
{
    const char* system;
    bool english;
};

// The system culture for one case; the culture before it afterwards.
struct SystemCulture
{
    QLocale saved;
    explicit SystemCulture(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~SystemCulture() { QLocale::setDefault(saved); }
};

} // namespace

TEST(InterfaceCultureTest, FormatsAndTextsFollowTheInterfaceLanguageWhateverTheSystemCulture)
{
    const CultureCase cases[] = {{"de_DE", false}, {"en_US", true}, {"C", false}, {"fr_FR", false}};
    for (const CultureCase& c : cases) {
        SCOPED_TRACE(c.system);
        SystemCulture system(c.system);
        const QLocale before;
        {
            ShellFixture f;
            f.create();
            EXPECT_EQ(QLocale().language(), c.english ? QLocale::English : QLocale::German);
            const DateTime now(2025, 3, 1, 12, 0, 0, 0, DateTimeKind::Local);
            const DateTime tenMinutesAgo(now.ticks() - 10 * DateTime::TicksPerMinute, DateTimeKind::Local);
            EXPECT_EQ(DateTimeHumanizer::Humanize(tenMinutesAgo, now),
                      c.english ? QStringLiteral("10 minutes ago") : QStringLiteral("vor 10 Minuten"));
            EXPECT_EQ(DateTimeHumanizer::Humanize(now, now), c.english ? QStringLiteral("now") : QStringLiteral("jetzt"));
            EXPECT_EQ(QLocale().toString(QDate(2025, 3, 1), QLocale::ShortFormat),
                      c.english ? QStringLiteral("3/1/25") : QStringLiteral("01.03.25"));
            DimensionEditor editor;
            editor.WidthBox()->setValue(420);
            EXPECT_EQ(editor.WidthBox()->text(), c.english ? QStringLiteral("420.0 mm") : QStringLiteral("420,0 mm"));
            EXPECT_EQ(WindowConfigurations::GetConfig(QStringLiteral("TestDataGenerator")).Title,
                      QStringLiteral("Test-Data-Generator - vanrik"));
        }
        // The program hands the culture back as it found it.
        EXPECT_EQ(QLocale(), before);
    }
}
