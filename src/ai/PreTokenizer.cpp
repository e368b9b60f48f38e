#include "ai/PreTokenizer.h"

#include "ai/TokenizerJson.h"
#include "ai/TokenizerPattern.h"
#include "ai/TokenizerText.h"

#include <nlohmann/json.hpp>

#include <array>

namespace vanrik {

namespace {

// White space as the reference's \s reads it.
constexpr const char* kSpace = R"(\t\n\x{0B}\f\r\p{Z}\x{FEFF})";

const TokenizerPattern& ByteLevelWords()
{
    static const TokenizerPattern pattern(nlohmann::json{
        {"Regex", std::string(R"('s|'t|'re|'ve|'m|'ll|'d| ?\p{L}+| ?\p{N}+| ?[^)") + kSpace + R"(\p{L}\p{N}]+|[)" +
                      kSpace + "]+(?![^" + kSpace + "])|[" + kSpace + "]+"}});
    return pattern;
}

// The printable stand-in of every byte, so that byte-level vocabularies hold only visible characters.
const std::array<char32_t, 256>& ByteCharacters()
{
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> result{};
        char32_t next = 256;
        for (int b = 0; b < 256; ++b) {
            const bool printable = (b >= 0x21 && b <= 0x7E) || (b >= 0xA1 && b <= 0xAC) || (b >= 0xAE && b <= 0xFF);
            result[static_cast<std::size_t>(b)] = printable ? static_cast<char32_t>(b) : next++;
        }
        return result;
    }();
    return table;
}

void PushIfNotEmpty(std::vector<std::u32string>& out, std::u32string piece)
{
    if (!piece.empty())
        out.push_back(std::move(piece));
}

// Runs of characters of one class; a class of -1 is dropped.
template <typename Classify>
void SplitRuns(const std::u32string& piece, std::vector<std::u32string>& out, Classify classify)
{
    std::size_t begin = 0;
    int current = -1;
    for (std::size_t i = 0; i <= piece.size(); ++i) {
        const int cls = i < piece.size() ? classify(piece[i]) : -2;
        if (i < piece.size() && cls == current && cls != 1000)
            continue;
        if (current != -1 && i > begin)
            out.push_back(piece.substr(begin, i - begin));
        begin = i;
        current = cls;
    }
}

} // namespace

std::unique_ptr<PreTokenizer> PreTokenizer::FromJson(const nlohmann::json& preTokenizer)
{
    if (preTokenizer.is_null())
        return nullptr;
    auto result = std::unique_ptr<PreTokenizer>(new PreTokenizer());
    result->Add(preTokenizer);
    return result;
}

PreTokenizer::~PreTokenizer() = default;

void PreTokenizer::Add(const nlohmann::json& preTokenizer)
{
    const std::string kind = TokenizerJson::Kind(preTokenizer, "pre-tokenizer");
    if (kind == "Sequence") {
        const nlohmann::json& list = TokenizerJson::Member(preTokenizer, "pretokenizers");
        if (!list.is_array())
            TokenizerJson::Malformed(QStringLiteral("the pretokenizers of a Sequence are not a list"));
        for (const nlohmann::json& item : list)
            Add(item);
        return;
    }
    Step step{};
    if (kind == "BertPreTokenizer") {
        step.kind = Kind::Bert;
    } else if (kind == "Whitespace") {
        step.kind = Kind::Whitespace;
    } else if (kind == "WhitespaceSplit") {
        step.kind = Kind::WhitespaceSplit;
    } else if (kind == "Punctuation") {
        step.kind = Kind::Punctuation;
    } else if (kind == "Digits") {
        step.kind = Kind::Digits;
        step.flag = TokenizerJson::Bool(preTokenizer, "individual_digits", false);
    } else if (kind == "ByteLevel") {
        step.kind = Kind::ByteLevel;
        step.flag = TokenizerJson::Bool(preTokenizer, "add_prefix_space", false);
        step.useRegex = TokenizerJson::Bool(preTokenizer, "use_regex", true);
    } else if (kind == "Metaspace") {
        step.kind = Kind::Metaspace;
        step.replacement = TokenizerJson::Optional(preTokenizer, "replacement")
                               ? TokenizerJson::Text(preTokenizer, "replacement")
                               : std::u32string(1, U'\u2581');
        const nlohmann::json* scheme = TokenizerJson::Optional(preTokenizer, "prepend_scheme");
        const std::string name = scheme && scheme->is_string() ? scheme->get<std::string>() : "always";
        if (name == "always")
            step.prepend = Prepend::Always;
        else if (name == "first")
            step.prepend = Prepend::First;
        else if (name == "never")
            step.prepend = Prepend::Never;
        else
            TokenizerJson::Malformed(QStringLiteral("unknown prepend_scheme \"%1\"").arg(QString::fromStdString(name)));
    } else if (kind == "Split") {
        step.kind = Kind::Split;
        step.pattern = std::make_shared<TokenizerPattern>(TokenizerJson::Member(preTokenizer, "pattern"));
        step.flag = TokenizerJson::Bool(preTokenizer, "invert", false);
        const nlohmann::json* behavior = TokenizerJson::Optional(preTokenizer, "behavior");
        const std::string name = behavior && behavior->is_string() ? behavior->get<std::string>() : "Isolated";
        if (name == "Removed")
            step.behavior = Behavior::Removed;
        else if (name == "Isolated")
            step.behavior = Behavior::Isolated;
        else if (name == "MergedWithPrevious")
            step.behavior = Behavior::MergedWithPrevious;
        else if (name == "MergedWithNext")
            step.behavior = Behavior::MergedWithNext;
        else if (name == "Contiguous")
            step.behavior = Behavior::Contiguous;
        else
            TokenizerJson::Malformed(QStringLiteral("unknown split behavior \"%1\"").arg(QString::fromStdString(name)));
    } else {
        TokenizerJson::Unsupported("pre-tokenizer", kind);
    }
    m_steps.push_back(std::move(step));
}

std::vector<std::u32string> PreTokenizer::Split(const std::u32string& text, std::size_t sectionIndex) const
{
    std::vector<std::u32string> pieces{text};
    std::vector<std::u32string> next;
    for (const Step& step : m_steps) {
        next.clear();
        for (const std::u32string& piece : pieces)
            Apply(step, piece, sectionIndex, next);
        pieces.swap(next);
    }
    return pieces;
}

void PreTokenizer::Apply(const Step& step, const std::u32string& piece, std::size_t sectionIndex,
                         std::vector<std::u32string>& out)
{
    switch (step.kind) {
    case Kind::Bert:
        // Words between white space; every punctuation character is a word of its own (class 1000).
        SplitRuns(piece, out, [](char32_t c) {
            return TokenizerText::IsWhitespace(c) ? -1 : TokenizerText::IsPunctuation(c) ? 1000 : 0;
        });
        return;
    case Kind::Whitespace:
        SplitRuns(piece, out, [](char32_t c) {
            return TokenizerText::IsAsciiWord(c) ? 0 : TokenizerText::IsWhitespace(c) ? -1 : 1;
        });
        return;
    case Kind::WhitespaceSplit:
        SplitRuns(piece, out, [](char32_t c) { return TokenizerText::IsWhitespace(c) ? -1 : 0; });
        return;
    case Kind::Punctuation:
        SplitRuns(piece, out, [](char32_t c) { return TokenizerText::IsPunctuation(c) ? 1 : 0; });
        return;
    case Kind::Digits:
        if (step.flag)
            SplitRuns(piece, out, [](char32_t c) { return TokenizerText::IsAsciiDigit(c) ? 1000 : 0; });
        else
            SplitRuns(piece, out, [](char32_t c) { return TokenizerText::IsAsciiDigit(c) ? 1 : 0; });
        return;
    case Kind::Metaspace: {
        std::u32string result;
        result.reserve(piece.size() + step.replacement.size());
        for (const char32_t c : piece) {
            if (c == U' ')
                result.append(step.replacement);
            else
                result.push_back(c);
        }
        const bool prefixed = result.compare(0, step.replacement.size(), step.replacement) == 0;
        if (!prefixed && (step.prepend == Prepend::Always || (step.prepend == Prepend::First && sectionIndex == 0)))
            result.insert(0, step.replacement);
        out.push_back(std::move(result));
        return;
    }
    case Kind::ByteLevel: {
        std::u32string text = piece;
        if (step.flag && (text.empty() || text.front() != U' '))
            text.insert(text.begin(), U' ');
        std::vector<std::u32string> words;
        if (step.useRegex) {
            for (const auto& [begin, end] : ByteLevelWords().Matches(text))
                words.push_back(text.substr(begin, end - begin));
        } else {
            words.push_back(std::move(text));
        }
        const auto& bytes = ByteCharacters();
        for (const std::u32string& word : words) {
            std::u32string mapped;
            for (const char b : TokenizerText::ToUtf8(word))
                mapped.push_back(bytes[static_cast<unsigned char>(b)]);
            PushIfNotEmpty(out, std::move(mapped));
        }
        return;
    }
    case Kind::Split:
        SplitByPattern(step, piece, out);
        return;
    }
}

void PreTokenizer::SplitByPattern(const Step& step, const std::u32string& piece, std::vector<std::u32string>& out)
{
    const auto matches = step.pattern->Matches(piece);
    if (step.flag) {
        // Inverted: the pattern names the pieces themselves.
        for (const auto& [begin, end] : matches)
            out.push_back(piece.substr(begin, end - begin));
        return;
    }
    std::size_t previous = 0;
    std::u32string carried; // the delimiters that go to the next piece
    for (std::size_t i = 0; i < matches.size(); ++i) {
        auto [begin, end] = matches[i];
        std::u32string gap = piece.substr(previous, begin - previous);
        if (step.behavior == Behavior::Contiguous) {
            while (i + 1 < matches.size() && matches[i + 1].first == end)
                end = matches[++i].second;
        }
        std::u32string delimiter = piece.substr(begin, end - begin);
        switch (step.behavior) {
        case Behavior::Removed:
            PushIfNotEmpty(out, std::move(gap));
            break;
        case Behavior::Isolated:
        case Behavior::Contiguous:
            PushIfNotEmpty(out, std::move(gap));
            out.push_back(std::move(delimiter));
            break;
        case Behavior::MergedWithPrevious:
            // A delimiter joins the text before it; one right after another delimiter stands alone.
            out.push_back(gap + delimiter);
            break;
        case Behavior::MergedWithNext:
            PushIfNotEmpty(out, carried + gap);
            carried = std::move(delimiter);
            break;
        }
        previous = end;
    }
    PushIfNotEmpty(out, carried + piece.substr(previous));
}

} // namespace vanrik
