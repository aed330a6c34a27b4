/*
 * Checks how the act bus selects handlers, runs them and is itself found. A table of cases covers
 * selection by exact name, pattern and data type; single tests then cover waiting, failures,
 * changes during a dispatch, contexts and explicit names. Handlers mostly write labels into a
 * trace, so one comparison checks both who ran and in which order. The last group resets or
 * destroys the bootstrap root and looks the bus up again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/regex.h"
#include "core/routines/ruvel_coroutine.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act/zur_act_service.h"
#include "modules/context/zur_context.h"
#include "modules/tests/act_bus_support.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace {

using modulestest::ActBusTest;
using modulestest::Trace;
using modulestest::Waits;
using Zur::IZurContext;

// --- which handlers an act reaches ----------------------------------------------------------

enum class Data { Null, Dictionary, LevelEnd, BuySuccess };
// Chooses the handler's data type: Anything subscribes for Logic::Object, LevelEnd for
// ZurActTileLevelEnd.
enum class Accepts { Anything, LevelEnd };

struct Subscription {
    bool pattern;  // else an exact name
    std::string key;
    Accepts accepts;
    std::string label;
};

// The act's name and its data are set apart from each other, so a case can send the right name
// with data of another type.
struct SelectionCase {
    std::string name;
    std::vector<Subscription> subscriptions;
    std::string actName;
    Data data;
    Trace reached;  // labels, in the order the handlers ran
};

// GoogleTest prints the parameter of a failed case through this; the name alone is enough to find
// the row.
std::ostream& operator<<(std::ostream& os, const SelectionCase& c) {
    return os << c.name;
}

// Null gives an empty Logic::Object, which is not the same as a dictionary without keys: the table
// expects no handler to see it.
Logic::Object Make(Data data) {
    switch (data) {
        case Data::Null:
            return {};
        case Data::Dictionary:
            return Logic::Dictionary{{"level", 3}};
        case Data::LevelEnd:
            return Logic::Object::Make<Zur::ZurActTileLevelEnd>();
        case Data::BuySuccess:
            return Logic::Object::Make<Zur::ZurTileActBuySuccess>();
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return {};
}

class ActSelection : public ActBusTest, public ::testing::WithParamInterface<SelectionCase> {};

// Subscribes in table order, sends one act and compares the labels, so a row fixes the order of
// the handlers as well as their choice.
TEST_P(ActSelection, ReachesExactNamesThenPatternsOfTheRightDataType) {
    const SelectionCase& c = GetParam();
    Trace reached;
    std::vector<Zur::Unsubscribe> subscriptions;
    for (const Subscription& s : c.subscriptions) {
        // The generic parameters let this one lambda become either ActFunction type below. The
        // label is copied into the lambda, while the trace is shared by reference.
        auto note = [&reached, label = s.label](auto, const std::string&, const auto&) {
            reached.push_back(label);
            return engine::Routine();
        };
        if (s.accepts == Accepts::Anything) {
            Zur::ActFunction<Logic::Object> f = note;
            // The key's type picks the overload: a core::Regex subscribes by pattern, a string by
            // exact name.
            subscriptions.push_back(s.pattern ? bus->On<Logic::Object>(core::Regex(s.key), f)
                                              : bus->On<Logic::Object>(s.key, f));
        } else {
            Zur::ActFunction<Zur::ZurActTileLevelEnd> f = note;
            subscriptions.push_back(s.pattern ? bus->On<Zur::ZurActTileLevelEnd>(core::Regex(s.key), f)
                                              : bus->On<Zur::ZurActTileLevelEnd>(s.key, f));
        }
    }
    bus->ActNamed(c.actName, Make(c.data));
    // Compared before any frame runs, so the handlers must have been called inside ActNamed.
    EXPECT_EQ(reached, c.reached);
    // Gives a handler that was wrongly queued a second time the chance to show up in the trace.
    Frames(2);
    EXPECT_EQ(reached, c.reached) << "each handler runs once";
    EXPECT_TRUE(logged.empty());
}

const Subscription kExact{false, "tile.buy_success", Accepts::Anything, "exact"};
const Subscription kTilePattern{true, "^tile\\.", Accepts::Anything, "tile.*"};

// In the first row the pattern is subscribed first, yet the expected order is "exact", "exact2",
// "tile.*": exact names come before patterns, and equal kinds keep their order of subscription. In
// the row with "x*" and "^", both can match "tile.buy_success" only with zero characters, and such
// a match does not select. The row names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bus, ActSelection,
    ::testing::Values(
        SelectionCase{"ExactNameBeforeAnEarlierPattern",
                      {kTilePattern, kExact, {false, "tile.buy_success", Accepts::Anything, "exact2"}},
                      "tile.buy_success",
                      Data::BuySuccess,
                      {"exact", "exact2", "tile.*"}},
        SelectionCase{"PatternSeesEveryMatchingAct",
                      {kTilePattern, kExact},
                      "tile.asset_changed",
                      Data::Dictionary,
                      {"tile.*"}},
        SelectionCase{"PatternSearchesAnywhereInTheName",
                      {{true, "level_e", Accepts::Anything, "level_e"}},
                      "zur_act_tile_level_end",
                      Data::Dictionary,
                      {"level_e"}},
        SelectionCase{
            "NoMatchNoHandler", {kTilePattern, kExact}, "zur_act_tile_level_end", Data::Dictionary, {}},
        SelectionCase{"PatternMatchingOnlyEmptyNeverSelects",
                      {{true, "x*", Accepts::Anything, "x*"}, {true, "^", Accepts::Anything, "^"}},
                      "tile.buy_success",
                      Data::BuySuccess,
                      {}},
        SelectionCase{"ExactNameIsNotAPrefix", {kExact}, "tile.buy_success_more", Data::BuySuccess, {}},
        SelectionCase{"TypedHandlerSkipsOtherData",
                      {{false, "zur_act_tile_level_end", Accepts::LevelEnd, "typed"},
                       {false, "zur_act_tile_level_end", Accepts::Anything, "any"}},
                      "zur_act_tile_level_end",
                      Data::Dictionary,
                      {"any"}},
        SelectionCase{"TypedHandlerTakesItsType",
                      {{false, "zur_act_tile_level_end", Accepts::LevelEnd, "typed"},
                       {true, "level_end$", Accepts::LevelEnd, "typed pattern"}},
                      "zur_act_tile_level_end",
                      Data::LevelEnd,
                      {"typed", "typed pattern"}},
        SelectionCase{
            "NullDataReachesNoHandler",
            {{false, "tile.buy_coin", Accepts::Anything, "any"}, {true, "tile", Accepts::Anything, "any*"}},
            "tile.buy_coin",
            Data::Null,
            {}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

// --- running the handlers -------------------------------------------------------------------

TEST_F(ActBusTest, WaitForActEndsAfterTheSlowestHandlerAndBothStartInTheFirstStep) {
    Trace trace;
    // Makes a handler whose routine lasts the given number of frames; the label tells the two
    // apart in the trace.
    auto wait = [&trace](std::string label, int frames) {
        return Zur::ActFunction<Zur::ZurActTileLevelEnd>(
            [&trace, label, frames](auto, const std::string&, const auto&) {
                return Waits(&trace, label, frames);
            });
    };
    auto offFast = bus->On<Zur::ZurActTileLevelEnd>(wait("one", 1));
    auto offSlow = bus->On<Zur::ZurActTileLevelEnd>(wait("three", 3));

    const std::int64_t start = Frame();
    std::int64_t ended = -1;
    // The lambda captures nothing and takes what it needs as parameters. Parameters are copied
    // into the coroutine frame, but captures would live in the temporary lambda, which is gone
    // once this statement ends while the routine still runs.
    RuvelCoroutine::StartCoroutine([](Zur::IZurActService* bus, std::int64_t* ended) -> engine::Routine {
        co_yield bus->WaitForAct(Zur::ZurActTileLevelEnd());
        *ended = engine::Time::FrameCount();
    }(bus, &ended));
    const std::string s = std::to_string(start);
    // No frame has run yet, so StartCoroutine itself took the first step and both handlers started
    // in it.
    EXPECT_EQ(trace, (Trace{"one start " + s, "three start " + s}));
    // After two frames the one-frame handler is done and the three-frame one is not, so the act
    // must still be waiting.
    Frames(2);
    EXPECT_EQ(ended, -1) << "the slow handler is still running";
    ASSERT_TRUE(engine.RunUntil([&] { return ended >= 0; }, 10));
    ASSERT_EQ(trace.size(), 4u);
    // The entries are two starts, then "one end", then "three end"; index 3 is therefore the slow
    // handler's end, three frames after the start.
    EXPECT_EQ(trace[3], "three end " + std::to_string(start + 3));
    // Only a lower bound: the waiting routine may go on in a later frame than the one in which the
    // handler ended.
    EXPECT_GE(ended, start + 3);
}

TEST_F(ActBusTest, AnActWithoutHandlersEndsInItsFirstStepAndActChains) {
    // The dispatch is stepped by hand, without the scheduler. False from the first MoveNext means
    // that it ended without yielding once.
    engine::Routine dispatch = bus->WaitForAct(Zur::ZurTileActBuyCoin{});
    EXPECT_FALSE(dispatch.MoveNext());
    // Act returns the bus by reference; comparing addresses shows that a chain stays on the same
    // object.
    EXPECT_EQ(&bus->Act(Zur::ZurTileActBuyCoin{}).Act(Zur::ZurTileActBuyPack{}), bus);
}

TEST_F(ActBusTest, AHandlerReturningNoRoutineHoldsTheActOneFrame) {
    auto off = bus->On<Zur::ZurTileActBuyCoin>(
        [](auto, const std::string&, const auto&) { return engine::Routine(); });
    bool ended = false;
    RuvelCoroutine::StartCoroutine([](Zur::IZurActService* bus, bool* ended) -> engine::Routine {
        co_yield bus->WaitForAct(Zur::ZurTileActBuyCoin());
        *ended = true;
    }(bus, &ended));
    // An empty routine does not let the act end at once, unlike an act with no handlers at all,
    // which ends in its first step.
    EXPECT_FALSE(ended);
    Frames(2);
    EXPECT_TRUE(ended);
}

// The co_yield makes this a coroutine even for 0 frames, so the exception comes out of the routine
// and not out of the call that creates it.
engine::Routine ThrowsAfter(int frames) {
    for (int i = 0; i < frames; ++i) co_yield engine::NextFrame;
    throw std::runtime_error("handler broke");
}

// Covers three moments of failure: in the routine's first step, after a frame, and in the handler
// call before there is a routine. The healthy handler is subscribed last, so it runs only if the
// failures before it do not stop the dispatch.
TEST_F(ActBusTest, AFailingHandlerIsLoggedAndTheOthersRunToTheirEnd) {
    Trace trace;
    auto off1 =
        bus->On<Zur::ZurTileActBuyCoin>([](auto, const std::string&, const auto&) { return ThrowsAfter(0); });
    auto off2 =
        bus->On<Zur::ZurTileActBuyCoin>([](auto, const std::string&, const auto&) { return ThrowsAfter(1); });
    // There is no co_yield or co_return in this body, so it is a plain function and throws
    // straight out of the call.
    auto off3 =
        bus->OnName("tile.buy_coin", [](auto, const std::string&, const Logic::Object&) -> engine::Routine {
            throw std::runtime_error("no routine");
        });
    auto off4 = bus->On<Zur::ZurTileActBuyCoin>(
        [&trace](auto, const std::string&, const auto&) { return Waits(&trace, "last", 2); });
    bool ended = false;
    RuvelCoroutine::StartCoroutine([](Zur::IZurActService* bus, bool* ended) -> engine::Routine {
        co_yield bus->WaitForAct(Zur::ZurTileActBuyCoin());
        *ended = true;
    }(bus, &ended));
    ASSERT_TRUE(engine.RunUntil([&] { return ended; }, 10));
    // One start and one end, both from the healthy handler.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_TRUE(trace[1].starts_with("last end"));
    // One line for each failing handler. All of them name the act and carry the exception,
    // whichever way it was thrown.
    ASSERT_EQ(logged.size(), 3u);
    for (const auto& line : logged) {
        EXPECT_TRUE(line.fatal);
        EXPECT_NE(line.msg.find("ZurActService.Act tile.buy_coin"), std::string::npos) << line.msg;
        EXPECT_TRUE(line.exception);
    }

    // The bus is as good as before.
    bool again = false;
    auto off5 = bus->On<Zur::ZurTileActBuyPack>([&again](auto, const std::string&, const auto&) {
        again = true;
        return engine::Routine();
    });
    bus->Act(Zur::ZurTileActBuyPack{});
    EXPECT_TRUE(again);
}

// The handlers of an act are settled before the first of them runs. In the first act "first" adds
// "late" and removes "removed", yet the trace is still first, removed, pattern; the next act shows
// both changes.
TEST_F(ActBusTest, SubscriptionsChangedDuringADispatchCountFromTheNextAct) {
    Trace trace;
    // Declared ahead of the handlers because the first one captures them by reference. offRemoved
    // gets its value before the first act, which is when the handler calls it.
    Zur::Unsubscribe offLate, offRemoved;
    auto note = [&trace](std::string label) {
        return Zur::ActFunction<Zur::ZurTileActBuyCoin>(
            [&trace, label](auto, const std::string&, const auto&) {
                trace.push_back(label);
                return engine::Routine();
            });
    };
    auto offFirst = bus->On<Zur::ZurTileActBuyCoin>([&](auto, const std::string&, const auto&) {
        trace.push_back("first");
        // "first" runs at each act until it is unsubscribed; without this test every run would add
        // another "late".
        if (!offLate) offLate = bus->On<Zur::ZurTileActBuyCoin>(note("late"));
        offRemoved();
        return engine::Routine();
    });
    offRemoved = bus->On<Zur::ZurTileActBuyCoin>(note("removed"));
    auto offPattern = bus->On<Zur::ZurTileActBuyCoin>(core::Regex("buy"), note("pattern"));

    bus->Act(Zur::ZurTileActBuyCoin{});
    EXPECT_EQ(trace, (Trace{"first", "removed", "pattern"}));
    trace.clear();
    bus->Act(Zur::ZurTileActBuyCoin{});
    // "late" was subscribed after the pattern but has an exact name, so it runs before it.
    EXPECT_EQ(trace, (Trace{"first", "late", "pattern"}));

    trace.clear();
    offPattern();
    offPattern();
    offFirst();
    bus->Act(Zur::ZurTileActBuyCoin{});
    EXPECT_EQ(trace, (Trace{"late"})) << "a second unsubscribe removes nothing more";
}

// Copies of one function are not merged: two calls for the first act, then one more after a() has
// removed its own subscription, which makes 3.
TEST_F(ActBusTest, TheSameFunctionTwiceIsTwoSubscriptions) {
    int calls = 0;
    Zur::ActFunction<Zur::ZurTileActBuyCoin> count = [&calls](auto, const std::string&, const auto&) {
        ++calls;
        return engine::Routine();
    };
    auto a = bus->On<Zur::ZurTileActBuyCoin>(count);
    auto b = bus->On<Zur::ZurTileActBuyCoin>(count);
    bus->Act(Zur::ZurTileActBuyCoin{});
    EXPECT_EQ(calls, 2);
    a();
    bus->Act(Zur::ZurTileActBuyCoin{});
    EXPECT_EQ(calls, 3);
}

// Sends the same act in three settings and keeps the context each handler call received: one
// passed in, one taken from the running routine, and one made because there was neither.
TEST_F(ActBusTest, HandlersGetTheGivenContextElseTheRoutinesElseANewOne) {
    std::vector<std::shared_ptr<IZurContext>> seen;
    auto off = bus->On<Zur::ZurTileActBuyCoin>(
        [&seen](std::shared_ptr<IZurContext> ctx, const std::string&, const auto&) {
            seen.push_back(std::move(ctx));
            return engine::Routine();
        });
    auto given = std::make_shared<Zur::ZurContext>();
    // The nullopt fills the name parameter, so the act keeps its type's name while a context is
    // passed.
    bus->Act(Zur::ZurTileActBuyCoin{}, std::nullopt, given);

    auto outer = std::make_shared<Zur::ZurContext>();
    // Runs the inner routine under outer. The Act call within it passes no context, so the handler
    // can get outer only from the routine.
    RuvelCoroutine::StartCoroutine(RuvelCoroutine::WaitForContext<IZurContext>(
        [](Zur::IZurActService* bus) -> engine::Routine {
            bus->Act(Zur::ZurTileActBuyCoin{});
            co_return;
        }(bus),
        std::static_pointer_cast<IZurContext>(outer)));

    bus->Act(Zur::ZurTileActBuyCoin{});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], given);
    EXPECT_EQ(seen[1], outer);
    // Checked against null first, since a missing context would also differ from the other two.
    ASSERT_NE(seen[2], nullptr);
    EXPECT_NE(seen[2], given);
    EXPECT_NE(seen[2], outer);
}

// Subscribing under "custom" replaces the type's name and does not add to it: the first act, sent
// under the type's name, reaches nothing, and the trace holds one entry.
TEST_F(ActBusTest, AnExplicitNameOverridesTheTypesName) {
    Trace trace;
    auto off =
        bus->On<Zur::ZurTileActBuyCoin>("custom", [&trace](auto, const std::string& name, const auto&) {
            trace.push_back(name);
            return engine::Routine();
        });
    bus->Act(Zur::ZurTileActBuyCoin{});
    bus->Act(Zur::ZurTileActBuyCoin{}, "custom");
    EXPECT_EQ(trace, (Trace{"custom"}));
}

// --- finding the bus ------------------------------------------------------------------------

class OtherBus final : public Zur::ZurActService {};

TEST_F(ActBusTest, TheBusLivesOnTheBootstrapRootAndIsKept) {
    auto* root = Corvane::Assets::Bootstrap::RootObject();
    // The component is cast to the interface so that both sides of the comparison have the same
    // pointer type.
    EXPECT_EQ(dynamic_cast<Zur::IZurActService*>(root->GetComponent<Zur::ZurActService>()), bus);
    EXPECT_EQ(Zur::IZurActService::GetInstance(), bus);
}

TEST_F(ActBusTest, AComponentAlreadyUnderTheRootIsTheBus) {
    // SetUp has already made a bus, so the state is cleared again to let the child's component be
    // there before the next lookup. The fixture's bus member still points to the earlier one and
    // is not used from here on.
    Reset();
    auto* root = Corvane::Assets::Bootstrap::RootObject();
    auto* child = engine::GameObject::Create("Modules", root);
    auto* existing = child->AddComponent<OtherBus>();
    EXPECT_EQ(Zur::IZurActService::GetInstance(), existing);
    // GetInstance adds a ZurActService to the root only when it finds no bus; a second one would
    // split the subscriptions.
    EXPECT_EQ(root->GetComponent<Zur::ZurActService>(), nullptr) << "none added";
}

TEST_F(ActBusTest, ABusOnAnInactiveObjectIsPassedOver) {
    Reset();
    auto* root = Corvane::Assets::Bootstrap::RootObject();
    auto* child = engine::GameObject::Create("Modules", root);
    auto* hidden = child->AddComponent<OtherBus>();
    // Made inactive before the lookup, as a bus once found is kept.
    child->SetActive(false);
    Zur::IZurActService* found = Zur::IZurActService::GetInstance();
    EXPECT_NE(found, hidden);
    // The bus that takes its place is a component of the root itself, not of the hidden child.
    EXPECT_EQ(dynamic_cast<Zur::IZurActService*>(root->GetComponent<Zur::ZurActService>()), found);
}

TEST_F(ActBusTest, ABusDestroyedWithItsRootIsReplaced) {
    auto stale = bus->On<Zur::ZurTileActBuyCoin>(
        [](auto, const std::string&, const auto&) { return engine::Routine(); });
    engine::Object::Destroy(Corvane::Assets::Bootstrap::RootObject());
    // A frame runs between the destroy and the next lookup.
    Frames();
    Zur::IZurActService* next = Zur::IZurActService::GetInstance();
    ASSERT_NE(next, nullptr);
    int calls = 0;
    auto off = next->On<Zur::ZurTileActBuyCoin>([&calls](auto, const std::string&, const auto&) {
        ++calls;
        return engine::Routine();
    });
    next->Act(Zur::ZurTileActBuyCoin{});
    // The handler subscribed on the old bus does not carry over; only the one added to the new bus
    // counts.
    EXPECT_EQ(calls, 1);
    stale();  // outlived its bus: does nothing
}

}  // namespace
