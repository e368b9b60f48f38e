#pragma once

#include <memory>
#include <mutex>

namespace vanrik {

class MatrixExportPageVM;

// Remembers the export page view model created last in the project, for the local web API; it keeps the view
// model alive no longer than its page does.
class MatrixExportPageVMRegistry
{
public:
    void Register(const std::shared_ptr<MatrixExportPageVM>& viewModel);
    // The latest view model while it is alive, else none.
    std::shared_ptr<MatrixExportPageVM> TryGetLatestInstance() const;

private:
    // The web API asks from its own thread.
    mutable std::mutex m_mutex;
    std::weak_ptr<MatrixExportPageVM> m_latest;
};

} // namespace vanrik
