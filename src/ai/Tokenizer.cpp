#include "ai/Tokenizer.h"

#include "utility/Errors.h"

namespace vanrik {

std::unique_ptr<Tokenizer> Tokenizer::FromJson(const QByteArray&)
{
    throw NotSupportedError("No tokenizer kind is supported yet.");
}

} // namespace vanrik
