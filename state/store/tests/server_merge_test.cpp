// The upload form of the player state and the merge of a server copy into the live tree.
#include "state/store/server_merge.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/value.h"
#include "state/config/csv_table_source.h"
#include "state/store/root_attr_json_helper.h"
#include "state/store/tests/store_support.h"
#include "state/store/user_asset.h"

namespace {

using Corvane::ServerData::RootAttrFormException;
using Corvane::ServerData::RootAttrJsonHelper;
using Corvane::ServerData::ServerMerge;
using Corvane::ServerData::ServerMergeException;
using Corvane::ServerData::UploadRootAttr;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using google::protobuf::util::MessageDifferencer;
using Infrastructure::Durnel::Attr::KeyPathValueChangedCallback;
using storetest::AttrValue;
using storetest::RootAttr;

// The maximum of 3 lets Fill's win streak of 2 pass, while the streak of 9 in
// ARefusedCopyChangesNothing is refused.
constexpr const char* kGame = "Key,Value\n-\n-\nmax_continue_win_count,3\nlife_max_count,5\n";

// A tree with something in every kind of member.
void Fill(RootAttr& root) {
    // The tests below compare against these numbers, so a change here has to be carried over to
    // them.
    auto& level = *root.mutable_level();
    level.set_current_level(7);
    level.set_continue_win_count(2);
    (*level.mutable_per_level_cost())[3] = 10;
    root.mutable_life()->set_current_life(3);
    // This is the legacy coin count, apart from the 120 coins under asset 100. The upload form
    // omits it, as it does undo_count and the story's progress.
    root.mutable_currency()->set_current_coin(40);
    root.mutable_prop()->set_undo_count(2);
    auto& iap = *root.mutable_iap();
    iap.set_iap_ltv(1.99f);
    (*iap.mutable_products_count())["gem"] = 2;
    // A list of keys with their values here, but an object indexed by key in the JSON form.
    auto* times = iap.add_products_buy_times();
    times->set_key("ProductTimeSwitch_gem");
    times->add_value("2025/01/01-00-00-00");
    auto* record = iap.add_iap_buy_records();
    record->set_productid("gem");
    record->set_price(1.99f);
    record->set_datetimestring("2025/01/01-00-00-00");
    record->set_groupid("gems");
    record->set_transactionid("sandbox-1a2b3c4d-1");
    auto& asset = *root.mutable_asset();
    (*asset.mutable_current_assets())[100] = 120;
    (*asset.mutable_current_assets())[502] = 3;
    (*asset.mutable_end_timestamps())[801] = 1773150000;
    asset.set_boosters("601");
    asset.set_reward_ad_buy_times_dict_reset_last_date(1773187199);
    root.mutable_usergroup()->set_tag(2);
    root.mutable_story()->set_progress("old");
    root.mutable_story()->set_progressv2("v2");
    auto& kv = *root.mutable_kvpairs();
    (*kv.mutable_ints())["module"] = -4;
    (*kv.mutable_strings())["name"] = "Ada";
    (*kv.mutable_bytes())["record"] = std::string("\0\x01\xfe", 3);
    // As the store writes it: every value of the record, no absent part.
    (*root.mutable_activity()->mutable_activity_records())[106].mutable_novice_ice_breaking()->set_showindex(
        0);
}

// Starts each test with a running store and a filled live tree. A test makes a server copy, merges
// it and then looks at the tree, the notifications and the number of file writes.
class MergeTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        // The table is in place before the store starts, and Fill comes last because it writes
        // into the live tree of the started store.
        tables = Corvane::Config::CsvTableSource::Install();
        tables->SetTableText("config_server_game", kGame);
        Start();
        Fill(storetest::Root());
    }

    // The live tree as the server would send it back.
    static UploadRootAttr ServerCopy(const std::function<void(RootAttr&)>& change = {}) {
        // The upload holds its own copy of the tree, so change alters only what the server sends.
        // The copy then takes the full way through the form: activity records packed to bytes,
        // written as JSON, read back and unpacked. Fields the form omits therefore arrive at their
        // defaults. The modules' data is left empty.
        UploadRootAttr upload{storetest::Root(), {}, {}};
        if (change) change(upload.Root);
        RootAttrJsonHelper::GetCompoundedRootAttr(upload);
        UploadRootAttr server = RootAttrJsonHelper::FromJson(RootAttrJsonHelper::ToJson(upload));
        RootAttrJsonHelper::ReCompoundRemoteRootAttr(server);
        return server;
    }

    // Records every notification of these key paths as "keyPath action from>to".
    void Observe(std::initializer_list<const char*> keyPaths) {
        // The callbacks write into this fixture and append in the order of the calls, so comparing
        // heard as a whole also checks the order of notifications. A level going from 7 to 9 is
        // recorded as "level.current_level SyncServer 7>9".
        for (const char* keyPath : keyPaths)
            Corvane::ServerData::Durnel::AddObserver(
                keyPath,
                KeyPathValueChangedCallback([this](const std::string& path, const std::string& action,
                                                   const AttrValue& from, const AttrValue& to) {
                    heard.push_back(path + " " + action + " " + Infrastructure::Durnel::Attr::ToText(from) +
                                    ">" + Infrastructure::Durnel::Attr::ToText(to));
                }));
    }
    // Records the id and the new count, such as "100=300" for coins.
    void ObserveAsset(AssetEnum id) {
        UserAsset::AddObserver(
            id, UserAsset::AssetChangeListener([this, id](std::int32_t count) {
                assetsHeard.push_back(std::to_string(static_cast<int>(id)) + "=" + std::to_string(count));
            }));
    }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    // Observers are added after Fill, so neither list holds anything from the setup.
    std::vector<std::string> heard;
    std::vector<std::string> assetsHeard;
};

// The copy differs in the level and in asset 100, and the omitted legacy coins differ as well.
// usergroup.tag and the undo asset are watched too, but they are equal on both sides and must stay
// silent.
TEST_F(MergeTest, AServerCopyAheadIsTakenOverAndTold) {
    Observe({"level.current_level", "currency.current_coin", "usergroup.tag"});
    ObserveAsset(AssetEnum::coin);
    ObserveAsset(AssetEnum::undo);
    // The address is taken before the merge to show that the merge writes into the existing
    // section. Replacing the section object would leave pointers held elsewhere dangling.
    const auto* level = &storetest::Root().level();
    const int writes = Writes();

    ServerMerge::UpdateDurnelRootAttr(ServerCopy([](RootAttr& server) {
        server.mutable_level()->set_current_level(9);
        (*server.mutable_asset()->mutable_current_assets())[100] = 300;
    }));

    EXPECT_EQ(storetest::Root().level().current_level(), 9);
    EXPECT_EQ(&storetest::Root().level(), level) << "the live tree keeps its sections";
    EXPECT_EQ(storetest::Root().asset().current_assets().at(100), 300);
    // The legacy coins are left out of the form, so they arrive at their default.
    EXPECT_EQ(storetest::Root().currency().current_coin(), 0);
    // Each change is told once, with the old and the new value, and the level comes before the
    // currency.
    EXPECT_EQ(heard, (std::vector<std::string>{"level.current_level SyncServer 7>9",
                                               "currency.current_coin SyncServer 40>0"}));
    EXPECT_EQ(assetsHeard, std::vector<std::string>{"100=300"});
    // The whole merge costs one write of the save file, however many fields it changes.
    EXPECT_EQ(Writes(), writes + 1);
}

// A single value is told only when it differs, while a map or list is taken over and told without
// a comparison. An observer of a map or list therefore can't conclude from a call that its
// contents changed.
TEST_F(MergeTest, AnEqualCopyStillTakesOverMapsAndLists) {
    // The form omits these three, so they must already be at their defaults for the copy to equal
    // the live tree.
    storetest::Root().mutable_currency()->set_current_coin(0);
    storetest::Root().mutable_prop()->set_undo_count(0);
    storetest::Root().mutable_story()->set_progress("");
    Observe({"level.current_level", "iap.products_count", "iap.iap_buy_records", "asset.boosters"});
    ObserveAsset(AssetEnum::coin);
    const int writes = Writes();
    const RootAttr before = storetest::Root();

    ServerMerge::UpdateDurnelRootAttr(ServerCopy());

    EXPECT_TRUE(MessageDifferencer::Equals(storetest::Root(), before));
    // For a map or list, both values print as the section that holds it, so the text is the same
    // on both sides. The two equal single values, current_level and boosters, are absent.
    EXPECT_EQ(heard, (std::vector<std::string>{"iap.products_count SyncServer <iap>><iap>",
                                               "iap.iap_buy_records SyncServer <iap>><iap>"}));
    // Asset counts are compared one by one, even though their map is taken over: 120 coins on both
    // sides tell nothing.
    EXPECT_TRUE(assetsHeard.empty());
    EXPECT_EQ(Writes(), writes + 1);
}

// The server's asset map replaces the live one, so key 502 disappears, but its listener gets no
// call with a count of 0. Code that shows a count can't rely on its listener to learn of a
// removal.
TEST_F(MergeTest, AssetsTheServerLacksAreGoneUntold) {
    ObserveAsset(AssetEnum::undo);
    ServerMerge::UpdateDurnelRootAttr(
        ServerCopy([](RootAttr& server) { server.mutable_asset()->mutable_current_assets()->erase(502); }));
    EXPECT_FALSE(storetest::Root().asset().current_assets().contains(502));
    EXPECT_TRUE(assetsHeard.empty());
}

// A merge is all or nothing. For each bad value the tree, the modules' data, the observers and the
// save file must be as if the copy had never come.
TEST_F(MergeTest, ARefusedCopyChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(RootAttr&)> change;
    };
    // Each change breaks one rule and leaves the rest of the copy valid. The price case needs the
    // purchase record that Fill adds at index 0.
    const Case cases[] = {
        {"win streak above the maximum", [](RootAttr& r) { r.mutable_level()->set_continue_win_count(9); }},
        {"level 0", [](RootAttr& r) { r.mutable_level()->set_current_level(0); }},
        {"negative coins", [](RootAttr& r) { (*r.mutable_asset()->mutable_current_assets())[100] = -5; }},
        {"negative lives", [](RootAttr& r) { r.mutable_life()->set_current_life(-1); }},
        {"negative end time", [](RootAttr& r) { (*r.mutable_asset()->mutable_end_timestamps())[801] = -60; }},
        {"negative unlimited end", [](RootAttr& r) { r.mutable_life()->set_unlimited_end_timestamp(-1); }},
        {"unknown life state", [](RootAttr& r) { r.mutable_life()->set_state(7); }},
        {"negative purchase count",
         [](RootAttr& r) { (*r.mutable_iap()->mutable_products_count())["gem"] = -1; }},
        {"negative price", [](RootAttr& r) { r.mutable_iap()->mutable_iap_buy_records(0)->set_price(-1); }},
    };
    // An accepted copy tells iap.products_count even when it is equal, so silence on that path
    // shows that a refused copy never gets as far as telling observers.
    Observe({"level.current_level", "iap.products_count"});
    ObserveAsset(AssetEnum::coin);
    RootAttrJsonHelper::SetLiveZur(Logic::Object("local"));
    for (const Case& c : cases) {
        UploadRootAttr server = ServerCopy([&](RootAttr& r) {
            // Were fields written while they are being checked, the level would be left at 20.
            r.mutable_level()->set_current_level(20);  // a change that comes before the bad one
            c.change(r);
        });
        // The modules' data travels beside the tree, so it needs its own check that "local"
        // survives.
        server.zur = Logic::Object("remote");
        const RootAttr before = storetest::Root();
        const int writes = Writes();
        // Every case starts from the same tree, because the refusals before it changed nothing.
        EXPECT_THROW(ServerMerge::UpdateDurnelRootAttr(server), ServerMergeException) << c.name;
        EXPECT_TRUE(MessageDifferencer::Equals(storetest::Root(), before)) << c.name;
        EXPECT_EQ(Writes(), writes) << c.name;
        EXPECT_EQ(Logic::Value::StringValue(RootAttrJsonHelper::LiveZur()), "local") << c.name;
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(assetsHeard.empty());
    // Module records are the modules' own: a negative number there is fine.
    ServerMerge::UpdateDurnelRootAttr(
        ServerCopy([](RootAttr& r) { (*r.mutable_kvpairs()->mutable_ints())["x"] = -9; }));
    EXPECT_EQ(storetest::Root().kvpairs().ints().at("x"), -9);
}

// The hook runs once when the store starts and again during the merge. Throwing on the second call
// makes the merge fail late, after the copy has passed the checks on its values, and the tree must
// still come out unchanged.
TEST_F(MergeTest, AFailingLoadHookLeavesTheTreeAsItWas) {
    struct Hook : Infrastructure::Durnel::IRootAttrLoaded {
        int calls = 0;
        void OnRootAttrLoaded() override {
            // The first call belongs to Start and has to succeed, or there would be no store to
            // merge into.
            if (++calls > 1) throw std::runtime_error("seeding failed");
        }
    };
    auto hook = std::make_shared<Hook>();
    // SetUp has already started a store without the hook, so everything is made anew. Resetting
    // the singletons drops the log recorder and the installed tables, which is why both are set up
    // again before Start.
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    engine.RunFrames(1);
    AddRecorder();
    auto config = MakeConfig();
    config.RootAttrLoaded = hook;
    tables = Corvane::Config::CsvTableSource::Install();
    tables->SetTableText("config_server_game", kGame);
    Start(config);
    Fill(storetest::Root());
    Observe({"level.current_level"});
    const RootAttr before = storetest::Root();

    EXPECT_THROW(ServerMerge::UpdateDurnelRootAttr(
                     ServerCopy([](RootAttr& r) { r.mutable_level()->set_current_level(30); })),
                 ServerMergeException);
    // Two calls prove that the exception came from the hook in the merge and not from an earlier
    // check.
    EXPECT_EQ(hook->calls, 2);
    EXPECT_TRUE(MessageDifferencer::Equals(storetest::Root(), before));
    EXPECT_TRUE(heard.empty());
}

// ServerCopy leaves the modules' data empty, which counts as the server having none and keeps the
// local data. Data that is present replaces the local data as a whole.
TEST_F(MergeTest, TheModulesDataIsTakenOnlyWhenTheServerHasSome) {
    RootAttrJsonHelper::SetLiveZur(Logic::Object("local"));
    ServerMerge::UpdateDurnelRootAttr(ServerCopy());
    EXPECT_EQ(Logic::Value::StringValue(RootAttrJsonHelper::LiveZur()), "local");
    UploadRootAttr server = ServerCopy();
    server.zur = Logic::Value::FromJson(R"({"piggy":{"coins":5}})");
    ServerMerge::UpdateDurnelRootAttr(server);
    EXPECT_EQ(Logic::Value::ToJson(RootAttrJsonHelper::LiveZur()), R"({"piggy":{"coins":5}})");
}

// Follows one upload from the live tree to JSON and back, and checks both the shape of the form
// and that nothing but the legacy fields is lost.
TEST_F(MergeTest, TheUploadFormCarriesActivityRecordsAsBytesAndLeavesLegacyOut) {
    auto& records = *storetest::Root().mutable_activity()->mutable_activity_records();
    // Calling a mutable_ accessor marks the part as present even when it stays empty, and that
    // presence must survive the trip.
    records[101].mutable_default_activity();
    records[111].mutable_piggy_bank();
    records[111].mutable_looprecord()->set_state(20);
    UploadRootAttr upload{storetest::Root(), {}, Logic::Value::FromJson(R"({"a":1})")};
    RootAttrJsonHelper::GetCompoundedRootAttr(upload);
    // The records are 101 and 111 from here and 106 from Fill.
    EXPECT_EQ(upload.activityV1Dict.size(), 3u);

    const auto form = nlohmann::json::parse(RootAttrJsonHelper::ToJson(upload));
    for (const char* gone : {"currency", "prop", "activity"}) EXPECT_FALSE(form.contains(gone)) << gone;
    EXPECT_FALSE(form["story"].contains("progress"));
    // The text must be the shortest one that gives the float back. Widened to a double first,
    // 1.99f would print as 1.99000000953 and more digits.
    EXPECT_EQ(form["iap"]["iap_ltv"].dump(), "1.99");
    // JSON keys are text, so the asset id 100 becomes "100".
    EXPECT_EQ(form["asset"]["current_assets"]["100"], 120);
    EXPECT_EQ(form["iap"]["products_buy_times"]["ProductTimeSwitch_gem"][0], "2025/01/01-00-00-00");
    // Bytes are written in Base64: 00 01 FE splits into the six-bit groups 0, 0, 7 and 62, which
    // are A, A, H and +.
    EXPECT_EQ(form["kvpairs"]["bytes"]["record"], "AAH+");
    EXPECT_EQ(form["zur"]["a"], 1);

    UploadRootAttr server = RootAttrJsonHelper::FromJson(form.dump());
    RootAttrJsonHelper::ReCompoundRemoteRootAttr(server);
    // What comes back must equal the live tree with only the three legacy fields at their
    // defaults; progressv2 is not one of them.
    RootAttr expected = storetest::Root();
    expected.mutable_currency()->set_current_coin(0);
    expected.mutable_prop()->set_undo_count(0);
    expected.mutable_story()->set_progress("");
    EXPECT_TRUE(MessageDifferencer::Equals(server.Root, expected));
    EXPECT_TRUE(server.Root.activity().activity_records().at(111).has_piggy_bank());
    EXPECT_EQ(server.Root.activity().activity_records().at(111).looprecord().state(), 20);
}

TEST_F(MergeTest, AFormThatDoesNotReadIsRefusedWhole) {
    // The forms fail in different ways: no JSON, a root that is no object, a value of the wrong
    // type, numbers beyond the int32 maximum of 2147483647, a null section, a key that is no
    // number where one is needed, a list in place of a map, and broken Base64. "QQ=" lacks the
    // second padding sign.
    const char* forms[] = {
        "not json",
        "[1]",
        R"({"level":{"current_level":"x"}})",
        R"({"level":{"current_level":1e20}})",
        R"({"level":{"current_level":3000000000}})",
        R"({"level":null})",
        R"({"asset":{"current_assets":{"abc":1}}})",
        R"({"asset":{"current_assets":[1]}})",
        R"({"kvpairs":{"bytes":{"k":"***"}}})",
        R"({"kvpairs":{"bytes":{"k":"QQ="}}})",
        R"({"iap":{"products_buy_times":{"k":[1]}}})",
        R"({"activityV1Dict":{"x":"AA=="}})",
    };
    for (const char* form : forms)
        EXPECT_THROW(RootAttrJsonHelper::FromJson(form), RootAttrFormException) << form;

    // Bytes that are no record: the records stay as they were.
    UploadRootAttr server = RootAttrJsonHelper::FromJson(R"({"activityV1Dict":{"4":"/w=="}})");
    (*server.Root.mutable_activity()->mutable_activity_records())[4].mutable_weekend_deal();
    // "/w==" is valid Base64, so FromJson accepts it and the refusal comes only here. It decodes
    // to the single byte FF, which announces a further byte that never comes and so can't be
    // parsed as a message.
    EXPECT_THROW(RootAttrJsonHelper::ReCompoundRemoteRootAttr(server), RootAttrFormException);
    EXPECT_TRUE(server.Root.activity().activity_records().at(4).has_weekend_deal());
}

// The depth limit has to hold while reading and while writing, and it must be reported as a form
// error. Unlimited recursion over 100000 levels could exhaust the stack and end the process.
TEST_F(MergeTest, ModulesDataNestedTooDeeplyIsRefusedAndChangesNothing) {
    RootAttrJsonHelper::SetLiveZur(Logic::Object("local"));
    const RootAttr before = storetest::Root();
    auto repeat = [](const std::string& part, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += part;
        return out;
    };
    // Lists and objects are both tried, since either can nest.
    const std::pair<const char*, const char*> shapes[] = {{"[", "]"}, {R"({"a":)", "}"}};
    for (const auto& [open, close] : shapes) {
        SCOPED_TRACE(open);
        const std::string form = R"({"level":{"current_level":9},"zur":)" + repeat(open, 100000) + "1" +
                                 repeat(close, 100000) + "}";
        // The message is examined as well, so that a refusal for another reason, such as a syntax
        // error, doesn't pass for the depth limit.
        try {
            RootAttrJsonHelper::FromJson(form);
            ADD_FAILURE() << "read";
        } catch (const RootAttrFormException& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(MessageDifferencer::Equals(storetest::Root(), before));
    EXPECT_EQ(Logic::Value::StringValue(RootAttrJsonHelper::LiveZur()), "local");

    // The upload refuses such data as well; data as deep as the modules' reader takes travels.
    auto nested = [](int levels) {
        // Wraps the number 1 in lists: nested(2) is [[1]].
        Logic::Object value(1);
        for (int i = 0; i < levels; ++i) value = Logic::Object(Logic::List{value});
        return value;
    };
    // The data sits inside the form's own object, which adds a level, so data nested exactly to
    // the limit is already too deep.
    UploadRootAttr upload{storetest::Root(), {}, nested(RootAttrJsonHelper::kMaxFormNesting)};
    EXPECT_THROW(RootAttrJsonHelper::ToJson(upload), RootAttrFormException);
    upload.zur = nested(60);
    EXPECT_EQ(Logic::Value::ToJson(RootAttrJsonHelper::FromJson(RootAttrJsonHelper::ToJson(upload)).zur),
              Logic::Value::ToJson(upload.zur));
}

// A null text reads as absent, unlike a null section, which is refused. The merge then keeps the
// live "601" instead of clearing it, while the level from the same form is taken over.
TEST_F(MergeTest, ATextThatIsNoneKeepsTheLiveText) {
    UploadRootAttr server =
        RootAttrJsonHelper::FromJson(R"({"asset":{"boosters":null},"level":{"current_level":8}})");
    EXPECT_FALSE(server.Root.asset().has_boosters());
    ServerMerge::UpdateDurnelRootAttr(server);
    EXPECT_EQ(storetest::Root().asset().boosters(), "601");
    EXPECT_EQ(storetest::Root().level().current_level(), 8);
}

}  // namespace
