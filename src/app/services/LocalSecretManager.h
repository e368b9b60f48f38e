#pragma once

#include "app/services/LocalSecrets.h"

#include <QString>
#include <optional>

namespace vanrik {

// Reads the installation's configuration file, a JSON object beside the program
// ("installation.json"):
//   {"Channel": "public", "CrashReportEndpoint": "https://...", "CommentsFileKey": "<32>#<16>",
//    "WebServiceAddress": "https://...", "QuilletContactMail": "...", "Region": "de-CH"}
// A missing or unreadable file means an internal build: channel "internal", no crash reporting,
// no comments-file key.
class LocalSecretManager
{
public:
    explicit LocalSecretManager(QString configurationFile = DefaultConfigurationFile());

    static QString DefaultConfigurationFile();

    LocalSecrets Fetch();
    // Fills the values from the file; false when it supplied none.
    bool Configure();

private:
    QString m_file;
    std::optional<LocalSecrets> m_values;
};

} // namespace vanrik
