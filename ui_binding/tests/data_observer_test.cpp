/*
 * Builds small trees of data, links them as parents and children, and checks what reads return and
 * which callbacks hear a change, in which order. Writing and announcing are separate steps: Set
 * stores a value silently, ChangeKeys calls the subscribers, and SetAndChange does both. Reads
 * climb from child to parent when the child holds nothing, while announcements run the other way,
 * through a forwarder that a child places at its parent's root. Because that forwarder is an
 * ordinary root subscription, its place in the order depends on when Parent was called, and
 * clearing the parent's root removes it.
 */
#include "ui_binding/data/data_observer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/context.h"
#include "core/logic/fields.h"
#include "core/logic/value.h"

namespace data_observer_test {

// A record that is not a Dictionary, used to see what writing and removing do when a path leads
// into such a value.
struct Badge {
    std::int32_t Level = 0;
    std::string Title;
};
// Once Set has turned the record into a dictionary, the tests read these members under "level" and
// "title".
LOGIC_FIELDS(Badge, {"Level", &Badge::Level}, {"Title", &Badge::Title});
LOGIC_REGISTER(Badge);

}  // namespace data_observer_test

namespace {

using data_observer_test::Badge;
using Logic::Dictionary;
using Logic::Object;
using Logic::Value;
using Logic::Data::ContextPtr;
using Logic::Data::DataObserver;
using Logic::Data::IDataObserver;
using Logic::Data::KeyNotFoundException;
using Logic::Data::KeyPath;
using Logic::Data::OnDataObserver;
using Logic::Data::SplitKeys;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads through Get, so a value held only by a parent is found too. Tests that must know where a
// value lies look into Data() instead.
std::int32_t IntAt(IDataObserver& tree, const KeyPath& keys) {
    return Value::IntValue(tree.Get(keys));
}

// Callbacks that write "label" (or "label:tree:path" when asked) into one shared log.
class Calls {
public:
    // The callback keeps a pointer to this object, so the log must outlive the announcements that
    // can reach it. Removing a subscription takes the callback that was subscribed, so tests that
    // remove one keep it in a variable.
    OnDataObserver Named(std::string label) {
        return OnDataObserver(
            [this, label](const ContextPtr&, IDataObserver&, const KeyPath&) { log.push_back(label); });
    }
    // Also names the tree that was told, by its value at "name", and the path it was told.
    OnDataObserver Traced(std::string label) {
        // The name is read from the tree's own Data(), not through Get, which could fall back to
        // the parent and report the wrong tree. A child "page" told of "coins" under the label
        // "page" writes "page:page:coins".
        return OnDataObserver([this, label](const ContextPtr&, IDataObserver& tree, const KeyPath& keys) {
            std::string path;
            for (const std::string& key : keys) path += (path.empty() ? "" : ".") + key;
            log.push_back(label + ":" + Value::StringValue(tree.Data().Get("name")).value_or("?") + ":" +
                          path);
        });
    }
    std::vector<std::string> log;
};

// Trees are shared because Parent takes a shared pointer. The name is stored directly in the
// dictionary, where Traced looks for it.
std::shared_ptr<DataObserver> Tree(const std::string& name) {
    auto tree = std::make_shared<DataObserver>();
    tree->Data().Set("name", Object(name));
    return tree;
}

// ---- values ---------------------------------------------------------------------------------

TEST(LogicDataObserverValues, ReadsFallBackToTheParentUntilTheChildHoldsAValue) {
    auto app = Tree("app");
    auto child = Tree("child");
    child->Parent(app);
    app->Set({"x"}, 1);
    EXPECT_EQ(IntAt(*child, {"x"}), 1);
    child->Set({"x"}, 2);
    EXPECT_EQ(IntAt(*child, {"x"}), 2);
    EXPECT_EQ(IntAt(*app, {"x"}), 1);
    // Writing null leaves the child without a value of its own, so the read falls back to the
    // parent's 1 again.
    child->Set({"x"}, nullptr);
    EXPECT_EQ(IntAt(*child, {"x"}), 1);
    EXPECT_TRUE(child->Get({"missing", "deep"}).IsNull());
    // "@parent" is an ordinary key for reads: it finds nothing.
    EXPECT_TRUE(child->Get({"@parent", "x"}).IsNull());
    // The empty path stands for the tree itself. The addresses are compared, so a copy of the
    // dictionary would fail.
    EXPECT_EQ(child->Get({}).As<Dictionary>(), &child->Data());
}

TEST(LogicDataObserverValues, SetMakesDictionariesAlongThePath) {
    DataObserver tree;
    tree.Set({"a", "b"}, 1);
    tree.Set({"n", "b"}, 2);
    // A null on the way must not stop the next write: Set puts a new dictionary in its place.
    tree.Data().Set("n", nullptr);
    tree.Set({"n", "b"}, 3);
    tree.Data().Set("badge", Object::Make<Badge>(Badge{4, "gold"}));
    // The path leads through a Badge, which cannot take a new key, so Set replaces it with a
    // dictionary.
    tree.Set({"badge", "b"}, 5);
    tree.Set({}, 6);  // no key to write

    // The three entries are "a", "n" and "badge". The write with an empty path added none.
    EXPECT_EQ(tree.Data().Count(), 3u);
    ASSERT_NE(tree.Data().Get("a").As<Dictionary>(), nullptr);
    EXPECT_EQ(tree.Data().Get("a").As<Dictionary>()->Count(), 1u);
    EXPECT_EQ(IntAt(tree, {"a", "b"}), 1);
    EXPECT_EQ(IntAt(tree, {"n", "b"}), 3);
    // The record's members survive as entries beside the new one.
    const Dictionary* badge = tree.Data().Get("badge").As<Dictionary>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Count(), 3u);
    EXPECT_EQ(IntAt(tree, {"badge", "level"}), 4);
    EXPECT_EQ(Value::StringValue(tree.Get({"badge", "title"})), "gold");
    EXPECT_EQ(IntAt(tree, {"badge", "b"}), 5);
}

TEST(LogicDataObserverValues, RemoveNeverCreatesOrConverts) {
    DataObserver tree;
    // A path that is not there stays that way: Remove must not build "a" on its way to "b", as Set
    // would.
    tree.Remove({"a", "b"});
    EXPECT_FALSE(tree.Data().ContainsKey("a"));
    tree.Data().Set("badge", Object::Make<Badge>(Badge{4, "gold"}));
    // Remove does not turn a record into a dictionary to take a member out, so the value is still
    // a Badge afterwards.
    tree.Remove({"badge", "level"});
    EXPECT_TRUE(tree.Data().Get("badge").Is<Badge>());
    tree.Set({"a", "b"}, 1);
    tree.Set({"a", "c"}, 2);
    tree.Remove({"a", "b"});
    EXPECT_TRUE(tree.Get({"a", "b"}).IsNull());
    EXPECT_EQ(IntAt(tree, {"a", "c"}), 2);
}

TEST(LogicDataObserverValues, ParentKeyWritesAndRemovesInTheParent) {
    auto app = Tree("app");
    auto child = Tree("child");
    child->Set({"@parent", "x"}, 1);  // no parent yet: nothing
    EXPECT_FALSE(child->Data().ContainsKey("@parent"));
    child->Parent(app);
    // A leading "@parent" sends the rest of the path to the parent, so "x" lands in the app and
    // neither key appears in the child.
    child->Set({"@parent", "x"}, 2);
    EXPECT_EQ(IntAt(*app, {"x"}), 2);
    EXPECT_FALSE(child->Data().ContainsKey("x"));
    child->Remove({"@parent", "x"});
    EXPECT_FALSE(app->Data().ContainsKey("x"));
}

TEST(LogicDataObserverValues, SharesTheDictionaryItIsGivenAndRefusesOtherData) {
    Object data(Dictionary{{"coins", 3}});
    DataObserver tree(data);
    tree.Set({"coins"}, 4);
    // The write is read back through the Object handed in, which shows that the tree works on that
    // same dictionary and not on a copy.
    EXPECT_EQ(Value::IntValue(data.As<Dictionary>()->Get("coins")), 4);
    EXPECT_THROW(DataObserver(Object(7)), std::invalid_argument);
}

// ---- announcement order ----------------------------------------------------------------------

struct OrderCase {
    const char* name;
    // The path announced, which need not have a subscription or even a node of its own.
    KeyPath changed;
    // The complete log in order, so a callback too many fails as well as one missing.
    std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class LogicDataObserverOrder : public ::testing::TestWithParam<OrderCase> {};

// Subscriptions at the root, a, a.b, a.b.c and a.x, with a.b made before a.x.
TEST_P(LogicDataObserverOrder, CallsTheChangedNodeItsSubtreeThenItsAncestors) {
    DataObserver tree;
    Calls calls;
    tree.On({}, calls.Named("root"));
    tree.On({"a"}, calls.Named("a"));
    tree.On({"a", "b"}, calls.Named("a.b"));
    tree.On({"a", "b", "c"}, calls.Named("a.b.c"));
    tree.On({"a", "x"}, calls.Named("a.x"));
    tree.ChangeKeys(nullptr, GetParam().changed);
    EXPECT_EQ(calls.log, GetParam().expected);
}

// For {"a", "b"} the changed node comes first, then "a.b.c" below it, then "a" and the root on the
// way up, while the sibling "a.x" is left out. {"a", "b", "c", "d"} has no node at its end, so the
// calls start at "a.b.c", the deepest one on the path. An unknown key reaches the root alone, and
// the empty path starts there and runs through the whole tree.
INSTANTIATE_TEST_SUITE_P(
    Paths, LogicDataObserverOrder,
    ::testing::Values(OrderCase{"Leaf", {"a", "b"}, {"a.b", "a.b.c", "a", "root"}},
                      OrderCase{"Branch", {"a"}, {"a", "a.b", "a.b.c", "a.x", "root"}},
                      OrderCase{"BelowTheNodes", {"a", "b", "c", "d"}, {"a.b.c", "a.b", "a", "root"}},
                      OrderCase{"NoNode", {"z"}, {"root"}},
                      OrderCase{"WholeTree", {}, {"root", "a", "a.b", "a.b.c", "a.x"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// ---- subscriptions --------------------------------------------------------------------------

TEST(LogicDataObserverSubscriptions, PassesTheContextTheToldTreeAndThePath) {
    auto app = Tree("app");
    auto child = Tree("child");
    child->Parent(app);
    ContextPtr ctx = std::make_shared<Logic::Context>("change", "trace", "session");
    std::vector<std::string> seen;
    // The callback is subscribed at the child while the change is made at the app. It must be told
    // the child as its tree, but get the very context pointer and path given to the app.
    OnDataObserver record([&](const ContextPtr& c, IDataObserver& tree, const KeyPath& keys) {
        EXPECT_EQ(c, ctx);
        seen.push_back(Value::StringValue(tree.Data().Get("name")).value_or("?") + ":" + keys.at(0));
    });
    child->On({"coins"}, record);
    app->SetAndChange(ctx, {"coins"}, 5);
    EXPECT_THAT(seen, ElementsAre("child:coins"));
    // The child never stored the value. It reads the app's 5, which was written before the
    // callbacks ran.
    EXPECT_EQ(IntAt(*child, {"coins"}), 5);
}

TEST(LogicDataObserverSubscriptions, TheSameCallbackTwiceIsCalledTwiceAndRemovedAtOnce) {
    DataObserver tree;
    Calls calls;
    OnDataObserver callback = calls.Named("hp");
    tree.On({"hp"}, callback);
    tree.On({"hp"}, callback);
    tree.ChangeKeys(nullptr, {"hp"});
    EXPECT_EQ(calls.log.size(), 2u);
    // One removal takes out both entries made with this callback, so a caller that subscribes
    // twice must not count on one being left.
    tree.Off({"hp"}, callback);
    tree.ChangeKeys(nullptr, {"hp"});
    EXPECT_EQ(calls.log.size(), 2u);
    // The node stays, so removing again is no error.
    EXPECT_NO_THROW(tree.Off({"hp"}, callback));
}

TEST(LogicDataObserverSubscriptions, RemovingWhereNothingWasSubscribedIsAKeyError) {
    DataObserver tree;
    Calls calls;
    tree.On({"a"}, calls.Named("a"));
    // "a" has a node but "b" below it does not, and that is already a key error. The failed
    // removals must leave the subscription at "a" working.
    EXPECT_THROW(tree.Off({"a", "b"}, calls.Named("x")), KeyNotFoundException);
    EXPECT_THROW(tree.Off({"z"}, calls.Named("x")), KeyNotFoundException);
    tree.ChangeKeys(nullptr, {"a"});
    EXPECT_THAT(calls.log, ElementsAre("a"));
}

TEST(LogicDataObserverSubscriptions, OffWithoutACallbackDropsThePathsBranchOrTheRootsOwn) {
    DataObserver tree;
    Calls calls;
    tree.On({}, calls.Named("root"));
    tree.On({"a"}, calls.Named("a"));
    tree.On({"a", "b"}, calls.Named("a.b"));
    tree.On({"a", "b", "c"}, calls.Named("a.b.c"));
    // Without a callback the whole branch goes, so "a.b.c" is dropped along with "a.b" while "a"
    // above it stays.
    tree.Off({"a", "b"});
    // A path without a node is no error in this form, unlike a removal that names its callback.
    tree.Off({"no", "such"});
    tree.ChangeKeys(nullptr, {});
    EXPECT_THAT(calls.log, ElementsAre("root", "a"));
    calls.log.clear();
    // Without a path only the root's own subscriptions go. The branches below it are kept, so "a"
    // is still heard.
    tree.Off();
    tree.ChangeKeys(nullptr, {});
    EXPECT_THAT(calls.log, ElementsAre("a"));
}

TEST(LogicDataObserverSubscriptions, ChangesDuringAnAnnouncementKeepItToWhatWasSubscribedAndLive) {
    DataObserver tree;
    Calls calls;
    OnDataObserver later = calls.Named("later");
    OnDataObserver added = calls.Named("added");
    // Runs in the middle of an announcement and changes the list being called. The removal counts
    // at once, so "later" is not called although its turn was still to come, while "added" has to
    // wait for the next announcement.
    OnDataObserver first([&](const ContextPtr&, IDataObserver& told, const KeyPath&) {
        calls.log.push_back("first");
        told.Off({"hp"}, later);
        told.On({"hp"}, added);
    });
    tree.On({"hp"}, first);
    tree.On({"hp"}, later);
    tree.ChangeKeys(nullptr, {"hp"});
    EXPECT_THAT(calls.log, ElementsAre("first"));
    calls.log.clear();
    // Without this the second announcement would run "first" again and add "added" once more.
    tree.Off({"hp"}, first);
    tree.ChangeKeys(nullptr, {"hp"});
    EXPECT_THAT(calls.log, ElementsAre("added"));
}

TEST(LogicDataObserverSubscriptions, ACallbackThatThrowsEndsTheAnnouncement) {
    DataObserver tree;
    Calls calls;
    tree.On({"hp"}, OnDataObserver([](const ContextPtr&, IDataObserver&, const KeyPath&) {
                throw std::runtime_error("bad binding");
            }));
    // The root comes after the changed node, so its silence shows that the exception ended the
    // round instead of being held until the others were called.
    tree.On({}, calls.Named("root"));
    EXPECT_THROW(tree.ChangeKeys(nullptr, {"hp"}), std::runtime_error);
    EXPECT_THAT(calls.log, IsEmpty());
}

// ---- parents and children -------------------------------------------------------------------

TEST(LogicDataObserverParents, ChangesRunDownToEveryChildButNeverUp) {
    auto app = Tree("app");
    auto page = Tree("page");
    auto popup = Tree("popup");
    Calls calls;
    // Subscribed before the page is attached, so it stands ahead of the page's forwarder in the
    // app's root list. Moving this line below the calls to Parent would change the expected order.
    app->On({}, calls.Traced("appRoot"));
    page->Parent(app);
    popup->Parent(page);
    page->On({"coins"}, calls.Traced("page"));
    popup->On({"coins"}, calls.Traced("popup"));
    app->On({"coins"}, calls.Traced("app"));

    app->ChangeKeys(nullptr, {"coins"});
    // The forwarder sits at the app's root, after the deeper subscriber and after the root
    // callback subscribed before it.
    EXPECT_THAT(calls.log,
                ElementsAre("app:app:coins", "appRoot:app:coins", "page:page:coins", "popup:popup:coins"));

    calls.log.clear();
    // Neither the page nor the app hears a change made in the popup. Only a path starting with
    // "@parent" goes up.
    popup->ChangeKeys(nullptr, {"coins"});
    EXPECT_THAT(calls.log, ElementsAre("popup:popup:coins"));
}

TEST(LogicDataObserverParents, ParentKeyAnnouncesOnTheParentAndThroughItToEveryChild) {
    auto app = Tree("app");
    auto left = Tree("left");
    auto right = Tree("right");
    left->Parent(app);
    right->Parent(app);
    Calls calls;
    app->On({"score"}, calls.Traced("app"));
    // This time the root callback is added after both children were attached, so it is called
    // after their forwarders and comes last in the log.
    app->On({}, calls.Traced("appRoot"));
    left->On({"score"}, calls.Traced("left"));
    // A subscription takes "@parent" as a plain key. The announcement is redirected before it
    // could match, so this callback stays silent.
    left->On({"@parent", "score"}, calls.Traced("leftLiteral"));
    right->On({"score"}, calls.Traced("right"));

    // The key is taken off and "score" is announced on the app, so the subscribers see the path
    // without "@parent". The left tree hears it by way of the app, like its sibling.
    left->ChangeKeys(nullptr, {"@parent", "score"});
    EXPECT_THAT(calls.log,
                ElementsAre("app:app:score", "left:left:score", "right:right:score", "appRoot:app:score"));

    calls.log.clear();
    app->Dispose();  // no parent: the key goes nowhere
    app->ChangeKeys(nullptr, {"@parent", "score"});
    EXPECT_THAT(calls.log, IsEmpty());
}

TEST(LogicDataObserverParents, ADisabledTreeStaysSilentForItselfItsChildrenAndItsParent) {
    auto app = Tree("app");
    auto page = Tree("page");
    auto popup = Tree("popup");
    page->Parent(app);
    popup->Parent(page);
    Calls calls;
    app->On({"x"}, calls.Named("app"));
    page->On({"x"}, calls.Named("page"));
    popup->On({"x"}, calls.Named("popup"));

    // The popup is enabled itself but gets the app's changes through the page, so it falls silent
    // too.
    page->Enabled(false);
    app->ChangeKeys(nullptr, {"x"});
    EXPECT_THAT(calls.log, ElementsAre("app"));
    calls.log.clear();
    // A disabled tree does not pass the announcement up either, although the app it is meant for
    // is enabled.
    page->ChangeKeys(nullptr, {"@parent", "x"});
    page->ChangeKeys(nullptr, {"x"});
    EXPECT_THAT(calls.log, IsEmpty());

    page->Enabled(true);
    // The subscriptions were kept while the page was disabled, so enabling it is enough to hear
    // changes again.
    app->ChangeKeys(nullptr, {"x"});
    EXPECT_THAT(calls.log, ElementsAre("app", "page", "popup"));
}

TEST(LogicDataObserverParents, ReparentingMovesTheForwarder) {
    auto first = Tree("first");
    auto second = Tree("second");
    auto child = Tree("child");
    Calls calls;
    child->On({"x"}, calls.Named("child"));
    child->Parent(first);
    child->Parent(first);  // the same parent again: still one forwarder
    first->ChangeKeys(nullptr, {"x"});
    EXPECT_THAT(calls.log, ElementsAre("child"));

    // The new parent takes over both roles: the forwarder leaves the first tree, and reads fall
    // back to the second, where "y" is 2.
    child->Parent(second);
    first->Set({"y"}, 1);
    second->Set({"y"}, 2);
    calls.log.clear();
    first->ChangeKeys(nullptr, {"x"});
    EXPECT_THAT(calls.log, IsEmpty());
    second->ChangeKeys(nullptr, {"x"});
    EXPECT_THAT(calls.log, ElementsAre("child"));
    EXPECT_EQ(IntAt(*child, {"y"}), 2);

    // A null parent detaches the tree, which ends the forwarding and the fallback of reads alike.
    child->Parent(nullptr);
    calls.log.clear();
    second->ChangeKeys(nullptr, {"x"});
    EXPECT_THAT(calls.log, IsEmpty());
    EXPECT_TRUE(child->Get({"y"}).IsNull());
}

TEST(LogicDataObserverParents, DisposeUnhooksAndClearsOnlyTheRootSubscriptions) {
    auto app = Tree("app");
    auto page = Tree("page");
    auto popup = Tree("popup");
    page->Parent(app);
    popup->Parent(page);
    Calls calls;
    page->On({}, calls.Named("pageRoot"));
    page->On({"x"}, calls.Named("pageX"));
    popup->On({"x"}, calls.Named("popup"));

    page->Dispose();
    EXPECT_EQ(page->Parent(), nullptr);
    // The page took its forwarder out of the app, so even its subscription at "x", which still
    // exists, hears nothing from there.
    app->ChangeKeys(nullptr, {"x"});
    EXPECT_THAT(calls.log, IsEmpty());
    // The popup's forwarder sat at the page's root, so it is gone too; deeper ones stay.
    page->ChangeKeys(nullptr, {"x"});
    EXPECT_THAT(calls.log, ElementsAre("pageX"));
}

TEST(LogicDataObserverParents, AChildThatIsGoneHearsNothingAndLeavesNothingBehind) {
    auto app = Tree("app");
    Calls calls;
    app->On({}, calls.Named("appRoot"));
    {
        // Lives on the stack, so it is destroyed at the end of this block while the app goes on.
        // Its forwarder must leave the app with it, or the next announcement would call into a
        // dead tree.
        DataObserver child;
        child.Parent(app);
        child.On({"x"}, calls.Named("child"));
        app->ChangeKeys(nullptr, {"x"});
    }
    app->ChangeKeys(nullptr, {"x"});
    EXPECT_THAT(calls.log, ElementsAre("appRoot", "child", "appRoot"));
}

TEST(LogicDataObserverParents, ATreeDestroyedDuringAnAnnouncementIsToldNoMore) {
    auto app = Tree("app");
    auto child = std::make_shared<DataObserver>();
    child->Parent(app);
    Calls calls;
    // The app's callback at "x" runs before its root list, where the child's forwarder stands. The
    // child's last owner is reset in between, so the forwarder must not be called any more, while
    // the callback after it still is.
    app->On({"x"}, OnDataObserver([&](const ContextPtr&, IDataObserver&, const KeyPath&) { child.reset(); }));
    child->On({"x"}, calls.Named("child"));
    app->On({}, calls.Named("appRoot"));
    app->ChangeKeys(nullptr, {"x"});
    EXPECT_EQ(child, nullptr);
    EXPECT_THAT(calls.log, ElementsAre("appRoot"));
}

TEST(LogicDataObserverParents, RefusesAParentChainThatLeadsBackToTheTree) {
    auto app = Tree("app");
    auto page = Tree("page");
    auto popup = Tree("popup");
    page->Parent(app);
    popup->Parent(page);
    // The popup already leads through the page to the app, so this link would close a circle, and
    // a read climbing from parent to parent for a missing key would find no end.
    EXPECT_THROW(app->Parent(popup), std::invalid_argument);
    EXPECT_THROW(page->Parent(page), std::invalid_argument);
    // A refused parent leaves the links as they were, and the reads below show that the chain
    // still works and ends at the app.
    EXPECT_EQ(app->Parent(), nullptr);
    EXPECT_EQ(page->Parent(), app);
    app->Set({"x"}, 1);
    EXPECT_EQ(IntAt(*popup, {"x"}), 1);
    EXPECT_TRUE(app->Get({"missing"}).IsNull());
}

TEST(LogicDataKeys, SplitsAtEveryDotKeepingEmptyKeys) {
    EXPECT_EQ(SplitKeys("item.state"), (KeyPath{"item", "state"}));
    EXPECT_EQ(SplitKeys("a..b"), (KeyPath{"a", "", "b"}));
    // An empty text gives one empty key and not an empty path. The difference matters because an
    // empty path means the whole tree.
    EXPECT_EQ(SplitKeys(""), (KeyPath{""}));
    // Spaces belong to the key and are not trimmed, and a dot at the end adds an empty key.
    EXPECT_EQ(SplitKeys(" a ."), (KeyPath{" a ", ""}));
}

}  // namespace
