#include "app/services/WriteFailureCause.h"

#include "common/LanguageScope.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(WriteFailureCauseTest, TheCauseOfARefusedWriteIsToldInTheInterfaceLanguage)
{
    const struct
    {
        int code;
        const char* german;
        const char* english;
    } cases[] = {
        {13, "Der Datenträger ist voll.", "The disk is full."},
        // The extended bits of a code only refine its kind.
        {10 | (3 << 8), "Der Datenträger hat beim Schreiben einen Fehler gemeldet.",
         "The disk reported an error while writing."},
        {14, "Die Projektdatei oder ihr Ordner lässt sich nicht beschreiben.",
         "The project file or its folder cannot be written to."},
        {8 | (6 << 8), "Die Projektdatei ist schreibgeschützt.", "The project file is read-only."},
        {999, "Die Datenbank hat den Fehler 999 gemeldet.", "The database reported error 999."},
    };
    for (const auto& c : cases) {
        {
            InterfaceLanguage german(QLocale::German);
            EXPECT_EQ(WriteFailureCause::Text(c.code), QString::fromUtf8(c.german)) << c.code;
        }
        InterfaceLanguage english(QLocale::English);
        EXPECT_EQ(WriteFailureCause::Text(c.code), QString::fromUtf8(c.english)) << c.code;
    }
}
