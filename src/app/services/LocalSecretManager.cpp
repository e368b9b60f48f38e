#include "app/services/LocalSecretManager.h"

#include <QCoreApplication>
#include <QFile>

#include <nlohmann/json.hpp>

namespace vanrik {

LocalSecretManager::LocalSecretManager(QString configurationFile) : m_file(std::move(configurationFile)) {}

QString LocalSecretManager::DefaultConfigurationFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/installation.json");
}

bool LocalSecretManager::Configure()
{
    m_values.reset();
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const auto root = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!root.is_object())
        return false;
    const auto text = [&root](const char* key) -> NText {
        const auto it = root.find(key);
        if (it == root.end() || !it->is_string())
            return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    LocalSecrets values;
    values.Channel = text("Channel").value_or(QStringLiteral("public"));
    values.CrashReportEndpoint = text("CrashReportEndpoint").value_or(QString());
    values.CommentsFileKey = text("CommentsFileKey");
    values.WebServiceAddress = text("WebServiceAddress").value_or(QString());
    values.QuilletContactMail = text("QuilletContactMail").value_or(QString());
    values.Region = text("Region");
    m_values = values;
    return true;
}

LocalSecrets LocalSecretManager::Fetch()
{
    if (Configure())
        return *m_values;
    return LocalSecrets{QStringLiteral("internal"), QString(), std::nullopt, QString(), QString(), std::nullopt};
}

} // namespace vanrik
