// The export window's sections by the kind of project, and the Quillet project's own matrix page.
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/export/ExportNavigationVM.h"

#include <gtest/gtest.h>

using namespace vanrik;

namespace {

struct Case
{
    bool viewer;
    bool quillet;
    const char* shown;
};

QString shownSections(const ExportNavigationVM& vm)
{
    QStringList shown;
    for (const QString& tag : ExportNavigationVM::Sections())
        if (vm.IsSectionVisible(tag))
            shown << tag;
    return shown.join(u',');
}

} // namespace

TEST(ExportNavigationVMTest, SectionsFollowTheKindOfProject)
{
    const Case cases[] = {{false, false, "matrix,pdf,csv,json"},
                          {true, false, "matrix,pdf"},
                          {false, true, "quillet,pdf"},
                          {true, true, "quillet,pdf"}};
    for (const Case& c : cases) {
        auto info = std::make_shared<ProjectInfo>();
        info->SetInViewerMode(c.viewer);
        info->SetInQuilletMode(c.quillet);
        ExportNavigationVM vm(info);
        EXPECT_EQ(shownSections(vm), QLatin1String(c.shown)) << c.viewer << c.quillet;
        EXPECT_EQ(vm.IsNotViewerAndNotQuillet(), !c.viewer && !c.quillet);
    }
    EXPECT_EQ(ExportNavigationVM::Sections().join(u','), u"matrix,quillet,pdf,csv,json");
    EXPECT_FALSE(ExportNavigationVM(nullptr).IsSectionVisible(QStringLiteral("unknown")));
}

TEST(ExportNavigationVMTest, AQuilletProjectOpensItsOwnMatrixPage)
{
    auto info = std::make_shared<ProjectInfo>();
    ExportNavigationVM vm(info);
    EXPECT_EQ(vm.InitialSection(QStringLiteral("matrix")), u"matrix");
    info->SetInQuilletMode(true);
    EXPECT_EQ(vm.InitialSection(QStringLiteral("matrix")), u"quillet");
    EXPECT_EQ(vm.InitialSection(QStringLiteral("pdf")), u"pdf");
    EXPECT_FALSE(vm.InitialSection(std::nullopt).has_value());
}

TEST(ExportNavigationVMTest, AnnouncesAChangeOfTheProjectKindOnly)
{
    auto info = std::make_shared<ProjectInfo>();
    ExportNavigationVM vm(info);
    QStringList names;
    auto c = vm.PropertyChanged.connect([&](const QString& name) { names << name; });
    info->SetInViewerMode(true);
    info->SetInQuilletMode(true);
    EXPECT_EQ(names, QStringList{QStringLiteral("SectionVisibility")});
    EXPECT_TRUE(vm.IsSectionVisible(QStringLiteral("quillet")));
}
