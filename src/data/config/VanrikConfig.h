#pragma once

#include "data/config/ConfigActorType.h"
#include "data/config/ConfigSensorType.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QIODevice;

namespace vanrik {

class JsonElement;

// The element-type catalogue in memory.
class VanrikConfig
{
public:
    QString SchemaUrl = QStringLiteral("../config_default.schema.json");
    std::optional<std::vector<ConfigActorType>> Actortypes;
    std::optional<std::vector<ConfigSensorType>> Sensortypes;
    QStringList LegacyIcons;

    // Reads the whole stream (a leading byte-order mark is skipped); nothing when the document is JSON null.
    // The stream stays open.
    static QCoro::Task<std::optional<VanrikConfig>> FromConfigFile(QIODevice& stream);
    static std::optional<VanrikConfig> parse(QByteArrayView utf8);

    static ConfigSensorType readSensorType(const JsonElement& e);
    static ConfigActorType readActorType(const JsonElement& e);
};

} // namespace vanrik
