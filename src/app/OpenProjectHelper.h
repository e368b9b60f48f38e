#pragma once

#include "data/service/OpenProjectMessage.h"

#include <QCoroTask>

namespace vanrik {

class App;
class IMessageBoxService;

// How the start page and the disclaimer page open a project: through the application, telling the user
// when another window has the project open.
class OpenProjectHelper
{
public:
    // True when the project page is on its way; false (after the message was closed) when the project is
    // open in another process.
    static QCoro::Task<bool> OpenProject(OpenProjectMessage message, App& app, IMessageBoxService& messageBox);
};

} // namespace vanrik
