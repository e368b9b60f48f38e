#pragma once

#include "app/services/IFilePickerBackend.h"

#include <memory>

namespace vanrik {

// The open picker of one window: the caller adds file types and options, then picks once.
class VanrikFileOpenPicker
{
public:
    VanrikFileOpenPicker(std::shared_ptr<IFilePickerBackend> backend, QWidget* window);

    FilePickerRequest& Request() { return m_request; }
    void AddFileTypeVanrik();
    void AddFileTypeVanrikQuillet();

    // The chosen file's path; none when the user cancelled.
    QCoro::Task<std::optional<QString>> PickSingleFileAsync();

private:
    std::shared_ptr<IFilePickerBackend> m_backend;
    FilePickerRequest m_request;
};

} // namespace vanrik
