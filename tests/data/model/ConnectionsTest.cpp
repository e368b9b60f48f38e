#include "ElementModelTestSupport.h"

#include "utility/Errors.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

std::shared_ptr<Actor> childOf(const std::shared_ptr<Actor>& parent)
{
    auto child = std::make_shared<Actor>(parent->ActorType(), true);
    parent->Children().Add(child);
    child->setParent(parent);
    return child;
}

std::vector<std::shared_ptr<Actor>> connected(const Sensor& s)
{
    return s.RelatedElements().toVector();
}

} // namespace

TEST(ConnectionsTest, FamilyRuleKeepsOneMemberOfAnActuatorFamily)
{
    auto s = std::make_shared<Sensor>(sensorType());
    auto p = std::make_shared<Actor>(actorType());
    auto c1 = childOf(p);
    auto c2 = childOf(p);
    using List = std::vector<std::shared_ptr<Actor>>;

    s->AddRelatedElement(p);
    EXPECT_EQ(connected(*s), List{p});
    s->AddRelatedElement(c1);
    EXPECT_EQ(connected(*s), List{c1});
    s->ToggleRelatedElement(c2);
    EXPECT_EQ(connected(*s), List{c2});
    EXPECT_EQ(s->ConnectedToWhichChild(p), c2);
    p->AddRelatedElement(s); // from the actuator's side
    EXPECT_EQ(connected(*s), List{p});
    EXPECT_EQ(s->ConnectedToWhichChild(p), p);
    EXPECT_TRUE(s->IsConnected({c1, p}));
    EXPECT_TRUE(p->IsConnected({s}));
    EXPECT_FALSE(c1->IsConnected({s}));
}

TEST(ConnectionsTest, OnlySensorsAllowedLeavesNothingChanged)
{
    auto a = std::make_shared<Actor>(actorType());
    auto s1 = std::make_shared<Sensor>(sensorType());
    auto s2 = std::make_shared<Sensor>(sensorType());
    auto other = std::make_shared<Actor>(actorType());

    try {
        a->AddRelatedElements({s1, s2, other});
        FAIL() << "expected a failure";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Only sensors allowed"));
    }
    EXPECT_EQ(s1->RelatedElements().Count(), 0);
    EXPECT_EQ(s2->RelatedElements().Count(), 0);
    EXPECT_THROW(a->AddRelatedElement(other), InvalidOperationError);
    EXPECT_THROW(a->RemoveRelatedElements({s1, other}), InvalidOperationError);

    // A sensor ignores anything but actuators.
    s1->AddRelatedElement(s2);
    EXPECT_EQ(s1->RelatedElements().Count(), 0);
    EXPECT_THROW(s1->ToggleRelatedElement(nullptr), ArgumentNullError);
}

TEST(ConnectionsTest, BatchesOfMoreThanFiveActuatorsRaiseOneReset)
{
    for (int count : {5, 6}) {
        auto s = std::make_shared<Sensor>(sensorType());
        std::vector<PlanElement::Ptr> actuators;
        for (int i = 0; i < count; ++i)
            actuators.push_back(std::make_shared<Actor>(actorType()));
        std::vector<CollectionChangeAction> actions;
        ScopedConnection c = s->RelatedElements().CollectionChanged.connect(
            [&](const Sensor::RelatedSet::CollectionChangeType& ch) { actions.push_back(ch.action); });
        PropertyLog log(*s);

        s->AddRelatedElements(actuators);
        EXPECT_EQ(s->RelatedElements().Count(), count);
        if (count == 5)
            EXPECT_EQ(actions, std::vector<CollectionChangeAction>(5, CollectionChangeAction::Add));
        else
            EXPECT_EQ(actions, std::vector<CollectionChangeAction>{CollectionChangeAction::Reset});
        EXPECT_EQ(log.count(PlanElement::RelatedElementsProperty), int(actions.size()));

        actions.clear();
        s->RemoveRelatedElements(actuators);
        EXPECT_EQ(s->RelatedElements().Count(), 0);
        EXPECT_EQ(actions.size(), count == 5 ? 5u : 1u);
    }
}

TEST(ConnectionsTest, CopyCloneAndChildrenOfSensors)
{
    auto source = std::make_shared<Sensor>(sensorType());
    auto a1 = std::make_shared<Actor>(actorType());
    auto a2 = std::make_shared<Actor>(actorType());
    source->AddRelatedActuators({a1, a2});
    source->setAlarmStateColor(VanrikColor(1, 2, 3, 4));

    auto target = std::make_shared<Sensor>(sensorType());
    target->AddRelatedElement(std::make_shared<Actor>(actorType()));
    target->CopyRelatedElementsFrom(source.get());
    EXPECT_EQ(target->RelatedElements().toVector(), source->RelatedElements().toVector());
    EXPECT_THROW(target->CopyRelatedElementsFrom(nullptr), ArgumentNullError);

    auto clone = source->Clone(true);
    EXPECT_EQ(clone->RelatedElements().Count(), 2);
    EXPECT_EQ(clone->AlarmStateColor(), VanrikColor(1, 2, 3, 4));

    auto s1 = std::make_shared<Sensor>(sensorType(), true);
    auto s2 = std::make_shared<Sensor>(sensorType(), true);
    source->Children().Add(s1);
    source->Children().Add(s2);
    EXPECT_EQ(source->GetChildrenAndSelf(), (std::vector<std::shared_ptr<Sensor>>{s2, s1, source}));
}

TEST(ConnectionsTest, TwoSensorRequirementMark)
{
    Sensor s(sensorType());
    EXPECT_TRUE(s.CanMarkAsTwoSensorRequirement());
    s.MarkAsTwoSensorRequirement();
    EXPECT_EQ(s.SpecialVerificationProperties(), NText(QStringLiteral(u"2-Melderabhängigkeit")));
    s.setSpecialVerificationProperties(QStringLiteral("Sprinkler"));
    s.MarkAsTwoSensorRequirement();
    EXPECT_EQ(s.SpecialVerificationProperties(), NText(QStringLiteral(u"2-Melderabhängigkeit | Sprinkler")));
    EXPECT_FALSE(s.CanMarkAsTwoSensorRequirement());
    s.MarkAsTwoSensorRequirement();
    EXPECT_EQ(s.SpecialVerificationProperties(), NText(QStringLiteral(u"2-Melderabhängigkeit | Sprinkler")));
}
