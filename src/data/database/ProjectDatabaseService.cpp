#include "data/database/ProjectDatabaseService.h"

#include "data/model/ProjectPropertyInfo.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <map>

namespace vanrik {

namespace {

const QString kSelectProperties = QStringLiteral("SELECT property, value FROM Project;");
const QString kSelectProperty = QStringLiteral("SELECT value FROM Project WHERE property = @prop;");
const QString kSaveNull = QStringLiteral("INSERT OR REPLACE INTO Project VALUES(@prop, NULL);");
const QString kSave = QStringLiteral("INSERT OR REPLACE INTO Project VALUES(@prop, @value);");

ProjectValue convert(const ProjectPropertyInfo& info, const QString& text)
{
    switch (info.Kind) {
    case ProjectValueKind::Text:
        return text;
    case ProjectValueKind::DateTime: {
        const auto ticks = DotNetFormat::tryParseInt64(text, DotNetFormat::Integer);
        if (!ticks)
            throw FormatError(QStringLiteral("The stored value '%1' of '%2' is not a number of ticks.")
                                  .arg(text, info.DatabaseName));
        if (*ticks < 0 || *ticks > DateTime::MaxTicks)
            throw ArgumentOutOfRangeError(QStringLiteral("The stored value '%1' of '%2' is not a representable time.")
                                              .arg(text, info.DatabaseName));
        return DateTime(*ticks);
    }
    case ProjectValueKind::Bool:
        return text == u"1";
    case ProjectValueKind::Guid:
        return Guid::parse(text);
    }
    throw NotSupportedError(QStringLiteral("The property '%1' has a type that is not stored.").arg(info.Name));
}

} // namespace

ProjectDatabaseService::ProjectDatabaseService(std::shared_ptr<IDatabase> db, std::shared_ptr<ILogger> logger)
    : GenericDatabaseService(std::move(db)), m_logger(logger ? std::move(logger) : nullLogger())
{
}

QString ProjectDatabaseService::GetDatabaseName(QStringView propertyName)
{
    return ProjectPropertyInfo::GetDatabaseName(propertyName);
}

QCoro::Task<std::shared_ptr<Project>> ProjectDatabaseService::LoadProject()
{
    std::map<QString, NText> rows;
    {
        SQLiteReader r = Database().ExecuteSelectQuery(kSelectProperties);
        while (r.Read()) {
            const QString key = r.GetString(0).value_or(QString());
            if (!rows.emplace(key, r.GetString(1)).second)
                throw ArgumentError(QStringLiteral("An item with the same key has already been added. Key: %1").arg(key));
        }
    }
    auto project = std::make_shared<Project>();
    for (const ProjectPropertyInfo& info : ProjectPropertyInfo::All()) {
        if (info.DatabaseName.isEmpty())
            continue;
        const auto it = rows.find(info.DatabaseName);
        if (it == rows.end())
            continue;
        // One unreadable value must not make the project unopenable: the property keeps its default.
        try {
            info.Set(*project, it->second ? convert(info, *it->second) : ProjectValue());
        } catch (const VanrikError& e) {
            m_logger->LogWarning(QStringLiteral("Project row {Property} is unreadable; it keeps its default"),
                                 {info.DatabaseName}, &e);
        }
    }
    co_return project;
}

void ProjectDatabaseService::ShowStored(Project& project, const QString& propertyName)
{
    const ProjectPropertyInfo* info = ProjectPropertyInfo::Find(propertyName);
    if (!info || info->DatabaseName.isEmpty())
        return;
    std::optional<NText> stored;
    {
        SQLiteReader r = Database().ExecuteSelectQuery(kSelectProperty, {{QStringLiteral("@prop"), info->DatabaseName}});
        if (r.Read())
            stored = r.GetString(0);
    }
    if (!stored) {
        info->Set(project, info->Get(Project()));
        return;
    }
    info->Set(project, *stored ? convert(*info, **stored) : ProjectValue());
}

QCoro::Task<void> ProjectDatabaseService::SaveProjectProperty(std::shared_ptr<Project> project, QString propertyName)
{
    if (!project)
        throw ArgumentNullError(QStringLiteral("p"));
    const ProjectPropertyInfo* info = ProjectPropertyInfo::Find(propertyName);
    if (!info)
        throw InvalidOperationError(QStringLiteral("Could not find property"));
    const ProjectValue value = info->Get(*project);
    const QString prop = info->DatabaseName;
    if (std::holds_alternative<std::monostate>(value)) {
        SQLiteParameters parameters{{QStringLiteral("@prop"), prop}};
        co_await Database().ExecuteSingle(kSaveNull, std::move(parameters));
        co_return;
    }
    SQLiteParameter parameter;
    if (const auto* text = std::get_if<QString>(&value))
        parameter = SQLiteParameter(QStringLiteral("@value"), text->isNull() ? QStringLiteral("") : *text);
    else if (const auto* time = std::get_if<DateTime>(&value))
        parameter = SQLiteParameter(QStringLiteral("@value"), *time);
    else if (const auto* flag = std::get_if<bool>(&value))
        parameter = SQLiteParameter(QStringLiteral("@value"), *flag);
    else
        parameter = SQLiteParameter(QStringLiteral("@value"), std::get<Guid>(value).toString());
    SQLiteParameters parameters{{QStringLiteral("@prop"), prop}, std::move(parameter)};
    co_await Database().ExecuteSingle(kSave, std::move(parameters));
}

} // namespace vanrik
