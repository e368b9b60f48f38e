#include "data/service/DudazaWindowsInFrames.h"

#include "data/model/ActorCategory.h"
#include "data/service/AllCommentsPageParameter.h"
#include "data/service/ElementListPageParameter.h"
#include "data/service/ElementPropertiesPageParameter.h"
#include "data/service/EmptyPageParameter.h"
#include "data/service/ExportPageParameter.h"
#include "data/service/FloorEditingPageParameter.h"
#include "data/service/GalleryPageParameter.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/service/SettingsPageParameter.h"
#include "data/service/ZonePropertiesPageParameter.h"
#include "common/TestSupport.h"
#include "utility/MemoryLogger.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace vanrik;
using vanrik::test::runSync;

namespace {

class RecordingLauncher : public IVanrikWebLauncher
{
public:
    std::vector<QUrl> opened;
    QCoro::Task<void> OpenWebsiteStatic(QUrl uri) override
    {
        opened.push_back(uri);
        co_return;
    }
};

struct Requests
{
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    DudazaWindowsInFrames service{logger, launcher, QUrl(QStringLiteral("https://service.example/base/"))};
    std::vector<OpenWindowEventArgs> raised;
    ScopedConnection connection = service.OpeningWindow.connect([this](const OpenWindowEventArgs& e) { raised.push_back(e); });

    const OpenWindowEventArgs& last() const { return raised.back(); }
};

} // namespace

TEST(DudazaWindowsInFramesTest, EachRequestRaisesItsKindAndRecord)
{
    Requests r;
    struct Case
    {
        std::function<QCoro::Task<void>(DudazaWindowsInFrames&)> request;
        WindowKind kind;
        QString subPage;
    };
    const Case cases[] = {
        {[](auto& s) { return s.OpenSettingsWindow(); }, WindowKind::Settings, QStringLiteral("Settings")},
        {[](auto& s) { return s.OpenAboutPage(); }, WindowKind::Settings, QStringLiteral("About")},
        {[](auto& s) { return s.OpenSupportWindow(); }, WindowKind::Settings, QStringLiteral("Support")},
        {[](auto& s) { return s.OpenReleaseNotes(); }, WindowKind::Settings, QStringLiteral("ReleaseNotes")},
        {[](auto& s) { return s.OpenExportPage(QStringLiteral("pdf"), std::nullopt); }, WindowKind::Export, QStringLiteral("pdf")},
        {[](auto& s) { return s.OpenFloorEditing(QStringLiteral("floor")); }, WindowKind::FloorEditing, QStringLiteral("floor")},
        {[](auto& s) { return s.OpenImportPage(); }, WindowKind::Import, {}},
        {[](auto& s) { return s.OpenPropertiesPage(); }, WindowKind::ProjectProperties, {}},
        {[](auto& s) { return s.OpenDocumentationPage(); }, WindowKind::Documentation, {}},
        {[](auto& s) { return s.OpenCommentsImport(); }, WindowKind::ImportComments, {}},
        {[](auto& s) { return s.OpenNewProjGuide(true); }, WindowKind::NewQuilletProjGuide, {}},
        {[](auto& s) { return s.OpenNewProjGuide(false); }, WindowKind::NewProjGuide, {}},
        {[](auto& s) { return s.OpenTestDataGenerator(); }, WindowKind::TestDataGenerator, {}},
        {[](auto& s) { return s.OpenMigrateConfig(); }, WindowKind::MigrateConfig, {}},
    };
    for (const Case& c : cases) {
        runSync(c.request(r.service));
        EXPECT_EQ(r.last().Kind, c.kind) << WindowKindName(c.kind).toStdString();
        if (c.subPage.isNull())
            EXPECT_NE(std::any_cast<EmptyPageParameter>(&r.last().Parameter), nullptr);
        else if (const auto* s = std::any_cast<SettingsPageParameter>(&r.last().Parameter))
            EXPECT_EQ(s->InitialSubPage, c.subPage);
        else if (const auto* x = std::any_cast<ExportPageParameter>(&r.last().Parameter))
            EXPECT_EQ(x->InitialSubPage, c.subPage);
        else
            EXPECT_EQ(std::any_cast<FloorEditingPageParameter>(r.last().Parameter).InitialSubPage, c.subPage);
    }
    EXPECT_EQ(r.raised.size(), std::size(cases));
    EXPECT_TRUE(r.logger->contains(QStringLiteral("Opening: MigrateConfig")));
}

TEST(DudazaWindowsInFramesTest, RecordsCarryTheirObjectsAndIds)
{
    Requests r;
    auto comment = std::make_shared<Comment>(QStringLiteral("Prüfen"));
    comment->setId(QStringLiteral("c-1"));
    runSync(r.service.OpenZonePropertiesPage(nullptr, QStringLiteral("comments"), comment));
    const auto zone = std::any_cast<ZonePropertiesPageParameter>(r.last().Parameter);
    EXPECT_EQ(zone.InitialTab, NText(QStringLiteral("comments")));
    EXPECT_EQ(zone.ScrollToCommentId, NText(QStringLiteral("c-1")));

    runSync(r.service.OpenListWindow(true, 3));
    const auto list = std::any_cast<ElementListPageParameter>(r.last().Parameter);
    EXPECT_TRUE(list.ReadOnly);
    EXPECT_EQ(list.ListTab, 3);

    auto category = std::make_shared<ActorCategory>(QStringLiteral("Lüftung"), 0);
    category->setActorCategoryId(42);
    runSync(r.service.OpenGalleryWindow(0, category, nullptr));
    const auto gallery = std::any_cast<GalleryPageParameter>(r.last().Parameter);
    EXPECT_EQ(gallery.SubPage, 0);
    EXPECT_EQ(gallery.CategoryId, 42);
    EXPECT_FALSE(gallery.ElementTypeId);

    runSync(r.service.OpenAllCommentsPage(nullptr, {}));
    EXPECT_FALSE(std::any_cast<AllCommentsPageParameter>(r.last().Parameter).ScrollToCommentId);
}

TEST(DudazaWindowsInFramesTest, WithoutAListenerARequestDoesNothing)
{
    DudazaWindowsInFrames service(nullptr, nullptr, QUrl());
    EXPECT_NO_THROW(runSync(service.OpenSettingsWindow()));
}

TEST(DudazaWindowsInFramesTest, HelpOpensTheAttributedLinkInTheBrowser)
{
    Requests r;
    runSync(r.service.OpenHelpPage(true));
    runSync(r.service.OpenHelpPage(false));
    ASSERT_EQ(r.launcher->opened.size(), 2u);
    // The help paths go under the configured address's own path.
    EXPECT_EQ(r.launcher->opened[0].adjusted(QUrl::RemoveQuery).toString(),
              QStringLiteral("https://service.example/base/link/help-quillet"));
    EXPECT_EQ(r.launcher->opened[1].path(), QStringLiteral("/base/link/menu-help"));
    const QUrlQuery query(r.launcher->opened[0]);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("mtm_campaign")), QStringLiteral("help-docs"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("mtm_kwd")), QStringLiteral("app"));
    EXPECT_TRUE(r.raised.empty());
    // Existing attribution is replaced, other parameters stay.
    const QUrl attributed = DudazaWindowsInFrames::Attribute(
        QUrl(QStringLiteral("https://x.example/?a=1&mtm_kwd=old")), QStringLiteral("app"), QStringLiteral("help-docs"));
    EXPECT_EQ(QUrlQuery(attributed).queryItemValue(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(QUrlQuery(attributed).allQueryItemValues(QStringLiteral("mtm_kwd")), QStringList{QStringLiteral("app")});
    EXPECT_EQ(IVanrikWebLauncher::MailUri(QStringLiteral("a@b.example"), QStringLiteral("Bitte um Rückruf"), std::nullopt)
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:a@b.example?subject=Bitte%20um%20R%C3%BCckruf"));
}
