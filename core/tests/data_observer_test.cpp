/*
 * Checks how observers of keyed data notify subscribers in a set order, read through to a parent
 * and repeat its changes, and feed queued event subscriptions. A test typically subscribes
 * callbacks that append to a trace or log, causes a change through Set or ChangeKeys, and compares
 * what was recorded. The emitter tests step waiting routines by hand with MoveNext: true means
 * still suspended, false means finished. The recording helpers hand out callbacks that point back
 * at them, so a helper must outlive the notifications that reach it.
 */
#include "core/data/data_observer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/data_event.h"
#include "core/data/key.h"
#include "core/data/key_emitter.h"
#include "core/logic/convert.h"
#include "core/logic/object.h"
#include "engine/routine.h"

namespace {

using Logic::Object;
using RuvelConvert::Convert;
using RuvelData::DataContextPtr;
using RuvelData::DataObserver;
using RuvelData::IDataObserver;
using RuvelData::Key;
using RuvelData::KeyPath;
using RuvelData::OnDataObserver;

// "(a, b)" for the path a, b.
std::string Text(const KeyPath& keys) {
    std::string s = "(";
    for (std::size_t i = 0; i < keys.size(); ++i) s += (i ? ", " : "") + keys[i];
    return s + ")";
}

// Subscriptions that write what they hear to one trace.
struct Recorder {
    std::vector<std::string> trace;

    // The callback keeps a pointer to this recorder and its own copy of the label, so the recorder
    // may not move or die while an observer can still call it.
    OnDataObserver Callback(std::string label) {
        return
            [this, label](const DataContextPtr&, IDataObserver&, const KeyPath&) { trace.push_back(label); };
    }
    OnDataObserver Subscribe(IDataObserver& data, const KeyPath& keys) {
        OnDataObserver cb = Callback(Text(keys));
        data.On(keys, cb);
        return cb;
    }
};

struct Change {
    DataContextPtr context;
    IDataObserver* observer;
    KeyPath keys;
};

// The callback captures this in a member initializer. A copied log would carry a callback that
// still writes to the source's list.
struct ChangeLog {
    std::vector<Change> seen;
    OnDataObserver callback = [this](const DataContextPtr& ctx, IDataObserver& observer,
                                     const KeyPath& keys) {
        seen.push_back({ctx, &observer, keys});
    };
};

// The changed path's node comes first, then its subtree with each node ahead of its children, then
// the shorter prefixes up to the root.
TEST(DataObserverOrder, ReachesThePathBelowItThenEachPrefixUpToTheRoot) {
    // The last three cases change paths nobody subscribed to. Delivery then begins at the longest
    // prefix that has a node: (a, x, y) starts at (a, x), (a, q) at (a), and (z) at the root.
    struct Case {
        KeyPath changed;
        std::vector<std::string> expected;
    } cases[] = {
        {{"a", "b"}, {"(a, b)", "(a, b, c)", "(a)", "()"}},
        {{"a"}, {"(a)", "(a, b)", "(a, b, c)", "(a, x)", "()"}},
        {{}, {"()", "(a)", "(a, b)", "(a, b, c)", "(a, x)"}},
        {{"a", "b", "c"}, {"(a, b, c)", "(a, b)", "(a)", "()"}},
        {{"a", "x", "y"}, {"(a, x)", "(a)", "()"}},
        {{"a", "q"}, {"(a)", "()"}},
        {{"z"}, {"()"}},
    };
    for (const Case& c : cases) {
        DataObserver data;
        Recorder r;
        for (const KeyPath& keys : std::vector<KeyPath>{{}, {"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "x"}})
            r.Subscribe(data, keys);
        data.ChangeKeys(nullptr, c.changed);
        EXPECT_EQ(r.trace, c.expected) << "change of " << Text(c.changed);
    }
}

TEST(DataObserverOrder, CallbacksGetTheContextTheReporterAndTheChangedPath) {
    DataObserver data;
    ChangeLog log;
    data.On({"a"}, log.callback);
    auto ctx = std::make_shared<RuvelData::DataContext>();
    data.Set(ctx, {"a", "b"}, 1);
    data.Set(ctx, {}, 2);  // the empty path does nothing
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].context, ctx);
    EXPECT_EQ(log.seen[0].observer, &data);
    EXPECT_EQ(log.seen[0].keys, (KeyPath{"a", "b"}));
    EXPECT_EQ(Convert::IntValue(data.Get({"a", "b"})), 1);
}

// Siblings run in the order of their places, which need not be subscription order after a removal.
// Dropping b frees the middle place, d takes it, and e, finding none free, goes after c.
TEST(DataObserverOrder, ANewBranchTakesTheMostRecentlyFreedPlace) {
    DataObserver data;
    Recorder r;
    for (const char* key : {"a", "b", "c"}) r.Subscribe(data, {key});
    data.Off({"b"});
    r.Subscribe(data, {"d"});
    r.Subscribe(data, {"e"});
    data.ChangeKeys(nullptr, {});
    EXPECT_EQ(r.trace, (std::vector<std::string>{"(a)", "(d)", "(c)", "(e)"}));
}

TEST(DataObserverSubscriptions, OffRemovesByIdentityAndByBranch) {
    DataObserver data;
    Recorder r;
    OnDataObserver twice = r.Callback("twice");
    OnDataObserver other = r.Callback("other");
    // One callback registered twice is called twice, and the other one keeps its place between the
    // two calls.
    data.On({"a"}, twice);
    data.On({"a"}, other);
    data.On({"a"}, twice);
    data.ChangeKeys(nullptr, {"a"});
    EXPECT_EQ(r.trace, (std::vector<std::string>{"twice", "other", "twice"}));

    r.trace.clear();
    data.Off({"a"}, twice);
    data.Off({"a"}, twice);  // harmless: the node stays
    data.ChangeKeys(nullptr, {"a"});
    EXPECT_EQ(r.trace, std::vector<std::string>{"other"});
    // Removing a single callback needs an existing node for the full path: (a, nothing) throws
    // although (a) exists.
    EXPECT_THROW(data.Off({"a", "nothing"}, other), RuvelData::KeyNotFoundException);
    EXPECT_THROW(data.Off({"never"}, other), RuvelData::KeyNotFoundException);
}

TEST(DataObserverSubscriptions, OffWithAPathDropsTheWholeFirstKeysBranch) {
    DataObserver data;
    Recorder r;
    for (const KeyPath& keys : std::vector<KeyPath>{{}, {"a"}, {"a", "b"}, {"a", "x"}, {"c"}})
        r.Subscribe(data, keys);
    // Without a callback argument the first key alone decides what goes, so (a) and (a, x) are
    // dropped along with (a, b) while the root and (c) stay.
    data.Off({"a", "b"});
    data.ChangeKeys(nullptr, {});
    EXPECT_EQ(r.trace, (std::vector<std::string>{"()", "(c)"}));

    r.trace.clear();
    data.Off();
    data.ChangeKeys(nullptr, {"c"});
    EXPECT_EQ(r.trace, std::vector<std::string>{"(c)"}) << "Off() clears the root only";
    r.Subscribe(data, {});
    r.trace.clear();
    data.Off({});
    data.ChangeKeys(nullptr, {"c"});
    EXPECT_EQ(r.trace, std::vector<std::string>{"(c)"});
}

TEST(DataObserverSubscriptions, ChangesMadeDuringANotificationCountFromTheNextOneButRemovedOnesStop) {
    DataObserver data;
    Recorder r;
    OnDataObserver removed = r.Callback("removed");
    OnDataObserver added = r.Callback("added");
    // This callback edits the subscriptions each time it runs. In the second notification
    // "removed" and the z branch are already gone, so Off must accept both a callback that is
    // missing from an existing node and a missing branch.
    OnDataObserver first = [&](const DataContextPtr&, IDataObserver& self, const KeyPath&) {
        r.trace.push_back("first");
        self.Off({"a"}, removed);
        self.On({"a"}, added);
        self.Off({"z"});  // a whole branch goes while its callbacks are pending
    };
    data.On({"a", "b"}, first);
    data.On({"a"}, removed);
    r.Subscribe(data, {"z"});
    data.On({}, r.Callback("root"));

    data.ChangeKeys(nullptr, {"a", "b"});
    EXPECT_EQ(r.trace, (std::vector<std::string>{"first", "root"}));  // "removed" went before its turn
    r.trace.clear();
    // The callback added during the first notification is heard from here on. This run registers
    // it once more, which is why the next one hears it twice.
    data.ChangeKeys(nullptr, {"a", "b"});
    EXPECT_EQ(r.trace, (std::vector<std::string>{"first", "added", "root"}));
    r.trace.clear();
    data.ChangeKeys(nullptr, {});
    EXPECT_EQ(r.trace, (std::vector<std::string>{"root", "added", "added", "first"}))
        << "each node before its children";
}

TEST(DataObserverSubscriptions, AThrowingCallbackEndsTheNotificationAfterTheStore) {
    DataObserver data;
    Recorder r;
    data.On({"a"},
            [](const DataContextPtr&, IDataObserver&, const KeyPath&) { throw std::runtime_error("boom"); });
    data.On({}, r.Callback("root"));
    // The value is stored before anyone is told, so the exception leaves 4 in place. It passes out
    // through Set, and the root callback, next in line, is skipped.
    EXPECT_THROW(data.Set(nullptr, {"a"}, 4), std::runtime_error);
    EXPECT_TRUE(r.trace.empty());
    EXPECT_EQ(Convert::IntValue(data.Get({"a"})), 4);
}

TEST(DataObserverSubscriptions, DisabledObserversStoreButReportNothing) {
    auto parent = std::make_shared<DataObserver>();
    DataObserver data;
    data.Parent(parent);
    Recorder r;
    r.Subscribe(data, {"a"});
    // Disabling silences the observer's own Set, the changes forwarded from its parent and
    // explicit ChangeKeys calls, but values are still stored.
    data.Enabled(false);
    data.Set(nullptr, {"a"}, 5);
    parent->Set(nullptr, {"a"}, 6);
    data.ChangeKeys(nullptr, {"a"});
    EXPECT_EQ(Convert::IntValue(data.Get({"a"})), 5);
    EXPECT_TRUE(r.trace.empty());
    // Nothing missed is replayed: the trace holds one entry, for the parent's 7. It arrives
    // although the observer's own 5 hides that value from reads.
    data.Enabled(true);
    parent->Set(nullptr, {"a"}, 7);
    EXPECT_EQ(r.trace, std::vector<std::string>{"(a)"});
}

// Chains child to parent to grand, with the log on the child's (a), so an entry shows that a
// change was made on the child or travelled down to it.
class DataObserverParent : public ::testing::Test {
protected:
    std::shared_ptr<DataObserver> grand = std::make_shared<DataObserver>();
    std::shared_ptr<DataObserver> parent = std::make_shared<DataObserver>();
    std::shared_ptr<DataObserver> child = std::make_shared<DataObserver>();
    ChangeLog log;

    void SetUp() override {
        parent->Parent(grand);
        child->Parent(parent);
        child->On({"a"}, log.callback);
    }
};

TEST_F(DataObserverParent, ReadsFallBackOnlyForValuesTheChildLacks) {
    grand->Set(nullptr, {"g"}, 1);
    parent->Set(nullptr, {"a", "p"}, 2);
    child->Set(nullptr, {"a", "c"}, 3);
    // The child's own 3 at (a, c) wins over this 4, while (a, p) is still found in the parent even
    // though the child has a branch at (a).
    parent->Set(nullptr, {"a", "c"}, 4);
    EXPECT_EQ(Convert::IntValue(child->Get({"g"})), 1);
    EXPECT_EQ(Convert::IntValue(child->Get({"a", "c"})), 3);
    EXPECT_EQ(Convert::IntValue(child->Get({"a", "p"})), 2);
    // A whole branch is the child's own, not merged with the parent's.
    const auto* own = child->Get({"a"}).As<Logic::Dictionary>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Count(), 1u);
    EXPECT_TRUE(child->Get({"nothing"}).IsNull());
}

TEST_F(DataObserverParent, ParentChangesAreRepeatedByTheChildUnderTheSamePath) {
    auto ctx = std::make_shared<RuvelData::DataContext>();
    // This change crosses two forwardings. The child names itself, not grand, as the observer and
    // hands on the same context.
    grand->Set(ctx, {"a", "b"}, 1);
    parent->Set(ctx, {"a"}, 2);
    parent->Set(ctx, {"other"}, 3);
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[0].context, ctx);
    EXPECT_EQ(log.seen[0].observer, child.get());
    EXPECT_EQ(log.seen[0].keys, (KeyPath{"a", "b"}));
    EXPECT_EQ(log.seen[1].keys, KeyPath{"a"});
}

TEST_F(DataObserverParent, AtParentPathsGoToTheParentWithoutThatKey) {
    child->Set(nullptr, {"@parent", "a"}, 5);
    // RawData shows one observer's own store. Get on the child would fall back to the parent and
    // hide where the value was put.
    EXPECT_EQ(Convert::IntValue(parent->RawData().GetValue({"a"})), 5);
    EXPECT_TRUE(child->RawData().GetValue({"a"}).IsNull());
    // Each leading @parent is taken off by moving up one level, so two of them reach grand with
    // the path (a, g).
    child->Set(nullptr, {"@parent", "@parent", "a", "g"}, 6);
    EXPECT_EQ(Convert::IntValue(grand->RawData().GetValue({"a", "g"})), 6);
    child->ChangeKeys(nullptr, {"@parent", "a", "x"});
    ASSERT_EQ(log.seen.size(), 3u) << "each change comes back to the child through the forwarding";
    EXPECT_EQ(log.seen[0].keys, KeyPath{"a"});
    EXPECT_EQ(log.seen[1].keys, (KeyPath{"a", "g"}));
    EXPECT_EQ(log.seen[2].keys, (KeyPath{"a", "x"}));

    // Without a parent such a path is dropped quietly: no exception, no notification even at the
    // root, and nothing stored under (a).
    DataObserver orphan;
    orphan.On({}, log.callback);
    orphan.Set(nullptr, {"@parent", "a"}, 1);
    orphan.ChangeKeys(nullptr, {"@parent", "a"});
    EXPECT_EQ(log.seen.size(), 3u);
    EXPECT_TRUE(orphan.Get({"a"}).IsNull());
}

TEST_F(DataObserverParent, ReparentingMovesTheForwardingAndDisposeDetaches) {
    child->Parent(parent);  // the same parent again: still one forwarding
    parent->Set(nullptr, {"a"}, 1);
    EXPECT_EQ(log.seen.size(), 1u);

    child->Parent(grand);
    parent->Set(nullptr, {"a"}, 2);
    grand->Set(nullptr, {"a"}, 3);
    EXPECT_EQ(log.seen.size(), 2u) << "the old parent's change no longer arrives, the grand parent's once";

    child->Parent(nullptr);
    grand->Set(nullptr, {"a"}, 4);
    EXPECT_EQ(log.seen.size(), 2u);
    EXPECT_TRUE(child->Get({"a"}).IsNull());

    child->Parent(parent);
    child->On({}, log.callback);
    // Dispose detaches from the parent and clears the root's callbacks, but the observer still
    // stores and still notifies (a). The child's own Set thus takes the log from 2 entries to 3.
    child->Dispose();
    EXPECT_EQ(child->Parent(), nullptr);
    parent->Set(nullptr, {"a"}, 5);
    child->Set(nullptr, {"a"}, 6);
    EXPECT_EQ(log.seen.size(), 3u) << "only the child's own (a) subscription is left";
}

TEST_F(DataObserverParent, AChildGoneBeforeOrDuringANotificationIsNotCalled) {
    Recorder r;
    r.Subscribe(*parent, {"a"});
    child.reset();
    parent->Set(nullptr, {"a"}, 1);
    EXPECT_EQ(r.trace, std::vector<std::string>{"(a)"});

    // A subscription that destroys a child whose forwarding was already collected.
    auto doomed = std::make_shared<DataObserver>();
    doomed->Parent(parent);
    doomed->On({"a"}, r.Callback("doomed"));
    // The callback captures the local pointer by reference and resets it in mid-notification.
    // Forwarding comes after the parent's (a) callbacks, so running it regardless would touch a
    // destroyed observer.
    parent->On({"a"}, [&](const DataContextPtr&, IDataObserver&, const KeyPath&) { doomed.reset(); });
    r.trace.clear();
    parent->Set(nullptr, {"a"}, 2);
    EXPECT_EQ(r.trace, std::vector<std::string>{"(a)"});
}

// An event that records the keys it was delivered for.
struct Probe : RuvelData::IEvent {
    std::vector<KeyPath> on;
    void On(const RuvelData::IKey& key) override { on.push_back(key.Keys()); }
};

// The two lists grow together, so keys[i] belongs to events[i]. The end marker arrives as a null
// key with a null event.
struct Taken {
    std::vector<KeyPath> keys;  // {"<end>"} for the end marker
    std::vector<std::shared_ptr<RuvelData::IEvent>> events;
    RuvelData::OnKey Callback() {
        return [this](const RuvelData::IKey* key, const std::shared_ptr<RuvelData::IEvent>& event) {
            keys.push_back(key ? key->Keys() : KeyPath{"<end>"});
            events.push_back(event);
        };
    }
};

class DataObserverEmitter : public ::testing::Test {
protected:
    Key<> a{"a"};
    Key<> ab{"b", &a};
    Key<> x{"x"};
    RuvelData::KeyEmitter emitter;
    Taken taken;
};

TEST_F(DataObserverEmitter, EmitQueuesOneEntryPerMatchingKeyInPathOrder) {
    auto events = emitter.On({a, ab});
    auto later = emitter.On({x});
    // A subscription can gain keys after it was made. Emitting ab then matches ab and a in the
    // first subscription and a in this one, hence three deliveries of one event.
    later->On({a});
    auto e = std::make_shared<Probe>();
    emitter.Emit(ab, e);
    emitter.Emit(KeyPath{"x", "deep"}, std::make_shared<Probe>());
    EXPECT_EQ(e->on, (std::vector<KeyPath>{{"a", "b"}, {"a"}, {"a"}}))
        << "both subscriptions, in the order made";

    engine::Routine wait = events->Wait(taken.Callback());
    // Wait hands over both queued entries in one step and then suspends, since it goes on until
    // the subscription ends.
    ASSERT_TRUE(wait.MoveNext());
    EXPECT_EQ(taken.keys, (std::vector<KeyPath>{{"a", "b"}, {"a"}}));
    EXPECT_EQ(taken.events[0], e);
    EXPECT_EQ(taken.events[1], e);

    Taken other;
    engine::Routine next = later->Next(other.Callback());
    EXPECT_FALSE(next.MoveNext()) << "an entry was queued, so Next ends in its first step";
    EXPECT_EQ(other.keys, std::vector<KeyPath>{{"a"}});
    EXPECT_THROW(emitter.Emit(a, nullptr), std::invalid_argument);
}

TEST_F(DataObserverEmitter, NextWaitsForAnEntryAndWaitEndsAtTheEndMarker) {
    auto events = emitter.On({a});
    engine::Routine next = events->Next(taken.Callback());
    EXPECT_TRUE(next.MoveNext());
    EXPECT_TRUE(next.MoveNext());
    EXPECT_TRUE(taken.keys.empty());
    emitter.Emit(a, std::make_shared<Probe>());
    emitter.Emit(a, std::make_shared<Probe>());
    EXPECT_FALSE(next.MoveNext());
    EXPECT_EQ(taken.keys.size(), 1u) << "Next takes one entry";

    engine::Routine wait = events->Wait(taken.Callback());
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_EQ(taken.keys.size(), 2u);
    emitter.Emit(a, std::make_shared<Probe>());
    // Disposing closes the queue behind what is already in it, so Wait still hands over the third
    // event before it ends.
    events->Dispose();
    emitter.Emit(a, std::make_shared<Probe>());  // no longer live
    EXPECT_FALSE(wait.MoveNext());
    EXPECT_EQ(taken.keys.size(), 3u) << "Wait does not hand on the end marker";

    engine::Routine after = events->Next(taken.Callback());
    EXPECT_TRUE(after.MoveNext());
    // Wait has used up the first end marker, so a new Next suspends until this second Dispose
    // queues another. Unlike Wait, Next passes the marker to its callback.
    events->Dispose();
    EXPECT_FALSE(after.MoveNext());
    EXPECT_EQ(taken.keys.back(), KeyPath{"<end>"});
    EXPECT_EQ(taken.events.back(), nullptr);
}

TEST_F(DataObserverEmitter, DataSubscriptionsQueueDataEventsUntilDisposed) {
    auto data = std::make_shared<DataObserver>();
    auto events = emitter.On({});
    events->On({a, x}, data);
    auto ctx = std::make_shared<RuvelData::DataContext>();
    data->Set(ctx, {"a", "b"}, "12");
    data->Set(ctx, {"other"}, 1);

    engine::Routine next = events->Next(taken.Callback());
    EXPECT_FALSE(next.MoveNext());
    ASSERT_EQ(taken.keys, std::vector<KeyPath>{{"a"}});
    auto event = std::dynamic_pointer_cast<RuvelData::IDataEvent>(taken.events[0]);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->DataContext(), ctx);
    EXPECT_EQ(event->Data(), data);
    EXPECT_EQ(event->ChangedKeys(), (KeyPath{"a", "b"}));
    ASSERT_TRUE(event->Value().Is<Logic::Dictionary>()) << "the value at the subscribed key";
    EXPECT_EQ(Convert::StringValue(Convert::Get(event->Value(), "b")), "12");

    // An event built by hand gets its key from On; reading it as an integer then converts the
    // stored text "12" at (a, b).
    RuvelData::DataEvent direct(ctx, data, {"a", "b"});
    direct.On(ab);
    EXPECT_EQ(direct.As<std::int32_t>(), 12);

    data->Off({"x"});  // the observer drops a branch the subscription is in
    // Off with a callback throws for a missing path, yet Dispose must cope with the lost x branch
    // and still release (a).
    events->Dispose();
    data->Set(ctx, {"a"}, 2);
    engine::Routine wait = events->Wait(taken.Callback());
    EXPECT_FALSE(wait.MoveNext());
    EXPECT_EQ(taken.keys.size(), 1u);
}

TEST_F(DataObserverEmitter, DisposingTheEmitterEndsEverySubscription) {
    auto data = std::make_shared<DataObserver>();
    auto first = emitter.On({a});
    auto second = emitter.On({x});
    second->On({x}, data);
    engine::Routine wait1 = first->Wait(taken.Callback());
    engine::Routine wait2 = second->Wait(taken.Callback());
    EXPECT_TRUE(wait1.MoveNext());
    // The first routine is already suspended and the second has not taken a step; both must end at
    // their next MoveNext.
    emitter.Dispose();
    emitter.Emit(a, std::make_shared<Probe>());
    data->Set(nullptr, {"x"}, 1);
    EXPECT_FALSE(wait1.MoveNext());
    EXPECT_FALSE(wait2.MoveNext());
    EXPECT_TRUE(taken.keys.empty());
}

TEST_F(DataObserverEmitter, ASubscriptionLeftWithoutDisposeLetsGoOfItsObserver) {
    auto data = std::make_shared<DataObserver>();
    Recorder r;
    r.Subscribe(*data, {"a"});
    {
        RuvelData::KeyEmitter local;
        // The returned subscription is not kept and Dispose is not called, so leaving the scope
        // has to undo the link to data.
        local.On({})->On({a}, data);
    }
    data->Set(nullptr, {"a"}, 1);  // the subscription went with its emitter
    EXPECT_EQ(r.trace, std::vector<std::string>{"(a)"});
    EXPECT_EQ(data.use_count(), 1);
}

}  // namespace
