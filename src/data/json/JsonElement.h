#pragma once

#include "data/json/JsonData.h"
#include "utility/DateTime.h"
#include "utility/DateTimeOffset.h"
#include "utility/Guid.h"
#include "utility/NText.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace vanrik {

// One value of a parsed document (see JsonDocument). It keeps the document alive, so it may be stored as a
// detached, read-only value. Every accessor is strict and fails with FormatError carrying the value's JSON path
// ("$.Zones[3].Name") when the value does not have the asked form:
//   - numbers: integers must be written without fraction or exponent and lie in the type's range ("1.0" is not an
//     integer); single and double are rounded from their own text and must lie in the type's range;
//   - texts, identifiers (exactly 36 characters 8-4-4-4-12, either case), ISO date-times (DotNetFormat) and
//     padded Base64 are read from JSON strings only; a quoted number is not a number.
// Reading an object contract goes key by key in input order, so a later duplicate key wins and keys of other
// letter case name nothing:
//     Foo f;
//     for (const auto& m : e.membersOf(u"Foo")) {
//         if (m.is(u"Id")) f.Id = m.value().getInt64();
//         else if (m.is(u"Name")) f.Name = m.nonNull(u"Foo").getString();   // a member that admits no null
//         else if (m.is(u"Note")) f.Note = m.value().getNText();            // a member that admits null
//     }                                                                     // other keys are skipped
class JsonElement
{
public:
    class Member;
    class ItemRange;
    class MemberRange;

    JsonElement() = default;

    JsonKind kind() const noexcept { return node().kind; }
    bool isNull() const noexcept { return kind() == JsonKind::Null; }
    // "$", "$.Zones[3].Name", "$['a.b']".
    QString path() const;

    bool getBool() const;
    std::uint8_t getByte() const { return getInteger<std::uint8_t>(); }
    std::int32_t getInt32() const { return getInteger<std::int32_t>(); }
    std::int64_t getInt64() const { return getInteger<std::int64_t>(); }
    float getSingle() const;
    double getDouble() const;
    // A JSON string; null fails (use getNText or Member::nonNull where null is allowed or must be named).
    QString getString() const;
    // null gives null.
    NText getNText() const;
    Guid getGuid() const;
    DateTime getDateTime() const;
    DateTimeOffset getDateTimeOffset() const;
    QByteArray getBase64() const;

    // Any integer type, range-checked.
    template <typename T>
    T getInteger() const
    {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
        const auto& n = node();
        if (n.kind == JsonKind::Number && n.isInteger) {
            if (n.isUnsigned) {
                if (n.u <= std::uint64_t(std::numeric_limits<T>::max()))
                    return T(n.u);
            } else if constexpr (std::is_signed_v<T>) {
                if (n.i >= std::int64_t(std::numeric_limits<T>::min()) && n.i <= std::int64_t(std::numeric_limits<T>::max()))
                    return T(n.i);
            } else if (n.i >= 0 && std::uint64_t(n.i) <= std::uint64_t(std::numeric_limits<T>::max())) {
                return T(n.i);
            }
        }
        failConvert(integerTypeName(sizeof(T), std::is_signed_v<T>));
    }

    // An enumeration in its number encoding: the underlying integer, range-checked; numbers that name no member
    // are accepted unchanged, texts are refused.
    template <typename E>
    E getEnumNumber() const
    {
        static_assert(std::is_enum_v<E>);
        return E(getInteger<std::underlying_type_t<E>>());
    }

    // null gives nothing; anything else as `read(element)`.
    template <typename F>
    auto getNullable(F&& read) const -> std::optional<std::decay_t<decltype(read(std::declval<const JsonElement&>()))>>
    {
        if (isNull())
            return std::nullopt;
        return read(*this);
    }

    // The elements of an array (fails for any other kind, null included).
    ItemRange items() const;
    // The members of an object in input order (fails for any other kind); `typeName` names the expected type in
    // the failure.
    MemberRange members() const;
    MemberRange membersOf(QStringView typeName) const;
    // Number of items or members.
    int size() const noexcept { return int(node().count); }
    // The value of the last member with exactly this key, or nothing.
    std::optional<JsonElement> find(QAnyStringView key) const;

    // The raw text of a number as read.
    std::string_view rawNumber() const;

    // Failures, all FormatError with this value's path unless said otherwise.
    // `message` followed by " Path: $.x.".
    [[noreturn]] void fail(const QString& message) const;
    [[noreturn]] void failConvert(QStringView typeName) const;
    // A required key (of a type rebuilt through its constructor) was absent.
    [[noreturn]] void failMissingKeys(QStringView typeName, const QStringList& keys) const;
    // Fails naming every key whose flag is false.
    void requireKeys(QStringView typeName, std::initializer_list<std::pair<QStringView, bool>> seen) const;
    // NotSupportedError: values of this type cannot be read.
    [[noreturn]] void failNotSupported(QStringView typeName) const;

private:
    friend class JsonDocument;
    template <typename Read>
    class PositionRange;
    struct ItemAt;
    struct MemberAt;
    JsonElement(std::shared_ptr<const JsonData> data, std::uint32_t index) : m_data(std::move(data)), m_index(index) {}

    const JsonData::Node& node() const noexcept;
    std::string_view text() const noexcept;
    static QString integerTypeName(std::size_t size, bool isSigned);

    std::shared_ptr<const JsonData> m_data;
    std::uint32_t m_index = 0;
};

// One key and its value.
class JsonElement::Member
{
public:
    QString name() const { return QString::fromUtf8(m_key.data(), qsizetype(m_key.size())); }
    // Exact, case-sensitive comparison of the key.
    bool is(QAnyStringView key) const noexcept
    {
        return QAnyStringView::equal(QUtf8StringView(m_key.data(), qsizetype(m_key.size())), key);
    }
    const JsonElement& value() const noexcept { return m_value; }
    // The value, failing when it is null because the member of `typeName` named by this key admits no null.
    const JsonElement& nonNull(QStringView typeName) const;
    // The same for a constructor parameter.
    const JsonElement& nonNullParameter(QStringView typeName, QStringView parameter) const;

private:
    friend struct JsonElement::MemberAt;
    Member(std::string_view key, JsonElement value) : m_key(key), m_value(std::move(value)) {}
    std::string_view m_key;
    JsonElement m_value;
};

// Consecutive positions [first, first + count) of one parsed document; Read turns a position into the value
// the iterator yields.
template <typename Read>
class JsonElement::PositionRange
{
public:
    class iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = decltype(Read()(std::declval<const std::shared_ptr<const JsonData>&>(), std::uint32_t()));
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;
        iterator() = default;
        value_type operator*() const { return Read()(m_data, m_pos); }
        iterator& operator++()
        {
            ++m_pos;
            return *this;
        }
        iterator operator++(int)
        {
            iterator old = *this;
            ++m_pos;
            return old;
        }
        bool operator!=(const iterator& o) const noexcept { return m_pos != o.m_pos; }
        bool operator==(const iterator& o) const noexcept { return m_pos == o.m_pos; }

    private:
        friend class PositionRange;
        iterator(std::shared_ptr<const JsonData> data, std::uint32_t pos) : m_data(std::move(data)), m_pos(pos) {}
        std::shared_ptr<const JsonData> m_data;
        std::uint32_t m_pos = 0;
    };
    iterator begin() const { return iterator(m_data, m_first); }
    iterator end() const { return iterator(m_data, m_first + m_count); }
    int size() const noexcept { return int(m_count); }

protected:
    PositionRange(std::shared_ptr<const JsonData> data, std::uint32_t first, std::uint32_t count)
        : m_data(std::move(data)), m_first(first), m_count(count) {}

private:
    std::shared_ptr<const JsonData> m_data;
    std::uint32_t m_first;
    std::uint32_t m_count;
};

struct JsonElement::ItemAt
{
    JsonElement operator()(const std::shared_ptr<const JsonData>& data, std::uint32_t pos) const
    {
        return JsonElement(data, data->items[pos]);
    }
};

struct JsonElement::MemberAt
{
    Member operator()(const std::shared_ptr<const JsonData>& data, std::uint32_t pos) const
    {
        const auto& m = data->members[pos];
        return Member(data->textOf(m.keyOffset, m.keyLength), JsonElement(data, m.node));
    }
};

class JsonElement::ItemRange : public JsonElement::PositionRange<JsonElement::ItemAt>
{
private:
    friend class JsonElement;
    ItemRange(std::shared_ptr<const JsonData> data, std::uint32_t first, std::uint32_t count)
        : PositionRange(std::move(data), first, count) {}
};

class JsonElement::MemberRange : public JsonElement::PositionRange<JsonElement::MemberAt>
{
private:
    friend class JsonElement;
    MemberRange(std::shared_ptr<const JsonData> data, std::uint32_t first, std::uint32_t count)
        : PositionRange(std::move(data), first, count) {}
};

} // namespace vanrik
