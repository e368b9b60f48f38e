#pragma once

// Opening a project the way the start page does and waiting for the project page to finish its open; project
// files prepared and read back through the data layer alone.

#include "app/OpenProjectHelper.h"
#include "app/ProjectScopeSupport.h"
#include "app/shell/ShellFixture.h"
#include "app/navigation/Frame.h"
#include "app/project/Visual.h"
#include "common/LanguageScope.h"

#include <QSignalSpy>
#include <QSize>
#include <functional>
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

// How startAndOpen starts the program and opens the project: an existing file in the main window at its default
// size, unless told otherwise.
struct OpenSteps
{
    bool createNew = false;
    QSize windowSize;
    bool newProjectGuideDisabled = false;
    // Further settings made before the launch.
    std::function<void(IAppSettings&)> settings;

    OpenSteps newFile() const { return with([](OpenSteps& s) { s.createNew = true; }); }
    OpenSteps sized(int width, int height) const { return with([=](OpenSteps& s) { s.windowSize = QSize(width, height); }); }
    OpenSteps withoutGuide() const { return with([](OpenSteps& s) { s.newProjectGuideDisabled = true; }); }
    OpenSteps withSettings(std::function<void(IAppSettings&)> more) const
    {
        return with([&](OpenSteps& s) { s.settings = std::move(more); });
    }

private:
    template <typename F>
    OpenSteps with(F change) const
    {
        OpenSteps copy = *this;
        change(copy);
        return copy;
    }
};

// The program started past its first-run pages and the project at `path` opened through the start page.
inline Visual* startAndOpen(ShellFixture& f, const QString& path, const OpenSteps& steps = {})
{
    f.create();
    f.skipFirstRun();
    if (steps.newProjectGuideDisabled)
        f.settings()->Set(QStringLiteral("NewProjectGuideDisabled"), true);
    if (steps.settings)
        steps.settings(*f.settings());
    f.launch();
    if (steps.windowSize.isValid())
        f.window()->resize(steps.windowSize);
    return openThroughTheStartPage(f, path, steps.createNew);
}

// Works on a project file through the data layer alone, before the program opens it or after it has closed it:
// `create` makes a new file (with the international icons, as the start page does). The project is closed after
// `work`. Call inside ASSERT_NO_FATAL_FAILURE.
inline void onProjectFile(const QString& path, bool create, const std::function<void(ServiceScope&)>& work)
{
    ProjectHost host;
    auto scope = host.root->CreateScope();
    ASSERT_EQ(create ? openProject(*scope, path, true, PreferredIcons::International) : openProject(*scope, path, false),
              DirectlyOpenProjectResult::Opened());
    work(*scope);
    ProjectServices::CloseProject(*scope);
}

} // namespace vanrik::test
