#include "ai/OrtRuntime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>

#ifdef VANRIK_HAVE_ONNXRUNTIME
#include <dlfcn.h>
#include <onnxruntime_cxx_api.h>
#endif

namespace vanrik {

namespace {
std::mutex g_mutex;
std::shared_ptr<OrtRuntime> g_loaded;
} // namespace

QString OrtRuntime::DefaultLibraryPath()
{
    const QString base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(base).filePath(QString::fromLatin1(kLibraryName));
}

std::shared_ptr<OrtRuntime> OrtRuntime::Loaded()
{
    std::lock_guard lock(g_mutex);
    return g_loaded;
}

std::shared_ptr<OrtRuntime> OrtRuntime::Load(const QString& libraryPath)
{
    std::lock_guard lock(g_mutex);
    const QString path = QFileInfo(libraryPath).absoluteFilePath();
    if (g_loaded) {
        // The C++ interface has one process-wide table; a second library would fight over it.
        if (g_loaded->m_path != path)
            throw NotSupportedError(QStringLiteral("The embedding runtime is already loaded from %1.").arg(g_loaded->m_path));
        return g_loaded;
    }
    if (!QFileInfo::exists(path))
        throw FileNotFoundError(QStringLiteral("The embedding runtime %1 was not found.").arg(path));
#ifdef VANRIK_HAVE_ONNXRUNTIME
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw FileNotFoundError(QStringLiteral("The embedding runtime %1 could not be loaded: %2")
                                    .arg(path, QString::fromLocal8Bit(dlerror())));
    using GetApiBase = const OrtApiBase* (*)();
    auto getApiBase = reinterpret_cast<GetApiBase>(dlsym(handle, "OrtGetApiBase"));
    const OrtApiBase* base = getApiBase ? getApiBase() : nullptr;
    const OrtApi* api = base ? base->GetApi(ORT_API_VERSION) : nullptr;
    if (!api) {
        dlclose(handle);
        throw NotSupportedError(QStringLiteral("The embedding runtime %1 does not offer interface version %2.")
                                    .arg(path)
                                    .arg(ORT_API_VERSION));
    }
    Ort::InitApi(api);
    g_loaded.reset(new OrtRuntime(path, base, api));
    return g_loaded;
#else
    throw NotSupportedError(QStringLiteral("This build has no embedding runtime interface."));
#endif
}

QString OrtRuntime::Version() const
{
#ifdef VANRIK_HAVE_ONNXRUNTIME
    return QString::fromUtf8(m_base->GetVersionString());
#else
    return {};
#endif
}

QStringList OrtRuntime::AvailableProviders() const
{
    QStringList names;
#ifdef VANRIK_HAVE_ONNXRUNTIME
    for (const std::string& name : Ort::GetAvailableProviders())
        names.push_back(QString::fromStdString(name));
#endif
    return names;
}

} // namespace vanrik
