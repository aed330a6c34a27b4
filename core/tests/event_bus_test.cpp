#include "core/event_bus/event_bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "testing/log/log_recorder.h"

namespace event_bus_test {

using Basic::EventBus::CommonArrayEventParam;
using Basic::EventBus::EventBus;
using Basic::EventBus::EventCallback;
using Basic::EventBus::EventParam;
using Basic::EventBus::GenericEventParam;
using Calls = std::vector<std::string>;

// Records "<name>" per call; its callbacks compare by (object, member).
struct Listener {
    std::string name;
    Calls* calls;
    EventParam* lastParam = nullptr;
    void On(EventParam* p) {
        calls->push_back(name);
        lastParam = p;
    }
    EventCallback Callback() { return EventCallback(this, &Listener::On); }
};

class BasicEventBus : public ::testing::Test {
protected:
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
    }
    void TearDown() override {
        EventBus::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    std::vector<corvane::testing::LoggedLine> logged;
    Calls calls;
    Listener a{"A", &calls}, b{"B", &calls}, c{"C", &calls}, d{"D", &calls}, e{"E", &calls};
};

TEST_F(BasicEventBus, TheSameCallbackIsAddedOnceAndOneRemovalRemovesIt) {
    EventBus::AddListener("LevelBegin", a.Callback());
    EventBus::AddListener("LevelBegin", a.Callback());
    EventBus::Trigger("LevelBegin");
    EXPECT_EQ(calls, (Calls{"A"}));

    EventBus::RemoveListener("LevelBegin", a.Callback());
    EventBus::Trigger("LevelBegin");
    EXPECT_EQ(calls, (Calls{"A"}));
}

TEST_F(BasicEventBus, TheSameMemberOnAnotherObjectIsAnotherListener) {
    Listener a2{"A", &calls};
    EventBus::AddListener("LevelBegin", a.Callback());
    EventBus::AddListener("LevelBegin", a2.Callback());
    EventBus::Trigger("LevelBegin");
    EXPECT_EQ(calls, (Calls{"A", "A"}));
}

TEST_F(BasicEventBus, ClearThenAddCallsOnlyTheNewListener) {
    EventBus::AddListener("BackHome", a.Callback());
    EventBus::AddListener("BackHome", b.Callback());
    EventBus::ClearAllListener("BackHome");
    EXPECT_EQ(EventBus::AllCallbacks().count("BackHome"), 1u);  // the trigger stays
    EventBus::AddListener("BackHome", c.Callback());
    EventBus::Trigger("BackHome");
    EXPECT_EQ(calls, (Calls{"C"}));
}

TEST_F(BasicEventBus, AListenerAddedAfterARemovalTakesTheRemovedOnesPlace) {
    for (auto* l : {&a, &b, &c}) EventBus::AddListener("LevelFinish", l->Callback());
    EventBus::Trigger("LevelFinish");
    EXPECT_EQ(calls, (Calls{"A", "B", "C"}));

    calls.clear();
    EventBus::RemoveListener("LevelFinish", b.Callback());
    EventBus::AddListener("LevelFinish", d.Callback());
    EventBus::Trigger("LevelFinish");
    EXPECT_EQ(calls, (Calls{"A", "D", "C"}));
}

TEST_F(BasicEventBus, TheMostRecentlyRemovedPlaceIsTakenFirst) {
    for (auto* l : {&a, &b, &c}) EventBus::AddListener("LevelFinish", l->Callback());
    EventBus::RemoveListener("LevelFinish", b.Callback());
    EventBus::RemoveListener("LevelFinish", c.Callback());
    EventBus::AddListener("LevelFinish", d.Callback());  // C's place
    EventBus::AddListener("LevelFinish", e.Callback());  // B's place
    EventBus::Trigger("LevelFinish");
    EXPECT_EQ(calls, (Calls{"A", "E", "D"}));
}

TEST_F(BasicEventBus, OnceEmptiedTheOrderStartsAfresh) {
    for (auto* l : {&a, &b, &c}) EventBus::AddListener("LevelFail", l->Callback());
    EventBus::RemoveListener("LevelFail", a.Callback());
    EventBus::RemoveListener("LevelFail", c.Callback());
    EventBus::RemoveListener("LevelFail", b.Callback());
    EventBus::AddListener("LevelFail", d.Callback());
    EventBus::AddListener("LevelFail", e.Callback());
    EventBus::Trigger("LevelFail");
    EXPECT_EQ(calls, (Calls{"D", "E"}));
}

TEST_F(BasicEventBus, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    EventCallback boom([](EventParam*) { throw std::runtime_error("boom"); });
    EventBus::AddListener("LevelBegin", a.Callback());
    EventBus::AddListener("LevelBegin", boom);
    EventBus::AddListener("LevelBegin", b.Callback());
    EventBus::Trigger("LevelBegin");
    EXPECT_EQ(calls, (Calls{"A", "B"}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].fatal);
    EXPECT_EQ(logged[0].msg, "EventBus - EventTrigger TriggerCallback failed LevelBegin");
    EXPECT_EQ(logged[0].module, "EventBus");
    EXPECT_EQ(logged[0].level, "P1");
    EXPECT_EQ(corvane::testing::WhatOf(logged[0].exception), "boom");
}

TEST_F(BasicEventBus, ATriggerWithoutParameterPassesNull) {
    EventBus::AddListener("IapBuySuccess", a.Callback());
    EventParam before;
    a.lastParam = &before;
    EventBus::Trigger("IapBuySuccess");
    EXPECT_EQ(a.lastParam, nullptr);
}

TEST_F(BasicEventBus, EveryListenerGetsTheSameParameterObject) {
    std::vector<std::pair<std::string, bool>> seen;
    auto read = [&](EventParam* p) {
        auto* typed = dynamic_cast<GenericEventParam<std::string, bool>*>(p);
        ASSERT_NE(typed, nullptr);
        seen.emplace_back(typed->P1, typed->P2);
    };
    EventBus::AddListener("ApplicationSwitchChange", a.Callback());
    EventBus::AddListener("ApplicationSwitchChange", b.Callback());
    EventBus::AddListener("ApplicationSwitchChange", EventCallback(read));

    GenericEventParam<std::string, bool> param("music", true);
    EventBus::Trigger(Basic::EventBus::EventBusConst::ApplicationSwitchChange, param);
    EXPECT_EQ(a.lastParam, &param);
    EXPECT_EQ(b.lastParam, &param);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"music", true}}));

    // A temporary lives for the whole trigger.
    EventBus::Trigger("ApplicationSwitchChange", GenericEventParam<std::string, bool>("sound", false));
    EXPECT_EQ(seen.back(), (std::pair<std::string, bool>{"sound", false}));
}

TEST_F(BasicEventBus, ParameterClasses) {
    GenericEventParam<int, int, bool> three(1, 2, true);
    EXPECT_EQ(three.P1 + three.P2, 3);
    EXPECT_TRUE(three.P3);
    GenericEventParam<int, std::string, double, bool, char> five(1, "two", 3.0, true, 'e');
    EXPECT_EQ(five.P2, "two");
    EXPECT_EQ(five.P5, 'e');
    CommonArrayEventParam array({Logic::Object(1), Logic::Object("text")});
    ASSERT_EQ(array.P.size(), 2u);
    EventParam* base = &array;
    EXPECT_NE(dynamic_cast<CommonArrayEventParam*>(base), nullptr);
    EXPECT_EQ(dynamic_cast<GenericEventParam<int>*>(base), nullptr);
}

TEST_F(BasicEventBus, NamesWithoutATriggerDoNothing) {
    EventBus::RemoveListener("nobody", a.Callback());
    EventBus::ClearAllListener("nobody");
    EventBus::Trigger("nobody");
    EXPECT_TRUE(EventBus::AllCallbacks().empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(BasicEventBus, AnEmptyCallbackIsSkipped) {
    EventBus::AddListener("LevelBegin", EventCallback());
    EventBus::AddListener("LevelBegin", a.Callback());
    EventBus::Trigger("LevelBegin");
    EXPECT_EQ(calls, (Calls{"A"}));
    EXPECT_TRUE(logged.empty());
}

TEST_F(BasicEventBus, ChangesDuringATriggerCountFromTheNextOneButRemovalsAtOnce) {
    // A, then a listener that removes C and adds D, then B, then C.
    EventCallback changer([&](EventParam*) {
        calls.push_back("changer");
        EventBus::RemoveListener("HomeViewShowNextLevel", c.Callback());
        EventBus::AddListener("HomeViewShowNextLevel", d.Callback());  // takes C's place, ahead of the walk
    });
    EventBus::AddListener("HomeViewShowNextLevel", a.Callback());
    EventBus::AddListener("HomeViewShowNextLevel", changer);
    EventBus::AddListener("HomeViewShowNextLevel", b.Callback());
    EventBus::AddListener("HomeViewShowNextLevel", c.Callback());
    EventBus::Trigger("HomeViewShowNextLevel");
    EXPECT_EQ(calls, (Calls{"A", "changer", "B"}));

    calls.clear();
    EventBus::RemoveListener("HomeViewShowNextLevel", changer);
    EventBus::Trigger("HomeViewShowNextLevel");
    EXPECT_EQ(calls, (Calls{"A", "B", "D"}));
}

TEST_F(BasicEventBus, AListenerMayRemoveItselfOrClearTheEvent) {
    auto counter = std::make_shared<int>(0);
    EventCallback self;
    self = EventCallback([&, counter](EventParam*) {  // its captures die with its last copy
        ++*counter;
        EventBus::RemoveListener("refresh_text", self);
        self = EventCallback();
    });
    EventBus::AddListener("refresh_text", self);
    EventCallback clearer([&](EventParam*) {
        calls.push_back("clearer");
        EventBus::ClearAllListener("refresh_text");
    });
    EventBus::AddListener("refresh_text", clearer);
    EventBus::AddListener("refresh_text", a.Callback());
    EventBus::Trigger("refresh_text");
    EXPECT_EQ(*counter, 1);
    EXPECT_EQ(calls, (Calls{"clearer"}));
    EXPECT_EQ(EventBus::AllCallbacks().at("refresh_text").Count(), 0u);
}

TEST_F(BasicEventBus, AListenerMayTriggerAgain) {
    int depth = 0;
    EventCallback nested([&](EventParam*) {
        calls.push_back("nested " + std::to_string(depth));
        if (depth++ == 0) EventBus::Trigger("UpdatePlayButton");
    });
    EventBus::AddListener("UpdatePlayButton", nested);
    EventBus::AddListener("UpdatePlayButton", a.Callback());
    EventBus::Trigger("UpdatePlayButton");
    EXPECT_EQ(calls, (Calls{"nested 0", "nested 1", "A", "A"}));
}

}  // namespace event_bus_test
