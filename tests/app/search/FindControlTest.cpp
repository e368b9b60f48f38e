#include "ai/AiTestSupport.h"
#include "ai/OrtRuntime.h"
#include "ai/SemanticSearchService.h"
#include "app/AppServices.h"
#include "app/search/FindControl.h"
#include "app/search/HighlightTextBlock.h"
#include "app/controls/ScannerButton.h"
#include "app/controls/WidgetEvidence.h"
#include "app/shell/ProjectPageSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/canvas/DrawingCanvas.h"
#include "app/project/Visual.h"
#include "data/model/Comment.h"
#include "data/model/PlanElement.h"
#include "data/model/Sensortype.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/repositories/ICommentRepository.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IElementTypeRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IAnalyticsEventService.h"
#include "data/service/IColorDisplayNameProvider.h"
#include "data/service/ICreateElementService.h"
#include "data/service/ISemanticSearchService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/search/FindControlVM.h"
#include "data/viewmodel/project/VisualModel.h"
#include "utility/IContext.h"
#include "utility/MemoryLogger.h"
#include "common/WaitUntil.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Finds by meaning what the test sets, and counts its calls.
struct FakeSemanticSearch final : ISemanticSearchService
{
    int calls = 0;
    QString lastQuery;
    std::function<std::vector<ScoredResult>()> answer;

    QCoro::Task<void> WarmUpAsync(std::vector<SemanticSearchItem>, std::stop_token) override { co_return; }
    QCoro::Task<std::vector<ScoredResult>> SearchAsync(std::vector<std::shared_ptr<ISelectable>>, QString query, int,
                                                       std::vector<std::shared_ptr<ISelectable>>,
                                                       std::stop_token) override
    {
        ++calls;
        lastQuery = query;
        co_return answer ? answer() : std::vector<ScoredResult>{};
    }
};

struct RecordingAnalyticsEvents final : IAnalyticsEventService
{
    std::vector<std::pair<QString, AnalyticsEvent::PayloadValue>> events;
    QCoro::Task<void> TrackEventAsync(QString eventName, AnalyticsEvent::PayloadValue payload) override
    {
        events.emplace_back(eventName, std::move(payload));
        co_return;
    }
};

// The project page of the real main window over a new project file: EG with two smoke detectors, OG with the
// manual call point M 12 (code 4711) and a zone, and a comment on M 12.
struct FindFixture
{
    ShellFixture f;
    std::shared_ptr<FakeSemanticSearch> semantic = std::make_shared<FakeSemanticSearch>();
    std::shared_ptr<RecordingAnalyticsEvents> analytics = std::make_shared<RecordingAnalyticsEvents>();
    Visual* page = nullptr;
    FindControl* find = nullptr;
    std::shared_ptr<Floor> eg;
    std::shared_ptr<Floor> og;
    std::shared_ptr<PlanElement> m12;
    std::shared_ptr<PlanElement> refusedCode;
    std::shared_ptr<Zone> zone;

    // registerSemantic: registers the search by meaning in place of the fake one.
    explicit FindFixture(std::function<void(ServiceCollection&)> registerSemantic = {})
    {
        f.configureMore = [this, registerSemantic](ServiceCollection& s) {
            if (registerSemantic)
                registerSemantic(s);
            else
                s.Add<ISemanticSearchService>(ServiceLifetime::Singleton, [this](ServiceResolver&) { return semantic; });
            s.Add<IAnalyticsEventService>(ServiceLifetime::Singleton, [this](ServiceResolver&) { return analytics; });
        };
        page = startAndOpen(f, f.xdg.file(QStringLiteral("Suche.vanrik")),
                            OpenSteps().newFile().sized(1200, 800).withoutGuide());
        if (!page)
            return;
        find = page->findChild<FindControl*>();
        auto floors = svc<IFloorRepository>();
        eg = page->Model()->SelectedFloor();
        eg->SetShortName(QStringLiteral("EG"));
        og = runSync(floors->CreateFloorBelow(QStringLiteral("OG")));
        auto types = svc<IElementTypeRepository>();
        auto smoke = std::make_shared<Sensortype>();
        smoke->setName(QStringLiteral("Rauchmelder"));
        smoke->setAbbreviation(QStringLiteral("RM"));
        auto manual = std::make_shared<Sensortype>();
        manual->setName(QStringLiteral("Handmelder"));
        manual->setAbbreviation(QStringLiteral("M"));
        runSync(types->InsertSensorType(smoke));
        runSync(types->InsertSensorType(manual));
        auto create = svc<ICreateElementService>();
        runSync(create->AddNumberedElement(QVector2D(100, 100), smoke, eg, QStringLiteral("1")));
        refusedCode = runSync(create->AddNumberedElement(QVector2D(200, 100), smoke, eg, QStringLiteral("2")));
        refusedCode->setIdentificationCode(QStringLiteral("WIFI:S:Werk;P:geheim;;"));
        m12 = runSync(create->AddNumberedElement(QVector2D(300, 300), manual, og, QStringLiteral("12")));
        m12->setIdentificationCode(QStringLiteral("4711"));
        zone = std::make_shared<Zone>(QStringLiteral("Treppenhaus"));
        zone->AddNewZoneArea(og, QVector2D(50, 50))
            ->SetPoints({QVector2D(0, 0), QVector2D(400, 0), QVector2D(400, 400), QVector2D(0, 400)});
        runSync(svc<IZoneRepository>()->AddZone(zone));
        auto comment = std::make_shared<Comment>(
            QStringLiteral("Bitte den Handmelder neben der Tür zum Treppenhaus tiefer setzen, er hängt zu hoch"));
        comment->setType(CommentType::Element);
        comment->setElementId(*m12->PlanElementId());
        comment->setUserMail(QStringLiteral("anna@example.org"));
        runSync(svc<ICommentRepository>()->AddComment(comment));
        page->Model()->SetSelectedFloor(eg);
    }

    template <typename T>
    std::shared_ptr<T> svc() { return AppServices::Require<T>(); }
    FindControlVM& vm() { return *find->ViewModel(); }
    QLineEdit* box() { return find->SearchBox(); }
    std::shared_ptr<ISelectable> selected() { return svc<IVanrikSelectionService>()->SelectedElement(); }

    // Types the term into an emptied box and waits for its search.
    void type(const QString& term)
    {
        box()->setFocus();
        box()->clear();
        QTest::keyClicks(box(), term);
        EXPECT_TRUE(waitFor([&] { return !vm().IsSearching() && ordinalEquals(vm().SearchTerm(), term); }));
        QCoreApplication::processEvents();
    }
    void enter()
    {
        QTest::keyClick(box(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QStringList rowTexts(const char* objectName)
    {
        QStringList texts;
        for (int i = 0; i < find->SuggestionList()->count(); ++i) {
            auto* row = find->SuggestionList()->itemWidget(find->SuggestionList()->item(i));
            if (auto* label = row ? row->findChild<QLabel*>(QString::fromLatin1(objectName)) : nullptr)
                texts << label->text();
        }
        return texts;
    }
};

} // namespace

TEST(FindControlTest, TypingListsHitsAndEnterJumpsOpensTheListOrSaysNothingFound)
{
    FindFixture x;
    ASSERT_TRUE(x.page && x.find);

    x.type(QStringLiteral("m 12"));
    // The element and the comment on it (found by its target's name); comments, having no sort name, lead.
    ASSERT_EQ(x.vm().SearchResults().Count(), 2);
    EXPECT_TRUE(x.find->IsSuggestionListOpen());
    EXPECT_EQ(x.find->SuggestionList()->count(), 2);
    EXPECT_EQ(x.rowTexts("RowTarget"), QStringList({"M 12"}));
    const auto commentBlock = [&] {
        auto* row = x.find->SuggestionList()->itemWidget(x.find->SuggestionList()->item(0));
        return row ? row->findChild<HighlightTextBlock*>() : nullptr;
    };
    ASSERT_TRUE(commentBlock());
    // Its longest term is not in the text: shown whole, unmarked.
    EXPECT_TRUE(commentBlock()->Ranges().isEmpty());
    x.type(QStringLiteral("treppenhaus tiefer"));
    ASSERT_EQ(x.vm().SearchResults().Count(), 1);
    ASSERT_TRUE(waitFor([&] { return commentBlock() && !commentBlock()->Ranges().isEmpty(); }));
    EXPECT_EQ(commentBlock()->Ranges().size(), 2);
    EXPECT_TRUE(commentBlock()->ShownText().startsWith(QChar(0x2026)));

    // One hit: Enter switches to its floor and selects it.
    x.type(QStringLiteral("4711"));
    ASSERT_EQ(x.vm().SearchResults().Count(), 1);
    x.enter();
    ASSERT_TRUE(waitFor([&] { return x.selected() == x.m12; }));
    EXPECT_EQ(x.page->Model()->SelectedFloor(), x.og);

    // Several hits: Enter opens the list.
    x.type(QStringLiteral("rm"));
    ASSERT_EQ(x.vm().SearchResults().Count(), 2);
    const auto boxesBefore = x.f.boxes->boxes.size();
    x.find->CloseSuggestionList();
    x.enter();
    EXPECT_TRUE(waitFor([&] { return x.find->IsSuggestionListOpen(); }));
    EXPECT_EQ(x.f.boxes->boxes.size(), boxesBefore);

    // None: the message.
    x.type(QStringLiteral("xyz"));
    EXPECT_EQ(x.vm().SearchResults().Count(), 0);
    x.enter();
    ASSERT_TRUE(waitFor([&] { return x.f.boxes->boxes.size() == boxesBefore + 1; }));
    EXPECT_EQ(x.f.boxes->boxes.back().message, qtTrId("FindControl_NoResult"));

    // Ctrl+F moves the focus to the box from anywhere in the window.
    QApplication::setActiveWindow(x.f.window());
    x.page->Canvas()->setFocus();
    QTest::keyClick(x.f.window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return x.f.window()->focusWidget() == x.box(); }));
    EXPECT_FALSE(x.page->Model()->ShowFindbar());
}

TEST(FindControlTest, AScanShowsOnlyPlainCodesAndJumpsToTheElement)
{
    FindFixture x;
    ASSERT_TRUE(x.page && x.find);
    Q_EMIT x.find->Scanner()->ScanCompleted(x.find->Scanner(), ScanCompletedEventArgs{QStringLiteral(" 4711 ")});
    ASSERT_TRUE(waitFor([&] { return x.selected() == x.m12; }));
    EXPECT_EQ(x.box()->text(), QStringLiteral("4711"));
    EXPECT_EQ(x.vm().SearchTerm(), QStringLiteral("4711"));
    EXPECT_EQ(x.page->Model()->SelectedFloor(), x.og);

    // A payload that must not be shown: the box stays empty, the element is still found.
    Q_EMIT x.find->Scanner()->ScanCompleted(x.find->Scanner(), ScanCompletedEventArgs{QStringLiteral("WIFI:S:Werk;P:geheim;;")});
    ASSERT_TRUE(waitFor([&] { return x.selected() == x.refusedCode; }));
    EXPECT_EQ(x.box()->text(), QString());

    const auto boxesBefore = x.f.boxes->boxes.size();
    Q_EMIT x.find->Scanner()->ScanCompleted(x.find->Scanner(), ScanCompletedEventArgs{QStringLiteral("0815")});
    ASSERT_TRUE(waitFor([&] { return x.f.boxes->boxes.size() == boxesBefore + 1; }));
    EXPECT_EQ(x.f.boxes->boxes.back().message, qtTrId("FindControl_ScannerNoResult"));
}

TEST(FindControlTest, FewTextHitsAddHitsByMeaningAndChoosingOneSendsItsRank)
{
    FindFixture x;
    ASSERT_TRUE(x.page && x.find);
    x.semantic->answer = [&] {
        return std::vector<ISemanticSearchService::ScoredResult>{{x.zone, 0.8734f}, {x.og, 0.5f}};
    };
    // One character, or three text hits or more: no search by meaning.
    x.type(QStringLiteral("x"));
    x.type(QStringLiteral("  "));
    EXPECT_GE(x.vm().SearchResults().Count(), 3);
    EXPECT_EQ(x.semantic->calls, 0);

    // Two characters and more without text hits: every keystroke asks again (the older search is cancelled).
    x.type(QStringLiteral("Fluchtweg"));
    EXPECT_EQ(x.semantic->calls, 8);
    EXPECT_EQ(x.semantic->lastQuery, QStringLiteral("Fluchtweg"));
    ASSERT_EQ(x.vm().SearchResults().Count(), 2);
    ASSERT_TRUE(waitFor([&] { return x.rowTexts("RowScore").size() == 2; }));
    EXPECT_EQ(x.rowTexts("RowScore"), QStringList({"87.3%", "50%"}));
    EXPECT_TRUE(saveEvidence(*x.f.window(), QStringLiteral("find-bar")));

    // A text hit sends nothing; choosing the first hit by meaning sends one event with both suggestions.
    runSync(x.vm().TrackAiSearchFeedbackAsync(std::make_shared<SearchResult>(x.og, QStringLiteral("Fluchtweg"))));
    EXPECT_TRUE(x.analytics->events.empty());
    QTest::mouseClick(x.find->SuggestionList()->viewport(), Qt::LeftButton, {},
                      x.find->SuggestionList()->visualItemRect(x.find->SuggestionList()->item(0)).center());
    ASSERT_TRUE(waitFor([&] { return x.analytics->events.size() == 1; }));
    EXPECT_TRUE(waitFor([&] { return x.selected() == x.zone; }));
    EXPECT_EQ(x.analytics->events[0].first, QStringLiteral("ai-search-result-clicked"));
    const auto& payload = std::get<AiSearchFeedbackPayload>(x.analytics->events[0].second);
    EXPECT_EQ(payload.Query, QStringLiteral("Fluchtweg"));
    EXPECT_EQ(payload.ClickedIndex, 0);
    EXPECT_EQ(payload.ClickedType, QStringLiteral("Zone"));
    EXPECT_FLOAT_EQ(payload.ClickedSimilarity, 0.8734f);
    ASSERT_EQ(payload.Suggestions.size(), 2u);
    EXPECT_EQ(payload.Suggestions[0].Rank, 0);
    EXPECT_EQ(payload.Suggestions[0].Description, payload.ClickedDescription);
    EXPECT_TRUE(payload.Suggestions[0].Description.contains(QStringLiteral("Treppenhaus")));
    EXPECT_EQ(payload.Suggestions[1].Rank, 1);
    EXPECT_EQ(payload.Suggestions[1].Type, QStringLiteral("Floor"));

    // With usage events forbidden by policy nothing is sent.
    x.f.policies->telemetry = false;
    runSync(x.vm().TrackAiSearchFeedbackAsync(x.vm().SearchResults()[0]));
    EXPECT_EQ(x.analytics->events.size(), 1u);
}

namespace {

// A small word-piece tokenizer file: the words of the fixture's descriptions and of the query's instruction.
QByteArray wordPieceTokenizer()
{
    const QStringList words{QStringLiteral("[PAD]"), QStringLiteral("[UNK]"), QStringLiteral("[CLS]"),
                            QStringLiteral("[SEP]"), QStringLiteral("planelement"), QStringLiteral("vom"),
                            QStringLiteral("typ"), QStringLiteral("'"), QStringLiteral("rauchmelder"),
                            QStringLiteral("handmelder"), QStringLiteral("abkurzung"), QStringLiteral("rm"),
                            QStringLiteral("m"), QStringLiteral("auf"), QStringLiteral("geschoss"),
                            QStringLiteral("en"), QStringLiteral("eg"), QStringLiteral("og"), QStringLiteral("in"),
                            QStringLiteral("zone"), QStringLiteral("treppenhaus"), QStringLiteral("auslosebereich"),
                            QStringLiteral("mit"), QStringLiteral("dem"), QStringLiteral("namen"),
                            QStringLiteral("instruct"), QStringLiteral("finde"), QStringLiteral("das"),
                            QStringLiteral("relevanteste"), QStringLiteral("oder"), QStringLiteral("query"),
                            QStringLiteral("("), QStringLiteral(")"), QStringLiteral(","), QStringLiteral("."),
                            QStringLiteral(":"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12"),
                            QStringLiteral("##s")};
    QJsonObject vocab;
    for (int i = 0; i < words.size(); ++i)
        vocab.insert(words[i], i);
    auto special = [](const char* token, int id) {
        return QJsonObject{{QStringLiteral("id"), QString::fromLatin1(token)},
                           {QStringLiteral("ids"), QJsonArray{id}},
                           {QStringLiteral("tokens"), QJsonArray{QString::fromLatin1(token)}}};
    };
    auto piece = [](const char* kind, const char* id) {
        return QJsonObject{{QString::fromLatin1(kind),
                            QJsonObject{{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("type_id"), 0}}}};
    };
    const QJsonObject file{
        {QStringLiteral("version"), QStringLiteral("1.0")},
        {QStringLiteral("truncation"), QJsonValue::Null},
        {QStringLiteral("padding"), QJsonValue::Null},
        {QStringLiteral("added_tokens"), QJsonArray{}},
        {QStringLiteral("normalizer"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("BertNormalizer")},
                     {QStringLiteral("clean_text"), true},
                     {QStringLiteral("handle_chinese_chars"), true},
                     {QStringLiteral("strip_accents"), QJsonValue::Null},
                     {QStringLiteral("lowercase"), true}}},
        {QStringLiteral("pre_tokenizer"), QJsonObject{{QStringLiteral("type"), QStringLiteral("BertPreTokenizer")}}},
        {QStringLiteral("post_processor"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("TemplateProcessing")},
                     {QStringLiteral("single"), QJsonArray{piece("SpecialToken", "[CLS]"), piece("Sequence", "A"),
                                                           piece("SpecialToken", "[SEP]")}},
                     {QStringLiteral("pair"), QJsonArray{piece("SpecialToken", "[CLS]"), piece("Sequence", "A"),
                                                         piece("SpecialToken", "[SEP]"), piece("Sequence", "B"),
                                                         piece("SpecialToken", "[SEP]")}},
                     {QStringLiteral("special_tokens"),
                      QJsonObject{{QStringLiteral("[CLS]"), special("[CLS]", 2)}, {QStringLiteral("[SEP]"), special("[SEP]", 3)}}}}},
        {QStringLiteral("decoder"), QJsonValue::Null},
        {QStringLiteral("model"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("WordPiece")},
                     {QStringLiteral("unk_token"), QStringLiteral("[UNK]")},
                     {QStringLiteral("continuing_subword_prefix"), QStringLiteral("##")},
                     {QStringLiteral("max_input_chars_per_word"), 100},
                     {QStringLiteral("vocab"), vocab}}}};
    return QJsonDocument(file).toJson();
}

} // namespace

TEST(FindControlTest, ATwoLetterTermWithoutTextHitsListsHitsByMeaningOfTheLocalModel)
{
    // A build without the embedding runtime has no search by meaning to look at.
    if (const QString missing = embeddingRuntimeMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    // The model files in a program folder of their own; the runtime is the one beside the tests.
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Data/Vanrik.AI")));
    const SemanticSearchAssets assets{program.filePath(QStringLiteral("Data/Vanrik.AI")), OrtRuntime::DefaultLibraryPath()};
    QString error;
    ASSERT_FALSE(makeTestModel(assets.ModelPath(), 64, 640, 5, &error).isEmpty()) << error.toStdString();
    QFile tokenizer(assets.TokenizerPath());
    ASSERT_TRUE(tokenizer.open(QIODevice::WriteOnly));
    tokenizer.write(wordPieceTokenizer());
    tokenizer.close();
    auto logger = std::make_shared<MemoryLogger>();

    FindFixture x([&](ServiceCollection& s) {
        s.Add<ISemanticSearchService>(ServiceLifetime::Scoped, [assets, logger](ServiceResolver& r) {
            SemanticSearchService::Dependencies d;
            d.logger = logger;
            d.context = r.Get<IContext>();
            d.colorNames = r.Get<IColorDisplayNameProvider>();
            d.assets = assets;
            return std::make_shared<SemanticSearchService>(std::move(d));
        });
    });
    ASSERT_TRUE(x.page && x.find);
    x.type(QStringLiteral("qx"));
    auto semanticRows = [&] {
        int n = 0;
        for (const auto& hit : x.vm().SearchResults())
            n += hit->IsSemanticResult() ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(waitFor([&] { return semanticRows() > 0; })) << logger->entries().size();
    // The fixture's two floors, the zone and three elements: five at most.
    EXPECT_EQ(semanticRows(), FindControlVM::kMaxSemanticResults);
    EXPECT_EQ(x.vm().SearchResults().Count(), FindControlVM::kMaxSemanticResults);
    ASSERT_TRUE(waitFor([&] {
        return x.find->SuggestionList()->findChildren<QLabel*>(QStringLiteral("RowSemanticMarker")).size()
               == FindControlVM::kMaxSemanticResults;
    }));
    EXPECT_TRUE(saveEvidence(*x.f.window(), QStringLiteral("semantic-search")));
    for (const auto& e : logger->entries())
        EXPECT_LT(e.level, LogLevel::Warning) << e.message.toStdString() << ": " << e.error.toStdString();
    EXPECT_TRUE(logger->contains(QStringLiteral("Initializing the semantic search model.")));
}
