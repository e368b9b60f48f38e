#pragma once

#include "common/FakePolicies.h"
#include "common/TestSupport.h"
#include "data/export/MatrixFixtures.h"
#include "data/service/MatrixExportPageVMRegistry.h"
#include "data/service/SelectionService.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "platform/UnpackagedStateSaverFactory.h"

#include <QStringList>

namespace vanrik::test {

// An export page view model over a real project file, with the view state in a temporary store.
struct ExportPageFixture
{
    TempXdg xdg;
    MatrixProject p;
    std::shared_ptr<SelectionService> selection = std::make_shared<SelectionService>();
    std::shared_ptr<FakePolicies> policies = std::make_shared<FakePolicies>();
    std::shared_ptr<MatrixExportPageVMRegistry> registry = std::make_shared<MatrixExportPageVMRegistry>();
    std::shared_ptr<UnpackagedStateSaverFactory> states = std::make_shared<UnpackagedStateSaverFactory>();

    std::shared_ptr<MatrixExportPageVM> make(MatrixExportPageVM::Usage usage = MatrixExportPageVM::Usage::ExportPage)
    {
        MatrixExportPageVM::Services s;
        s.states = states;
        s.selection = selection;
        // The settings live in the project fixture.
        s.settings = std::shared_ptr<IAppSettings>(&p.settings, [](IAppSettings*) {});
        s.types = p.model.types;
        s.elements = p.model.elements;
        s.zones = p.model.zones;
        s.project = p.model.project;
        s.tags = p.model.tags;
        s.projectInfo = p.model.projectInfo;
        s.registry = registry;
        s.policies = policies;
        s.clock = p.clock;
        s.usage = usage;
        return MatrixExportPageVM::Create(std::move(s));
    }

    std::shared_ptr<ActorCategory> category(const QString& name) const
    {
        for (const auto& c : p.model.types->ActorCategories().toVector())
            if (c->Name() == name)
                return c;
        return nullptr;
    }

    std::shared_ptr<VanrikSystem> system(const QString& name) const
    {
        return std::dynamic_pointer_cast<VanrikSystem>(p.model.tags->GetTag(name));
    }

    static MatrixExportPageVM::CategoryItemPtr item(const MatrixExportPageVM& vm, const QString& name)
    {
        for (const auto& i : vm.AllFilterItems())
            if (i->ActorCategory()->Name() == name)
                return i;
        return nullptr;
    }

    static QStringList visibleNames(const MatrixExportPageVM& vm)
    {
        QStringList names;
        for (const auto& i : vm.ActorCategories())
            names << i->ActorCategory()->Name().value_or(QString());
        return names;
    }
};

// The export page over project A of the matrix fixtures.
struct ProjectA : ExportPageFixture
{
    ProjectA()
    {
        fillProjectA(p);
        ProjectModel::settle();
    }
};

} // namespace vanrik::test
