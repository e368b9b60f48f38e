#include "data/settings/LegacySettingsImport.h"

#include "data/json/JsonDocument.h"
#include "data/settings/AppSettings.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

namespace vanrik {

namespace {
std::size_t skipSpace(const QByteArray& s, std::size_t i)
{
    while (i < std::size_t(s.size()) && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
        ++i;
    return i;
}

// The end (one past) of the JSON string starting at i.
std::size_t stringEnd(const QByteArray& s, std::size_t i)
{
    for (++i; i < std::size_t(s.size()); ++i) {
        if (s[i] == '\\')
            ++i;
        else if (s[i] == '"')
            return i + 1;
    }
    return i;
}

// The end (one past) of the JSON value starting at i; the text is known to be valid.
std::size_t valueEnd(const QByteArray& s, std::size_t i)
{
    if (s[i] == '"')
        return stringEnd(s, i);
    if (s[i] == '{' || s[i] == '[') {
        int depth = 0;
        for (; i < std::size_t(s.size()); ++i) {
            const char c = s[i];
            if (c == '"') {
                i = stringEnd(s, i) - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0)
                    return i + 1;
            }
        }
        return i;
    }
    while (i < std::size_t(s.size()) && s[i] != ',' && s[i] != '}' && s[i] != ']' && s[i] != ' ' && s[i] != '\t'
           && s[i] != '\n' && s[i] != '\r')
        ++i;
    return i;
}

std::vector<SettingsDatabase::SeedEntry> recentProjects(const JsonElement& value)
{
    std::vector<SettingsDatabase::SeedEntry> entries;
    if (value.kind() != JsonKind::Array)
        return entries;
    for (const JsonElement& item : value.items()) {
        try {
            if (item.kind() != JsonKind::Object)
                continue;
            const auto path = item.find(u"Path");
            if (!path || path->kind() != JsonKind::String || path->getString().isEmpty())
                continue;
            qint64 opened = 0;
            if (const auto o = item.find(u"Opened")) {
                const QString text = o->getString(); // anything but a string skips the element
                if (const auto t = DotNetFormat::tryParseIsoDateTimeOffset(text))
                    opened = t->utcTicks();
            }
            const auto wasOpen = item.find(u"WasOpen");
            const bool open = wasOpen && wasOpen->kind() == JsonKind::Bool && wasOpen->getBool();
            const QString p = path->getString();
            entries.push_back({AppSettings::NormalizePath(p), p, opened, open});
        } catch (const std::exception&) {
            // One unreadable entry is skipped, the others are kept.
        }
    }
    return entries;
}
} // namespace

std::optional<std::vector<std::pair<QString, QByteArray>>> LegacySettingsImport::ObjectMembers(const QByteArray& json)
{
    try {
        if (JsonDocument::parse(QByteArrayView(json)).root().kind() != JsonKind::Object)
            return std::nullopt;
    } catch (const FormatError&) {
        return std::nullopt;
    }
    std::vector<std::pair<QString, QByteArray>> members;
    std::size_t i = json.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    i = skipSpace(json, i) + 1; // past '{'
    while (true) {
        i = skipSpace(json, i);
        if (i >= std::size_t(json.size()) || json[i] == '}')
            break;
        const std::size_t keyEnd = stringEnd(json, i);
        const QString key = JsonDocument::parse(QByteArrayView(json.constData() + i, qsizetype(keyEnd - i))).root().getString();
        i = skipSpace(json, keyEnd) + 1; // past ':'
        i = skipSpace(json, i);
        const std::size_t end = valueEnd(json, i);
        members.emplace_back(key, json.mid(qsizetype(i), qsizetype(end - i)));
        i = skipSpace(json, end);
        if (i < std::size_t(json.size()) && json[i] == ',')
            ++i;
    }
    return members;
}

bool LegacySettingsImport::Run(SettingsDatabase& store, IAppSettingsEnvironment& environment, const Sleeper& sleep,
                               ILogger& logger)
{
    std::optional<QByteArray> bytes;
    for (int attempt = 0;; ++attempt) {
        try {
            bytes = environment.ReadLegacyJson();
            break;
        } catch (const IOError& e) {
            if (attempt == 10) {
                logger.LogWarning(QStringLiteral("The legacy settings file could not be read."), {}, &e);
                return false;
            }
            sleep(std::chrono::milliseconds(50 * (attempt + 1)));
        }
    }
    if (!bytes || bytes->isEmpty())
        return false;

    const auto members = ObjectMembers(*bytes);
    if (!members) {
        logger.LogWarning(QStringLiteral("The legacy settings file is not a JSON object and was not imported."));
        return false;
    }
    std::vector<std::pair<QString, NText>> changes;
    for (const auto& [key, raw] : *members) {
        if (key == QStringLiteral("LastOpenProject") || key == QStringLiteral("UIState") || key == QStringLiteral("UIScale"))
            continue;
        const JsonElement value = JsonDocument::parse(QByteArrayView(raw)).root();
        if (key == QStringLiteral("LastUsedProjectsFull")) {
            store.SeedRecentProjects(recentProjects(value));
            continue;
        }
        changes.emplace_back(key, value.kind() == JsonKind::String ? value.getString() : QString::fromUtf8(raw));
    }
    if (changes.empty())
        return false;
    store.WriteChanges(changes);
    return true;
}

} // namespace vanrik
