#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vanrik {

// The kinds of value a typed ini file holds; they stand in for the registry's value kinds.
enum class TypedIniKind { String, MultiString, DWord, QWord, Binary, Unknown };

// One value of a typed ini file:
//   Name="text"            String (\\ \" \n \r \t escaped)
//   Name=multi:"a","b"     MultiString
//   Name=dword:0000002a    DWord (1 to 8 hex digits)
//   Name=qword:2a          QWord (1 to 16 hex digits)
//   Name=hex:01,ff         Binary
// Any other text is a value of unknown kind.
struct TypedIniValue
{
    TypedIniKind kind = TypedIniKind::Unknown;
    QString text;
    QStringList lines;
    std::uint32_t dword = 0;
    std::uint64_t qword = 0;
    QByteArray bytes;

    static TypedIniValue string(const QString& text) { TypedIniValue v; v.kind = TypedIniKind::String; v.text = text; return v; }
    static TypedIniValue multiString(const QStringList& lines) { TypedIniValue v; v.kind = TypedIniKind::MultiString; v.lines = lines; return v; }
    static TypedIniValue fromDWord(std::uint32_t n) { TypedIniValue v; v.kind = TypedIniKind::DWord; v.dword = n; return v; }
    static TypedIniValue fromQWord(std::uint64_t n) { TypedIniValue v; v.kind = TypedIniKind::QWord; v.qword = n; return v; }
    static TypedIniValue binary(const QByteArray& bytes) { TypedIniValue v; v.kind = TypedIniKind::Binary; v.bytes = bytes; return v; }

    // The text after "Name=".
    QString format() const;
    static TypedIniValue parse(QStringView text);
};

} // namespace vanrik
