#include "core/logic/event_emitter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/logic/context.h"
#include "core/logic/event.h"
#include "core/logic/event_queue.h"

namespace {

using Logic::Object;
using Logic::Pb::EventCallback;
using Logic::Pb::IContext;

// Records "<its name>:<event name>" for each call; its callbacks compare by (object, member).
struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    void OnEvent(const std::shared_ptr<IContext>&, const std::string& event, const Object&) {
        calls->push_back(name + ":" + event);
    }
    EventCallback Callback() { return EventCallback(this, &Listener::OnEvent); }
};

using Calls = std::vector<std::string>;

TEST(LogicEventEmitter, ExactNamesBeforePrefixesInSubscriptionOrder) {
    Logic::EventEmitter emitter;
    Calls calls;
    Listener exact{"exact", &calls}, storage{"storage", &calls}, all{"all", &calls},
        starred{"starred", &calls};
    emitter.On("storage.*", storage.Callback());
    emitter.On("*", all.Callback());
    emitter.On("storage.dataChanged", exact.Callback());
    emitter.On("storage*", starred.Callback());  // the same prefix as "storage.*": the same list

    emitter.Emit(nullptr, "storage.dataChanged", nullptr);
    EXPECT_EQ(calls, (Calls{"exact:storage.dataChanged", "storage:storage.dataChanged",
                            "starred:storage.dataChanged", "all:storage.dataChanged"}));
    calls.clear();
    emitter.Emit(nullptr, "storage.dataReady", nullptr);
    EXPECT_EQ(calls,
              (Calls{"storage:storage.dataReady", "starred:storage.dataReady", "all:storage.dataReady"}));
}

TEST(LogicEventEmitter, StarredNamesArePrefixes) {
    struct Case {
        const char* subscribed;
        const char* emitted;
        bool reached;
    };
    const Case cases[] = {
        {"storage.*", "storage.dataReady", true},
        {"storage.*", "storageReady", true},  // a plain prefix test: no dot is needed
        {"storage*", "storage.dataReady", true},
        {"storage.*", "gs.newuser", false},
        {"*", "gs.newuser", true},
        {".*", "gs.newuser", true},
        {"*", "", true},
        {"storage", "storage", true},
        {"storage", "storage.dataReady", false},  // no star: an exact name
        {"Storage.*", "storage.dataReady", false},
    };
    for (const auto& c : cases) {
        Logic::EventEmitter emitter;
        Calls calls;
        Listener l{"l", &calls};
        emitter.On(c.subscribed, l.Callback());
        emitter.Emit(nullptr, c.emitted, nullptr);
        EXPECT_EQ(calls.size(), c.reached ? 1u : 0u) << c.subscribed << " / " << c.emitted;
    }
}

TEST(LogicEventEmitter, OffRemovesByIdentity) {
    Logic::EventEmitter emitter;
    Calls calls;
    Listener twice{"twice", &calls}, other{"other", &calls}, prefix{"prefix", &calls};
    emitter.On("a", twice.Callback());
    emitter.On("a", other.Callback());
    emitter.On("a", twice.Callback());
    emitter.On("a.*", prefix.Callback());
    emitter.Off("a", twice.Callback());  // a delegate made afresh: every equal entry goes
    emitter.Emit(nullptr, "a", nullptr);
    emitter.Emit(nullptr, "a.b", nullptr);
    EXPECT_EQ(calls, (Calls{"other:a", "prefix:a", "prefix:a.b"}));  // "a" starts with the prefix "a" too

    // Off of a prefix leaves the exact lists alone, and the other way round.
    calls.clear();
    emitter.On("a.b", twice.Callback());
    emitter.Off("a.*");
    emitter.Emit(nullptr, "a.b", nullptr);
    EXPECT_EQ(calls, Calls{"twice:a.b"});
    emitter.On("a*", prefix.Callback());
    emitter.Off("a.b");
    calls.clear();
    emitter.Emit(nullptr, "a.b", nullptr);
    EXPECT_EQ(calls, Calls{"prefix:a.b"});

    emitter.Off();
    calls.clear();
    emitter.Emit(nullptr, "a", nullptr);
    emitter.Emit(nullptr, "a.b", nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_NO_THROW(emitter.Off("never", twice.Callback()));
}

TEST(LogicEventEmitter, ChangesDuringAnEmissionCountFromTheNext) {
    Logic::EventEmitter emitter;
    Calls calls;
    Listener late{"late", &calls}, after{"after", &calls};
    EventCallback self;
    self = EventCallback([&](const std::shared_ptr<IContext>&, const std::string& event, const Object&) {
        calls.push_back("self:" + event);
        emitter.Off("e", self);
        emitter.On("e", late.Callback());
    });
    emitter.On("e", self);
    emitter.On("e", after.Callback());

    emitter.Emit(nullptr, "e", nullptr);
    EXPECT_EQ(calls, (Calls{"self:e", "after:e"}));
    calls.clear();
    emitter.Emit(nullptr, "e", nullptr);
    EXPECT_EQ(calls, (Calls{"after:e", "late:e"}));
}

TEST(LogicEventEmitter, CallbackExceptionReachesTheEmitter) {
    Logic::EventEmitter emitter;
    Calls calls;
    Listener after{"after", &calls};
    emitter.On("e", EventCallback([](const std::shared_ptr<IContext>&, const std::string&, const Object&) {
                   throw std::runtime_error("listener failed");
               }));
    emitter.On("e", after.Callback());
    EXPECT_THROW(emitter.Emit(nullptr, "e", nullptr), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    EXPECT_THROW(emitter.On("e", EventCallback()), std::invalid_argument);
}

TEST(LogicEventEmitter, ContextAndDataReachTheCallback) {
    Logic::EventEmitter emitter;
    std::shared_ptr<IContext> seenCtx;
    Object seenData;
    emitter.On("e",
               EventCallback([&](const std::shared_ptr<IContext>& ctx, const std::string&, const Object& d) {
                   seenCtx = ctx;
                   seenData = d;
               }));
    auto ctx = std::make_shared<Logic::Context>("n", "t", "s");
    Object data = Logic::Dictionary{};
    emitter.Emit(ctx, "e", data);
    EXPECT_EQ(seenCtx, std::static_pointer_cast<IContext>(ctx));
    EXPECT_TRUE(Object::ReferenceEquals(seenData, data));
}

TEST(LogicEventEmitter, UsableFromManyThreads) {
    Logic::EventEmitter emitter;
    constexpr int kThreads = 4, kRounds = 300;
    std::atomic<int> total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::string name = "t" + std::to_string(t);
            for (int i = 0; i < kRounds; ++i) {
                EventCallback cb(
                    [&](const std::shared_ptr<IContext>&, const std::string&, const Object&) { ++total; });
                emitter.On(name, cb);
                emitter.On(name + ".*", cb);
                emitter.Emit(nullptr, name, nullptr);
                emitter.Emit(nullptr, name + ".x", nullptr);
                emitter.Off(name, cb);
                emitter.Off(name + "*", cb);
            }
        });
    }
    for (auto& th : threads) th.join();
    // Per round: "tN" reaches the exact and the "tN" prefix entry; "tN.x" the prefix only.
    EXPECT_EQ(total.load(), kThreads * kRounds * 3);
}

TEST(LogicEventQueue, QueuesEventsInEmissionOrder) {
    auto emitter = std::make_shared<Logic::EventEmitter>();
    auto queue = Logic::EventQueue::Create();
    EXPECT_EQ(queue->GetEvent(), nullptr);
    queue->On("storage.dataChanged", emitter).On("storage.dataReady", emitter);

    emitter->Emit(nullptr, "storage.dataReady", std::int32_t{1});
    emitter->Emit(nullptr, "storage.dataChanged", "k");
    emitter->Emit(nullptr, "other", nullptr);
    emitter->Emit(nullptr, "storage.dataReady", std::int32_t{2});

    auto e1 = queue->GetEvent(), e2 = queue->GetEvent(), e3 = queue->GetEvent();
    ASSERT_TRUE(e1 && e2 && e3);
    EXPECT_EQ(queue->GetEvent(), nullptr);
    EXPECT_EQ(e1->Name(), "storage.dataReady");
    EXPECT_EQ(e2->Name(), "storage.dataChanged");
    EXPECT_EQ(e3->Name(), "storage.dataReady");
    EXPECT_EQ(*e1->As<std::int32_t>(), 1);
    EXPECT_EQ(*e2->As<std::string>(), "k");
    EXPECT_EQ(*e2->As<std::int32_t>(), 0);  // read like any loose value: "k" is no number
    EXPECT_TRUE(Object::ReferenceEquals(e3->As(typeid(std::int32_t)), e3->Data()));
    EXPECT_EQ(*e3->As(typeid(std::int64_t)).As<std::int64_t>(), 2);

    queue->Dispose();
    emitter->Emit(nullptr, "storage.dataReady", nullptr);
    EXPECT_EQ(queue->GetEvent(), nullptr);
}

TEST(LogicEventQueue, SubscriptionsDoNotKeepTheQueue) {
    auto emitter = std::make_shared<Logic::EventEmitter>();
    auto queue = Logic::EventQueue::Create();
    std::weak_ptr<Logic::EventQueue> weak = queue;

    // An earlier listener drops the queue while the emission's snapshot still holds the
    // queue's handler: the handler must find the queue gone and do nothing.
    Calls calls;
    Listener after{"after", &calls};
    emitter->On("e", EventCallback([&](const std::shared_ptr<IContext>&, const std::string&, const Object&) {
                    queue.reset();
                }));
    queue->On("e", emitter);
    emitter->On("e", after.Callback());
    emitter->Emit(nullptr, "e", nullptr);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(calls, Calls{"after:e"});

    calls.clear();
    emitter->Emit(nullptr, "e", nullptr);
    EXPECT_EQ(calls, Calls{"after:e"});
    EXPECT_THROW(Logic::EventQueue::Create()->On("e", nullptr), std::invalid_argument);
}

}  // namespace
