#include "app/OpenProjectHelper.h"

#include "app/App.h"
#include "data/service/IMessageBoxService.h"

namespace vanrik {

QCoro::Task<bool> OpenProjectHelper::OpenProject(OpenProjectMessage message, App& app, IMessageBoxService& messageBox)
{
    const OpenProjectResult result = app.OpenProject(message);
    if (!result.WasAlreadyOpen)
        co_return true;
    co_await messageBox.Show(qtTrId("OpenProjectHelper_AlreadyOpenMessage"), qtTrId("OpenProjectHelper_AlreadyOpenTitle"));
    co_return false;
}

} // namespace vanrik
