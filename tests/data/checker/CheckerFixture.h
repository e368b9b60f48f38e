#pragma once

#include "common/LanguageScope.h"

#include "data/checker/IProjectCheckerRules.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/checker/ProjectChecker.h"
#include "data/checker/ProjectErrorVM.h"
#include "data/checker/ProjectRuleSet.h"
#include "data/model/Actor.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/service/ProjectModelFixture.h"
#include "utility/ManualIntervalTimer.h"

#include <QLocale>
#include <QTemporaryDir>

namespace vanrik::test {

// Switches the user-interface language for one scope.
// A new project file with one floor, a smoke detector type, a damper type and the checker's wiring.
struct CheckerFixture
{
    QTemporaryDir dir;
    ProjectModel model{dir.filePath(QStringLiteral("check.vanrik"))};
    std::shared_ptr<Floor> floor;
    std::shared_ptr<Sensortype> smoke = sensorType(QStringLiteral("RM"));
    std::shared_ptr<Actortype> damper = actorType(QStringLiteral("BSK"));
    std::shared_ptr<ManualIntervalTimer> timer = std::make_shared<ManualIntervalTimer>();

    CheckerFixture()
    {
        model.initialize(true);
        floor = model.restore(true);
        runSync(model.types->InsertSensorType(smoke));
        runSync(model.types->InsertActorType(damper, std::nullopt));
        // A complete project name keeps the project-information finding out of the way.
        model.project->Project()->setObjectName(QStringLiteral("Hospital"));
    }

    template <typename Element, typename Type>
    std::shared_ptr<Element> place(const std::shared_ptr<Type>& type, const QString& number, float x = 500, float y = 500)
    {
        auto element = std::make_shared<Element>(type);
        element->setNumber(number);
        element->SetPosition(floor, QVector2D(x, y), model.zones.get());
        runSync(model.elements->AddElement(element, true, true));
        return element;
    }
    // An actuator with a filled room and alarm state, so only what a case sets up is found.
    std::shared_ptr<Actor> actuator(const QString& number, const QString& alarmState = QStringLiteral("Zu"))
    {
        auto a = place<Actor>(damper, number);
        a->setLocationInRoom(QStringLiteral("Flur"));
        a->setAlarmState(alarmState);
        return a;
    }
    // A new alarm state of the parent (the conversion replaces the element by a new child).
    std::shared_ptr<Actor> alarmState(const std::shared_ptr<Actor>& parent, const QString& number, const QString& state)
    {
        auto source = actuator(number, state);
        runSync(model.elements->ConvertElementToChildElement(source, parent, nullptr));
        auto child = std::dynamic_pointer_cast<Actor>(parent->Children().items().back());
        child->setNumber(number);
        child->setAlarmState(state);
        return child;
    }
    std::shared_ptr<Zone> zone(const QString& name, float x = 0, float y = 0, float edge = 1000)
    {
        auto z = squareZone(floor, name, x, y, edge);
        runSync(model.zones->AddZone(z));
        return z;
    }

    ProjectRuleSet::Services services() const
    {
        return {model.elements, model.types, model.zones, model.floors, model.tags, model.project, model.projectInfo};
    }
    ProjectChecker::SnapshotSource snapshots() const
    {
        ProjectCheckSnapshot::Sources sources{model.elements, model.zones, model.floors,
                                              model.tags,     model.project, model.projectInfo};
        return [sources] { return ProjectCheckSnapshot::Take(sources); };
    }
    std::shared_ptr<ProjectChecker> checker(std::vector<std::shared_ptr<IProjectCheckerRules>> rules)
    {
        return std::make_shared<ProjectChecker>(model.logger, std::move(rules), model.projectInfo, snapshots(), timer);
    }
    // The rule of the sixteen with that class, made now (in the current language).
    template <typename Rule>
    std::shared_ptr<Rule> rule()
    {
        for (const auto& r : ProjectRuleSet::Create(services()))
            if (auto typed = std::dynamic_pointer_cast<Rule>(r))
                return typed;
        return nullptr;
    }
};

// "message @ name", and " / child" for a finding about an alarm state.
inline QString describe(const IProjectError& e)
{
    QString text = e.ErrorMessage() + QStringLiteral(" @ ") + e.Name();
    if (const auto* vm = dynamic_cast<const ProjectErrorVM*>(&e))
        if (vm->ChildElement())
            text += QStringLiteral(" / ") + vm->ChildElement()->Number().value_or(QString());
    return text;
}

inline QStringList describeAll(const ObservableCollection<std::shared_ptr<IProjectError>>& list)
{
    QStringList out;
    for (const auto& e : list)
        out << describe(*e);
    return out;
}

} // namespace vanrik::test
