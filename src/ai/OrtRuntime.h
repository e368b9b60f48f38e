#pragma once

#include "utility/Errors.h"

#include <QString>
#include <QStringList>
#include <memory>

struct OrtApi;
struct OrtApiBase;

namespace vanrik {

// A failed call into the embedding runtime, with the runtime's error code.
class OnnxRuntimeError : public VanrikError
{
public:
    OnnxRuntimeError(int code, const QString& message) : VanrikError(message), m_code(code) {}
    int code() const noexcept { return m_code; }

private:
    int m_code;
};

// The embedding runtime's shared library, loaded at run time: the program starts and works without it, and the
// search by meaning switches itself off. Loaded once per process and never unloaded (the runtime keeps threads and
// global state that do not survive an unload).
class OrtRuntime
{
public:
    static constexpr const char* kLibraryName = "libonnxruntime.so.1";

    // The library beside the executable.
    static QString DefaultLibraryPath();
    // Loads the library (once per path) and prepares the C++ interface; FileNotFoundError when it is missing,
    // NotSupportedError when it cannot serve the interface version the program was built against.
    static std::shared_ptr<OrtRuntime> Load(const QString& libraryPath);
    // The one loaded into this process, or null.
    static std::shared_ptr<OrtRuntime> Loaded();

    const OrtApi* Api() const { return m_api; }
    const QString& LibraryPath() const { return m_path; }
    QString Version() const;
    QStringList AvailableProviders() const;

private:
    OrtRuntime(QString path, const OrtApiBase* base, const OrtApi* api) : m_path(std::move(path)), m_base(base), m_api(api) {}

    QString m_path;
    const OrtApiBase* m_base;
    const OrtApi* m_api;
};

} // namespace vanrik
