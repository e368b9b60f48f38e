#pragma once

#include "ai/IEmbeddingGenerator.h"
#include "ai/OrtRuntime.h"
#include "ai/Tokenizer.h"
#include "common/SourcePaths.h"
#include "common/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

namespace vanrik::test {

// The vocabulary of the test model and of the word tokenizer that feeds it.
inline constexpr int kTestVocabulary = 64;

// Writes the test embedding model (a random table per token, averaged over the real tokens; token 7 is all
// zeros) with the system's python and its onnx module. Empty on failure, with the reason in *error.
inline QString makeTestModel(const QString& path, int vocabulary, int dimensions, int seed = 1, QString* error = nullptr)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {sourceRoot() + QStringLiteral("/tests/ai/make_test_model.py"), path, QString::number(vocabulary),
                  QString::number(dimensions), QString::number(seed)});
    const bool done = python.waitForFinished(120000);
    if (!done || python.exitCode() != 0 || !QFileInfo::exists(path)) {
        if (error)
            *error = QString::fromLocal8Bit(python.readAllStandardError()) + python.errorString();
        return {};
    }
    return path;
}

// Splits at blanks; a number below the vocabulary's size is its own token id, any other word one of the ids
// 10 .. vocabulary - 1 (never the zero token 7), so that every id is one the model of that vocabulary reads. A hook
// may run on every text, on the thread that encodes.
class WordTokenizer final : public Tokenizer
{
public:
    explicit WordTokenizer(int vocabulary = kTestVocabulary) : m_vocabulary(vocabulary) {}

    TokenizerEncoding Encode(const QString& text) const override
    {
        if (onEncode)
            onEncode(text);
        TokenizerEncoding encoding;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool isNumber = false;
            const int id = word.toInt(&isNumber);
            const bool ownId = isNumber && id >= 0 && id < m_vocabulary;
            encoding.Ids.push_back(ownId ? id : 10 + static_cast<int>(qHash(word, 0) % (m_vocabulary - 10)));
        }
        encoding.AttentionMask.assign(encoding.Ids.size(), 1);
        return encoding;
    }

    std::optional<std::int64_t> MaxId() const override { return m_vocabulary - 1; }

    std::function<void(const QString&)> onEncode;

private:
    int m_vocabulary;
};

// Why this build cannot run the test model: empty when the embedding runtime beside the tests loads. A build
// without the runtime (scripts/install-deps not run for its folder) has the search by meaning off.
inline QString embeddingRuntimeMissing()
{
    try {
        OrtRuntime::Load(OrtRuntime::DefaultLibraryPath());
        return {};
    } catch (const std::exception& e) {
        return QStringLiteral("No embedding runtime in this build: ") + QString::fromUtf8(e.what());
    }
}

// Serves the event loop until the condition holds (or the time has passed); true when it holds.
inline bool processUntil(const std::function<bool()>& condition, int milliseconds = 60000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// runSync with a bound: a task that has not ended after the time fails the run at once, naming what it waited
// for, instead of leaving the test waiting until the test driver gives up. It cannot go on: the task still refers
// to the test's objects.
template <typename T>
T runBounded(QCoro::Task<T>&& task, const char* what = "a task", std::chrono::milliseconds bound = std::chrono::seconds(60))
{
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    QCoro::Task<void> outcome = [&]() {
        if constexpr (std::is_void_v<T>)
            return detail::captureOutcome(std::move(task), error);
        else
            return detail::captureOutcome(std::move(task), result, error);
    }();
    if (!processUntil([&] { return outcome.isReady(); }, static_cast<int>(bound.count()))) {
        std::fprintf(stderr, "FAILED: %s did not end within %lld ms\n", what, static_cast<long long>(bound.count()));
        std::fflush(stderr);
        std::abort();
    }
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace vanrik::test
