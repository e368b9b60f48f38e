#pragma once

#include "ai/IEmbeddingGenerator.h"
#include "utility/Errors.h"
#include "utility/ILogger.h"

#include <cstdint>
#include <memory>

namespace Ort {
struct RunOptions;
}

namespace vanrik {

// The tokenizer gives ids the model has no row for: every text with such a token would fail.
VANRIK_DECLARE_ERROR(TokenizerMismatchError, VanrikError)

class OrtRuntime;
class Tokenizer;

// A batch of texts as the model reads it: two row-major n x L matrices, L the longest token sequence; shorter
// rows are padded with id 0 and mask 0.
struct EncodedBatch
{
    std::vector<std::int64_t> InputIds;
    std::vector<std::int64_t> AttentionMask;
    std::size_t Rows = 0;
};

// Sentence embeddings from a local model file: "input_ids" and "attention_mask" (64-bit, [batch, sequence]) in,
// "sentence_embedding" (32-bit floats, [batch, 640], pooled by the model) out, each vector scaled to unit length.
// Not thread-safe: one caller at a time (the search service's semaphore).
class EmbeddingGenerator final : public IEmbeddingGenerator
{
public:
    static constexpr int kDimensions = 640;

    // Reads the tokenizer file, loads the runtime (the library beside the executable unless named) and the model,
    // on a worker thread. Fails when a file cannot be read or the model does not offer the inputs and output above;
    // fails with TokenizerMismatchError when the model cannot read the tokenizer's largest id.
    static QCoro::Task<std::unique_ptr<EmbeddingGenerator>> CreateAsync(QString tokenizerPath, QString modelPath,
                                                                         std::shared_ptr<ILogger> logger,
                                                                         QString runtimePath = {});
    // The same with a tokenizer at hand.
    static QCoro::Task<std::unique_ptr<EmbeddingGenerator>> CreateAsync(std::shared_ptr<const Tokenizer> tokenizer,
                                                                         QString modelPath,
                                                                         std::shared_ptr<ILogger> logger,
                                                                         QString runtimePath = {});
    ~EmbeddingGenerator() override;

    const EmbeddingGeneratorMetadata& Metadata() const override { return m_metadata; }
    QCoro::Task<std::vector<Embedding>> GenerateAsync(std::vector<QString> texts,
                                                      std::optional<EmbeddingGenerationOptions> options,
                                                      std::stop_token cancellation) override;
    // The same, run with the caller's run options (which a stopped token terminates).
    QCoro::Task<std::vector<Embedding>> InternalGenerateEmbeddings(std::vector<QString> texts,
                                                                   std::optional<EmbeddingGenerationOptions> options,
                                                                   Ort::RunOptions* runOptions,
                                                                   std::stop_token cancellation);
    // Runs the model on the calling thread (a worker): one unit vector of 640 floats per text.
    std::vector<std::vector<float>> GetVectors(const std::vector<QString>& texts, Ort::RunOptions& runOptions,
                                               std::stop_token cancellation);
    void Dispose() override;

    // Each row of rows x dimension values divided by the square root of its sum of squares (at least 1e-9).
    static std::vector<float> NormalizeEmbeddings(const float* values, std::size_t rows, std::size_t dimension);
    static EncodedBatch EncodeBatch(const Tokenizer& tokenizer, const std::vector<QString>& texts);
    // Intra-operation threads of the session: a quarter of the cores, 1 to 4.
    static int IntraOpThreads(int cores);

private:
    struct Session;
    EmbeddingGenerator(std::shared_ptr<const Tokenizer> tokenizer, const QString& modelPath,
                       std::shared_ptr<ILogger> logger, std::shared_ptr<OrtRuntime> runtime);

    EmbeddingGeneratorMetadata m_metadata;
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<OrtRuntime> m_runtime;
    std::unique_ptr<Session> m_session;
    std::shared_ptr<const Tokenizer> m_tokenizer;
};

// Diagnostics of the runtime in use; each logs nothing without a logger and swallows its own failure (a Warning).
void LogRuntimeModules(ILogger* logger, const OrtRuntime* runtime, const QString& stage);
void LogExecutionProviders(ILogger* logger, const OrtRuntime* runtime);

} // namespace vanrik
