#include "ai/EmbeddingGenerator.h"

#include "ai/Canceled.h"
#include "ai/OrtRuntime.h"
#include "ai/Tokenizer.h"
#include "utility/Errors.h"
#include "utility/PoolWork.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

#ifdef VANRIK_HAVE_ONNXRUNTIME
#include <onnxruntime_cxx_api.h>
#else
namespace Ort {
struct RunOptions
{
};
} // namespace Ort
#endif

namespace vanrik {

namespace {

const QString kInputIds = QStringLiteral("input_ids");
const QString kAttentionMask = QStringLiteral("attention_mask");
const QString kOutput = QStringLiteral("sentence_embedding");

#ifdef VANRIK_HAVE_ONNXRUNTIME
OnnxRuntimeError toError(const Ort::Exception& e)
{
    return OnnxRuntimeError(static_cast<int>(e.GetOrtErrorCode()), QString::fromUtf8(e.what()));
}

// One environment per process: sessions of later projects reuse it, and it outlives every session made in it.
std::shared_ptr<Ort::Env> sharedEnvironment()
{
    static std::mutex mutex;
    static std::shared_ptr<Ort::Env> env;
    std::lock_guard lock(mutex);
    if (!env)
        env = std::make_shared<Ort::Env>(ORT_LOGGING_LEVEL_WARNING, "vanrik");
    return env;
}

QString describeShape(const std::vector<int64_t>& shape)
{
    QStringList dims;
    for (int64_t d : shape)
        dims.push_back(d < 0 ? QStringLiteral("?") : QString::number(d));
    return QLatin1Char('[') + dims.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The model must read and write exactly what the generator hands it; a model that does not is refused when it
// loads rather than failing every search.
void checkContract(Ort::Session& session)
{
    Ort::AllocatorWithDefaultOptions allocator;
    auto find = [&](bool input, const QString& name) -> std::optional<Ort::TypeInfo> {
        const std::size_t count = input ? session.GetInputCount() : session.GetOutputCount();
        for (std::size_t i = 0; i < count; ++i) {
            auto n = input ? session.GetInputNameAllocated(i, allocator) : session.GetOutputNameAllocated(i, allocator);
            if (QString::fromUtf8(n.get()) == name)
                return input ? session.GetInputTypeInfo(i) : session.GetOutputTypeInfo(i);
        }
        return std::nullopt;
    };
    for (const QString& name : {kInputIds, kAttentionMask}) {
        auto info = find(true, name);
        if (!info)
            throw FormatError(QStringLiteral("The embedding model has no input \"%1\".").arg(name));
        if (info->GetONNXType() != ONNX_TYPE_TENSOR)
            throw FormatError(QStringLiteral("The embedding model's input \"%1\" is no tensor.").arg(name));
        auto tensor = info->GetTensorTypeAndShapeInfo();
        if (tensor.GetElementType() != ONNX_TENSOR_ELEMENT_DATA_TYPE_INT64 || tensor.GetDimensionsCount() != 2)
            throw FormatError(QStringLiteral("The embedding model's input \"%1\" must be 64-bit integers of rank 2, not "
                                             "element type %2 of shape %3.")
                                  .arg(name)
                                  .arg(static_cast<int>(tensor.GetElementType()))
                                  .arg(describeShape(tensor.GetShape())));
    }
    auto output = find(false, kOutput);
    if (!output)
        throw FormatError(QStringLiteral("The embedding model has no output \"%1\".").arg(kOutput));
    if (output->GetONNXType() != ONNX_TYPE_TENSOR)
        throw FormatError(QStringLiteral("The embedding model's output \"%1\" is no tensor.").arg(kOutput));
    auto tensor = output->GetTensorTypeAndShapeInfo();
    const std::vector<int64_t> shape = tensor.GetShape();
    if (tensor.GetElementType() != ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT || shape.size() != 2
        || shape[1] != EmbeddingGenerator::kDimensions)
        throw FormatError(QStringLiteral("The embedding model's output \"%1\" must be 32-bit floats of shape [?, %2], "
                                         "not element type %3 of shape %4.")
                              .arg(kOutput)
                              .arg(EmbeddingGenerator::kDimensions)
                              .arg(static_cast<int>(tensor.GetElementType()))
                              .arg(describeShape(shape)));
}

// Runs the model once on the tokenizer's largest id: a model whose vocabulary is smaller refuses it here, once,
// rather than on every text that happens to hold such a token.
void checkTokenizerFits(Ort::Session& session, const Tokenizer& tokenizer)
{
    const std::optional<std::int64_t> largest = tokenizer.MaxId();
    if (!largest)
        return;
    std::array<int64_t, 1> ids{*largest};
    std::array<int64_t, 1> mask{1};
    const std::array<int64_t, 2> shape{1, 1};
    Ort::MemoryInfo memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
    std::array<Ort::Value, 2> inputs{
        Ort::Value::CreateTensor<int64_t>(memory, ids.data(), ids.size(), shape.data(), shape.size()),
        Ort::Value::CreateTensor<int64_t>(memory, mask.data(), mask.size(), shape.data(), shape.size())};
    const char* inputNames[] = {"input_ids", "attention_mask"};
    const char* outputNames[] = {"sentence_embedding"};
    try {
        Ort::RunOptions options;
        // The refusal is reported as the error below; the runtime's own log line would only repeat it.
        options.SetRunLogSeverityLevel(ORT_LOGGING_LEVEL_FATAL);
        session.Run(options, inputNames, inputs.data(), inputs.size(), outputNames, 1);
    } catch (const Ort::Exception& e) {
        throw TokenizerMismatchError(QStringLiteral("The embedding model cannot read the tokenizer's largest id %1: %2")
                                         .arg(*largest)
                                         .arg(QString::fromUtf8(e.what())));
    }
}
#endif

std::shared_ptr<const Tokenizer> readTokenizer(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileNotFoundError(QStringLiteral("The tokenizer file %1 could not be read: %2").arg(path, file.errorString()));
    return std::shared_ptr<const Tokenizer>(Tokenizer::FromJson(file.readAll()));
}

} // namespace

struct EmbeddingGenerator::Session
{
#ifdef VANRIK_HAVE_ONNXRUNTIME
    std::shared_ptr<Ort::Env> env;
    Ort::SessionOptions options{nullptr};
    Ort::Session session{nullptr};
#endif
};

int EmbeddingGenerator::IntraOpThreads(int cores)
{
    return std::clamp(cores / 4, 1, 4);
}

QCoro::Task<std::unique_ptr<EmbeddingGenerator>> EmbeddingGenerator::CreateAsync(QString tokenizerPath,
                                                                                   QString modelPath,
                                                                                   std::shared_ptr<ILogger> logger,
                                                                                   QString runtimePath)
{
    auto reading = PoolWork::Run([path = tokenizerPath] { return readTokenizer(path); });
    std::shared_ptr<const Tokenizer> tokenizer = co_await std::move(reading);
    auto creating = CreateAsync(std::move(tokenizer), std::move(modelPath), std::move(logger), std::move(runtimePath));
    co_return co_await std::move(creating);
}

QCoro::Task<std::unique_ptr<EmbeddingGenerator>> EmbeddingGenerator::CreateAsync(
    std::shared_ptr<const Tokenizer> tokenizer, QString modelPath, std::shared_ptr<ILogger> logger, QString runtimePath)
{
    if (!tokenizer)
        throw ArgumentNullError(QStringLiteral("tokenizer"));
    if (runtimePath.isEmpty())
        runtimePath = OrtRuntime::DefaultLibraryPath();
    // Loading a model takes seconds; the caller's thread stays free meanwhile.
    auto loading = PoolWork::Run([tokenizer, modelPath, logger, runtimePath]() -> EmbeddingGenerator* {
        std::shared_ptr<OrtRuntime> runtime = OrtRuntime::Load(runtimePath);
        LogRuntimeModules(logger.get(), runtime.get(), QStringLiteral("before loading the model"));
        LogExecutionProviders(logger.get(), runtime.get());
        return new EmbeddingGenerator(tokenizer, modelPath, logger, runtime);
    });
    EmbeddingGenerator* made = co_await std::move(loading);
    co_return std::unique_ptr<EmbeddingGenerator>(made);
}

EmbeddingGenerator::EmbeddingGenerator(std::shared_ptr<const Tokenizer> tokenizer, const QString& modelPath,
                                       std::shared_ptr<ILogger> logger, std::shared_ptr<OrtRuntime> runtime)
    : m_logger(std::move(logger)), m_runtime(std::move(runtime)), m_session(std::make_unique<Session>()),
      m_tokenizer(std::move(tokenizer))
{
    if (modelPath.isEmpty())
        throw ArgumentNullError(QStringLiteral("uriString"));
    m_metadata.ProviderName = QStringLiteral("ORTEmbeddingGenerator");
    m_metadata.ProviderUri = QUrl::fromLocalFile(QFileInfo(modelPath).absoluteFilePath());
    m_metadata.DefaultModelId = modelPath;
    m_metadata.DefaultModelDimensions = kDimensions;
    if (m_logger)
        m_logger->LogInformation(QStringLiteral("Loading ONNX model from {Path}."), {modelPath});
#ifdef VANRIK_HAVE_ONNXRUNTIME
    try {
        m_session->env = sharedEnvironment();
        m_session->options = Ort::SessionOptions();
        // At most four threads, and none left spinning between requests: the program shares the machine with the
        // planner's other work.
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        m_session->options.SetIntraOpNumThreads(IntraOpThreads(cores));
        m_session->options.SetInterOpNumThreads(1);
        m_session->options.AddConfigEntry("session.intra_op.allow_spinning", "0");
        m_session->options.AddConfigEntry("session.inter_op.allow_spinning", "0");
        const QByteArray path = QFile::encodeName(modelPath);
        m_session->session = Ort::Session(*m_session->env, path.constData(), m_session->options);
        checkContract(m_session->session);
        checkTokenizerFits(m_session->session, *m_tokenizer);
    } catch (const Ort::Exception& e) {
        throw toError(e);
    }
    if (m_logger) {
        // Only the processor serves here; the session runs its inputs there.
        m_logger->LogInformation(QStringLiteral("Embedding model loaded on {Devices}."),
                                 {QStringLiteral("CPUExecutionProvider (CPU)")});
    }
    LogRuntimeModules(m_logger.get(), m_runtime.get(), QStringLiteral("after loading the model"));
#else
    throw NotSupportedError(QStringLiteral("This build has no embedding runtime interface."));
#endif
}

EmbeddingGenerator::~EmbeddingGenerator()
{
    Dispose();
}

void EmbeddingGenerator::Dispose()
{
    if (!m_session)
        return;
    // Session before its options, the tokenizer last.
#ifdef VANRIK_HAVE_ONNXRUNTIME
    m_session->session = Ort::Session(nullptr);
    m_session->options = Ort::SessionOptions(nullptr);
#endif
    m_session.reset();
    m_tokenizer.reset();
}

QCoro::Task<std::vector<Embedding>> EmbeddingGenerator::GenerateAsync(std::vector<QString> texts,
                                                                     std::optional<EmbeddingGenerationOptions> options,
                                                                     std::stop_token cancellation)
{
    auto generating = InternalGenerateEmbeddings(std::move(texts), options, nullptr, cancellation);
    co_return co_await std::move(generating);
}

QCoro::Task<std::vector<Embedding>> EmbeddingGenerator::InternalGenerateEmbeddings(
    std::vector<QString> texts, std::optional<EmbeddingGenerationOptions> options, Ort::RunOptions* runOptions,
    std::stop_token cancellation)
{
    if (options && options->Dimensions && *options->Dimensions != kDimensions)
        throw ArgumentError(QStringLiteral("Only %1 dimensions are supported.").arg(kDimensions));
    std::unique_ptr<Ort::RunOptions> own;
    if (!runOptions) {
        own = std::make_unique<Ort::RunOptions>();
        runOptions = own.get();
    }
    auto running = PoolWork::Run([this, &texts, runOptions, cancellation] { return GetVectors(texts, *runOptions, cancellation); });
    std::vector<std::vector<float>> vectors = co_await std::move(running);
    std::vector<Embedding> embeddings;
    embeddings.reserve(vectors.size());
    for (auto& vector : vectors)
        embeddings.push_back(Embedding{std::move(vector)});
    co_return embeddings;
}

std::vector<std::vector<float>> EmbeddingGenerator::GetVectors(const std::vector<QString>& texts,
                                                                Ort::RunOptions& runOptions,
                                                                std::stop_token cancellation)
{
    if (!m_session || !m_tokenizer)
        throw ObjectDisposedError(QStringLiteral("The embedding generator has been released."));
    const EncodedBatch batch = EncodeBatch(*m_tokenizer, texts);
    if (batch.Rows == 0)
        return {};
#ifdef VANRIK_HAVE_ONNXRUNTIME
    const auto n = static_cast<int64_t>(batch.Rows);
    const auto length = static_cast<int64_t>(batch.InputIds.size() / batch.Rows);
    std::vector<float> raw;
    try {
        Ort::MemoryInfo memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
        const std::array<int64_t, 2> inputShape{n, length};
        const std::array<int64_t, 2> outputShape{n, kDimensions};
        // The runtime reads the arrays in place; they stay untouched until the run is over.
        std::array<Ort::Value, 2> inputs{
            Ort::Value::CreateTensor<int64_t>(memory, const_cast<int64_t*>(batch.InputIds.data()),
                                              batch.InputIds.size(), inputShape.data(), inputShape.size()),
            Ort::Value::CreateTensor<int64_t>(memory, const_cast<int64_t*>(batch.AttentionMask.data()),
                                              batch.AttentionMask.size(), inputShape.data(), inputShape.size())};
        Ort::AllocatorWithDefaultOptions allocator;
        Ort::Value output = Ort::Value::CreateTensor<float>(allocator, outputShape.data(), outputShape.size());
        const char* inputNames[] = {"input_ids", "attention_mask"};
        const char* outputNames[] = {"sentence_embedding"};
        {
            // A stop ends a running inference; set before the run, the run ends at once.
            std::stop_callback terminate(cancellation, [&runOptions] { runOptions.SetTerminate(); });
            try {
                m_session->session.Run(runOptions, inputNames, inputs.data(), inputs.size(), outputNames, &output, 1);
            } catch (const Ort::Exception&) {
                if (cancellation.stop_requested())
                    throw Canceled();
                throw;
            }
        }
        if (cancellation.stop_requested())
            throw Canceled();
        raw = NormalizeEmbeddings(output.GetTensorData<float>(), batch.Rows, kDimensions);
    } catch (const Ort::Exception& e) {
        throw toError(e);
    }
    std::vector<std::vector<float>> vectors(batch.Rows);
    for (std::size_t i = 0; i < batch.Rows; ++i)
        vectors[i].assign(raw.begin() + static_cast<std::ptrdiff_t>(i * kDimensions),
                          raw.begin() + static_cast<std::ptrdiff_t>((i + 1) * kDimensions));
    return vectors;
#else
    (void)runOptions;
    (void)cancellation;
    throw NotSupportedError(QStringLiteral("This build has no embedding runtime interface."));
#endif
}

std::vector<float> EmbeddingGenerator::NormalizeEmbeddings(const float* values, std::size_t rows, std::size_t dimension)
{
    std::vector<float> result(values, values + rows * dimension);
    for (std::size_t r = 0; r < rows; ++r) {
        float* row = result.data() + r * dimension;
        float sum = 0.0f;
        for (std::size_t i = 0; i < dimension; ++i)
            sum += row[i] * row[i];
        const float length = std::sqrt(std::max(sum, 1e-9f));
        for (std::size_t i = 0; i < dimension; ++i)
            row[i] /= length;
    }
    return result;
}

EncodedBatch EmbeddingGenerator::EncodeBatch(const Tokenizer& tokenizer, const std::vector<QString>& texts)
{
    std::vector<TokenizerEncoding> encodings;
    encodings.reserve(texts.size());
    std::size_t length = 0;
    for (const QString& text : texts) {
        encodings.push_back(tokenizer.Encode(text));
        length = std::max(length, encodings.back().Ids.size());
    }
    EncodedBatch batch;
    batch.Rows = texts.size();
    batch.InputIds.assign(batch.Rows * length, 0);
    batch.AttentionMask.assign(batch.Rows * length, 0);
    for (std::size_t i = 0; i < encodings.size(); ++i) {
        const TokenizerEncoding& e = encodings[i];
        // A tokenizer that pads by itself marks its padding; otherwise every token it gave is real.
        const bool ownMask = e.AttentionMask.size() == e.Ids.size();
        for (std::size_t j = 0; j < e.Ids.size(); ++j) {
            batch.InputIds[i * length + j] = e.Ids[j];
            batch.AttentionMask[i * length + j] = ownMask ? e.AttentionMask[j] : 1;
        }
    }
    return batch;
}

void LogRuntimeModules(ILogger* logger, const OrtRuntime* runtime, const QString& stage)
{
    if (!logger)
        return;
    try {
        QString modules = QStringLiteral("none loaded");
        if (runtime) {
            modules = QStringLiteral("%1 %2 (%3)")
                          .arg(QString::fromLatin1(OrtRuntime::kLibraryName), runtime->Version(), runtime->LibraryPath());
        }
        logger->LogInformation(QStringLiteral("ONNX Runtime modules {Stage}: {Modules}"), {stage, modules});
    } catch (const std::exception& e) {
        logger->LogWarning(QStringLiteral("Could not list the ONNX Runtime modules."), {}, &e);
    }
}

void LogExecutionProviders(ILogger* logger, const OrtRuntime* runtime)
{
    if (!logger)
        return;
    try {
        const QStringList providers = runtime ? runtime->AvailableProviders() : QStringList();
        logger->LogInformation(QStringLiteral("Execution providers: {Providers}"),
                               {providers.isEmpty() ? QStringLiteral("none") : providers.join(QStringLiteral("; "))});
    } catch (const std::exception& e) {
        logger->LogWarning(QStringLiteral("Could not list the execution providers."), {}, &e);
    }
}

} // namespace vanrik
