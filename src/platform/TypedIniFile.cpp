#include "platform/TypedIniFile.h"

#include "platform/FileLock.h"

#include "utility/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vanrik {

namespace {
std::map<QString, TypedIniValue> parse(const QString& content)
{
    std::map<QString, TypedIniValue> values;
    for (const QStringView line : QStringView(content).split(u'\n')) {
        const QStringView l = line.trimmed();
        if (l.isEmpty() || l.startsWith(u';') || l.startsWith(u'#') || l.startsWith(u'['))
            continue;
        const qsizetype eq = l.indexOf(u'=');
        if (eq <= 0)
            continue;
        values[l.left(eq).trimmed().toString()] = TypedIniValue::parse(l.mid(eq + 1));
    }
    return values;
}
} // namespace

std::map<QString, TypedIniValue> TypedIniFile::Read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw IOError(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
    return parse(QString::fromUtf8(file.readAll()));
}

std::optional<TypedIniValue> TypedIniFile::ReadValue(const QString& path, const QString& name)
{
    auto values = Read(path);
    const auto it = values.find(name);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

void TypedIniFile::CheckName(const QString& name)
{
    if (name.isEmpty() || name.contains(u'=') || name.contains(u'\n') || name.trimmed() != name
        || name.startsWith(u';') || name.startsWith(u'#') || name.startsWith(u'['))
        throw ArgumentError(QStringLiteral("Not a valid value name: %1").arg(name));
}

void TypedIniFile::WriteValue(const QString& path, const QString& name, const std::optional<TypedIniValue>& value)
{
    WriteValues(path, {{name, value}});
}

void TypedIniFile::WriteValues(const QString& path,
                               const std::vector<std::pair<QString, std::optional<TypedIniValue>>>& changes)
{
    for (const auto& change : changes)
        CheckName(change.first);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw IOError(QStringLiteral("Could not create the folder of %1.").arg(path));

    FileLock lock(path + QStringLiteral(".lock"));
    auto values = Read(path);
    bool changed = false;
    for (const auto& [name, value] : changes) {
        if (value) {
            values[name] = *value;
            changed = true;
        } else if (values.erase(name) != 0) {
            changed = true;
        }
    }
    if (!changed)
        return;

    QString content;
    for (const auto& [key, v] : values)
        content += key + u'=' + v.format() + u'\n';
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0 || !file.commit())
        throw IOError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
}

} // namespace vanrik
