#pragma once

#include "datagrid/ICollectionView.h"

#include <memory>

namespace vanrik {

// A source that makes its own view; null leaves the choice to the grid.
class ICollectionViewFactory
{
public:
    virtual ~ICollectionViewFactory() = default;
    virtual std::shared_ptr<ICollectionView> CreateView() = 0;
};

} // namespace vanrik
