#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>
#include <stop_token>
#include <vector>

namespace vanrik {

// What a generator says about itself.
struct EmbeddingGeneratorMetadata
{
    QString ProviderName;
    QUrl ProviderUri;
    QString DefaultModelId;
    std::optional<int> DefaultModelDimensions;
};

// What a caller may ask of one generation: only the number of dimensions.
struct EmbeddingGenerationOptions
{
    std::optional<int> Dimensions;
};

// One text's vector.
struct Embedding
{
    std::vector<float> Vector;
};

// Turns texts into vectors whose nearness stands for nearness in meaning.
class IEmbeddingGenerator
{
public:
    virtual ~IEmbeddingGenerator() = default;
    virtual const EmbeddingGeneratorMetadata& Metadata() const = 0;
    // One embedding per text, in text order; OperationCanceledError once the token is stopped.
    virtual QCoro::Task<std::vector<Embedding>> GenerateAsync(std::vector<QString> texts,
                                                              std::optional<EmbeddingGenerationOptions> options,
                                                              std::stop_token cancellation) = 0;
    // Releases the model; nothing may be generated afterwards.
    virtual void Dispose() = 0;
};

} // namespace vanrik
