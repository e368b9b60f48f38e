#pragma once

#include "ai/IEmbeddingGenerator.h"
#include "ai/Tokenizer.h"
#include "common/SourcePaths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStringList>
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

// Splits at blanks; a number is its own token id, any other word one of the ids 10 .. vocabulary - 1 (never the
// zero token 7). A hook may run on every text, on the thread that encodes.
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
            encoding.Ids.push_back(isNumber ? id : 10 + static_cast<int>(qHash(word, 0) % (m_vocabulary - 10)));
        }
        encoding.AttentionMask.assign(encoding.Ids.size(), 1);
        return encoding;
    }

    std::function<void(const QString&)> onEncode;

private:
    int m_vocabulary;
};

// Serves the event loop until the condition holds (or a minute has passed); true when it holds.
inline bool processUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(60000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace vanrik::test
