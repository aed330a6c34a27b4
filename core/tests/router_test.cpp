/*
 * Checks how requests are routed by URI to handlers and nested routers, and how contexts and error
 * codes accompany them. Use registers a handler under a pattern, or a router under a pattern or an
 * alias prefix. Send returns a routine, and the handlers are asked in registration order once that
 * routine is stepped. A handler accepts by returning a routine that reports through the callback,
 * and declines by returning an empty one. The helpers record who was asked and who answered, so
 * the tests can check both.
 */
#include "core/logic/router.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/context.h"
#include "core/logic/logic_exception.h"
#include "core/logic/route_context.h"
#include "core/regex.h"
#include "core/tests/support.h"

namespace {

using Logic::Object;
using Logic::Pb::IContext;
using Logic::Pb::ResultCallback;

// Takes its parameters by value because the body runs when the routine is stepped, after the call
// has returned; references could dangle by then. The null exception pointer stands for success.
engine::Routine Reply(ResultCallback onResult, Object result) {
    onResult(result, nullptr);
    co_return;
}

// Notes every request it is asked about and answers it with its own name.
struct Service {
    explicit Service(std::string n) : name(std::move(n)) {}
    std::string name;
    std::vector<std::string> asked;  // the URIs, as this handler received them
    // Read at the time of each request, so a test can switch a registered handler between
    // accepting and declining.
    bool accept = true;

    // The returned handler keeps a pointer to this Service, so the Service must stay in place for
    // as long as a router may ask it.
    Logic::Pb::Handler Handler() {
        return [this](std::shared_ptr<IContext>, const std::string& uri, const Object&,
                      ResultCallback onResult) {
            asked.push_back(uri);
            // The URI is noted before the decision, so `asked` also holds the requests this
            // handler declined.
            return accept ? Reply(std::move(onResult), Object(name)) : engine::Routine();
        };
    }
};

// The name of whoever answered, or nothing.
struct Answer {
    std::optional<std::string> by;
    int calls = 0;
    // Counts the calls apart from the name: a result that is not a string raises `calls` but
    // leaves `by` unset. The callback points back at this Answer, which has to outlive the
    // request.
    ResultCallback Callback() {
        return [this](const Object& result, std::exception_ptr) {
            ++calls;
            if (auto* s = result.As<std::string>()) by = *s;
        };
    }
};

// Runs a request to its end without a context or data. `answer` is declared before `request`, so
// it is destroyed after the routine that holds a callback into it. An empty return means that no
// string result arrived.
std::optional<std::string> Route(Logic::Router& router, const std::string& uri) {
    Answer answer;
    auto request = router.Send(nullptr, uri, nullptr, answer.Callback());
    coretest::Drain(request);
    return answer.by;
}

TEST(LogicRouter, FirstAcceptingHandlerInRegistrationOrderServes) {
    auto router = std::make_shared<Logic::Router>();
    Service open{"open"}, declines{"declines"}, all{"all"};
    declines.accept = false;
    router->Use(core::Regex("^app:///open/"), open.Handler());
    router->Use(core::Regex("^app:///replace/"), declines.Handler());
    // An empty pattern matches whatever URI comes, so this handler goes last; registered first, it
    // would take all the requests.
    router->Use(core::Regex(""), all.Handler());

    struct Case {
        const char* uri;
        const char* servedBy;
    };
    const Case cases[] = {
        {"app:///open/home", "open"},
        {"app:///replace/home", "all"},  // matched, returned nothing: the next one answers
        {"gs://user/login", "all"},
    };
    for (const auto& c : cases) EXPECT_EQ(Route(*router, c.uri), c.servedBy) << c.uri;
    EXPECT_EQ(open.asked, std::vector<std::string>{"app:///open/home"});
    EXPECT_EQ(declines.asked, std::vector<std::string>{"app:///replace/home"});
    // The opened page is not in this list: once a handler accepts, the ones after it are not
    // asked.
    EXPECT_EQ(all.asked, (std::vector<std::string>{"app:///replace/home", "gs://user/login"}));
}

TEST(LogicRouter, UnmatchedRequestEndsOnItsFirstStepWithoutAnswer) {
    auto router = std::make_shared<Logic::Router>();
    Service app{"app"};
    router->Use(core::Regex("^app://"), app.Handler());
    Answer answer;
    auto request = router->Send(nullptr, "gs://user", nullptr, answer.Callback());
    // The first step already reports the end, so a request nobody handles costs no frame.
    EXPECT_FALSE(request.MoveNext());
    EXPECT_EQ(answer.calls, 0);
    EXPECT_TRUE(app.asked.empty());
}

TEST(LogicRouter, HandlersAreAskedWhenTheRequestRuns) {
    auto router = std::make_shared<Logic::Router>();
    Service first{"first"};
    router->Use(core::Regex("^x"), first.Handler());

    Answer a1, a2;
    auto r1 = router->Send(nullptr, "x1", nullptr, a1.Callback());
    auto r2 = router->Send(nullptr, "x1", nullptr, a2.Callback());
    EXPECT_TRUE(first.asked.empty());  // nothing happens at Send

    coretest::Drain(r1);
    EXPECT_EQ(first.asked.size(), 1u);

    // Registered after r2 was made but before it ran: r2 sees it, and asks afresh.
    Service earlier{"earlier"};
    // Makes the first handler decline from here on, so r2 has to go past it to reach the one
    // registered late.
    first.accept = false;
    router->Use(core::Regex(""), earlier.Handler());
    coretest::Drain(r2);
    EXPECT_EQ(first.asked.size(), 2u);
    EXPECT_EQ(a1.by, "first");
    EXPECT_EQ(a2.by, "earlier");
}

TEST(LogicRouter, AliasesStripTheirPrefix) {
    struct Case {
        const char* alias;
        const char* uri;
        std::optional<std::string> received;  // what the mounted router gets, if anything
    };
    const Case cases[] = {
        {"storage", "storage/table/query", "table/query"},
        {"storage/", "storage/table/query", "table/query"},
        {"storage", "storagex/table", std::nullopt},
        {"storage/", "storagex/table", std::nullopt},
        {"storage", "storage", std::nullopt},
        {"storage://", "storage:///table/query", "/table/query"},
        {"storage://", "Storage:///table/query", std::nullopt},  // case-sensitive
        {"storage://", "storage://", ""},
    };
    for (const auto& c : cases) {
        auto root = std::make_shared<Logic::Router>();
        auto mounted = std::make_shared<Logic::Router>();
        Service service{"service"};
        mounted->Use(core::Regex(""), service.Handler());
        root->Use(std::string(c.alias), mounted);
        auto served = Route(*root, c.uri);
        if (c.received) {
            EXPECT_EQ(served, "service") << c.alias << " " << c.uri;
            EXPECT_EQ(service.asked, std::vector<std::string>{*c.received}) << c.alias << " " << c.uri;
        } else {
            EXPECT_FALSE(served) << c.alias << " " << c.uri;
            EXPECT_TRUE(service.asked.empty()) << c.alias << " " << c.uri;
        }
    }
}

// The way a router is mounted decides what it sees: under a pattern it gets the URI whole, under
// an alias it gets the rest. In both cases it takes over the request, and the outer router does
// not try its later entries.
TEST(LogicRouter, MountedRoutersGetWholeUrisByPatternAndAlwaysAnswer) {
    auto root = std::make_shared<Logic::Router>();
    auto http = std::make_shared<Logic::Router>();
    auto storage = std::make_shared<Logic::Router>();  // declines everything
    Service web{"web"}, fallback{"fallback"};
    http->Use(core::Regex(""), web.Handler());
    root->Use(core::Regex("^https?://"), http);
    root->Use("storage://", storage);
    root->Use(core::Regex(""), fallback.Handler());

    EXPECT_EQ(Route(*root, "https://cdn/a.json"), "web");
    EXPECT_EQ(web.asked, std::vector<std::string>{"https://cdn/a.json"});
    // The mount answers for its alias even though none of its own handlers accepts.
    EXPECT_EQ(Route(*root, "storage:///k"), std::nullopt);
    EXPECT_EQ(Route(*root, "app:///open/x"), "fallback");
    EXPECT_EQ(fallback.asked, std::vector<std::string>{"app:///open/x"});
}

// A context's Send puts the context itself into the request, so the handler receives the very
// object the caller used.
TEST(LogicRouter, ContextSendsItselfWithTheData) {
    auto router = std::make_shared<Logic::Router>();
    std::shared_ptr<IContext> seenCtx;
    Object seenData;
    router->Use(core::Regex("^echo$"), [&](std::shared_ptr<IContext> ctx, const std::string&,
                                           const Object& data, ResultCallback onResult) {
        seenCtx = ctx;
        seenData = data;
        return Reply(std::move(onResult), data);
    });
    auto ctx = router->NewContext("caller");
    Object data = Logic::Dictionary{{"k", 1}};
    Object result;
    auto request = ctx->Send("echo", data, [&](const Object& r, std::exception_ptr) { result = r; });
    coretest::Drain(request);
    EXPECT_EQ(seenCtx, std::static_pointer_cast<IContext>(ctx));
    // Compares identity, not content: the data must pass to the handler and back as the same
    // object, without a copy.
    EXPECT_TRUE(Object::ReferenceEquals(seenData, data));
    EXPECT_TRUE(Object::ReferenceEquals(result, data));
    EXPECT_EQ(ctx->Router(), std::static_pointer_cast<Logic::Pb::IRouter>(router));
}

TEST(LogicRouter, NewContextTracesIdsAndSession) {
    auto router = std::make_shared<Logic::Router>();
    const core::Regex hex32("^[0-9a-f]{32}$");
    auto a = router->NewContext("a");
    // An explicit nullopt counts as no trace given, so a new one is generated as for the context
    // above.
    auto b = router->NewContext("b", std::nullopt);
    auto traced = router->NewContext("c", std::string("trace-1"));

    EXPECT_TRUE(hex32.Search(a->Trace())) << a->Trace();
    EXPECT_TRUE(hex32.Search(a->Id())) << a->Id();
    EXPECT_NE(a->Trace(), b->Trace());
    EXPECT_NE(a->Id(), b->Id());
    // The session belongs to the process, not to the context, so contexts share it while their
    // traces and ids differ.
    EXPECT_EQ(a->Session(), b->Session());
    EXPECT_EQ(a->Session(), Logic::Boot::Session());
    EXPECT_TRUE(hex32.Search(Logic::Boot::Session()));
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(traced->Trace(), "trace-1");

    // A derived context keeps router, trace and session, with its own name and id.
    auto child = traced->NewContext("child")->As<Logic::Pb::IRouteContext>();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Router(), traced->Router());
    EXPECT_EQ(child->Trace(), "trace-1");
    EXPECT_EQ(child->Session(), traced->Session());
    EXPECT_EQ(child->Name(), "child");
    EXPECT_NE(child->Id(), traced->Id());
}

TEST(LogicRouter, FailuresReachWhateverRunsTheRequest) {
    auto router = std::make_shared<Logic::Router>();
    // This lambda contains no co_ keyword and is thus a plain function: it throws while the router
    // is asking it, before there is a routine to run.
    router->Use(core::Regex("^ask$"),
                [](auto, const std::string&, const Object&, ResultCallback) -> engine::Routine {
                    throw std::runtime_error("asked");
                });
    router->Use(core::Regex("^run$"), [](auto, const std::string&, const Object&, ResultCallback) {
        // The inner lambda is a temporary that is gone when its routine runs, so it must capture
        // nothing. It yields a frame first, which makes the failure come from a later step of an
        // accepted request.
        return []() -> engine::Routine {
            co_yield engine::NextFrame;
            throw Logic::LogicException("ran", Logic::LogicException::ErrnoInternalServerError);
        }();
    });
    for (const char* uri : {"ask", "run"}) {
        Answer answer;
        auto request = router->Send(nullptr, uri, nullptr, answer.Callback());
        // Send has returned normally by now; both failures come out of stepping the request. The
        // callback is not told, as the count below shows.
        EXPECT_THROW(coretest::Drain(request), std::runtime_error) << uri;
        EXPECT_EQ(answer.calls, 0) << uri;
    }
}

TEST(LogicRouter, BadInputGivesClearErrors) {
    auto router = std::make_shared<Logic::Router>();
    EXPECT_THROW(router->Use(core::Regex("x"), Logic::Pb::Handler()), std::invalid_argument);
    // The typed null pointer selects the overload that takes a router under a pattern.
    EXPECT_THROW(router->Use(core::Regex("x"), std::shared_ptr<Logic::Pb::IRouter>()), std::invalid_argument);
    EXPECT_THROW(router->Use("x://", nullptr), std::invalid_argument);

    // A request without a result callback still reaches a handler that answers.
    Service service{"service"};
    router->Use(core::Regex(""), service.Handler());
    // Reply calls its callback without a check, so this passes only if a handler can still call
    // what it receives when the sender gave none.
    auto request = router->Send(nullptr, "any", nullptr, ResultCallback());
    EXPECT_NO_THROW(coretest::Drain(request));
    EXPECT_EQ(service.asked.size(), 1u);

    // A router on the stack has no shared owner. Contexts hand out a shared pointer to their
    // router, so it has to refuse to make one.
    Logic::Router unshared;
    EXPECT_THROW(unshared.NewContext("x"), std::logic_error);
}

TEST(LogicException, GetErrno) {
    struct NoConnection : Logic::LogicException {
        NoConnection() : LogicException("no connection", 900) {}
    };
    struct Case {
        const char* what;
        std::exception_ptr ex;
        int expected;
    };
    // The second argument of GetErrno is the fallback. A class derived from LogicException keeps
    // its own code, here 900, while other exceptions, a thrown int and a null pointer all give
    // 400.
    const Case cases[] = {
        {"logic exception", std::make_exception_ptr(Logic::LogicException("missing", 404)), 404},
        {"derived", std::make_exception_ptr(NoConnection()), 900},
        {"other exception", std::make_exception_ptr(std::runtime_error("x")), 400},
        {"not an exception class", std::make_exception_ptr(7), 400},
        {"none", nullptr, 400},
    };
    for (const auto& c : cases) EXPECT_EQ(Logic::LogicException::GetErrno(c.ex, 400), c.expected) << c.what;
    EXPECT_STREQ(Logic::LogicException("missing", 404).what(), "missing");
}

}  // namespace
