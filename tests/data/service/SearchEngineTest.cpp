#include "data/model/Comment.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/VanrikSystem.h"
#include "data/service/ProjectModelFixture.h"
#include "data/service/SearchEngine.h"
#include "data/service/SearchResult.h"
#include "common/LanguageScope.h"
#include "utility/Errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QStringList terms(const char* query)
{
    return SearchEngine::ProcessSearchQuery(QString::fromUtf8(query)).Terms;
}

// A small project: elements of the types M and RM, a system, a zone, floors and comments.
struct SearchFixture
{
    QTemporaryDir dir;
    ProjectModel model{dir.filePath(QStringLiteral("search.vanrik"))};
    std::shared_ptr<Floor> floor;
    std::shared_ptr<Sensortype> manual = sensorType(QStringLiteral("M"));
    std::shared_ptr<Sensortype> smoke = sensorType(QStringLiteral("RM"));
    SearchResultList results;

    SearchFixture()
    {
        manual->setName(QStringLiteral("Handmelder"));
        model.initialize(true);
        floor = model.restore(true);
        floor->SetShortName(QStringLiteral("EG"));
        runSync(model.types->InsertSensorType(manual));
        runSync(model.types->InsertSensorType(smoke));
    }
    std::shared_ptr<Sensor> element(const std::shared_ptr<Sensortype>& type, const QString& number)
    {
        auto e = std::make_shared<Sensor>(type);
        e->setNumber(number);
        e->SetPosition(floor, QVector2D(10, 10), model.zones.get());
        runSync(model.elements->AddElement(e, true, true));
        return e;
    }
    CommentPtr comment(const QString& message, const std::shared_ptr<PlanElement>& target, const QString& mail)
    {
        auto c = std::make_shared<Comment>(message, *model.clock);
        c->setType(target ? CommentType::Element : CommentType::General);
        c->setElementId(target ? *target->PlanElementId() : 0);
        c->setUserMail(mail);
        return runSync(model.comments->AddComment(c));
    }
    QStringList search(const NText& term, bool quillet = false)
    {
        runSync(SearchEngine::ExecuteSearch(&results, model.elements.get(), model.tags.get(), model.zones.get(),
                                            model.floors.get(), model.comments.get(), term, quillet));
        QStringList names;
        for (const auto& r : results) {
            const auto* c = dynamic_cast<const Comment*>(r->Result().get());
            names << (c ? QStringLiteral("comment:") + c->Message() : r->Result()->Name());
        }
        return names;
    }
};

} // namespace

TEST(SearchEngineTest, QueriesSplitAtBlanksOnlyAndUpperCaseOneToOne)
{
    EXPECT_EQ(terms("  m   12 "), QStringList({"M", "12"}));
    EXPECT_EQ(terms("a\tb"), QStringList({"A\tB"}));
    EXPECT_EQ(terms("straße"), QStringList({QString::fromUtf8("STRAßE")}));
    EXPECT_EQ(terms("   "), QStringList());
    EXPECT_EQ(terms(""), QStringList());
    // The Turkish dotless rule and other cultures never apply.
    {
        LanguageScope turkish(QLocale::Turkish);
        EXPECT_EQ(terms("i"), QStringList({"I"}));
    }
    EXPECT_EQ(SearchEngine::ProcessSearchQuery(QStringLiteral("a b")), (PreparedSearchQuery{{"A", "B"}}));
    try {
        SearchEngine::ProcessSearchQuery(std::nullopt);
        FAIL();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.paramName(), QStringLiteral("searchQuery"));
    }
}

TEST(SearchEngineTest, EveryTermMustOccurInSomeText)
{
    struct Case
    {
        const char* query;
        std::vector<NText> texts;
        bool matches;
    };
    const Case cases[] = {
        {"m 12", {"12", "M"}, true},         // two terms in two texts
        {"1", {"M10"}, true},                // inside a longer word
        {"m 13", {"12", "M"}, false},        // the second term is missing
        {"rm", {std::nullopt, "rm"}, true},  // null texts are skipped
        {"straße", {"Straße"}, true},        // ß stays ß on both sides
        {"straße", {"STRASSE"}, false},
        {"a\tb", {"a b"}, false},            // the tab is part of the term
        {"", {}, true},                      // no terms match everything
        {"   ", {std::nullopt}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchEngine::MatchesQuery(SearchEngine::ProcessSearchQuery(QString::fromUtf8(c.query)), c.texts),
                  c.matches)
            << c.query;
}

TEST(SearchEngineTest, WholeProjectSearchListsHitsSortedByTheirKeys)
{
    SearchFixture f;
    f.element(f.manual, QStringLiteral("312"));
    auto m12 = f.element(f.manual, QStringLiteral("12"));
    f.element(f.manual, QStringLiteral("120"));
    f.element(f.smoke, QStringLiteral("10"));
    f.element(f.smoke, QStringLiteral("2"));
    f.element(f.manual, QStringLiteral("7"));

    EXPECT_EQ(f.search(QStringLiteral("  m   12 ")), QStringList({"M 12", "M 120", "M 312"}));
    EXPECT_EQ(f.search(QStringLiteral("rm")), QStringList({"RM 2", "RM 10"}));
    EXPECT_EQ(f.search(QStringLiteral("eg")), QStringList({"EG"}));
    // A part of the type name finds every element of the type.
    EXPECT_EQ(f.search(QStringLiteral("handm")).size(), 4);
    for (const auto& r : f.results) {
        EXPECT_EQ(r->SearchTerm(), QStringLiteral("handm"));
        EXPECT_FALSE(r->IsSemanticResult());
        EXPECT_EQ(r->SimilarityScoreDisplay(), QString());
    }
}

TEST(SearchEngineTest, SystemsZonesCommentsAndTheEmptyTerm)
{
    SearchFixture f;
    auto m12 = f.element(f.manual, QStringLiteral("12"));
    auto system = runSync(f.model.tags->GetOrCreateSystem(QString::fromUtf8("Lüftung"), nullptr));
    auto zone = squareZone(f.floor, QStringLiteral("Z1"), 0, 0, 100);
    zone->SetDescription(QStringLiteral("Flur Nord"));
    runSync(f.model.zones->AddZone(zone));
    f.comment(QStringLiteral("Bitte prüfen"), m12, QStringLiteral("anna@example.org"));
    f.comment(QStringLiteral("Allgemein"), nullptr, QStringLiteral("bert@example.org"));

    EXPECT_EQ(f.search(QStringLiteral("lüftung")), QStringList({QString::fromUtf8("Lüftung")}));
    EXPECT_EQ(f.search(QStringLiteral("lüftung"), true), QStringList());
    EXPECT_EQ(f.search(QStringLiteral("nord")), QStringList({"Z1"}));
    EXPECT_EQ(f.search(QStringLiteral("anna@")), QStringList({QString::fromUtf8("comment:Bitte prüfen")}));
    // By the target's name: the element and its comment.
    EXPECT_EQ(f.search(QStringLiteral("m 12")), QStringList({QString::fromUtf8("comment:Bitte prüfen"), "M 12"}));
    // Blanks only list everything, an empty or null term nothing.
    // (A new project brings the system "Brandmeldeanlage"; a floor's key starts with its sort index. Comments have
    // no sort name: they lead, in the order they were written.)
    EXPECT_EQ(f.search(QStringLiteral("  ")),
              QString::fromUtf8("comment:Bitte prüfen|comment:Allgemein|EG|Brandmeldeanlage|Lüftung|M 12|Z1").split(u'|'));
    EXPECT_EQ(f.search(QStringLiteral("  "), true),
              QString::fromUtf8("comment:Bitte prüfen|comment:Allgemein|EG|M 12|Z1").split(u'|'));
    EXPECT_EQ(f.search(QStringLiteral("")), QStringList());
    EXPECT_EQ(f.search(std::nullopt), QStringList());
}

TEST(SearchEngineTest, MissingArgumentsAreNamedInParameterOrder)
{
    SearchFixture f;
    f.results.Add(std::make_shared<SearchResult>(f.floor, QStringLiteral("x")));
    auto* list = &f.results;
    auto* e = f.model.elements.get();
    auto* t = f.model.tags.get();
    auto* z = f.model.zones.get();
    auto* fl = f.model.floors.get();
    struct Case
    {
        SearchResultList* list;
        IElementRepository* e;
        ITagRepository* t;
        IZoneRepository* z;
        IFloorRepository* f;
        ICommentRepository* c;
        const char* name;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "searchResults"},
        {list, nullptr, nullptr, nullptr, nullptr, nullptr, "elemRepo"},
        {list, e, nullptr, nullptr, nullptr, nullptr, "tagRepo"},
        {list, e, t, nullptr, nullptr, nullptr, "zoneRepo"},
        {list, e, t, z, nullptr, nullptr, "floorRepo"},
        {list, e, t, z, fl, nullptr, "commentRepo"},
    };
    for (const auto& k : cases) {
        try {
            runSync(SearchEngine::ExecuteSearch(k.list, k.e, k.t, k.z, k.f, k.c, QStringLiteral("x"), false));
            ADD_FAILURE() << k.name;
        } catch (const ArgumentNullError& error) {
            EXPECT_EQ(error.paramName(), QString::fromLatin1(k.name));
        }
    }
    // Nothing was done before the check.
    EXPECT_EQ(f.results.Count(), 1);
}

TEST(SearchEngineTest, ResultTextsForScoresAndCommentTargets)
{
    LanguageScope german(QLocale::German);
    auto floor = floorWithId(1);
    EXPECT_EQ(SearchResult(floor, "x", 0.8734f, true).SimilarityScoreDisplay(), QStringLiteral("87.3%"));
    EXPECT_EQ(SearchResult(floor, "x", 0.5f, true).SimilarityScoreDisplay(), QStringLiteral("50%"));
    EXPECT_EQ(SearchResult(floor, "x", 0.99999f, true).SimilarityScoreDisplay(), QStringLiteral("100%"));
    EXPECT_EQ(SearchResult(floor, "x", 0.8734f, false).SimilarityScoreDisplay(), QString());

    auto comment = std::make_shared<Comment>(QStringLiteral("m"));
    EXPECT_EQ(SearchResult(comment, "x").CommentTargetName(), QStringLiteral("Zum Projekt"));
    comment->setTarget(floor);
    EXPECT_EQ(SearchResult(comment, "x").CommentTargetName(), QStringLiteral("EG"));
    EXPECT_EQ(SearchResult(floor, "x").CommentTargetName(), QStringLiteral("Zum Projekt"));
    LanguageScope english(QLocale::English);
    EXPECT_EQ(SearchResult(std::make_shared<Comment>(QStringLiteral("m")), "x").CommentTargetName(),
              QStringLiteral("To Project"));
}
