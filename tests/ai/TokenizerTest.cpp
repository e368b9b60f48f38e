#include "ai/Tokenizer.h"
#include "common/SourcePaths.h"

#include "utility/Errors.h"

#include <QFile>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vanrik {
namespace {

QByteArray ReadTestData(const QString& name)
{
    QFile file(vanrik::test::sourceRoot() + QStringLiteral("/tests/ai/data/") + name);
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

// The reference package has no byte fallback for Unigram models; these ids follow the file format by hand:
// vocabulary "<unk>" 0, "▁" 1, "a" 2, "b" 3, "ab" 4, "▁ab" 5, then "<0x00>" .. "<0xFF>" from 6.
TEST(TokenizerTest, UnigramFallsBackToTheBytesOfUnknownCharacters)
{
    const auto tokenizer = Tokenizer::FromJson(ReadTestData(QStringLiteral("unigram-bytes.json")));
    const struct
    {
        const char* text;
        std::vector<std::int64_t> ids;
    } cases[] = {
        {"ab", {5}},
        {"a", {1, 2}},
        // The emoji and the "c" after it are one run of unknown characters: F0 9F 98 80 63.
        {"ab \U0001F600c", {5, 1, 6 + 0xF0, 6 + 0x9F, 6 + 0x98, 6 + 0x80, 6 + 0x63}},
        {"ß", {1, 6 + 0xC3, 6 + 0x9F}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokenizer->Encode(QString::fromUtf8(c.text)).Ids, c.ids) << c.text;
}

// The merging split behaviours, which the reference package treats as isolated, as the file format defines them;
// inverted, the pattern names the pieces.
TEST(TokenizerTest, SplitKeepsTheDelimitersAsItsBehaviourSays)
{
    const struct
    {
        const char* behavior;
        bool invert;
        std::vector<std::int64_t> ids;
    } cases[] = {
        {"Removed", false, {1, 2, 3}},                // a b c
        {"Isolated", false, {1, 4, 2, 4, 4, 3}},      // a - b - - c
        {"MergedWithPrevious", false, {5, 6, 4, 3}},  // a- b- - c
        {"MergedWithNext", false, {1, 7, 4, 8}},      // a -b - -c
        {"Contiguous", false, {1, 4, 2, 9, 3}},       // a - b -- c
        {"Removed", true, {4, 4, 4}},                 // - - -
    };
    for (const auto& c : cases) {
        nlohmann::json document = {
            {"pre_tokenizer",
             {{"type", "Split"}, {"pattern", {{"String", "-"}}}, {"behavior", c.behavior}, {"invert", c.invert}}},
            {"model",
             {{"type", "WordPiece"},
              {"vocab", {{"[UNK]", 0}, {"a", 1}, {"b", 2}, {"c", 3}, {"-", 4}, {"a-", 5}, {"b-", 6}, {"-b", 7}, {"-c", 8}, {"--", 9}}}}}};
        const auto tokenizer = Tokenizer::FromJson(QByteArray::fromStdString(document.dump()));
        EXPECT_EQ(tokenizer->Encode(QStringLiteral("a-b--c")).Ids, c.ids) << c.behavior << (c.invert ? " inverted" : "");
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

// What the model must be able to read: the largest of the vocabulary's, the added tokens' and the special ids.
TEST(TokenizerTest, TheLargestIdCoversVocabularyAddedAndSpecialTokens)
{
    for (const auto& [file, largest] : {std::pair{"unigram-bytes.json", 261}, std::pair{"wordpiece-bert.json", 124},
                                        std::pair{"bpe-bytelevel.json", 318}})
        EXPECT_EQ(Tokenizer::FromJson(ReadTestData(QString::fromLatin1(file)))->MaxId(), std::optional<std::int64_t>(largest))
            << file;
    const nlohmann::json added = nlohmann::json::array({{{"id", 40}, {"content", "[X]"}, {"special", true}}});
    EXPECT_EQ(Tokenizer::FromJson(WithStage("added_tokens", added))->MaxId(), std::optional<std::int64_t>(40));
    const nlohmann::json specials = {
        {"type", "TemplateProcessing"},
        {"single", {{{"SpecialToken", {{"id", "[S]"}, {"type_id", 0}}}}, {{"Sequence", {{"id", "A"}, {"type_id", 0}}}}}},
        {"special_tokens", {{"[S]", {{"id", "[S]"}, {"ids", {7, 90}}, {"tokens", {"[S]", "[S]"}}}}}}};
    EXPECT_EQ(Tokenizer::FromJson(WithStage("post_processor", specials))->MaxId(), std::optional<std::int64_t>(90));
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
