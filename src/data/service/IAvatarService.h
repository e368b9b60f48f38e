#pragma once

#include "data/model/VanrikImage.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <stop_token>

namespace vanrik {

// The account picture of a browser sign-in, kept between runs. Raises PropertyChanged "Avatar".
class IAvatarService : public ViewModelBase
{
public:
    static constexpr const char* AvatarProperty = "Avatar";

    ~IAvatarService() override = default;
    // The current picture; none while there is none (the views show a placeholder).
    virtual VanrikImagePtr Avatar() const = 0;
    // Reloads the picture; fails only with OperationCanceledError when cancelled.
    virtual QCoro::Task<void> RefreshAsync(std::stop_token cancel = {}) = 0;
    // Forgets the picture and its cache.
    virtual QCoro::Task<void> ClearOnLogoutAsync() = 0;
    virtual void Dispose() = 0;
};

} // namespace vanrik
