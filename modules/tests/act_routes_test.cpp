/*
 * Sends act and up-event addresses through the root router and checks which handlers run, what
 * data and context reach them and what the caller is told. Send starts a request as a coroutine
 * and runs the engine until it ends, while the fixture's Answer counts callbacks and keeps the
 * error text. The act tests listen on the bus; the up-event test places a recording component in
 * the scene and reads its list.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/component/router.h"
#include "core/component/router_context.h"
#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act/i_zur_up_event_service.h"
#include "modules/context/zur_context.h"
#include "modules/tests/act_bus_support.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace {

using modulestest::ActBusTest;
using modulestest::Trace;
using modulestest::Waits;

// What a routed call answered.
struct Answer {
    int calls = 0;
    std::string error;
    // The callback points at this Answer, which must stay in place until the request is over. A
    // null exception adds to the count but leaves the error text as it was.
    RouterCore::ResultCallback Callback() {
        return [this](const Logic::Object&, std::exception_ptr ex) {
            ++calls;
            if (!ex) return;
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                error = e.what();
            }
        };
    }
};

class ActRoutes : public ActBusTest {
protected:
    void SetUp() override {
        ActBusTest::SetUp();
        Zur::IZurActService::Use();
        Zur::IZurUpEventService::Use();
    }
    // Runs the request as the routine host would, to its end.
    bool Send(const std::string& uri, Logic::Object data,
              std::shared_ptr<RouterCore::IRouterContext> ctx = nullptr) {
        bool ended = false;
        // The lambda captures nothing and takes parameters, which the coroutine keeps in its own
        // frame; captures would die with the temporary lambda while the coroutine still runs.
        RuvelCoroutine::StartCoroutine([](engine::Routine request, bool* ended) -> engine::Routine {
            co_yield std::move(request);
            *ended = true;
        }(RouterCore::Router::Root().Send(std::move(ctx), uri, std::move(data), answer.Callback()), &ended));
        return engine.RunUntil([&] { return ended; }, 20) || ended;
    }
    // Shared by all Sends of one test, so its count adds up across them; each test starts with a
    // fresh fixture.
    Answer answer;
};

TEST_F(ActRoutes, TheActRouteRaisesTheNamedActAndEndsAfterItsHandlers) {
    Trace trace;
    std::vector<std::shared_ptr<Zur::IZurContext>> contexts;
    auto any =
        bus->On<Logic::Object>("tile.buy_success", [&](auto ctx, const std::string& name, const auto& data) {
            contexts.push_back(ctx);
            trace.push_back(name + " " + std::to_string(data.template Is<Logic::Dictionary>()));
            return Waits(&trace, "slow", 2);
        });
    auto context = std::make_shared<Zur::ZurContext>();
    ASSERT_TRUE(Send("zur://service/Act/tile.buy_success", Logic::Dictionary{{"id", 1}}, context));
    // One entry from the handler and two from Waits. Send returns only after the request ended, so
    // finding "slow end" already there shows that the route waited for the handler's routine.
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[0], "tile.buy_success 1");
    EXPECT_TRUE(trace[2].starts_with("slow end"));
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_EQ(contexts[0], context) << "a module context travels as the act's context";
    EXPECT_EQ(answer.calls, 0) << "success answers nothing";
}

TEST_F(ActRoutes, RoutedDataReachesOnlyHandlersOfItsType) {
    int typed = 0, any = 0;
    auto offTyped = bus->On<Zur::ZurActTileLevelEnd>([&typed](auto, const std::string&, const auto&) {
        ++typed;
        return engine::Routine();
    });
    auto offAny =
        bus->On<Logic::Object>("zur_act_tile_level_end", [&any](auto, const std::string&, const auto&) {
            ++any;
            return engine::Routine();
        });
    // A dictionary is not a ZurActTileLevelEnd, so this call reaches only the Logic::Object
    // handler; the next carries the real type and reaches both, giving typed 1 and any 2.
    ASSERT_TRUE(Send("zur://service/Act/zur_act_tile_level_end", Logic::Dictionary{{"endType", 2}}));
    ASSERT_TRUE(
        Send("zur://service/Act/zur_act_tile_level_end", Logic::Object::Make<Zur::ZurActTileLevelEnd>()));
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(any, 2);
}

TEST_F(ActRoutes, ARouterContextThatIsNoModuleContextGetsANewOne) {
    std::shared_ptr<Zur::IZurContext> seen;
    auto off = bus->On<Logic::Object>("a", [&seen](auto ctx, const std::string&, const auto&) {
        seen = ctx;
        return engine::Routine();
    });
    ASSERT_TRUE(Send("zur://service/Act/a", Logic::Object(1), std::make_shared<RouterCore::RouterContext>()));
    // The pointer starts null, so this also fails when the handler never ran.
    EXPECT_NE(seen, nullptr);
}

struct RouteCase {
    std::string name;
    std::string uri;
};

class UnmatchedAddress : public ActRoutes, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(UnmatchedAddress, IsReportedToTheCaller) {
    const std::string& uri = GetParam().uri;
    // Calling the route functions directly skips the router's matching, so their own address check
    // has to answer. No engine drives these routines, hence the loop that steps each one to its
    // end.
    for (auto route : {&Zur::IZurActService::OnAct, &Zur::IZurUpEventService::OnUpEvent}) {
        Answer direct;
        engine::Routine call = route(nullptr, uri, Logic::Object(1), direct.Callback());
        while (call.MoveNext()) {
        }
        EXPECT_EQ(direct.calls, 1);
        EXPECT_EQ(direct.error, "not support uri:" + uri);
    }
    ASSERT_TRUE(Send(uri, Logic::Object(1)));
    EXPECT_EQ(answer.calls, 0) << "the router hands such addresses to nobody";
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Routes, UnmatchedAddress,
                         ::testing::Values(RouteCase{"NoName", "zur://service/Act/"},
                                           RouteCase{"NotAtTheStart", "x zur://service/Act/a"},
                                           RouteCase{"OtherService", "zur://service/Other/a"},
                                           RouteCase{"Empty", ""}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

class RecordingUpEvents final : public engine::Behaviour, public Zur::IZurUpEventService {
public:
    void UpEvent(const std::string& eventName, const Logic::Dictionary& data) override {
        events.push_back(eventName + " " + std::to_string(data.Count()));
        // The event is recorded before the throw, so a failing one is listed too.
        if (eventName == "broken") throw std::runtime_error("up event failed");
    }
    std::vector<std::string> events;
};

TEST_F(ActRoutes, UpEventsGoToTheServiceUnderTheRootAsDictionaries) {
    ASSERT_TRUE(Send("zur://service/UpEvent/level_win", Logic::Dictionary{{"level", 3}}));
    EXPECT_EQ(answer.calls, 0) << "without a service nothing happens";

    auto* service = engine::GameObject::Create("Events", Corvane::Assets::Bootstrap::RootObject())
                        ->AddComponent<RecordingUpEvents>();
    ASSERT_TRUE(Send("zur://service/UpEvent/level_win", Logic::Dictionary{{"level", 3}, {"stars", 2}}));
    ASSERT_TRUE(Send("zur://service/UpEvent/plain", Logic::Object()));
    // The numbers are dictionary sizes: two entries, then none for the empty object. The event
    // sent before the service existed is absent, so it was not kept for later.
    EXPECT_EQ(service->events, (std::vector<std::string>{"level_win 2", "plain 0"}));
    EXPECT_EQ(answer.calls, 0);

    ASSERT_TRUE(Send("zur://service/UpEvent/broken", Logic::Object()));
    // The count goes from 0 to 1: an exception thrown by the service comes back through the
    // callback.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.error, "up event failed");
}

}  // namespace
