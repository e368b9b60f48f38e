#pragma once

// Opening a project the way the start page does and waiting for the project page to finish its open.

#include "app/OpenProjectHelper.h"
#include "app/shell/ShellFixture.h"
#include "app/views/Frame.h"
#include "app/views/Visual.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vanrik::test {

inline Visual* openThroughTheStartPage(ShellFixture& f, const OpenProjectMessage& message)
{
    EXPECT_TRUE(runSync(OpenProjectHelper::OpenProject(message, *f.app, *f.boxes)));
    auto* page = qobject_cast<Visual*>(f.window()->ContentFrame()->Content());
    if (!page)
        return nullptr;
    QSignalSpy finished(page, &Visual::OpenFinished);
    if (!page->IsProjectOpen())
        finished.wait(30000);
    return page;
}

inline Visual* openThroughTheStartPage(ShellFixture& f, const QString& path, bool createNew)
{
    OpenProjectMessage message;
    message.Path = path;
    message.CreateNew = createNew;
    message.PreferredIcons = PreferredIcons::International;
    return openThroughTheStartPage(f, message);
}

} // namespace vanrik::test
