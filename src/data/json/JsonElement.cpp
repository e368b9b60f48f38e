#include "data/json/JsonElement.h"

#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <vector>

namespace vanrik {

namespace {

const JsonData::Node kNullNode{};

bool needsBrackets(std::string_view key)
{
    for (const char c : key)
        switch (c) {
        case '.': case ' ': case '\'': case '/': case '"': case '[': case ']': case '(': case ')':
        case '\t': case '\n': case '\r': case '\f': case '\b': case '\\':
            return true;
        default:
            break;
        }
    return key.empty();
}

bool isHex(char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isBase64Char(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

const JsonData::Node& JsonElement::node() const noexcept
{
    return m_data ? m_data->nodes[m_index] : kNullNode;
}

std::string_view JsonElement::text() const noexcept
{
    const auto& n = node();
    return m_data ? m_data->textOf(n.textOffset, n.textLength) : std::string_view();
}

QString JsonElement::path() const
{
    if (!m_data)
        return QStringLiteral("$");
    std::vector<std::uint32_t> chain;
    for (std::uint32_t i = m_index; m_data->nodes[i].parent != JsonData::kNoParent; i = m_data->nodes[i].parent)
        chain.push_back(i);
    QString out = QStringLiteral("$");
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto& n = m_data->nodes[*it];
        const auto& parent = m_data->nodes[n.parent];
        if (parent.kind == JsonKind::Array) {
            out += u'[' + QString::number(n.slot) + u']';
            continue;
        }
        const auto& m = m_data->members[parent.first + n.slot];
        const std::string_view key = m_data->textOf(m.keyOffset, m.keyLength);
        const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
        if (needsBrackets(key))
            out += QStringLiteral("['") + name + QStringLiteral("']");
        else
            out += u'.' + name;
    }
    return out;
}

QString JsonElement::integerTypeName(std::size_t size, bool isSigned)
{
    switch (size) {
    case 1: return isSigned ? QStringLiteral("SByte") : QStringLiteral("Byte");
    case 2: return isSigned ? QStringLiteral("Int16") : QStringLiteral("UInt16");
    case 4: return isSigned ? QStringLiteral("Int32") : QStringLiteral("UInt32");
    default: return isSigned ? QStringLiteral("Int64") : QStringLiteral("UInt64");
    }
}

void JsonElement::fail(const QString& message) const
{
    throw FormatError(message + QStringLiteral(" Path: ") + path() + u'.');
}

void JsonElement::failConvert(QStringView typeName) const
{
    fail(QStringLiteral("The JSON value could not be converted to %1.").arg(typeName));
}

void JsonElement::failMissingKeys(QStringView typeName, const QStringList& keys) const
{
    QStringList quoted;
    for (const auto& k : keys)
        quoted << u'\'' + k + u'\'';
    throw FormatError(QStringLiteral("JSON deserialization for type '%1' was missing required properties including: %2. Path: %3.")
                          .arg(typeName, quoted.join(QStringLiteral(", ")), path()));
}

void JsonElement::requireKeys(QStringView typeName, std::initializer_list<std::pair<QStringView, bool>> seen) const
{
    QStringList missing;
    for (const auto& [key, present] : seen)
        if (!present)
            missing << key.toString();
    if (!missing.isEmpty())
        failMissingKeys(typeName, missing);
}

void JsonElement::failNotSupported(QStringView typeName) const
{
    throw NotSupportedError(QStringLiteral("Reading a value of type '%1' is not supported. Path: %2.").arg(typeName, path()));
}

bool JsonElement::getBool() const
{
    if (kind() != JsonKind::Bool)
        failConvert(u"Boolean");
    return node().boolValue;
}

float JsonElement::getSingle() const
{
    if (kind() == JsonKind::Number)
        if (const auto v = DotNetFormat::parseJsonSingle(text()))
            return *v;
    failConvert(u"Single");
}

double JsonElement::getDouble() const
{
    if (kind() == JsonKind::Number)
        if (const auto v = DotNetFormat::parseJsonDouble(text()))
            return *v;
    failConvert(u"Double");
}

QString JsonElement::getString() const
{
    if (kind() != JsonKind::String)
        failConvert(u"String");
    const auto t = text();
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

NText JsonElement::getNText() const
{
    if (isNull())
        return std::nullopt;
    return getString();
}

Guid JsonElement::getGuid() const
{
    if (kind() == JsonKind::String) {
        const auto t = text();
        bool ok = t.size() == 36;
        for (std::size_t i = 0; ok && i < t.size(); ++i)
            ok = (i == 8 || i == 13 || i == 18 || i == 23) ? t[i] == '-' : isHex(t[i]);
        if (ok)
            return Guid::parse(QString::fromLatin1(t.data(), qsizetype(t.size())));
    }
    failConvert(u"Guid");
}

DateTime JsonElement::getDateTime() const
{
    if (kind() == JsonKind::String)
        if (const auto v = DotNetFormat::tryParseIsoDateTime(getString()))
            return *v;
    failConvert(u"DateTime");
}

DateTimeOffset JsonElement::getDateTimeOffset() const
{
    if (kind() == JsonKind::String)
        if (const auto v = DotNetFormat::tryParseIsoDateTimeOffset(getString()))
            return *v;
    failConvert(u"DateTimeOffset");
}

QByteArray JsonElement::getBase64() const
{
    if (kind() == JsonKind::String) {
        const auto t = text();
        bool ok = t.size() % 4 == 0;
        std::size_t pad = 0;
        while (ok && pad < 2 && pad < t.size() && t[t.size() - 1 - pad] == '=')
            ++pad;
        for (std::size_t i = 0; ok && i < t.size() - pad; ++i)
            ok = isBase64Char(t[i]);
        if (ok)
            return QByteArray::fromBase64(QByteArray(t.data(), qsizetype(t.size())));
    }
    failConvert(u"Byte[]");
}

std::string_view JsonElement::rawNumber() const
{
    if (kind() != JsonKind::Number)
        failConvert(u"Number");
    return text();
}

JsonElement::ItemRange JsonElement::items() const
{
    if (kind() != JsonKind::Array)
        failConvert(u"Array");
    return ItemRange(m_data, node().first, node().count);
}

JsonElement::MemberRange JsonElement::members() const { return membersOf(u"Object"); }

JsonElement::MemberRange JsonElement::membersOf(QStringView typeName) const
{
    if (kind() != JsonKind::Object)
        failConvert(typeName);
    return MemberRange(m_data, node().first, node().count);
}

std::optional<JsonElement> JsonElement::find(QAnyStringView key) const
{
    if (kind() != JsonKind::Object)
        return std::nullopt;
    const auto& n = node();
    for (std::uint32_t i = n.first + n.count; i-- > n.first;) {
        const auto& m = m_data->members[i];
        if (QAnyStringView::equal(QUtf8StringView(m_data->text.data() + m.keyOffset, qsizetype(m.keyLength)), key))
            return JsonElement(m_data, m.node);
    }
    return std::nullopt;
}

const JsonElement& JsonElement::Member::nonNull(QStringView typeName) const
{
    if (m_value.isNull())
        throw FormatError(QStringLiteral("The property or field '%1' on type '%2' doesn't allow setting null values. Path: %3.")
                              .arg(name(), typeName, m_value.path()));
    return m_value;
}

const JsonElement& JsonElement::Member::nonNullParameter(QStringView typeName, QStringView parameter) const
{
    if (m_value.isNull())
        throw FormatError(QStringLiteral("The constructor parameter '%1' on type '%2' doesn't allow null values. Path: %3.")
                              .arg(parameter, typeName, m_value.path()));
    return m_value;
}

} // namespace vanrik
