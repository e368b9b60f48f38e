#include "data/service/MatrixExportPageVMRegistry.h"

namespace vanrik {

void MatrixExportPageVMRegistry::Register(const std::shared_ptr<MatrixExportPageVM>& viewModel)
{
    std::lock_guard lock(m_mutex);
    m_latest = viewModel;
}

std::shared_ptr<MatrixExportPageVM> MatrixExportPageVMRegistry::TryGetLatestInstance() const
{
    std::lock_guard lock(m_mutex);
    return m_latest.lock();
}

} // namespace vanrik
