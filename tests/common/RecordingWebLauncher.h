#pragma once

#include "data/service/IVanrikWebLauncher.h"

#include <QUrl>
#include <vector>

namespace vanrik::test {

// A browser that opens nothing and keeps the addresses it was asked to open, in order.
class RecordingWebLauncher final : public IVanrikWebLauncher
{
public:
    std::vector<QUrl> opened;
    QCoro::Task<void> OpenWebsiteStatic(QUrl uri) override
    {
        opened.push_back(std::move(uri));
        co_return;
    }
};

} // namespace vanrik::test
