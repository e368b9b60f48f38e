#include "app/VanrikApplication.h"
#include "data/strings/Resources.h"

#include <memory>

// The application's tests drive real widgets under the program's own application object; texts answer
// in German, the default language.
std::unique_ptr<QCoreApplication> createTestApplication(int& argc, char** argv)
{
    auto app = std::make_unique<vanrik::VanrikApplication>(argc, argv);
    vanrik::Resources::InstallTranslator();
    return app;
}
