// The store's dispatch, change tracking and observers.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "state/store/tests/store_support.h"

namespace {

using namespace storetest;
namespace Attr = Infrastructure::Durnel::Attr;
using google::protobuf::util::MessageDifferencer;
using Infrastructure::Durnel::Durnel;
using Infrastructure::Durnel::DurnelInner;

// Observer calls as (keyPath, action, from, to).
struct Seen {
    // Whole argument lists are kept, so a test can compare complete calls as well as count them.
    std::vector<std::tuple<std::string, std::string, AttrValue, AttrValue>> calls;
    Attr::KeyPathValueChangedCallback Callback() {
        // The lambda captures this, so the Seen must stay alive and in place for as long as the
        // callback can fire. Callbacks made from one Seen append to the same list, and each call
        // here builds a new callback object.
        return Attr::KeyPathValueChangedCallback(
            [this](const std::string& keyPath, const std::string& action, const AttrValue& from,
                   const AttrValue& to) { calls.emplace_back(keyPath, action, from, to); });
    }
};

// Fixes the held type at a 32-bit int. The type matters in comparisons and in SetLeaf, where a
// std::int64_t 2 is refused for an int leaf.
Attr::AttrValue Int(std::int32_t v) {
    return v;
}

// Returns a reference to the live registry, so a test can register its own actions and then run
// them by name through DoAction.
auto& Actions() {
    return *DurnelInner::Instance().ActionInterceptor().ActionCollection;
}

TEST_F(StoreTest, AnActionIsObservedOnceThenSavedAtTheNextStepAndSurvivesARestart) {
    Start();
    ASSERT_TRUE(Durnel::InitFinished());
    EXPECT_EQ(Root().level().current_level(), 1);
    Seen seen;
    Durnel::AddObserver("level.current_level", seen.Callback());

    // The value is added to the current level: 1 + 2 gives the 3 expected below.
    Durnel::DoAction("raise_level", Logic::List{Logic::Object(2)});

    ASSERT_EQ(seen.calls.size(), 1u);
    EXPECT_EQ(seen.calls[0], std::make_tuple(std::string("level.current_level"), std::string("raise_level"),
                                             Int(1), Int(3)));
    // DoAction changes the tree and marks the saver dirty but writes nothing. The file appears
    // only with the next Step, which also clears the dirty mark.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(Saver().IsDirty());
    Step();
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(Saver().IsDirty());
    Infrastructure::Durnel::Attr::RootAttr reread;
    ASSERT_TRUE(reread.ParseFromString(ReadFile(path)));
    // The file is parsed into a separate message and compared with the whole live tree, so a field
    // lost in saving would show up even if the level was right.
    EXPECT_TRUE(MessageDifferencer::Equals(reread, *Durnel::RootAttr()));

    // A fresh tree starts at level 1, so the 3 read after the restart has to come from the saved
    // file.
    Restart();
    EXPECT_EQ(Root().level().current_level(), 3);
}

TEST_F(StoreTest, TheLoadHookRunsOnceAfterTheFileIsRead) {
    Start();
    Durnel::DoAction("set_level", Logic::List{Logic::Object(5)});
    // Saves level 5 to disk. It has to run before the singletons are reset, or the new store would
    // have no 5 to load.
    Step();
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    AddRecorder();
    struct Hook : Infrastructure::Durnel::IRootAttrLoaded {
        std::vector<int> levels;
        // One entry is added per call, holding the level visible at that moment. The single value
        // 5 expected below therefore proves both that the hook ran once and that it ran after the
        // load.
        void OnRootAttrLoaded() override { levels.push_back(Root().level().current_level()); }
    };
    auto hook = std::make_shared<Hook>();
    auto config = MakeConfig();
    config.RootAttrLoaded = hook;
    bool finished = false;
    store = std::make_unique<Corvane::ServerData::Durnel>();
    // The flag copies InitFinished() from inside the completion callback, so it turns true only if
    // the callback has run by the time Init returns and the store already counted as initialised
    // at that point.
    store->Init(config, [&] { finished = Durnel::InitFinished(); });
    EXPECT_TRUE(finished);
    EXPECT_EQ(hook->levels, std::vector<int>{5});
    EXPECT_EQ(Durnel::RootAttrLoaded(), hook);
}

TEST_F(StoreTest, ArgumentsBindByPositionWithDefaultsAndWideningOnly) {
    Start();
    struct Case {
        const char* name;
        Logic::List args;
        std::optional<std::string> extra;  // none: the action fails
        const char* failure;
    };
    // One value gives "1/7/x": the missing second and third take the defaults 7 and x. A fourth
    // value is ignored. An empty Object in third place gives empty text, not the default. A uint32
    // widens to long, but an int64 is refused for an int even though 1 would fit, and 2.5 is
    // refused for a long. Action names are case sensitive, hence the Echo row.
    const Case cases[] = {
        {"echo", {Logic::Object(1)}, "1/7/x", nullptr},
        {"echo",
         {Logic::Object(1), Logic::Object(2), Logic::Object("y"), Logic::Object(9)},
         "1/2/y",
         nullptr},
        {"echo", {Logic::Object(1), Logic::Object(std::uint32_t{3}), Logic::Object()}, "1/3/", nullptr},
        {"echo", {}, std::nullopt, "no value for parameter 0"},
        {"echo", {Logic::Object("1")}, std::nullopt, "parameter 0 wants int"},
        {"echo", {Logic::Object(std::int64_t{1})}, std::nullopt, "parameter 0 wants int"},
        {"echo", {Logic::Object(1), Logic::Object(2.5)}, std::nullopt, "parameter 1 wants long"},
        {"Echo", {Logic::Object(1)}, std::nullopt, "未找到Action : Echo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.args.size()) + " values");
        Step();  // clean, so that a failure shows it marks nothing
        // The checks below count log lines, so lines left by the previous case must go first.
        lines.clear();
        // The outer optional tells whether the completion callback ran at all, the inner one is
        // the extra it was given. A failed action must leave the outer one empty.
        std::optional<std::optional<std::string>> done;
        DurnelInner::Instance().ActionInterceptor().DoAction(
            c.name, &c.args, [&](const auto&, const std::optional<std::string>& extra) { done = extra; });
        if (c.extra) {
            ASSERT_TRUE(done.has_value());
            EXPECT_EQ(*done, c.extra);
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_FALSE(done.has_value());
            const auto failed = Fatal(std::string("Durnel DoAction ") + c.name + "执行失败 msg:");
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_NE(failed[0].find(c.failure), std::string::npos) << failed[0];
            EXPECT_FALSE(Saver().IsDirty());
        }
    }
}

TEST_F(StoreTest, AFailedActionLeavesTheTreeExactlyAsItWas) {
    Start();
    Step();  // the first launch's own save
    // These fields are written straight into the messages and not through an action, so they
    // neither mark the saver dirty nor leave tracked changes. Otherwise the checks after the
    // failed action would mean nothing.
    auto& asset = *Root().mutable_asset();
    (*asset.mutable_current_assets())[100] = 50;
    (*asset.mutable_end_timestamps())[300] = 12345;
    Root().mutable_iap()->add_iap_buy_records()->set_productid("old");
    Root().mutable_level()->set_current_level(4);
    // A copy, not a reference: it has to keep the state from before the action while the live tree
    // changes.
    const RootAttr before = Root();
    Seen seen;
    Durnel::AddObserver("level.current_level", seen.Callback());
    Durnel::AddObserver("asset.current_assets", seen.Callback());
    std::vector<Attr::AttrChangeRecordItem> undone;
    DurnelInner::Instance().AttrChangeMananger().AddUndoneObserver(
        "asset.current_assets", Attr::AttrChangeUndoneCallback(
                                    [&](const Attr::AttrChangeRecordItem& item) { undone.push_back(item); }));

    Durnel::DoAction("change_all_then_throw");

    std::string difference;
    MessageDifferencer differ;
    differ.ReportDifferencesToString(&difference);
    // Compare fills the difference text as it runs, so a failure prints which fields were not
    // restored.
    EXPECT_TRUE(differ.Compare(before, Root())) << difference;
    EXPECT_TRUE(seen.calls.empty());
    EXPECT_FALSE(Saver().IsDirty());
    // The change records must be emptied as well, so that nothing from the failed action is
    // carried into the next one.
    EXPECT_EQ(DurnelInner::Instance().AttrChangeMananger().TrackedCount(), 0u);
    EXPECT_EQ(Fatal("Durnel DoAction change_all_then_throw执行失败 msg:boom ").size(), 1u);
    // The asset facade hears which counts were set back.
    ASSERT_EQ(undone.size(), 2u);
    EXPECT_EQ(undone[0].EntryKey, Int(100));
    // An undone item runs backwards: From is the abandoned value 999 and To is the restored 50.
    EXPECT_EQ(undone[0].FromValue, Int(999));
    EXPECT_EQ(undone[0].ToValue, Int(50));
    EXPECT_EQ(undone[1].EntryKey, Int(501));
    // Key 501 had no entry before the action, so the value it goes back to is the empty AttrValue.
    EXPECT_EQ(undone[1].ToValue, AttrValue{});
}

TEST_F(StoreTest, ObserversHearMergedChangesInOrderOfFirstChange) {
    Start();
    // Set directly to 5 so that the action's 5 to 4 to 5 ends where it began and its observer
    // stays silent.
    Root().mutable_life()->set_current_life(5);
    Actions().Register("mixed", [] {
        auto& level = *Root().mutable_level();
        auto& life = *Root().mutable_life();
        // The first of two writes to this leaf. They merge into one change from 1 to 9, and the
        // intermediate 7 is never reported. The change keeps the place of this first write, so it
        // is heard before continue_win_count although the 9 is written later.
        Attr::SetLeaf(level, "current_level", 7);
        Attr::SetLeaf(life, "current_life", 4);
        Attr::SetLeaf(level, "continue_win_count", 1);
        Attr::SetLeaf(life, "current_life", 5);  // back where it was
        Attr::SetLeaf(level, "current_level", 9);
        auto& asset = *Root().mutable_asset();
        Attr::SetEntry(asset, "current_assets", *asset.mutable_current_assets(), 100,
                       10);  // in place: no observer
    });
    Seen first, second, life, wins, coins;
    Durnel::AddObserver("level.current_level", first.Callback());
    Durnel::AddObserver("level.current_level", second.Callback());
    Durnel::AddObserver("life.current_life", life.Callback());
    Durnel::AddObserver("level.continue_win_count", wins.Callback());
    Durnel::AddObserver("asset.current_assets", coins.Callback());
    // Shared by two observers on different paths, since the separate Seen lists cannot show which
    // path was reported first.
    std::vector<std::string> order;
    Durnel::AddObserver(
        "level.current_level",
        Attr::KeyPathValueChangedCallback([&](const std::string& k, const std::string&, const AttrValue&,
                                              const AttrValue&) { order.push_back(k); }));
    Durnel::AddObserver(
        "level.continue_win_count",
        Attr::KeyPathValueChangedCallback([&](const std::string& k, const std::string&, const AttrValue&,
                                              const AttrValue&) { order.push_back(k); }));

    std::vector<Attr::AttrChangeRecordItem> diff;
    // Goes through the interceptor because its completion callback hands over the list of changes.
    DurnelInner::Instance().ActionInterceptor().DoAction("mixed", nullptr,
                                                         [&](const auto& d, const auto&) { diff = d; });

    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls, first.calls);
    EXPECT_EQ(std::get<2>(first.calls.at(0)), Int(1));
    EXPECT_EQ(std::get<3>(first.calls.at(0)), Int(9));
    EXPECT_TRUE(life.calls.empty());
    EXPECT_EQ(wins.calls.size(), 1u);
    EXPECT_TRUE(coins.calls.empty());
    EXPECT_EQ(order, (std::vector<std::string>{"level.current_level", "level.continue_win_count"}));
    // The diff carries in-place changes too.
    ASSERT_EQ(diff.size(), 4u);
    // Six writes merge into four items: level, life, win count and the map entry. The life item
    // stays in the diff although it ended at its old value and no observer heard it. The entry was
    // written last, so it is at index 3.
    EXPECT_EQ(diff[3].Kind, Attr::AttrChangeKind::Entry);

    // Removing one registration leaves the other.
    const auto firstCallback = first.Callback();
    // The callback is kept in a variable because removal needs the one that was registered, and
    // first.Callback() would build another.
    Durnel::AddObserver("life.current_life", firstCallback);
    Durnel::RemoveObserver("life.current_life", firstCallback);
    Durnel::DoAction("set_life", Logic::List{Logic::Object(2)});
    EXPECT_EQ(life.calls.size(), 1u);
    // Still the one call from the mixed action. The set_life change reached only the registration
    // that was left.
    EXPECT_EQ(first.calls.size(), 1u);
}

TEST_F(StoreTest, AThrowingObserverReachesTheCallerAndAnActionItStartsRunsItsOwnScope) {
    Start();
    Seen life;
    Durnel::AddObserver("life.current_life", life.Callback());
    // An observer that starts another action.
    Durnel::AddObserver("level.current_level",
                        Attr::KeyPathValueChangedCallback(
                            [](const std::string&, const std::string&, const AttrValue&, const AttrValue&) {
                                // Runs while raise_level is still notifying its observers, so the
                                // two actions are nested.
                                Durnel::DoAction("set_life", Logic::List{Logic::Object(3)});
                            }));
    Durnel::DoAction("raise_level");
    ASSERT_EQ(life.calls.size(), 1u);
    // The change is reported under the inner action's name, not under raise_level, which was
    // running around it.
    EXPECT_EQ(std::get<1>(life.calls[0]), "set_life");

    Durnel::AddObserver("usergroup.tag",
                        Attr::KeyPathValueChangedCallback(
                            [](const std::string&, const std::string&, const AttrValue&, const AttrValue&) {
                                throw std::runtime_error("observer failed");
                            }));
    Actions().Register("tag", [] { Attr::SetLeaf(*Root().mutable_usergroup(), "tag", 2); });
    // An exception from an observer passes out of DoAction, whereas one thrown by the action body
    // is logged and the tree is rolled back. By the time observers run the change is final, so the
    // tag keeps its new value.
    EXPECT_THROW(Durnel::DoAction("tag"), std::runtime_error);
    EXPECT_EQ(Root().usergroup().tag(), 2);  // the action itself succeeded
}

TEST_F(StoreTest, ObserversCanOnlyWatchLeaves) {
    Start();
    // A whole map such as asset.current_assets counts as one leaf and can be watched.
    for (const char* keyPath :
         {"level.current_level", "asset.current_assets", "kvpairs.bytes", "iap.iap_ltv"})
        EXPECT_NO_THROW(Durnel::AddObserver(keyPath, Seen().Callback())) << keyPath;
    for (const char* keyPath : {"asset.reward_ad_buy_times_dict_Reset_Last_Date", "level", "level.nope",
                                "nope.state", "level.current_level.more", ""}) {
        // Caught by hand instead of with EXPECT_THROW because the message is checked too. It
        // starts with the path exactly as given, so the empty path yields a text that begins with
        // the space.
        try {
            Durnel::AddObserver(keyPath, Seen().Callback());
            ADD_FAILURE() << keyPath << " was accepted";
        } catch (const Attr::AttrException& e) {
            EXPECT_EQ(std::string(e.what()), std::string(keyPath) + " 不是合法的Leaf Attr");
        }
    }
}

TEST_F(StoreTest, LeavesRefuseValuesOutsideTheirRangeOrOfAnotherType) {
    Start();
    struct Case {
        // Points into the live tree, so accepted rows really change it and later rows start from
        // the result. The last accepted current_level is 1, which the final check of this test
        // relies on.
        google::protobuf::Message* node;
        const char* attr;
        AttrValue value;
        const char* refusal;  // null: accepted
    };
    auto* level = Root().mutable_level();
    auto* currency = Root().mutable_currency();
    const Case cases[] = {
        {level, "current_level", Int(0), "current_level 限制未满足, 0 not in 1-2147483647"},
        {level, "current_level", Int(2147483647), nullptr},
        {level, "current_level", Int(1), nullptr},
        {currency, "current_coin", Int(-1), "current_coin 限制未满足, -1 not in 0-2147483647"},
        {level, "continue_win_count", Int(3), nullptr},
        {level, "continue_win_count", Int(4), "continue_win_count 限制未满足, 4 not in 0-3"},
        {level, "current_level", std::string("2"), "a value of another type"},
        {level, "current_level", std::int64_t{2}, "a value of another type"},
        {Root().mutable_iap(), "iap_ltv", 2.5, nullptr},  // a double narrows to the float leaf
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attr) + " = " + Attr::ToText(c.value));
        // Read anew for each row, so that a refused value can be shown to leave the leaf as it
        // was.
        const AttrValue before = Attr::GetLeaf(*c.node, c.attr);
        try {
            Attr::SetLeaf(*c.node, c.attr, c.value);
            EXPECT_EQ(c.refusal, nullptr);
        } catch (const Attr::AttrException& e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            EXPECT_EQ(Attr::GetLeaf(*c.node, c.attr), before);
        }
    }
    // The bound of the win streak is a server game value.
    Attr::RangeHelper::SetGameIntValueSource(
        [](const std::string& key, std::int32_t def) { return key == "max_continue_win_count" ? 5 : def; });
    EXPECT_NO_THROW(Attr::SetLeaf(*level, "continue_win_count", 5));
    // Refused inside an action: the action fails and the leaf stays.
    Durnel::DoAction("set_level", Logic::List{Logic::Object(0)});
    EXPECT_EQ(Root().level().current_level(), 1);
    EXPECT_EQ(Fatal("current_level 限制未满足, 0 not in 1-2147483647").size(), 1u);
}

TEST_F(StoreTest, ReplacingAWholeMapIsOneObservedChangeAndAnEntryIsNone) {
    Start();
    Seen seen;
    Durnel::AddObserver("level.per_level_cost", seen.Callback());
    Actions().Register("replace_costs", [] {
        // A separate level message serves only to carry the new map, since a whole map is handed
        // to SetLeaf inside an AttrObject holding a message of the owning type.
        Corvane::ServerData::Attributes::level holder;
        (*holder.mutable_per_level_cost())[3] = 30;
        Attr::SetLeaf(*Root().mutable_level(), "per_level_cost",
                      Attr::AttrObject(std::make_shared<Corvane::ServerData::Attributes::level>(holder)));
    });
    Actions().Register("add_cost", [] {
        auto& level = *Root().mutable_level();
        // Changes one entry in place, which the observer of the map does not hear.
        Attr::SetEntry(level, "per_level_cost", *level.mutable_per_level_cost(), 4, 40);
    });
    Durnel::DoAction("replace_costs");
    Durnel::DoAction("add_cost");
    // The one call comes from replace_costs. The map then holds 3 with 30 and 4 with 40, so
    // add_cost did take effect although it was not reported.
    EXPECT_EQ(seen.calls.size(), 1u);
    EXPECT_EQ(Root().level().per_level_cost().size(), 2u);
    EXPECT_EQ(Root().level().per_level_cost().at(3), 30);
}

}  // namespace
