#include "ai/Tokenizer.h"

#include "utility/Errors.h"

#include <QFile>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vanrik {
namespace {

QByteArray ReadTestData(const QString& name)
{
    QFile file(QStringLiteral(VANRIK_AI_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << name.toStdString();
    return file.readAll();
}

// Every tokenizer file beside the test against the ids the reference tokenizer gave for its sample texts.
TEST(TokenizerTest, EncodesTheSampleTextsAsTheReferenceDoes)
{
    const nlohmann::json expected = nlohmann::json::parse(ReadTestData(QStringLiteral("expected-ids.json")).toStdString());
    ASSERT_FALSE(expected.empty());
    for (auto file = expected.begin(); file != expected.end(); ++file) {
        const auto tokenizer = Tokenizer::FromJson(ReadTestData(QString::fromStdString(file.key())));
        for (const nlohmann::json& sample : file.value()) {
            const std::string text = sample.at("text").get<std::string>();
            const auto ids = sample.at("ids").get<std::vector<std::int64_t>>();
            const TokenizerEncoding encoding = tokenizer->Encode(QString::fromStdString(text));
            EXPECT_EQ(encoding.Ids, ids) << file.key() << ": \"" << text << "\"";
            EXPECT_EQ(encoding.AttentionMask, std::vector<std::int64_t>(ids.size(), 1)) << file.key();
        }
    }
}

// A small WordPiece file with one stage replaced.
QByteArray WithStage(const char* key, const nlohmann::json& stage)
{
    nlohmann::json document = {
        {"added_tokens", nlohmann::json::array()},
        {"normalizer", nullptr},
        {"pre_tokenizer", {{"type", "WhitespaceSplit"}}},
        {"post_processor", nullptr},
        {"model", {{"type", "WordPiece"}, {"unk_token", "[UNK]"}, {"vocab", {{"[UNK]", 0}, {"a", 1}}}}}};
    document[key] = stage;
    return QByteArray::fromStdString(document.dump());
}

TEST(TokenizerTest, AKindItDoesNotKnowFailsNamingIt)
{
    const struct
    {
        const char* key;
        const char* kind;
    } cases[] = {{"normalizer", "Precompiled"},
                 {"pre_tokenizer", "FixedLength"},
                 {"post_processor", "Nonesuch"},
                 {"model", "WordLevel"}};
    for (const auto& c : cases) {
        try {
            Tokenizer::FromJson(WithStage(c.key, {{"type", c.kind}, {"vocab", nlohmann::json::object()}}));
            ADD_FAILURE() << c.kind << " was accepted";
        } catch (const NotSupportedError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.kind))) << error.message().toStdString();
        }
    }
    // Inside a sequence as well.
    EXPECT_THROW(Tokenizer::FromJson(WithStage("normalizer", {{"type", "Sequence"},
                                                              {"normalizers", {{{"type", "NFC"}}, {{"type", "Nmt"}}}}})),
                 NotSupportedError);
}

TEST(TokenizerTest, AMalformedFileFailsWithAFormatError)
{
    EXPECT_THROW(Tokenizer::FromJson("{\"model\": "), FormatError);
    EXPECT_THROW(Tokenizer::FromJson("[]"), FormatError);
    EXPECT_THROW(Tokenizer::FromJson("{}"), FormatError);
    EXPECT_THROW(Tokenizer::FromJson(WithStage("model", {{"type", "WordPiece"}, {"vocab", {{"a", "one"}}}})), FormatError);
    // The unknown token must be in the vocabulary.
    EXPECT_THROW(Tokenizer::FromJson(WithStage("model", {{"type", "WordPiece"}, {"vocab", {{"a", 1}}}})), FormatError);
    EXPECT_THROW(Tokenizer::FromJson(WithStage("pre_tokenizer", {{"type", "Split"},
                                                                 {"pattern", {{"Regex", "(unclosed"}}},
                                                                 {"behavior", "Isolated"}})),
                 FormatError);
    EXPECT_THROW(Tokenizer::FromJson(WithStage("normalizer", {{"type", "Replace"}, {"content", "x"}})), FormatError);
}

} // namespace
} // namespace vanrik
