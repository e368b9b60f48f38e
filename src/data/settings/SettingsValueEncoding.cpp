#include "data/settings/SettingsValueEncoding.h"

#include "data/json/JsonDocument.h"
#include "data/json/JsonWriter.h"
#include "data/json/VanrikColorContract.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {
template <typename Write>
QString json(Write write)
{
    JsonWriter writer;
    write(writer);
    return writer.toString();
}

JsonElement parse(const QString& text)
{
    return JsonDocument::parse(QStringView(text)).root();
}
} // namespace

QString SettingsValueEncoding::serialize(const Version& value) { return value.toString(); }
QString SettingsValueEncoding::serialize(const DateTimeOffset& value) { return DotNetFormat::formatRoundtripDateTimeOffset(value); }
QString SettingsValueEncoding::serialize(const DateTime& value) { return DotNetFormat::formatRoundtripDateTime(value); }
QString SettingsValueEncoding::serialize(const QByteArray& value) { return QString::fromLatin1(value.toBase64()); }
QString SettingsValueEncoding::serialize(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString SettingsValueEncoding::serialize(double value) { return json([&](JsonWriter& w) { w.writeNumber(value); }); }
QString SettingsValueEncoding::serialize(qint32 value) { return QString::number(value); }
QString SettingsValueEncoding::serialize(std::uint8_t value) { return QString::number(value); }
QString SettingsValueEncoding::serialize(const Guid& value) { return json([&](JsonWriter& w) { w.writeGuid(value); }); }

QString SettingsValueEncoding::serialize(const QList<Guid>& value)
{
    return json([&](JsonWriter& w) {
        w.writeStartArray();
        for (const Guid& g : value)
            w.writeGuid(g);
        w.writeEndArray();
    });
}

QString SettingsValueEncoding::serialize(const VanrikColor& value)
{
    return json([&](JsonWriter& w) { VanrikColorContract::write(w, value); });
}

Version SettingsValueEncoding::deserialize(const QString& text, Version*)
{
    if (auto v = Version::tryParse(text))
        return *v;
    throw FormatError(QStringLiteral("'%1' is not a version.").arg(text));
}

DateTimeOffset SettingsValueEncoding::deserialize(const QString& text, DateTimeOffset*)
{
    if (auto v = DotNetFormat::tryParseIsoDateTimeOffset(text))
        return *v;
    throw FormatError(QStringLiteral("'%1' is not a date and time.").arg(text));
}

DateTime SettingsValueEncoding::deserialize(const QString& text, DateTime*)
{
    if (auto v = DotNetFormat::tryParseIsoDateTime(text))
        return *v;
    throw FormatError(QStringLiteral("'%1' is not a date and time.").arg(text));
}

QByteArray SettingsValueEncoding::deserialize(const QString& text, QByteArray*)
{
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.size() % 4 != 0)
        throw FormatError(QStringLiteral("The stored text is not Base64."));
    return *decoded;
}

bool SettingsValueEncoding::deserialize(const QString& text, bool*) { return parse(text).getBool(); }
double SettingsValueEncoding::deserialize(const QString& text, double*) { return parse(text).getDouble(); }
qint32 SettingsValueEncoding::deserialize(const QString& text, qint32*) { return parse(text).getInt32(); }
std::uint8_t SettingsValueEncoding::deserialize(const QString& text, std::uint8_t*) { return parse(text).getByte(); }
Guid SettingsValueEncoding::deserialize(const QString& text, Guid*) { return parse(text).getGuid(); }

QList<Guid> SettingsValueEncoding::deserialize(const QString& text, QList<Guid>*)
{
    QList<Guid> ids;
    for (const JsonElement& item : parse(text).items())
        ids.append(item.getGuid());
    return ids;
}

VanrikColor SettingsValueEncoding::deserialize(const QString& text, VanrikColor*)
{
    return VanrikColorContract::read(parse(text));
}

} // namespace vanrik
