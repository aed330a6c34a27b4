/*
 * Drives request routing, from patterns on a single router up to engine behaviours that mount
 * routers on a shared root. Send takes a context, a URI, an argument and a result callback and
 * gives back a routine; as that routine runs, handlers are tried in the order they were added
 * until one accepts. Service and Answer record the two ends of that exchange, and Route joins them
 * for a single request. Typed handlers receive an object found through the request's context, and
 * typed sends convert the result before the callback sees it. The behaviour tests use the global
 * root router, so their fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/component/router.h"
#include "core/component/router_behaviour.h"
#include "core/component/router_context.h"
#include "core/logic/fields.h"
#include "core/regex.h"
#include "core/tests/support.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace componentroutertest {

// A result type that a typed send fills from a dictionary. The members are listed as Id and Name,
// while the handler below answers with the keys "id" and "name".
struct Reward {
    std::int32_t Id = 0;
    std::string Name;
};
LOGIC_FIELDS(Reward, {"Id", &Reward::Id}, {"Name", &Reward::Name});
LOGIC_REGISTER(Reward);

}  // namespace componentroutertest

namespace {

using componentroutertest::Reward;
using Logic::Object;
using RouterCore::IRouterContext;
using RouterCore::ResultCallback;
using RouterCore::Router;
using RouterCore::RouterContext;

// Both parameters are taken by value, so the coroutine frame owns them and they last however late
// the body runs.
engine::Routine Reply(ResultCallback onResult, Object result) {
    onResult(result, nullptr);
    co_return;
}

// Notes every request it is asked about and answers it with its own name.
struct Service {
    explicit Service(std::string n) : name(std::move(n)) {}
    std::string name;
    std::vector<std::string> asked;  // the URIs, as this handler received them
    bool accept = true;

    // The handler holds a plain pointer to this Service, which must outlive the requests that may
    // ask it. The URI is noted before accept is read, so a declined request is recorded too.
    // Returning an empty Routine means declined, and the router goes on to the next handler;
    // accept is read anew at each request.
    RouterCore::Handler Handler() {
        return [this](std::shared_ptr<IRouterContext>, const std::string& uri, const Object&,
                      ResultCallback onResult) {
            asked.push_back(uri);
            return accept ? Reply(std::move(onResult), Object(name)) : engine::Routine();
        };
    }
};

// The text answer, or nothing.
struct Answer {
    std::optional<std::string> by;
    // Counts calls whatever they carry, so a test can tell a request nobody answered from one
    // answered with something other than text.
    int calls = 0;
    // The callback writes into this object, so the Answer must stay alive until the request has
    // been run to its end.
    ResultCallback Callback() {
        return [this](const Object& result, std::exception_ptr) {
            ++calls;
            if (auto* s = result.As<std::string>()) by = *s;
        };
    }
};

// Sends one request, runs it to its end and returns the text it was answered with. Nothing comes
// back when nobody answered or the answer was not text, and an exception from a handler leaves
// through Drain.
std::optional<std::string> Route(RouterCore::IRouter& router, const std::string& uri,
                                 std::shared_ptr<IRouterContext> ctx = nullptr) {
    Answer answer;
    auto request = router.Send(std::move(ctx), uri, nullptr, answer.Callback());
    coretest::Drain(request);
    return answer.by;
}

// A component a typed handler can be served with.
struct Wallet {
    explicit Wallet(std::string o) : owner(std::move(o)) {}
    // Tells the test which context's wallet a lookup arrived at.
    std::string owner;
};

// A context type of its own, as the feature modules derive them.
struct ModuleContext : RouterContext {
    using RouterContext::RouterContext;
    // A handler answers with this text, which shows that it was given the derived type and not
    // just a plain router context.
    std::string module = "shop";
};

TEST(ComponentRouter, RoutesLikeTheLogicRouter) {
    Router router;
    Service open{"open"}, declines{"declines"}, all{"all"};
    declines.accept = false;
    router.Use(core::Regex("^pm://open/"), open.Handler())
        .Use(core::Regex("^pm://replace/"), declines.Handler())
        .Use(core::Regex(""), all.Handler());

    EXPECT_EQ(Route(router, "pm://open/a"), "open");
    EXPECT_EQ(Route(router, "pm://replace/a"), "all");  // matched, answered nothing: the next one serves
    EXPECT_EQ(Route(router, "zur://x"), "all");
    // Each of the two was asked once, for the URI its pattern matches; a handler whose pattern
    // does not match is not consulted.
    EXPECT_EQ(open.asked, std::vector<std::string>{"pm://open/a"});
    EXPECT_EQ(declines.asked, std::vector<std::string>{"pm://replace/a"});

    // Nobody accepts: the request ends on its first step and nobody answers.
    Router empty;
    empty.Use(core::Regex("^zur://"), all.Handler());
    Answer answer;
    auto request = empty.Send(nullptr, "pm://x", nullptr, answer.Callback());
    EXPECT_FALSE(request.MoveNext());
    // Counting the calls shows that the callback is not even called with a null result.
    EXPECT_EQ(answer.calls, 0);

    // An empty result callback is allowed.
    auto quiet = router.Send(nullptr, "pm://open/b", nullptr, nullptr);
    // Reply calls its callback without a check, so the handler must have been given something
    // callable in place of the null passed to Send.
    EXPECT_NO_THROW(coretest::Drain(quiet));
}

TEST(ComponentRouter, MountedRoutersGetTheUriWithoutTheirAliasAndAnswerForEverythingUnderIt) {
    Router root;
    auto byAlias = std::make_shared<Router>();
    auto byPattern = std::make_shared<Router>();
    Service strategy{"strategy"}, scripts{"scripts"}, after{"after"};
    strategy.accept = false;  // the mounted router takes the URI even when none of its own does
    byAlias->Use(core::Regex(""), strategy.Handler());
    byPattern->Use(core::Regex(""), scripts.Handler());
    root.Use("pm://pm.iap.strategy", byAlias)
        .Use(core::Regex("\\.lua$"), byPattern)
        .Use(core::Regex(""), after.Handler());

    // This URI also ends in ".lua" and would match the two later entries. Neither is asked,
    // although the strategy handler declined, as the recorded lists below confirm.
    EXPECT_EQ(Route(root, "pm://pm.iap.strategy/flow_action.lua"), std::nullopt);
    EXPECT_EQ(Route(root, "pm://pm.iap.strategyX/a.lua"), "scripts");  // the alias text goes on without "/"
    EXPECT_EQ(Route(root, "pm://other"), "after");
    EXPECT_EQ(strategy.asked, std::vector<std::string>{"flow_action.lua"});
    EXPECT_EQ(scripts.asked, std::vector<std::string>{"pm://pm.iap.strategyX/a.lua"});
    EXPECT_EQ(after.asked, std::vector<std::string>{"pm://other"});

    // A null router and an empty handler are refused when they are added, not when the first
    // request meets them.
    EXPECT_THROW(root.Use("pm://x", nullptr), std::invalid_argument);
    EXPECT_THROW(root.Use(core::Regex(""), RouterCore::Handler()), std::invalid_argument);
}

TEST(ComponentRouter, HandlerExceptionsReachWhoeverRunsTheRequest) {
    Router router;
    // No co_return here, so this is an ordinary function and the exception leaves the handler call
    // itself, before there is a routine.
    router.Use(core::Regex("^throws"),
               [](std::shared_ptr<IRouterContext>, const std::string&, const Object&,
                  ResultCallback) -> engine::Routine { throw std::runtime_error("asked"); });
    router.Use(core::Regex("^fails"),
               [](std::shared_ptr<IRouterContext>, const std::string&, const Object&,
                  ResultCallback) -> engine::Routine {
                   // The co_return is not reached, but it makes the lambda a coroutine, so the
                   // exception belongs to the run of the returned routine and not to the handler
                   // call. The lambda captures nothing on purpose of lifetime: the lambda object
                   // is gone once the handler returns, and captures would go with it.
                   return []() -> engine::Routine {
                       throw std::runtime_error("served");
                       co_return;
                   }();
               });
    for (const char* uri : {"throws", "fails"}) {
        Answer answer;
        // Send stands outside the EXPECT_THROW because it must return normally: the handler is
        // first asked when the request runs, so both kinds of failure come out of Drain.
        auto request = router.Send(nullptr, uri, nullptr, answer.Callback());
        EXPECT_THROW(coretest::Drain(request), std::runtime_error) << uri;
        EXPECT_EQ(answer.calls, 0) << uri;
    }
}

// Typed handlers: how the handler's T is found, recorded per request.
struct TypedCase {
    const char* name;
    std::shared_ptr<IRouterContext> ctx;
    std::optional<std::string> served;  // the wallet's owner, or nothing when not served
};

TEST(ComponentRouter, TypedHandlerIsServedWithTheContextItsComponentOrNothing) {
    auto app = std::make_shared<RouterContext>();
    app->AddComponent(std::make_shared<Wallet>("app"));
    // Both contexts have app as their parent. This one holds no wallet and finds app's, while own
    // finds its nearer one.
    auto request = std::make_shared<RouterContext>(app);
    auto own = std::make_shared<RouterContext>(app);
    own->AddComponent(std::make_shared<Wallet>("own"));

    const TypedCase cases[] = {
        {"own component", own, "own"},
        {"parent's component", request, "app"},
        {"none", std::make_shared<RouterContext>(), std::nullopt},
        {"no context", nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        // The handlers capture this case's locals by reference, so the router is made afresh and
        // ends together with them.
        Router router;
        std::vector<std::string> served;
        Service later{"later"};
        router.Use<Wallet>(core::Regex("^pm://"), [&](std::shared_ptr<Wallet> wallet, const std::string&,
                                                      const Object&, ResultCallback onResult) {
            // Used without a null check: when no wallet can be found, the router does not call the
            // handler at all.
            served.push_back(wallet->owner);
            return Reply(std::move(onResult), Object("wallet"));
        });
        router.Use(core::Regex(""), later.Handler());

        auto answer = Route(router, "pm://pay", c.ctx);
        if (c.served) {
            EXPECT_EQ(served, std::vector<std::string>{*c.served}) << c.name;
            EXPECT_EQ(answer, "wallet") << c.name;
        } else {
            EXPECT_TRUE(served.empty()) << c.name;
            // Without a wallet the request ends unanswered. This differs from an untyped handler
            // that declines, after which the next matching one is asked.
            EXPECT_EQ(answer, std::nullopt) << c.name;
        }
        EXPECT_TRUE(later.asked.empty()) << c.name;  // a typed handler takes every matching URI
        // The typed handler takes just what its pattern matches; this URI passes it by and reaches
        // the catch-all, with or without a context.
        EXPECT_EQ(Route(router, "zur://x", c.ctx), "later") << c.name;
    }
}

TEST(ComponentRouter, TypedHandlerForTheContextTypeGetsTheContextItselfOnceWhenTheRequestRuns) {
    Router router;
    std::vector<std::shared_ptr<ModuleContext>> seen;
    router.Use<ModuleContext>(
        core::Regex("\\.lua$"),
        [&](std::shared_ptr<ModuleContext> ctx, const std::string&, const Object&, ResultCallback onResult) {
            seen.push_back(ctx);
            return Reply(std::move(onResult), Object(ctx->module));
        });

    // The context is the T, and also holds another T: the context itself is used.
    auto ctx = std::make_shared<ModuleContext>();
    // A second candidate of the same type, so the identity check on seen[0] can tell the context
    // from its component.
    ctx->AddComponent(std::make_shared<ModuleContext>());
    Answer answer;
    auto request = router.Send(ctx, "pm://pm.iap.strategy/flow_action.lua", nullptr, answer.Callback());
    EXPECT_TRUE(seen.empty());  // nothing is asked before the request runs
    coretest::Drain(request);
    // Stops the test here if the handler was not called, since the next line reads the first
    // element.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], ctx);
    EXPECT_EQ(answer.by, "shop");
    EXPECT_EQ(answer.calls, 1);

    // A plain context holding a module context is served with that component.
    auto plain = std::make_shared<RouterContext>();
    auto held = plain->AddComponent(std::make_shared<ModuleContext>());
    EXPECT_EQ(Route(router, "a.lua", plain), "shop");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], held);

    // The typed form refuses a null handler when it is added, as the untyped form does.
    EXPECT_THROW(router.Use<ModuleContext>(core::Regex(""), nullptr), std::invalid_argument);
}

TEST(ComponentRouter, TypedSendConvertsTheResultAndPairsFailuresWithTheDefault) {
    Router router;
    // One exception object is shared by the handler and the checks, so the callback can be shown
    // to receive this very failure.
    auto error = std::make_exception_ptr(std::runtime_error("down"));
    // Answers with the text "12", so receiving the number 12 requires a conversion and not a mere
    // unboxing.
    router.Use(core::Regex("^number"),
               [](std::shared_ptr<IRouterContext>, const std::string&, const Object&,
                  ResultCallback onResult) { return Reply(std::move(onResult), Object("12")); });
    router.Use(core::Regex("^reward"), [](std::shared_ptr<IRouterContext>, const std::string&, const Object&,
                                          ResultCallback onResult) {
        return Reply(std::move(onResult), Object(Logic::Dictionary{{"id", 7}, {"name", "gem"}}));
    });
    router.Use(core::Regex("^fails"), [error](std::shared_ptr<IRouterContext>, const std::string&,
                                              const Object&, ResultCallback onResult) {
        // Callback and error are passed as parameters, not captured. Parameters are moved or
        // copied into the coroutine frame, whereas captures would vanish with this temporary
        // lambda as soon as the handler returns.
        return [](ResultCallback onResult, std::exception_ptr e) -> engine::Routine {
            onResult(Object("12"), e);  // a value beside a failure is not converted
            co_return;
        }(std::move(onResult), error);
    });

    // Taking the routine by value gives Drain a named object and keeps the routine alive until it
    // has finished.
    auto run = [](engine::Routine request) { coretest::Drain(request); };

    std::vector<std::pair<std::int32_t, std::exception_ptr>> ints;
    auto onInt = [&](std::int32_t v, std::exception_ptr e) { ints.emplace_back(v, e); };
    run(router.Send<std::int32_t>(nullptr, "number", nullptr, onInt));
    run(router.Send<std::int32_t>(nullptr, "fails", nullptr, onInt));
    ASSERT_EQ(ints.size(), 2u);
    EXPECT_EQ(ints[0].first, 12);
    EXPECT_EQ(ints[0].second, nullptr);
    // The handler sent "12" beside the error, so 0 here shows that the value was dropped and
    // replaced by the default of the type.
    EXPECT_EQ(ints[1].first, 0);
    EXPECT_EQ(ints[1].second, error);

    std::vector<Reward> rewards;
    auto onReward = [&](Reward r, std::exception_ptr) { rewards.push_back(r); };
    run(router.Send<Reward>(nullptr, "reward", nullptr, onReward));
    run(router.Send<Reward>(nullptr, "fails", nullptr, onReward));
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].Id, 7);
    EXPECT_EQ(rewards[0].Name, "gem");
    // The text sent beside the failure is not read into a Reward either: the callback gets one
    // with its default members.
    EXPECT_EQ(rewards[1].Id, 0);
    EXPECT_EQ(rewards[1].Name, "");

    // Unanswered requests and an empty callback call nothing.
    run(router.Send<std::int32_t>(nullptr, "nobody", nullptr, onInt));
    EXPECT_NO_THROW(run(router.Send<std::int32_t>(nullptr, "number", nullptr, nullptr)));
    EXPECT_EQ(ints.size(), 2u);
}

TEST(ComponentRouter, TypedSendAnswersAtMostOnce) {
    Router router;
    router.Use(core::Regex(""), [](std::shared_ptr<IRouterContext>, const std::string&, const Object&,
                                   ResultCallback onResult) {
        return [](ResultCallback onResult) -> engine::Routine {
            // Three results in a row: 1, a failure, then 2. The first one settles the request, and
            // both the late failure and the late value are dropped, leaving just 1 in seen.
            onResult(Object(1), nullptr);
            onResult(nullptr, std::make_exception_ptr(std::runtime_error("late")));
            onResult(Object(2), nullptr);
            co_return;
        }(std::move(onResult));
    });

    std::vector<std::int32_t> seen;
    auto request = router.Send<std::int32_t>(nullptr, "twice", nullptr,
                                             [&](std::int32_t v, std::exception_ptr) { seen.push_back(v); });
    coretest::Drain(request);
    EXPECT_EQ(seen, std::vector<std::int32_t>{1});
}

// Answers every URI under its alias with the rest of the URI, a frame after it was asked, and
// notes which behaviour served it.
struct NamedRouter : RouterCore::RouterBehaviour {
    // The list belongs to the caller and must outlive the behaviour and the requests its router
    // serves.
    NamedRouter(std::string alias, std::vector<std::string>* served)
        : RouterBehaviour(std::move(alias)), served_(served) {}

protected:
    void OnRouter(RouterCore::IRouter& router) override {
        // The handler gets its own copy of the list pointer and a Ref to the behaviour in place of
        // a bare this. It can then run after the behaviour has been destroyed: the Ref tests false
        // and "gone" is noted, with no member read.
        std::vector<std::string>* served = served_;
        engine::Ref<NamedRouter> self(this);
        router.Use(core::Regex(""), [served, self](std::shared_ptr<IRouterContext>, const std::string& uri,
                                                   const Logic::Object&, ResultCallback onResult) {
            // Noted at the moment of asking, while the answer follows a frame later, so tests can
            // check the two separately.
            served->push_back((self ? self->Name() : std::string("gone")) + ":" + uri);
            // The URI comes in as a reference and may be gone by the next frame, so it is passed
            // by value into the coroutine frame, as the callback is.
            return [](ResultCallback onResult, std::string uri) -> engine::Routine {
                co_yield engine::NextFrame;
                onResult(Logic::Object(uri), nullptr);
            }(std::move(onResult), uri);
        });
    }

private:
    std::vector<std::string>* served_;
};

// The root router is shared by the whole process. Resetting it before a test drops mounts left by
// others; resetting it afterwards drops this test's mounts, whose handlers point at the served
// list below.
class ComponentRouterBehaviour : public ::testing::Test {
protected:
    void SetUp() override { Router::ResetRootForTests(); }
    void TearDown() override { Router::ResetRootForTests(); }

    std::vector<std::string> served;
    // Declared after served, so it is destroyed first, while the list its behaviours write to
    // still exists.
    engine::Engine engine;
};

TEST_F(ComponentRouterBehaviour, MountsItsRouterOnTheRootWhenCreated) {
    engine::GameObject::Create("strategy")->AddComponent<NamedRouter>("pm://pm.iap.strategy", &served);
    // An object built inactive mounts when it first becomes active.
    auto* later = engine::GameObject::Create("later");
    // Deactivated before the behaviour is added, so that the component is created on an inactive
    // object.
    later->SetActive(false);
    later->AddComponent<NamedRouter>("zur://later/", &served);
    EXPECT_EQ(Route(Router::Root(), "zur://later/a"), std::nullopt);
    later->SetActive(true);

    EXPECT_EQ(Route(Router::Root(), "pm://pm.iap.strategy/flow_action.lua"), "flow_action.lua");
    EXPECT_EQ(Route(Router::Root(), "zur://later/a"), "a");
    // The request sent while the object was inactive is not in the list, so its router was not
    // asked. The second alias ends in "/" and the first does not, yet both leave just the rest of
    // the URI.
    EXPECT_EQ(served, (std::vector<std::string>{"strategy:flow_action.lua", "later:a"}));
}

TEST_F(ComponentRouterBehaviour, TheFirstBehaviourOfAnAliasAnswersUntilItIsDestroyedThenTheNext) {
    auto* first = engine::GameObject::Create("first");
    first->AddComponent<NamedRouter>("pm://same", &served);
    auto* second = engine::GameObject::Create("second");
    second->AddComponent<NamedRouter>("pm://same/", &served);

    EXPECT_EQ(Route(Router::Root(), "pm://same/a"), "a");
    engine::Object::Destroy(first);
    // A frame has to pass after Destroy before the removal can be relied on; the next request then
    // goes to the second router.
    engine.RunFrames(1);
    EXPECT_EQ(Route(Router::Root(), "pm://same/b"), "b");
    // With both gone nothing answers, and an unmounted router is not asked.
    engine::Object::Destroy(second);
    engine.RunFrames(1);
    EXPECT_EQ(Route(Router::Root(), "pm://same/c"), std::nullopt);
    EXPECT_EQ(served, (std::vector<std::string>{"first:a", "second:b"}));
}

TEST_F(ComponentRouterBehaviour, RequestsRunAsEngineRoutines) {
    engine::GameObject::Create("strategy")->AddComponent<NamedRouter>("pm://pm.iap.strategy", &served);
    auto* host = engine::GameObject::Create("host")->AddComponent<coretest::Host>();
    std::optional<std::int32_t> length;
    // The host runs the request as one of its routines, so nothing is drained by hand and the
    // answer comes with the engine's frames.
    host->StartRoutine(
        Router::Root().Send<std::int32_t>(std::make_shared<RouterContext>(), "pm://pm.iap.strategy/42",
                                          nullptr, [&](std::int32_t v, std::exception_ptr) { length = v; }));
    EXPECT_EQ(served, std::vector<std::string>{"strategy:42"});  // asked at once, answers later
    EXPECT_EQ(length, std::nullopt);
    // The handler waits a single frame. Three leave room for the routines around it, so the check
    // does not depend on the exact frame of the answer.
    engine.RunFrames(3);
    // What follows the alias is the text "42", which the typed send converts to the number.
    EXPECT_EQ(length, 42);
}

}  // namespace
