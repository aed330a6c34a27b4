// Script assets and what runs scripts: catalog refreshes and the trust check of script texts,
// the crontab, act and router behaviours, and the service's two routes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/component/router_context.h"
#include "engine/content/catalog_format.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/app/launch/zur_launch_module.h"
#include "modules/strategy/tests/strategy_support.h"
#include "modules/strategy/zur_strategy_behaviours.h"
#include "modules/strategy/zur_strategy_launch.h"

namespace strategytest {
namespace {

// The tests ship a text under this key and then publish another under the same key, so the key
// alone never tells which text ran; the script's answer or its version does.
const std::string kVersioned = kScripts + "versioned.lua";
const std::string kCount = kScripts + "count.lua";
const std::string kIapScripts = "Packages/pm.iap.strategy/Assets/Lua/";

// Adds `by` (default 1) to "zur.strategy.interface.count" and keeps the last input there too.
const char* kCountScript = R"(
    return function(input, ctx)
        local n = ctx:getData("zur.strategy.interface.count") or 0
        ctx:setData("zur.strategy.interface.count", n + tonumber(input and input.by or 1))
        ctx:setData("zur.strategy.interface.last", input)
    end)";

// Scripts leave their traces in the default storage, and the tests read them back from there: the
// script writes a dotted key such as "zur.strategy.interface.count", and Count and Last read the
// same place as a path of four parts.
class StrategyTriggersTest : public StrategyTest {
protected:
    static std::int32_t Count() {
        return RuvelConvert::Convert::IntValue(
            RuvelStorage::Storage::Default().Data()->Get({"zur", "strategy", "interface", "count"}));
    }
    static Logic::Object Last() {
        return RuvelStorage::Storage::Default().Data()->Get({"zur", "strategy", "interface", "last"});
    }
    // Loads the server's catalog as a download of this run.
    void Download(ContentServer& server, const std::string& name) {
        // The starting text makes the last check fail when the callback never runs; only a call
        // without an exception turns it into "". A failed ASSERT leaves just this helper, so the
        // calling test still goes on to its own checks.
        std::string error = "not called";
        ASSERT_TRUE(Run(Corvane::Assets::SnapAddressable::LoadContentCatalogAsync(
            server.CatalogUrl(name), "",
            [&error](std::exception_ptr e, engine::catalog::LocatorPtr) { error = MessageOf(e); })));
        ASSERT_EQ(error, "");
    }
    // Gives 0 when no text asset is held for the key. The tests see 1 for the shipped text and 2
    // once a downloaded text has replaced it.
    std::int32_t VersionOf(const std::string& key) {
        auto asset = ZurStrategy::StrategyTextAsset::TryGetValue(key);
        return asset ? asset->Ver() : 0;
    }
};

// The local `runs` lives as long as the compiled script does, which makes it a probe. "v1:3" after
// the download shows that the old compiled script is still in use, since its counter went on from
// 2. "v2:101" shows that the new text's top level ran, since the count starts from 100 there, and
// "v2:102" that it did not run once more for the next call.
TEST_F(StrategyTriggersTest, ANewCatalogsTextIsCompiledAndItsTopLevelRunsAgain) {
    Start({{kVersioned, "local runs = 0\nreturn function() runs = runs + 1 return 'v1:' .. runs end"}});
    EXPECT_EQ(Text(ExecToEnd(kVersioned).result), "v1:1");
    EXPECT_EQ(Text(ExecToEnd(kVersioned).result), "v1:2");

    ContentServer server;
    server.Add(kVersioned, engine::catalog::AssetType::Text,
               "local runs = 100\nreturn function() runs = runs + 1 return 'v2:' .. runs end");
    server.Publish("remote");
    Download(server, "remote");
    // The next look at the text starts its refresh; runs meanwhile keep the compiled script.
    EXPECT_EQ(Text(ExecToEnd(kVersioned).result), "v1:3");
    // The refresh ends some time after the run that started it, so the test pumps until the
    // version moves from 1 to 2. Without this wait the next run could still answer with "v1".
    ASSERT_TRUE(Pump([&] { return VersionOf(kVersioned) == 2; }));
    EXPECT_EQ(Text(ExecToEnd(kVersioned).result), "v2:101");
    EXPECT_EQ(Text(ExecToEnd(kVersioned).result), "v2:102");
}

// The catalog offers a different text for a key that already has a shipped one. Whether the listed
// hash is absent or belongs to other content, the shipped text has to stay in use and the refusal
// has to reach the log.
TEST_F(StrategyTriggersTest, ADownloadedScriptWhoseHashDoesNotCheckIsRefusedAndLogged) {
    struct Case {
        const char* name;
        std::string listedHash;
    };
    for (const Case& c :
         {Case{"no hash listed", ""}, Case{"another file's hash", engine::catalog::Sha256Hex("other")}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one test body, so the fixture is taken down and set up again by hand.
        // Otherwise the second case would begin with the first one's catalog, scripts and log
        // line, and the wait for "refused script" could end before anything was refused.
        TearDown();
        SetUp();
        Start({{kVersioned, "return function() return 'shipped' end"}});
        EXPECT_EQ(Text(ExecToEnd(kVersioned).result), "shipped");
        ContentServer server;
        server.Add(kVersioned, engine::catalog::AssetType::Text, "return function() return 'tampered' end");
        // Replaces the hash listed for the entry after the text was added and before the catalog
        // is published, so that text and hash disagree in what the client downloads.
        server.SetEntryHash(kVersioned, c.listedHash);
        server.Publish("remote");
        Download(server, "remote");
        // This run is made only to look at the text, which starts the refresh. Its answer is not
        // checked here.
        ExecToEnd(kVersioned);
        ASSERT_TRUE(Pump([&] { return Logged("refused script " + kVersioned) > 0; }));
        // The condition never holds, so this pumps to its limit. It gives a wrongly accepted text
        // time to take over before the version and the answer are checked.
        Pump([] { return false; }, 10);
        EXPECT_EQ(VersionOf(kVersioned), 1);
        EXPECT_EQ(Text(ExecToEnd(kVersioned).result), "shipped");
    }
}

// Neither key has a shipped text here, so there is nothing to fall back on. The entry with a good
// hash loads from the server, while the one without a hash ends the run with an error instead of
// an older answer.
TEST_F(StrategyTriggersTest, AScriptOnlyADownloadedCatalogListsLoadsWhenItsHashChecks) {
    Start({});
    const std::string remoteOnly = kScripts + "remote_only.lua";
    ContentServer server;
    server.Add(remoteOnly, engine::catalog::AssetType::Text,
               "return function() return 'from the network' end");
    server.Add(kVersioned, engine::catalog::AssetType::Text, "return function() return 'unlisted' end");
    server.SetEntryHash(kVersioned, "");
    server.Publish("remote");
    Download(server, "remote");
    EXPECT_EQ(Text(ExecToEnd(remoteOnly).result), "from the network");
    Outcome refused = ExecToEnd(kVersioned);
    EXPECT_THAT(refused.error, ::testing::HasSubstr("lists no hash"));
}

// The first run passes by = 0, which loads the script and leaves the count at 0: in Lua only nil
// and false are replaced by `or`, so `0 or 1` stays 0. The clock is the test's own, so the
// schedule is followed second by second without real waiting.
TEST_F(StrategyTriggersTest, TheCrontabBehaviourRunsTheScriptWhenItsScheduleMatches) {
    Start({{kCount, kCountScript}});
    // Loaded ahead: a run of a ready script ends in the frame its schedule fires.
    ExecToEnd(kCount, Logic::Object(Logic::Dictionary{{"by", 0}}));
    using namespace std::chrono;
    // The lambda given to SetClock holds a copy of this pointer, so moving the time forward in the
    // loop below is seen by the behaviour at its next look.
    auto now = std::make_shared<core::LocalDateTime>(local_days{2026y / 3 / 14} + hours(10) + seconds(58));
    engine::GameObject* object = engine::GameObject::Create("cron");
    // The object stays inactive while the fields are filled in, so the behaviour first becomes
    // active with its schedule, url and clock already in place.
    object->SetActive(false);
    auto* cron = object->AddComponent<ZurStrategy::ZurStrategyCrontabBehaviour>();
    // Six fields with the seconds first: it matches at second 0 of each minute, here at 10:01:00
    // and 10:02:00.
    cron->crontab = "0 * * * * *";
    // The query part becomes the script's input. It arrives as the text "5", which the script
    // turns into a number before adding it.
    cron->url = kCount + "?by=5";
    cron->SetClock([now] { return *now; });
    object->SetActive(true);
    std::vector<int> counts;
    // One frame per second of the clock, from 10:00:58 to 10:02:01.
    for (int i = 0; i < 64; ++i) {
        // The frame runs first, then the count is noted, and only then does the clock move. So
        // counts[i] belongs to 10:00:58 plus i seconds: i = 2 is 10:01:00 and i = 62 is 10:02:00.
        Frame();
        counts.push_back(Count());
        *now += seconds(1);
    }
    EXPECT_EQ(counts[1], 0);    // 10:00:59
    EXPECT_EQ(counts[2], 5);    // 10:01:00
    EXPECT_EQ(counts[61], 5);   // 10:01:59
    EXPECT_EQ(counts[62], 10);  // 10:02:00
    // One second past the match the count is still 10, so a match fires once.
    EXPECT_EQ(counts[63], 10);
    EXPECT_EQ(Text(Member(Last(), "by")), "5");
}

// Three acts are sent and one may count: the name has to match and data has to be present. The
// last part checks that the behaviour stops listening when its object goes.
TEST_F(StrategyTriggersTest, TheActBehaviourRunsTheScriptForEachActWithData) {
    Start({{kCount, kCountScript}});
    engine::GameObject* object = engine::GameObject::Create("on-act");
    object->SetActive(false);
    auto* onAct = object->AddComponent<ZurStrategy::ZurStrategyOnActBehaviour>();
    onAct->actName = "tile.level_complete";
    onAct->url = kCount;
    object->SetActive(true);
    Frame();
    Zur::IZurActService* bus = Zur::IZurActService::GetInstance();
    ASSERT_NE(bus, nullptr);
    bus->ActNamed("tile.level_complete", Logic::Object(Logic::Dictionary{{"level", 7}}));
    bus->ActNamed("tile.level_complete", Logic::Object());  // without data: no run
    bus->ActNamed("tile.level_fail", Logic::Object(Logic::Dictionary{{"level", 8}}));
    // Pumps to the limit so that a run wrongly started by the second or third act would have time
    // to raise the count above 1.
    Pump([] { return false; }, 5);
    EXPECT_EQ(Count(), 1);
    // The script's input holds the act's name under "act" and its data under "data". It has no
    // "by", so the script adds its default of 1.
    EXPECT_EQ(Text(Member(Last(), "act")), "tile.level_complete");
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(Member(Last(), "data"), "level")), 7);
    engine::Object::Destroy(object);
    // Lets the destruction take effect before the next act is sent. That act has the right name
    // and has data, so only the missing listener can keep the count at 1.
    Frame();
    bus->ActNamed("tile.level_complete", Logic::Object(Logic::Dictionary{{"level", 9}}));
    Pump([] { return false; }, 5);
    EXPECT_EQ(Count(), 1);
}

// Builds on the fixture above with the real shop scripts and the data they read. StartGameScripts
// ships the texts and fills the product table, Purchases sets the buying history, and the tests
// then ask by route address, as a caller in the game would.
class StrategyRoutesTest : public StrategyTriggersTest {
protected:
    // The game's two scripts, served under their alias unless the test mounts them itself.
    void StartGameScripts(bool mount = true) {
        Start({{kIapScripts + "flow_action.lua", RealScript(kIapScripts + "flow_action.lua")},
               {kIapScripts + "iap_pick_rules.lua", RealScript(kIapScripts + "iap_pick_rules.lua")}});
        if (mount) {
            engine::GameObject* object = engine::GameObject::Create("pm.iap.strategy");
            object->SetActive(false);
            auto* router = object->AddComponent<ZurStrategy::ZurStrategyRouterBehaviour>();
            router->alias = "pm://pm.iap.strategy";
            router->baseUrl = kIapScripts;
            object->SetActive(true);
        }
        // The rows of group "gems" are not in price order (9.99, 1.99, 4.99), so a pick that
        // follows the price cannot come from the row order by chance.
        Logic::List rows;
        for (auto [id, group, price] : {std::tuple{"gem_large", "gems", 9.99},
                                        {"gem_small", "gems", 1.99},
                                        {"gem_medium", "gems", 4.99},
                                        {"starter", "starter", 2.99}})
            rows.push_back(Logic::Object(Logic::Dictionary{{"ProductId", Logic::Object(id)},
                                                           {"GroupId", Logic::Object(group)},
                                                           {"BuyPrice", Logic::Object(price)}}));
        source->tables["config_server_iap"] = {Logic::Object(rows), "ProductId"};
    }
    // Each call replaces the whole history. One record is written per entry, so {"gems", "gems"}
    // means two purchases in that group; the product id is the same "x" in each.
    void Purchases(std::vector<std::string> groups) {
        Logic::List records;
        for (const auto& group : groups)
            records.push_back(
                Logic::Object(Logic::Dictionary{{"productId", "x"}, {"groupId", Logic::Object(group)}}));
        source->data["user.data.iap.records"] = Logic::Object(records);
    }
};

// Asks the same question before any relaunch and after the first and the second one. The second
// round matters because a relaunch that works once may still leave something behind that breaks
// the next.
TEST_F(StrategyRoutesTest, AfterARelaunchOfTheFeatureModulesTheScriptsStillAnswer) {
    StartGameScripts(false);
    // The strategy launch type as the game's launch provider gives it, under "ZurParent".
    Zur::ZurLaunchModule module({Zur::ZurLaunchType::Of<ZurStrategy::ZurStrategyLaunch>("ZurStrategy")});
    ASSERT_TRUE(Run(module.DoLaunchCoroutine({})));
    ASSERT_EQ(module.State(), Basic::Launch::LaunchState::Success);
    // Each call sends a new request with its own context, so no answer is carried over from an
    // earlier round.
    const auto pick = [this] {
        return Route("pm://pm.iap.strategy/iap_pick_rules.lua",
                     Logic::Object(Logic::Dictionary{{"groupId", "gems"}}),
                     std::make_shared<RouterCore::RouterContext>());
    };
    for (int relaunch = 0; relaunch <= 2; ++relaunch) {
        SCOPED_TRACE("after " + std::to_string(relaunch) + " relaunches");
        if (relaunch > 0) {
            // As the sync page does after the server's copy replaced the player state.
            ASSERT_TRUE(Run(Zur::ZurLaunchModule::ReLaunchZur()));
            Frame();
        }
        Outcome out = pick();
        EXPECT_TRUE(out.done) << "the script route did not answer";
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(Text(out.result), "gem_small");
    }
    // The counter-check: once the parent object with the modules is gone, the same request gets no
    // answer, so the answers above did come from the launched modules.
    engine::Object::Destroy(Zur::ZurHelper::GetParent());
    Frame();
    EXPECT_FALSE(pick().done) << "with the modules gone no script router is left";
}

// The launch modules after this one ask the shop scripts and wait for the answer on the main
// thread, where no load can end: once the strategy launch has ended, such a wait is answered.
TEST_F(StrategyRoutesTest, OnceTheStrategyLaunchHasEndedTheShopScriptsAnswerAWaitOnTheMainThread) {
    StartGameScripts(false);
    Zur::ZurLaunchModule module({Zur::ZurLaunchType::Of<ZurStrategy::ZurStrategyLaunch>("ZurStrategy")});
    ASSERT_TRUE(Run(module.DoLaunchCoroutine({})));
    // Both scripts get the same input, which therefore carries "groupId" for the one and "chance"
    // for the other. No frame is run between the end of the launch and these waits.
    for (const char* script : {"iap_pick_rules.lua", "flow_action.lua"}) {
        // The callback shares ownership of the outcome. Should the answer come only after the
        // one-second wait is over, it still writes into a living object and not into a local that
        // has ended.
        auto outcome = std::make_shared<Outcome>();
        RuvelCoroutine::WaitBlockForSeconds(
            RouterCore::Router::Root().Send(
                std::make_shared<RouterCore::RouterContext>(), std::string("pm://pm.iap.strategy/") + script,
                Logic::Object(Logic::Dictionary{{"groupId", "gems"}, {"chance", "home_page_show"}}),
                [outcome](const Logic::Object&, std::exception_ptr error) {
                    outcome->done = true;
                    outcome->error = MessageOf(error);
                }),
            1.0f, nullptr);
        EXPECT_TRUE(outcome->done) << script << " was still loading";
        EXPECT_EQ(outcome->error, "") << script;
    }
}

// A player at level 8 with a full piggy bank and no purchases gets two offers, the piggy bank
// first. The second request then shows that an offer is held back by its own mark only: the piggy
// bank drops out and one entry remains.
TEST_F(StrategyRoutesTest, FlowActionAnswersTheHomePopupsAsAList) {
    StartGameScripts();
    // The 8 here and the ReplayTime of 2 below are the last two parts of the "shown" path written
    // later. Change one without the other and the mark belongs to a different play, so it no
    // longer holds the offer back.
    source->data["user.data.level"] = Logic::Object(Logic::Dictionary{{"current_level", 8}});
    source->data["user.data.play"] = Logic::Object(Logic::Dictionary{{"ReplayTime", 2}});
    source->data["user.data.activity"] = Logic::Object(Logic::Dictionary{{"piggyBankFull", true}});
    Purchases({});
    Outcome out = Route("pm://pm.iap.strategy/flow_action.lua",
                        Logic::Object(Logic::Dictionary{{"chance", "home_page_show"}}));
    ASSERT_EQ(out.error, "");
    // This has to be an ASSERT: the next line dereferences the list, and an empty answer would not
    // be one.
    ASSERT_TRUE(out.result.Is<Logic::List>());
    const Logic::List& list = *out.result.As<Logic::List>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Text(Member(list[0], "action_name")), "ShowPiggyBankInfo");
    EXPECT_EQ(Text(Member(list[0], "rule")), "piggy_bank_full");
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(list[0], "priority")), 100);
    EXPECT_EQ(Text(Member(list[1], "action_name")), "ShowBeginnerBundle");
    EXPECT_EQ(Text(Member(list[1], "param")), "beginner_bundle");

    // An offer already shown in this play of the level is not offered again.
    RuvelStorage::Storage::Default().Data()->Set(
        nullptr, {"user", "data", "iap", "popup", "shown", "ShowPiggyBankInfo", "piggy_bank_full", "8", "2"},
        Logic::Object(true));
    out = Route("pm://pm.iap.strategy/flow_action.lua",
                Logic::Object(Logic::Dictionary{{"chance", "home_page_show"}}));
    ASSERT_TRUE(out.result.Is<Logic::List>());
    EXPECT_EQ(out.result.As<Logic::List>()->size(), 1u);
}

// The season pass is offered while it runs, until its rule has been shown.
TEST_F(StrategyRoutesTest, FlowActionOffersThePassOncePerRuleWhileItRuns) {
    StartGameScripts();
    source->data["user.data.level"] = Logic::Object(Logic::Dictionary{{"current_level", 12}});
    Purchases({"starter"});
    struct Case {
        const char* what;
        bool active;
        std::vector<std::string> shown;
        bool offered;
    };
    // Only the pass's own rule name, "duze_vezu_active", holds the offer back. Another name in the
    // list, "activity_refresh", does not, and a pass that is not running is not offered even when
    // nothing has been shown.
    for (const Case& c :
         {Case{"running", true, {}, true}, Case{"another rule shown", true, {"activity_refresh"}, true},
          Case{"its rule shown", true, {"duze_vezu_active"}, false}, Case{"not running", false, {}, false}}) {
        SCOPED_TRACE(c.what);
        Logic::List rules;
        for (const auto& rule : c.shown) rules.push_back(Logic::Object(rule));
        source->data["user.data.activity"] = Logic::Object(Logic::Dictionary{
            {"duzeVezuIsActive", Logic::Object(c.active)}, {"duzeVezuShowedRules", Logic::Object(rules)}});
        Outcome out = Route("pm://pm.iap.strategy/flow_action.lua",
                            Logic::Object(Logic::Dictionary{{"chance", "home_page_show"}}));
        ASSERT_EQ(out.error, "");
        // An empty answer comes back as an empty table, not as a list.
        const Logic::List none;
        // The reference is bound either to the list held by `out` or to `none`, and both live
        // until the end of the loop body.
        const Logic::List& list = out.result.Is<Logic::List>() ? *out.result.As<Logic::List>() : none;
        // The pass beside whatever product offer the visit makes.
        std::vector<std::string> passRules;
        for (const auto& entry : list)
            if (Text(Member(entry, "action_name")) == "ShowActivityDuzeVezuPopup")
                passRules.push_back(Text(Member(entry, "rule")));
        // Comparing the whole list also catches the pass being offered twice in one answer.
        EXPECT_EQ(passRules,
                  c.offered ? std::vector<std::string>{"duze_vezu_active"} : std::vector<std::string>{});
    }
}

// The pick moves up in price with the purchases made in the group: none gives 1.99, one gives
// 4.99, and four, more than the three products there are, stays at 9.99. In the last case the
// purchase was in "gems", so "starter" gives its single product.
TEST_F(StrategyRoutesTest, IapPickRulesAnswersAProductOfTheGroup) {
    StartGameScripts();
    struct Case {
        std::vector<std::string> bought;
        std::string group;
        std::string picked;
    };
    for (const Case& c : {Case{{}, "gems", "gem_small"}, Case{{"gems"}, "gems", "gem_medium"},
                          Case{{"gems", "gems", "gems", "gems"}, "gems", "gem_large"},
                          Case{{"gems"}, "starter", "starter"}}) {
        Purchases(c.bought);
        // A plain router context, as the product rules send.
        Outcome out = Route("pm://pm.iap.strategy/iap_pick_rules.lua",
                            Logic::Object(Logic::Dictionary{{"groupId", Logic::Object(c.group)}}),
                            std::make_shared<RouterCore::RouterContext>());
        EXPECT_EQ(out.error, "") << c.group;
        EXPECT_EQ(Text(out.result), c.picked) << c.group << " after " << c.bought.size();
    }
    // A request without a group ends with an error and not with an empty answer, so the caller can
    // tell a wrong call from a group without products.
    Outcome failing = Route("pm://pm.iap.strategy/iap_pick_rules.lua", Logic::Object(Logic::Dictionary{}));
    EXPECT_THAT(failing.error, ::testing::HasSubstr("no groupId"));
}

TEST_F(StrategyRoutesTest, TheServiceRoutesRunAndPrepareScripts) {
    Start({{kCount, kCountScript}});
    // Puts the service's routes on the root router. This has to come before the requests below,
    // which are sent to those addresses.
    ZurStrategyInterface::IStrategyService::Use(RouterCore::Router::Root());
    // "name" selects the script and "inputData" is handed to it as its input, so by = 3 takes the
    // count from 0 to 3.
    Outcome ran =
        Route("zur://zur.strategy.interface/IStrategyService/Exec",
              Logic::Object(Logic::Dictionary{{"name", Logic::Object(kCount)},
                                              {"inputData", Logic::Object(Logic::Dictionary{{"by", 3}})}}));
    EXPECT_EQ(ran.error, "");
    EXPECT_EQ(Count(), 3);
    Outcome ready = Route("zur://zur.strategy.interface/IStrategyService/Ready",
                          Logic::Object(Logic::Dictionary{{"name", Logic::Object(kCount)}}));
    EXPECT_TRUE(RuvelConvert::Convert::BooleanValue(ready.result));
    // For a script that cannot be found the route gives both a false result and an error naming
    // the script.
    Outcome missing = Route("zur://zur.strategy.interface/IStrategyService/Ready",
                            Logic::Object(Logic::Dictionary{{"name", "Packages/none/missing.lua"}}));
    EXPECT_FALSE(RuvelConvert::Convert::BooleanValue(missing.result));
    EXPECT_THAT(missing.error, ::testing::HasSubstr("Packages/none/missing.lua"));
}

// The routes are registered while the service still exists and the service is destroyed
// afterwards. The addresses therefore still lead somewhere, and it is the look-up of the service
// at request time that fails.
TEST_F(StrategyRoutesTest, WithoutAServiceTheRoutesAnswerNotFound) {
    Start({});
    ZurStrategyInterface::IStrategyService::Use(RouterCore::Router::Root());
    engine::Object::Destroy(service->GetGameObject());
    engine::GameObject* object = engine::GameObject::Create("pm.iap.strategy");
    object->SetActive(false);
    // No baseUrl is set, and the request still ends with the missing service as its error.
    object->AddComponent<ZurStrategy::ZurStrategyRouterBehaviour>()->alias = "pm://pm.iap.strategy";
    object->SetActive(true);
    // Lets the destruction take effect and the new router come up before either address is asked.
    Frame();
    EXPECT_THAT(
        Route("zur://zur.strategy.interface/IStrategyService/Exec", Logic::Object(Logic::Dictionary{})).error,
        ::testing::HasSubstr("not found service: IStrategyService"));
    EXPECT_EQ(Route("pm://pm.iap.strategy/flow_action.lua", Logic::Object()).error,
              "not found IStrategyService");
}

// Start is not called here, so the host, the data service and the router can only come from the
// launch. The test repeats by hand what comes before it in the game: a shipped catalog, the asset
// system and the parent object.
TEST_F(StrategyRoutesTest, TheLaunchPutsTheHostUnderTheRootAndMountsTheGamesScripts) {
    // The shipped catalog as the game has it, and nothing of the fixture's own.
    std::vector<ContentServer::LocalAsset> assets;
    for (const std::string& key :
         {kHostScript, kIapScripts + "flow_action.lua", kIapScripts + "iap_pick_rules.lua"})
        assets.push_back({key, engine::catalog::AssetType::Text, RealScript(key), {}});
    // The path is set first so that the initialisation right after it works from this catalog.
    engine::catalog::ContentCatalogs::SetShippedCatalogPath(
        ContentServer::WriteLocalCatalog(dir_ / "shipped", "catalog", assets));
    ASSERT_TRUE(Run(Corvane::Assets::SnapAddressable::InitializeAsync({})));
    engine::GameObject* parent = engine::GameObject::Create("ZurParent");
    auto* launch =
        engine::GameObject::Create("ZurStrategy", parent)->AddComponent<ZurStrategy::ZurStrategyLaunch>();
    ASSERT_TRUE(Run(launch->DoZurLaunchCoroutine(parent->GetTransform())));
    // The launch has to have registered all three services by the time its coroutine ends; the
    // requests below are sent without a further frame.
    auto* host = Zur::IZurService::Get<ZurStrategyInterface::IStrategyService>();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(Zur::IZurService::Get<ZurStrategy::IStrategyDataService>(), nullptr);
    ASSERT_NE(Zur::IZurService::Get<Zur::IZurUpEventService>(), nullptr);
    // The game's data source answers; its tables come from the remote configuration, which
    // this test leaves empty, so the script finds no product and the caller keeps its own.
    Outcome out = Route("pm://pm.iap.strategy/iap_pick_rules.lua",
                        Logic::Object(Logic::Dictionary{{"groupId", "gems"}}),
                        std::make_shared<RouterCore::RouterContext>());
    EXPECT_EQ(out.error, "");
    EXPECT_TRUE(out.result.IsNull());
    Outcome flow = Route("pm://pm.iap.strategy/flow_action.lua",
                         Logic::Object(Logic::Dictionary{{"chance", "home_page_show"}}));
    EXPECT_EQ(flow.error, "");
    // Catches an exception that was logged on the way but did not show in either answer.
    EXPECT_EQ(Logged("Exception"), 0);
}

}  // namespace
}  // namespace strategytest
