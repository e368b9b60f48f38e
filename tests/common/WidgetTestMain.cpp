#include "app/VanrikApplication.h"
#include "data/strings/Resources.h"

#include <QLocale>
#include <gtest/gtest.h>

// Widget tests need the full application object; texts answer in German, the default language.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    vanrik::VanrikApplication app(argc, argv);
    vanrik::Resources::InstallTranslator();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
