#include "platform/TypedIniValue.h"

#include <gtest/gtest.h>

using namespace vanrik;

TEST(TypedIniValueTest, FormsReadBackAsWritten)
{
    const TypedIniValue values[] = {
        TypedIniValue::string(QStringLiteral("a \"quoted\" \\ path\nline")),
        TypedIniValue::string(QString()),
        TypedIniValue::multiString({QStringLiteral("x,y"), QString()}),
        TypedIniValue::multiString({}),
        TypedIniValue::fromDWord(0xffffffffu),
        TypedIniValue::fromQWord(0x0123456789abcdefULL),
        TypedIniValue::binary(QByteArray("\x00\xff\x10", 3)),
        TypedIniValue::binary(QByteArray()),
    };
    for (const auto& v : values) {
        const auto back = TypedIniValue::parse(v.format());
        EXPECT_EQ(back.kind, v.kind) << v.format().toStdString();
        EXPECT_EQ(back.text, v.text);
        EXPECT_EQ(back.lines, v.lines);
        EXPECT_EQ(back.dword, v.dword);
        EXPECT_EQ(back.qword, v.qword);
        EXPECT_EQ(back.bytes, v.bytes);
    }
    EXPECT_EQ(TypedIniValue::fromDWord(1).format(), QStringLiteral("dword:00000001"));
}

TEST(TypedIniValueTest, MalformedValuesAreOfUnknownKind)
{
    for (const char* text : {"1", "dword:", "dword:123456789", "dword:xyz", "\"open", "\"a\" tail", "hex:1,zz",
                             "multi:\"a\" \"b\"", "multi:\"a\",", "true"})
        EXPECT_EQ(TypedIniValue::parse(QString::fromLatin1(text)).kind, TypedIniKind::Unknown) << text;
}
