#include "ai/AiTestSupport.h"
#include "ai/EmbeddingGenerator.h"
#include "ai/OrtRuntime.h"
#include "common/TestSupport.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

float norm(const std::vector<float>& v)
{
    double sum = 0;
    for (float x : v)
        sum += double(x) * x;
    return static_cast<float>(std::sqrt(sum));
}

class EmbeddingGeneratorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir();
        QString error;
        s_model = makeTestModel(s_folder->filePath(QStringLiteral("model.onnx")), kTestVocabulary, 640, 1, &error);
        s_wideModel = makeTestModel(s_folder->filePath(QStringLiteral("wide.onnx")), kTestVocabulary, 1024, 2, &error);
        s_error = error;
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    void SetUp() override
    {
        ASSERT_FALSE(s_model.isEmpty() || s_wideModel.isEmpty()) << s_error.toStdString();
        static const QStringList kWithoutRuntime = {QStringLiteral("NormalizationDividesByTheRootOfTheSumOfSquaresAndLeavesTheInput"),
                                                    QStringLiteral("AQuarterOfTheCoresRunTheModelOneToFour")};
        const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        if (const QString missing = embeddingRuntimeMissing(); !missing.isEmpty() && !kWithoutRuntime.contains(name))
            GTEST_SKIP() << missing.toStdString();
    }

    std::unique_ptr<EmbeddingGenerator> create(std::shared_ptr<WordTokenizer> tokenizer = std::make_shared<WordTokenizer>(kTestVocabulary))
    {
        return runBounded(EmbeddingGenerator::CreateAsync(std::move(tokenizer), s_model, logger));
    }
    std::vector<std::vector<float>> vectors(EmbeddingGenerator& generator, std::vector<QString> texts,
                                            std::stop_token stop = {})
    {
        std::vector<std::vector<float>> result;
        for (auto& e : runBounded(generator.GenerateAsync(std::move(texts), std::nullopt, stop)))
            result.push_back(std::move(e.Vector));
        return result;
    }

    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    static inline QTemporaryDir* s_folder = nullptr;
    static inline QString s_model;
    static inline QString s_wideModel;
    static inline QString s_error;
};

} // namespace

TEST_F(EmbeddingGeneratorTest, LoadsTheModelBesideTheRuntimeAndLogsWhatItUses)
{
    auto generator = create();
    EXPECT_EQ(generator->Metadata().ProviderName, QStringLiteral("ORTEmbeddingGenerator"));
    EXPECT_EQ(generator->Metadata().DefaultModelId, s_model);
    EXPECT_EQ(generator->Metadata().DefaultModelDimensions, 640);
    EXPECT_TRUE(logger->contains(QStringLiteral("Loading ONNX model from ") + s_model + QLatin1Char('.')));
    bool cpuListed = false;
    for (const auto& entry : logger->entries())
        cpuListed |= entry.message.startsWith(QStringLiteral("Execution providers: "))
                     && entry.message.contains(QStringLiteral("CPUExecutionProvider"));
    EXPECT_TRUE(cpuListed);
    EXPECT_TRUE(logger->contains(QStringLiteral("ONNX Runtime modules after loading the model: libonnxruntime.so.1 1.30.0 (")
                                 + OrtRuntime::DefaultLibraryPath() + QLatin1Char(')')));
}

TEST_F(EmbeddingGeneratorTest, AnEmptyListGivesAnEmptyList)
{
    auto generator = create();
    EXPECT_TRUE(vectors(*generator, {}).empty());
}

TEST_F(EmbeddingGeneratorTest, AShortTextBesideALongOneIsPaddedAndKeepsItsLoneVector)
{
    WordTokenizer tokenizer(kTestVocabulary);
    const EncodedBatch batch = EmbeddingGenerator::EncodeBatch(tokenizer, {QStringLiteral("3 4"), QStringLiteral("5 6 8 9")});
    EXPECT_EQ(batch.Rows, 2u);
    EXPECT_EQ(batch.InputIds, (std::vector<std::int64_t>{3, 4, 0, 0, 5, 6, 8, 9}));
    EXPECT_EQ(batch.AttentionMask, (std::vector<std::int64_t>{1, 1, 0, 0, 1, 1, 1, 1}));

    auto generator = create();
    const auto together = vectors(*generator, {QStringLiteral("3 4"), QStringLiteral("5 6 8 9")});
    const auto alone = vectors(*generator, {QStringLiteral("3 4")});
    ASSERT_EQ(together.size(), 2u);
    ASSERT_EQ(together[0].size(), 640u);
    for (std::size_t i = 0; i < 640; ++i)
        ASSERT_NEAR(together[0][i], alone[0][i], 1e-6f) << i;
}

TEST_F(EmbeddingGeneratorTest, VectorsHaveUnitLengthAndAnAllZeroRowStaysZero)
{
    auto generator = create();
    const auto result = vectors(*generator, {QStringLiteral("3 4 5"), QStringLiteral("7 7"), QStringLiteral("12")});
    ASSERT_EQ(result.size(), 3u);
    EXPECT_NEAR(norm(result[0]), 1.0f, 1e-6f);
    EXPECT_NEAR(norm(result[2]), 1.0f, 1e-6f);
    EXPECT_EQ(result[1], std::vector<float>(640, 0.0f));
}

TEST_F(EmbeddingGeneratorTest, NormalizationDividesByTheRootOfTheSumOfSquaresAndLeavesTheInput)
{
    const std::vector<float> raw{3, 4, 0, 0, 1e-6f, 0};
    const auto normal = EmbeddingGenerator::NormalizeEmbeddings(raw.data(), 3, 2);
    EXPECT_EQ(normal, (std::vector<float>{0.6f, 0.8f, 0, 0, 1e-6f / std::sqrt(1e-9f), 0}));
    EXPECT_EQ(raw[0], 3.0f);
}

TEST_F(EmbeddingGeneratorTest, OnlyItsOwnDimensionCountCanBeAskedFor)
{
    auto generator = create();
    try {
        runBounded(generator->GenerateAsync({QStringLiteral("3")}, EmbeddingGenerationOptions{1024}, {}));
        FAIL() << "1024 dimensions were accepted";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Only 640 dimensions are supported."));
    }
    EXPECT_EQ(runBounded(generator->GenerateAsync({QStringLiteral("3")}, EmbeddingGenerationOptions{640}, {})).size(), 1u);
}

TEST_F(EmbeddingGeneratorTest, ACancelDuringARunEndsInACancellationAndTheNextRunWorks)
{
    auto tokenizer = std::make_shared<WordTokenizer>(kTestVocabulary);
    auto generator = create(tokenizer);
    std::stop_source stop;
    // The stop arrives while the batch is being prepared for the run, on the worker.
    tokenizer->onEncode = [&stop](const QString& text) {
        if (text == QStringLiteral("9 9"))
            stop.request_stop();
    };
    EXPECT_THROW(vectors(*generator, {QStringLiteral("3 4"), QStringLiteral("9 9")}, stop.get_token()),
                 OperationCanceledError);
    EXPECT_EQ(vectors(*generator, {QStringLiteral("3 4"), QStringLiteral("9 9")}).size(), 2u);
}

TEST_F(EmbeddingGeneratorTest, AModelWithAnotherOutputIsRefusedWhenItLoads)
{
    try {
        runBounded(EmbeddingGenerator::CreateAsync(std::make_shared<WordTokenizer>(kTestVocabulary), s_wideModel, logger));
        FAIL() << "the 1024-wide model was accepted";
    } catch (const FormatError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"sentence_embedding\" must be 32-bit floats of shape [?, 640]")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("[?, 1024]"))) << e.message().toStdString();
    }
}

TEST_F(EmbeddingGeneratorTest, ATokenizerWhoseLargestIdTheModelCannotReadIsRefusedWhenItLoads)
{
    EXPECT_NO_THROW(create(std::make_shared<WordTokenizer>(kTestVocabulary)));
    try {
        create(std::make_shared<WordTokenizer>(kTestVocabulary + 1));
        ADD_FAILURE() << "a tokenizer beyond the model was taken";
    } catch (const TokenizerMismatchError& e) {
        EXPECT_TRUE(e.message().contains(QString::number(kTestVocabulary))) << e.message().toStdString();
    }
}

TEST_F(EmbeddingGeneratorTest, MissingFilesFailTheCreation)
{
    EXPECT_THROW(runBounded(EmbeddingGenerator::CreateAsync(std::make_shared<WordTokenizer>(kTestVocabulary),
                                                         s_folder->filePath(QStringLiteral("none.onnx")), logger)),
                 OnnxRuntimeError);
    EXPECT_THROW(runBounded(EmbeddingGenerator::CreateAsync(s_folder->filePath(QStringLiteral("none.json")), s_model, logger)),
                 FileNotFoundError);
}

TEST_F(EmbeddingGeneratorTest, AQuarterOfTheCoresRunTheModelOneToFour)
{
    const std::vector<std::pair<int, int>> cases{{1, 1}, {4, 1}, {7, 1}, {8, 2}, {15, 3}, {16, 4}, {64, 4}};
    for (const auto& [cores, threads] : cases)
        EXPECT_EQ(EmbeddingGenerator::IntraOpThreads(cores), threads) << cores;
}
