#include "app/services/VanrikFileOpenPicker.h"

#include "utility/Errors.h"

namespace vanrik {

VanrikFileOpenPicker::VanrikFileOpenPicker(std::shared_ptr<IFilePickerBackend> backend, QWidget* window)
    : m_backend(std::move(backend))
{
    if (!m_backend)
        throw ArgumentNullError(QStringLiteral("backend"));
    m_request.mode = FilePickerRequest::Mode::Open;
    m_request.window = window;
}

void VanrikFileOpenPicker::AddFileTypeVanrik()
{
    m_request.openExtensions << QStringLiteral(".vanrik");
}

void VanrikFileOpenPicker::AddFileTypeVanrikQuillet()
{
    m_request.openExtensions << QStringLiteral(".vanrik-quillet");
}

QCoro::Task<std::optional<QString>> VanrikFileOpenPicker::PickSingleFileAsync()
{
    co_return co_await m_backend->Pick(m_request);
}

} // namespace vanrik
