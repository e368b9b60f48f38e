#include "ai/AiTestSupport.h"
#include "ai/EmbeddingGenerator.h"
#include "ai/OrtRuntime.h"
#include "ai/SemanticSearchService.h"
#include "common/LanguageScope.h"
#include "common/TestSupport.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/ManualDelay.h"
#include "utility/MemoryLogger.h"

#include <QCoroFuture>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The real generator over the test model, noting every batch it is given. A hook runs before each batch; texts
// that contain "ohne Vektor" get none (they come last in their batch, so the others keep theirs).
class RecordingGenerator final : public IEmbeddingGenerator
{
public:
    explicit RecordingGenerator(std::unique_ptr<EmbeddingGenerator> inner) : m_inner(std::move(inner)) {}

    const EmbeddingGeneratorMetadata& Metadata() const override { return m_inner->Metadata(); }
    QCoro::Task<std::vector<Embedding>> GenerateAsync(std::vector<QString> texts,
                                                      std::optional<EmbeddingGenerationOptions> options,
                                                      std::stop_token cancellation) override
    {
        batches->push_back(texts);
        if (*beforeBatch)
            (*beforeBatch)();
        std::erase_if(texts, [](const QString& t) { return t.contains(QStringLiteral("ohne Vektor")); });
        auto generating = m_inner->GenerateAsync(std::move(texts), options, cancellation);
        co_return co_await std::move(generating);
    }
    void Dispose() override
    {
        ++*disposals;
        m_inner->Dispose();
    }

    std::shared_ptr<std::vector<std::vector<QString>>> batches;
    std::shared_ptr<std::function<void()>> beforeBatch;
    std::shared_ptr<int> disposals;

private:
    std::unique_ptr<EmbeddingGenerator> m_inner;
};

class SemanticSearchServiceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir();
        QString error;
        QDir(s_folder->path()).mkpath(QStringLiteral("Data/Vanrik.AI"));
        s_model = makeTestModel(s_folder->filePath(QStringLiteral("Data/Vanrik.AI/model.onnx")), kTestVocabulary, 640, 3, &error);
        s_wideModel = makeTestModel(s_folder->filePath(QStringLiteral("wide.onnx")), kTestVocabulary, 1024, 4, &error);
        s_error = error;
        QFile tokenizer(s_folder->filePath(QStringLiteral("Data/Vanrik.AI/tokenizer.json")));
        if (tokenizer.open(QIODevice::WriteOnly))
            tokenizer.write("{}");
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    void SetUp() override
    {
        ASSERT_FALSE(s_model.isEmpty() || s_wideModel.isEmpty()) << s_error.toStdString();
        // Only these need no model run; the others would find the search switched off.
        static const QStringList kWithoutRuntime = {QStringLiteral("WithoutModelFilesOrRuntimeNothingIsFoundAndOneWarningTellsWhy"),
                                                    QStringLiteral("ABlankQueryNeverTouchesTheModel"),
                                                    QStringLiteral("CosineSimilarityOfUnitVectors")};
        const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        if (const QString missing = embeddingRuntimeMissing(); !missing.isEmpty() && !kWithoutRuntime.contains(name))
            GTEST_SKIP() << missing.toStdString();
    }

    SemanticSearchAssets assets() const
    {
        return {s_folder->filePath(QStringLiteral("Data/Vanrik.AI")), OrtRuntime::DefaultLibraryPath()};
    }

    std::shared_ptr<SemanticSearchService> service(SemanticSearchAssets where, QString modelPath = s_model,
                                                   int tokenizerVocabulary = kTestVocabulary)
    {
        SemanticSearchService::Dependencies d;
        d.logger = logger;
        d.delay = delay;
        d.assets = std::move(where);
        d.pacing = WarmUpPacing{};
        d.generatorFactory = [this, modelPath, tokenizerVocabulary](const SemanticSearchAssets&, std::shared_ptr<ILogger> log)
            -> QCoro::Task<std::unique_ptr<IEmbeddingGenerator>> {
            ++factoryCalls;
            auto creating = EmbeddingGenerator::CreateAsync(std::make_shared<WordTokenizer>(tokenizerVocabulary), modelPath, log);
            auto made = std::make_unique<RecordingGenerator>(co_await std::move(creating));
            made->batches = batches;
            made->beforeBatch = beforeBatch;
            made->disposals = disposals;
            co_return made;
        };
        return std::make_shared<SemanticSearchService>(std::move(d));
    }

    std::vector<ISemanticSearchService::ScoredResult> search(SemanticSearchService& s,
                                                             const std::vector<std::shared_ptr<ISelectable>>& items,
                                                             QString query, int maxResults = 5,
                                                             std::vector<std::shared_ptr<ISelectable>> exclude = {},
                                                             std::stop_token stop = {})
    {
        return runBounded(s.SearchAsync(items, std::move(query), maxResults, std::move(exclude), stop));
    }

    int count(LogLevel level, const QString& part) const
    {
        int n = 0;
        for (const auto& e : logger->entries())
            n += e.level == level && e.message.contains(part) ? 1 : 0;
        return n;
    }

    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    std::shared_ptr<std::vector<std::vector<QString>>> batches = std::make_shared<std::vector<std::vector<QString>>>();
    std::shared_ptr<std::function<void()>> beforeBatch = std::make_shared<std::function<void()>>();
    std::shared_ptr<int> disposals = std::make_shared<int>(0);
    int factoryCalls = 0;
    LanguageScope german{QLocale::German};

    static inline QTemporaryDir* s_folder = nullptr;
    static inline QString s_model;
    static inline QString s_wideModel;
    static inline QString s_error;
};

std::shared_ptr<Floor> floor(const QString& name)
{
    return std::make_shared<Floor>(NText(name));
}

} // namespace

TEST_F(SemanticSearchServiceTest, WithoutModelFilesOrRuntimeNothingIsFoundAndOneWarningTellsWhy)
{
    const QTemporaryDir empty;
    SemanticSearchAssets noRuntime = assets();
    noRuntime.RuntimeLibraryPath = empty.filePath(QStringLiteral("libonnxruntime.so.1"));
    for (const SemanticSearchAssets& where : {SemanticSearchAssets::InProgramFolder(empty.path()), noRuntime}) {
        logger = std::make_shared<MemoryLogger>();
        auto s = service(where);
        const std::vector<std::shared_ptr<ISelectable>> items{floor(QStringLiteral("EG"))};
        EXPECT_TRUE(search(*s, items, QStringLiteral("Keller")).empty());
        EXPECT_TRUE(search(*s, items, QStringLiteral("Keller")).empty());
        runBounded(s->WarmUpAsync({floor(QStringLiteral("OG"))}, {}));
        EXPECT_EQ(count(LogLevel::Warning, QStringLiteral("Semantic search assets not found in ") + where.AssetDirectory
                                               + QStringLiteral(". Semantic search disabled.")),
                  1);
        EXPECT_EQ(logger->entries().size(), 1u);
        EXPECT_EQ(factoryCalls, 0);
    }
}

TEST_F(SemanticSearchServiceTest, ABlankQueryNeverTouchesTheModel)
{
    auto s = service(assets());
    EXPECT_TRUE(search(*s, {floor(QStringLiteral("EG"))}, QStringLiteral("  \t ")).empty());
    EXPECT_EQ(factoryCalls, 0);
}

TEST_F(SemanticSearchServiceTest, AtMostTheAvailableItemsNeitherExcludedNorWithoutVectorBestFirst)
{
    auto s = service(assets());
    auto a = floor(QStringLiteral("Keller"));
    auto b = floor(QStringLiteral("Dach"));
    auto twinOne = floor(QString());
    auto twinTwo = floor(QString());
    auto excluded = floor(QStringLiteral("Garage"));
    auto vectorless = floor(QStringLiteral("ohne Vektor"));
    const std::vector<std::shared_ptr<ISelectable>> items{a, excluded, b, twinOne, twinTwo, vectorless};
    const auto results = search(*s, items, QStringLiteral("Dach"), 5, {excluded});
    ASSERT_EQ(results.size(), 4u);
    std::vector<ISelectable*> found;
    for (const auto& r : results)
        found.push_back(r.Item.get());
    EXPECT_EQ(std::count(found.begin(), found.end(), excluded.get()), 0);
    EXPECT_EQ(std::count(found.begin(), found.end(), vectorless.get()), 0);
    for (std::size_t i = 1; i < results.size(); ++i)
        EXPECT_GE(results[i - 1].Score, results[i].Score);
    // Equal descriptions share one vector and one score; the stable order keeps the list's order.
    const auto one = std::find(found.begin(), found.end(), twinOne.get());
    const auto two = std::find(found.begin(), found.end(), twinTwo.get());
    ASSERT_TRUE(one != found.end() && two != found.end());
    EXPECT_EQ(two - one, 1);
    EXPECT_EQ(results[one - found.begin()].Score, results[two - found.begin()].Score);
    // Five descriptions (the twins share one) in one batch, then the query.
    ASSERT_EQ(batches->size(), 2u);
    EXPECT_EQ((*batches)[0].size(), 5u);
    EXPECT_EQ(search(*s, {a, b, excluded}, QStringLiteral("Dach"), 5).size(), 3u);
    EXPECT_EQ(search(*s, {a, b, excluded}, QStringLiteral("Dach"), 2).size(), 2u);
}

TEST_F(SemanticSearchServiceTest, TheQueryCarriesTheInstructionOfTheInterfaceLanguage)
{
    const std::vector<std::pair<QLocale::Language, QString>> cases{
        {QLocale::German, QStringLiteral("Instruct: Finde das relevanteste Gebaeudeelement oder Planelement\nQuery: Fluchtweg")},
        {QLocale::English, QStringLiteral("Instruct: Find the most relevant building element or plan item\nQuery: Fluchtweg")},
        {QLocale::French, QStringLiteral("Instruct: Find the most relevant building element or plan item\nQuery: Fluchtweg")}};
    for (const auto& [language, text] : cases) {
        LanguageScope scope(language);
        auto s = service(assets());
        batches->clear();
        search(*s, {floor(QStringLiteral("EG"))}, QStringLiteral("Fluchtweg"));
        ASSERT_FALSE(batches->empty());
        EXPECT_EQ(batches->back(), std::vector<QString>{text});
    }
}

TEST_F(SemanticSearchServiceTest, ASearchDuringTheWarmUpWaitsAndThenFindsEverythingCached)
{
    auto s = service(assets());
    const std::vector<std::shared_ptr<Floor>> floors{floor(QStringLiteral("EG")), floor(QStringLiteral("OG")),
                                                     floor(QStringLiteral("UG"))};
    std::vector<SemanticSearchItem> warmItems(floors.begin(), floors.end());
    std::vector<bool> warming;
    auto changed = s->IsWarmingUpChanged.connect([&] { warming.push_back(s->IsWarmingUp()); });

    auto warmUp = s->WarmUpAsync(warmItems, {});
    EXPECT_TRUE(s->IsWarmingUp());
    ASSERT_TRUE(processUntil([&] { return delay->pendingCount() == 1; }));
    delay->advance(std::chrono::milliseconds(3000));
    // Batches of eight: the three floors go in one, without a pause.
    std::vector<std::shared_ptr<ISelectable>> items(floors.begin(), floors.end());
    std::optional<std::vector<ISemanticSearchService::ScoredResult>> found;
    auto searching = [&]() -> QCoro::Task<void> {
        auto running = s->SearchAsync(items, QStringLiteral("Keller"), 5, {}, {});
        found = co_await std::move(running);
    };
    auto search = searching();
    ASSERT_TRUE(processUntil([&] { return !s->IsWarmingUp(); }));
    runBounded(std::move(warmUp));
    runBounded(std::move(search));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->size(), 3u);
    ASSERT_EQ(batches->size(), 2u);
    EXPECT_EQ((*batches)[0].size(), 3u);
    EXPECT_EQ((*batches)[1].size(), 1u); // the query only
    EXPECT_EQ(warming, (std::vector<bool>{true, false}));
    EXPECT_EQ(count(LogLevel::Information, QStringLiteral("Warming up semantic search cache for 3 items...")), 1);
    EXPECT_EQ(count(LogLevel::Information, QStringLiteral("Semantic search cache ready.")), 1);
}

TEST_F(SemanticSearchServiceTest, TheWarmUpPausesBetweenItsBatches)
{
    auto s = service(assets());
    std::vector<SemanticSearchItem> items;
    for (int i = 0; i < 17; ++i)
        items.emplace_back(floor(QStringLiteral("Geschoss %1").arg(i)));
    auto warmUp = s->WarmUpAsync(items, {});
    ASSERT_TRUE(processUntil([&] { return delay->pendingCount() == 1; }));
    delay->advance(std::chrono::milliseconds(2999));
    EXPECT_TRUE(batches->empty());
    delay->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(processUntil([&] { return batches->size() == 1 && delay->pendingCount() == 1; }));
    delay->advance(std::chrono::milliseconds(250));
    ASSERT_TRUE(processUntil([&] { return batches->size() == 2 && delay->pendingCount() == 1; }));
    delay->advance(std::chrono::milliseconds(250));
    runBounded(std::move(warmUp));
    ASSERT_EQ(batches->size(), 3u);
    EXPECT_EQ((*batches)[0].size(), 8u);
    EXPECT_EQ((*batches)[2].size(), 1u);
}

TEST_F(SemanticSearchServiceTest, ARenamedZoneMakesItsOldVectorStale)
{
    auto s = service(assets());
    auto zone = std::make_shared<Zone>(QStringLiteral("Z1"));
    const std::vector<std::shared_ptr<ISelectable>> items{zone, floor(QStringLiteral("EG"))};
    search(*s, items, QStringLiteral("Flur"));
    EXPECT_EQ(count(LogLevel::Debug, QStringLiteral("Evicted")), 0);
    zone->SetName(QStringLiteral("Z2"));
    batches->clear();
    search(*s, items, QStringLiteral("Flur"));
    EXPECT_EQ(count(LogLevel::Debug, QStringLiteral("Evicted 1 stale semantic search embeddings.")), 1);
    ASSERT_EQ(batches->size(), 2u);
    ASSERT_EQ((*batches)[0].size(), 1u);
    EXPECT_TRUE((*batches)[0][0].contains(QStringLiteral("'Z2'")));
}

TEST_F(SemanticSearchServiceTest, CallerCancelIsPassedOnDisposalEndsInNothingAndASecondDisposeDoesNothing)
{
    auto s = service(assets());
    const std::vector<std::shared_ptr<ISelectable>> items{floor(QStringLiteral("EG"))};
    std::stop_source caller;
    *beforeBatch = [&] { caller.request_stop(); };
    EXPECT_THROW(search(*s, items, QStringLiteral("Keller"), 5, {}, caller.get_token()), OperationCanceledError);
    EXPECT_EQ(count(LogLevel::Information, QStringLiteral("Semantic search cancelled.")), 1);

    bool disposeRequested = false;
    *beforeBatch = [&] {
        s->Dispose();
        disposeRequested = true;
    };
    EXPECT_TRUE(search(*s, items, QStringLiteral("Keller")).empty());
    // Only a requested release ever ends.
    ASSERT_TRUE(disposeRequested);
    runBounded(QCoro::Task<void>([](QFuture<void> released) -> QCoro::Task<void> { co_await released; }(s->Released())),
               "the model's release");
    EXPECT_EQ(*disposals, 1);
    s->Dispose();
    EXPECT_EQ(*disposals, 1);
    // Disposed: nothing more is searched.
    EXPECT_TRUE(search(*s, items, QStringLiteral("Keller")).empty());
    runBounded(s->WarmUpAsync({floor(QStringLiteral("OG"))}, {}));
    EXPECT_EQ(count(LogLevel::Error, QString()), 0);
}

TEST_F(SemanticSearchServiceTest, AModelOfAnotherWidthDisablesTheServiceWithOneError)
{
    auto s = service(assets(), s_wideModel);
    const std::vector<std::shared_ptr<ISelectable>> items{floor(QStringLiteral("EG"))};
    EXPECT_TRUE(search(*s, items, QStringLiteral("Keller")).empty());
    EXPECT_TRUE(search(*s, items, QStringLiteral("Keller")).empty());
    const auto entries = logger->entries();
    int errors = 0;
    for (const auto& e : entries) {
        if (e.level < LogLevel::Error)
            continue;
        ++errors;
        EXPECT_EQ(e.message, QStringLiteral("Failed to initialize semantic search model. Semantic search will be disabled."));
        EXPECT_TRUE(e.error.contains(QStringLiteral("[?, 640]"))) << e.error.toStdString();
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(factoryCalls, 1);
}

TEST_F(SemanticSearchServiceTest, ATokenizerWithIdsBeyondTheModelTurnsTheSearchOffWithOneWarning)
{
    auto s = service(assets(), s_model, 2 * kTestVocabulary);
    const std::vector<std::shared_ptr<ISelectable>> items{floor(QStringLiteral("EG")), floor(QStringLiteral("OG"))};
    // Keystroke after keystroke: the mismatch is found once, when the model loads.
    for (const char* query : {"K", "Ke", "Kel", "Keller"})
        EXPECT_TRUE(search(*s, items, QString::fromLatin1(query)).empty()) << query;
    runBounded(s->WarmUpAsync({floor(QStringLiteral("UG"))}, {}));
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_TRUE(batches->empty());
    EXPECT_EQ(count(LogLevel::Warning, QStringLiteral("The semantic search tokenizer does not fit the model. Semantic search disabled.")), 1);
    EXPECT_EQ(count(LogLevel::Warning, QString()), 1);
    EXPECT_EQ(count(LogLevel::Error, QString()), 0);
}

TEST_F(SemanticSearchServiceTest, CosineSimilarityOfUnitVectors)
{
    std::vector<float> x(640, 0.0f), y(640, 0.0f);
    x[0] = 1.0f;
    y[0] = 0.6f;
    y[639] = 0.8f;
    EXPECT_FLOAT_EQ(SemanticSearchService::CosineSimilarity(x, y), 0.6f);
    EXPECT_FLOAT_EQ(SemanticSearchService::CosineSimilarity(y, y), 1.0f);
    EXPECT_EQ(SemanticSearchService::CosineSimilarity(x, std::vector<float>(639, 1.0f)), 0.0f);
    EXPECT_EQ(SemanticSearchService::CosineSimilarity({}, {}), 0.0f);
    y[5] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(SemanticSearchService::CosineSimilarity(x, y), 0.0f);
    // Lengths that are no multiple of the unrolled step.
    const std::vector<float> odd{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    EXPECT_FLOAT_EQ(SemanticSearchService::CosineSimilarity(odd, odd), 2470.0f);
}
