#include "ai/Tokenizer.h"

#include "ai/PipelineTokenizer.h"
#include "utility/Errors.h"

#include <nlohmann/json.hpp>

namespace vanrik {

std::unique_ptr<Tokenizer> Tokenizer::FromJson(const QByteArray& json)
{
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json.constBegin(), json.constEnd());
    } catch (const nlohmann::json::exception& error) {
        throw FormatError(QStringLiteral("The tokenizer file is not valid JSON: %1").arg(QString::fromUtf8(error.what())));
    }
    try {
        return std::make_unique<PipelineTokenizer>(document);
    } catch (const nlohmann::json::exception& error) {
        throw FormatError(QStringLiteral("The tokenizer file is malformed: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace vanrik
