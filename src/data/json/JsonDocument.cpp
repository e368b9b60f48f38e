#include "data/json/JsonDocument.h"

#include "utility/Errors.h"

#include <QIODevice>
#include <nlohmann/json.hpp>

#include <charconv>

namespace vanrik {

namespace {

// Builds JsonData from nlohmann's SAX events, keeping the children of each container together.
class DomBuilder
{
public:
    using json = nlohmann::json;

    explicit DomBuilder(JsonData& data) : m_data(data) {}

    bool null() { return add(JsonKind::Null) != kFailed; }
    bool boolean(bool v)
    {
        m_data.nodes[add(JsonKind::Bool)].boolValue = v;
        return true;
    }
    bool number_integer(json::number_integer_t v)
    {
        auto& n = m_data.nodes[add(JsonKind::Number)];
        n.isInteger = true;
        n.i = v;
        putNumberText(n, v);
        return true;
    }
    bool number_unsigned(json::number_unsigned_t v)
    {
        auto& n = m_data.nodes[add(JsonKind::Number)];
        n.isInteger = true;
        if (v > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            n.isUnsigned = true;
            n.u = v;
        } else {
            n.i = std::int64_t(v);
        }
        putNumberText(n, v);
        return true;
    }
    bool number_float(json::number_float_t, const json::string_t& raw)
    {
        const auto index = add(JsonKind::Number);
        putText(m_data.nodes[index], raw);
        return true;
    }
    bool string(json::string_t& v)
    {
        const auto index = add(JsonKind::String);
        putText(m_data.nodes[index], v);
        return true;
    }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(JsonKind::Object); }
    bool start_array(std::size_t) { return open(JsonKind::Array); }
    bool key(json::string_t& k)
    {
        m_frames.back().keyOffset = std::uint32_t(m_data.text.size());
        m_frames.back().keyLength = std::uint32_t(k.size());
        m_data.text += k;
        return true;
    }
    bool end_object()
    {
        Frame& f = m_frames.back();
        auto& n = m_data.nodes[f.node];
        n.first = std::uint32_t(m_data.members.size());
        n.count = f.count;
        m_data.members.insert(m_data.members.end(), m_scratchMembers.begin() + f.scratchStart, m_scratchMembers.end());
        m_scratchMembers.resize(f.scratchStart);
        m_frames.pop_back();
        return true;
    }
    bool end_array()
    {
        Frame& f = m_frames.back();
        auto& n = m_data.nodes[f.node];
        n.first = std::uint32_t(m_data.items.size());
        n.count = f.count;
        m_data.items.insert(m_data.items.end(), m_scratchItems.begin() + f.scratchStart, m_scratchItems.end());
        m_scratchItems.resize(f.scratchStart);
        m_frames.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex)
    {
        std::string what = ex.what();
        const auto column = what.find("column ");
        const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
        if (colon != std::string::npos)
            what = what.substr(colon + 2);
        m_errorPosition = position == 0 ? 0 : position - 1;
        m_error = QString::fromStdString(what);
        return false;
    }

    bool depthExceeded() const noexcept { return m_depthExceeded; }
    bool depthExceededInObject() const noexcept { return m_depthExceededObject; }
    const QString& error() const noexcept { return m_error; }
    std::size_t errorPosition() const noexcept { return m_errorPosition; }

    // The path of the value being read when parsing stopped.
    QString path() const
    {
        QString out = QStringLiteral("$");
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            const Frame& f = m_frames[i];
            if (f.object) {
                if (f.keyLength == 0 && f.count == 0)
                    break;
                const std::string_view key = m_data.textOf(f.keyOffset, f.keyLength);
                out += u'.' + QString::fromUtf8(key.data(), qsizetype(key.size()));
            } else {
                // An enclosing array has counted the item being read already; the innermost one stopped before
                // its next item, which the count names.
                const bool enclosing = i + 1 < m_frames.size();
                out += u'[' + QString::number(enclosing ? f.count - 1 : f.count) + u']';
            }
        }
        return out;
    }

private:
    static constexpr std::uint32_t kFailed = 0xFFFFFFFFu;

    struct Frame
    {
        std::uint32_t node;
        std::uint32_t scratchStart;
        std::uint32_t count = 0;
        std::uint32_t keyOffset = 0;
        std::uint32_t keyLength = 0;
        bool object;
    };

    std::uint32_t add(JsonKind kind)
    {
        const auto index = std::uint32_t(m_data.nodes.size());
        JsonData::Node& n = m_data.nodes.emplace_back();
        n.kind = kind;
        if (!m_frames.empty()) {
            Frame& f = m_frames.back();
            n.parent = f.node;
            n.slot = f.count++;
            if (f.object)
                m_scratchMembers.push_back({f.keyOffset, f.keyLength, index});
            else
                m_scratchItems.push_back(index);
        }
        return index;
    }

    bool open(JsonKind kind)
    {
        if (m_frames.size() >= std::size_t(JsonDocument::kMaxDepth)) {
            m_depthExceeded = true;
            m_depthExceededObject = kind == JsonKind::Object;
            return false;
        }
        const auto index = add(kind);
        const bool object = kind == JsonKind::Object;
        m_frames.push_back(Frame{index,
                                 std::uint32_t(object ? m_scratchMembers.size() : m_scratchItems.size()),
                                 0, 0, 0, object});
        return true;
    }

    void putText(JsonData::Node& n, std::string_view s)
    {
        n.textOffset = std::uint32_t(m_data.text.size());
        n.textLength = std::uint32_t(s.size());
        m_data.text.append(s);
    }

    template <typename T>
    void putNumberText(JsonData::Node& n, T v)
    {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        putText(n, std::string_view(buf, std::size_t(end - buf)));
    }

    JsonData& m_data;
    std::vector<Frame> m_frames;
    std::vector<std::uint32_t> m_scratchItems;
    std::vector<JsonData::Member> m_scratchMembers;
    bool m_depthExceeded = false;
    bool m_depthExceededObject = false;
    QString m_error;
    std::size_t m_errorPosition = 0;
};

} // namespace

JsonDocument JsonDocument::parse(QByteArrayView utf8)
{
    auto data = std::make_shared<JsonData>();
    data->nodes.reserve(std::size_t(utf8.size() / 8 + 4));
    DomBuilder builder(*data);
    const char* begin = utf8.data();
    const char* end = begin + utf8.size();
    if (begin == nullptr)
        begin = end = "";
    const bool ok = nlohmann::json::sax_parse(begin, end, &builder, nlohmann::json::input_format_t::json, true, false);
    if (ok)
        return JsonDocument(std::move(data));
    if (builder.depthExceeded())
        throw FormatError(QStringLiteral("The maximum configured depth of %1 has been exceeded. Cannot read next JSON %2. Path: %3.")
                              .arg(QString::number(kMaxDepth),
                                   builder.depthExceededInObject() ? QStringLiteral("object") : QStringLiteral("array"),
                                   builder.path()));
    // Line and byte position in the line of the offending byte, both counted from 0.
    const std::size_t pos = std::min<std::size_t>(builder.errorPosition(), std::size_t(utf8.size()));
    std::size_t line = 0, lineStart = 0;
    for (std::size_t i = 0; i < pos; ++i)
        if (begin[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    throw FormatError(QStringLiteral("%1. Path: %2 | LineNumber: %3 | BytePositionInLine: %4.")
                          .arg(builder.error(), builder.path(), QString::number(line), QString::number(pos - lineStart)));
}

JsonDocument JsonDocument::parse(QStringView text) { return parse(QByteArrayView(text.toUtf8())); }

JsonDocument JsonDocument::parse(QIODevice& device)
{
    const QByteArray all = device.readAll();
    return parse(QByteArrayView(all));
}

} // namespace vanrik
