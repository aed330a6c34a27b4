// The reminder members on a fresh bootstrap root, with the events' host API, the retention
// module's config and the event configs answering what each case sets. The first step is asked
// as the retention popup asks it: by priority, stopping once two items are gathered.
#include "activities/contests/reminders/remain_plugins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "activities/contests/home_collect/tests/fake_tile_temp.h"
#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "core/component/router.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "shop/retention/zur_remain_interface_config.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "ui_binding/views/i_art_language_service.h"

namespace contesttest {
namespace {

using ArtRemain::IArtRemainStepFirstPlugin;
using ArtRemain::IArtRemainStepSecondPlugin;
using ArtRemain::Item;
using Corvane::Assets::Bootstrap;
using ZurGameCalculateInterface::Outlet::IZurGameCalculatePlugin;

// Cases change these fields between quits. The limit is inclusive: with 50, a level at 50 counts
// and one at 40 does not. The flight is expected on the card regardless of the limit and the first
// switch.
class RemainConfig final : public engine::Component,
                           public Corvane::Launch::Modules::Zur::IZurRemainInterfaceConfig {
public:
    bool first = true, second = true;
    std::int32_t limit = 50;
    bool FirstStepSwitch() const override { return first; }
    bool SecondStepSwitch() const override { return second; }
    std::int32_t ProgressLimit() const override { return limit; }
};

// Its 80 for step one puts it last of the four first-step members, so it reaches the card only
// when fewer than two items came before it.
class GoldenConfig final
    : public engine::Component,
      public ZurActivityGoldenTreasureInterface::Gen::IZurActivityGoldenTreasureInterfaceConfig {
public:
    std::int32_t CurrencyType() const override { return 400007; }
    std::int32_t CurrencyName() const override { return 100144; }
    std::int32_t RemainStep1Priority() const override { return 80; }
    std::int32_t RemainStep2Priority() const override { return 80; }
};
class FlowerConfig final
    : public engine::Component,
      public ZurActivityFlowerFestivalInterface::Gen::IZurActivityFlowerFestivalInterfaceConfig {
public:
    std::int32_t CurrencyType() const override { return 400003; }
    std::int32_t CurrencyName() const override { return 100136; }
    std::int32_t RemainStep1Priority() const override { return 50; }
};
class CarnivalConfig final
    : public engine::Component,
      public ZurActivityZodidAzodadevInterface::Gen::IZurActivityZodidAzodadevInterfaceConfig {
public:
    bool enabled = true;
    bool Enabled() const override { return enabled; }
    std::int32_t CurrencyType() const override { return 530; }
    std::int32_t CurrencyName() const override { return 152122; }
};
class FlightConfig final
    : public engine::Component,
      public ZurActivityDivozAdudozInterface::Gen::IZurActivityDivozAdudozInterfaceConfig {
public:
    bool enabled = true;
    bool Enabled() const override { return enabled; }
    // The cases count on this 10 as the flight's first-step place, between the carnival's 1 and
    // the flowers' 50.
    std::int32_t IconPriority() const override { return 10; }
    std::int32_t CurrencyType() const override { return 400014; }
    std::int32_t CurrencyName() const override { return 152408; }
};

// The card is compared by name id, so the flowers, carnival and flight do without a text here; the
// balloon rise offers its second step only while 151701 has one.
class Texts final : public ArtCore::IArtLanguageService {
public:
    std::map<std::int32_t, std::string> texts{{100144, "Golden Tiles"}, {151701, "Voradev Averiz"}};
    std::string Get(std::int32_t key, const std::string& defaultValue) override {
        auto found = texts.find(key);
        return found == texts.end() ? defaultValue : found->second;
    }
};

class RemainPluginsTest : public ::testing::Test {
protected:
    // Process-wide state is reset first, then the root gets the host and the configs, then the
    // members that depend on them are added. The data path is set before the file utils and the
    // store are reset, so that what they load next comes from the fresh temp directory.
    RemainPluginsTest() {
        engine::AppPaths::SetDataPath(temp.Path());
        QxFramework::FileUtils::ResetForTests();
        RuvelStorage::Storage::ResetDefaultForTests();
        // The store loads on its own thread and then sets again what was set meanwhile; the cases
        // set their keys once it is ready, so no earlier value can land over a later one.
        for (int i = 0; i < 5000 && !RuvelStorage::Storage::Default().IsReady(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The wait above gives up after 5000 sleeps of 1 ms, so a store that stays unready is
        // reported here instead of hanging the run. gtest's ASSERT macros cannot be used in a
        // constructor, hence EXPECT.
        EXPECT_TRUE(RuvelStorage::Storage::Default().IsReady());
        RouterCore::Router::ResetRootForTests();
        Bootstrap::ResetForTests();
        RuvelCoroutine::ResetForTests();
        auto* root = Bootstrap::RootObject();
        host = root->AddComponent<FakeTileTemp>();
        remain = root->AddComponent<RemainConfig>();
        root->AddComponent<GoldenConfig>();
        root->AddComponent<FlowerConfig>();
        carnival = root->AddComponent<CarnivalConfig>();
        flight = root->AddComponent<FlightConfig>();
        auto* module = engine::GameObject::Create("modules", root);
        golden = module->AddComponent<ZurActivityGoldenTreasure::ZurActivityGoldenTreasurePlugin>();
        module->AddComponent<ZurActivityFlowerFestival::ZurActivityFlowerFestivalPlugin>();
        module->AddComponent<ZurActivityZodidAzodadev::ZodidAzodadevRemainPlugin>();
        module->AddComponent<ZurActivityDivozAdudoz::DivozAdudozRemainPlugin>();
        // The balloon rise gets an object of its own because its config belongs on the module
        // object, beside the plug-in; the other configs sit on the root.
        balloon = engine::GameObject::Create("balloon", root);
        balloon->AddComponent<ZurActivityBalloonRise::ZurActivityBalloonRiseInterfaceConfig>();
        balloonPlugin = balloon->AddComponent<ZurActivityBalloonRise::ZurActivityBalloonRisePlugin>();
        // Both streak events start active, so a case that wants neither has to turn them off.
        SetCarnival(3, 3);
        SetFlight(ZurActivityDivozAdudoz::DivozAdudozConst::StateInGaming);
        ArtCore::IArtLanguageService::SetInstance(texts);
    }
    // Runs before the fixture's members are destroyed, so the engine and the temp directory still
    // exist while routines, root and store are reset. Routines go before the root, since they may
    // still refer to its components.
    ~RemainPluginsTest() override {
        ArtCore::IArtLanguageService::SetInstance(nullptr);
        RuvelCoroutine::ResetForTests();
        Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
        RuvelStorage::Storage::ResetDefaultForTests();
        engine::AppPaths::SetDataPath({});
        QxFramework::FileUtils::ResetForTests();
    }
    // Call it before Quit. In the cases 3 of 3 makes the carnival active, while 1 of 3 and 0 of 0
    // do not.
    static void SetCarnival(int cur, int target) {
        auto& saved = ZurActivityZodidAzodadevInterface::Scheme();
        saved.CurProgress.Set(nullptr, cur);
        saved.TargetProgress.Set(nullptr, target);
    }
    static void SetFlight(int state) { ZurActivityDivozAdudozInterface::Scheme().State.Set(nullptr, state); }

    // The quit tap's calculation over a level at this progress.
    static void Quit(std::int32_t progress) {
        auto level = std::make_shared<ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase>();
        level->Progress = progress;
        // Each member recalculates and so replaces the facts of the quit before; Card and
        // SecondStepOffers rest on those facts, so Quit has to come first.
        for (auto* plugin : Bootstrap::GetComponentsInChildren<IZurGameCalculatePlugin>())
            RuvelCoroutine::StartCoroutine(plugin->Calculate(nullptr, nullptr, level));
    }
    // The card's items in the popup's order: (type, name).
    static std::vector<std::pair<int, int>> Card() {
        auto plugins = Bootstrap::GetComponentsInChildren<IArtRemainStepFirstPlugin>();
        // Lower numbers are asked first, here 1, 10, 50, 80; the stable sort leaves equal ones in
        // component order.
        std::stable_sort(plugins.begin(), plugins.end(), [](auto* a, auto* b) {
            return a->GetStepFirstPriority() < b->GetStepFirstPriority();
        });
        std::vector<Item> items;
        for (auto* plugin : plugins) {
            // The count is checked right after the start, so a member that answered in a later
            // step would fail the case.
            int answers = 0;
            RuvelCoroutine::StartCoroutine(plugin->ArtRemainStepFirst(
                [&](std::exception_ptr error, std::vector<Item> more) {
                    ++answers;
                    EXPECT_FALSE(error);
                    items.insert(items.end(), more.begin(), more.end());
                },
                nullptr));
            EXPECT_EQ(answers, 1) << "each member answers once, at once";
            // Once two items are in, the remaining members are not asked at all. The cut to two
            // below covers a member that adds several items in one answer.
            if (items.size() > 1) break;
        }
        std::vector<std::pair<int, int>> card;
        for (std::size_t i = 0; i < items.size() && i < 2; ++i)
            card.emplace_back(items[i].Type, items[i].Name);
        return card;
    }
    // How many members offer a second step without opening anything: the refusals answer at once.
    static int SecondStepOffers() {
        int offers = 0;
        for (auto* plugin : Bootstrap::GetComponentsInChildren<IArtRemainStepSecondPlugin>()) {
            bool answered = false;
            // A refusal answers with neither error nor views and is not counted. An answer with
            // either counts inside the callback; no answer by the time of the stop counts after
            // it, and the answered flag keeps one member from counting in both places. The stop
            // also matters because the callback holds references to these locals.
            auto handle = RuvelCoroutine::StartCoroutine(plugin->ArtRemainStepSecond(
                [&answered, &offers](std::exception_ptr error, std::vector<ArtCore::IArtPrefab*> views) {
                    answered = true;
                    // A view, or the open's error (no view assets here): it went on to open.
                    if (error || !views.empty()) ++offers;
                },
                nullptr, nullptr));
            // Only the refusals are of interest here; an open is not waited for.
            RuvelCoroutine::StopCoroutine(handle);
            if (!answered) ++offers;  // went on to open its view
        }
        return offers;
    }

    corvane::testing::TempDir temp{"contest-reminders"};
    corvane::testing::LogCapture log;
    engine::Engine e;
    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    // The components belong to their game objects; these pointers are borrowed and must not be
    // used after the root is reset, or, for host, after a case destroys it.
    FakeTileTemp* host = nullptr;
    RemainConfig* remain = nullptr;
    CarnivalConfig* carnival = nullptr;
    FlightConfig* flight = nullptr;
    ZurActivityGoldenTreasure::ZurActivityGoldenTreasurePlugin* golden = nullptr;
    engine::GameObject* balloon = nullptr;
    ZurActivityBalloonRise::ZurActivityBalloonRisePlugin* balloonPlugin = nullptr;
};

using CardItems = std::vector<std::pair<int, int>>;

TEST_F(RemainPluginsTest, TheFirstStepCardFollowsPrioritiesSwitchesAndTheLevelProgress) {
    struct Case {
        const char* name;
        std::int32_t progress;
        bool firstSwitch;
        bool carnivalActive, flightRunning;
        int golden, flowers;
        CardItems card;
    };
    // With all four able to offer at 60, the carnival (1) and the flight (10) make two items and
    // the flowers (50) and golden treasure (80) are not reached. Stopping the flight lets the
    // flowers in as second; stopping the carnival too gives flowers, then golden treasure. At 40,
    // or with the switch off, the flight stands alone.
    const Case cases[] = {
        {"progress 40 under the limit 50: only the flight", 40, true, true, true, 3, 2, {{400014, 152408}}},
        {"priorities 1 and 50 fill the card, the golden treasure is not reached",
         60,
         true,
         true,
         false,
         3,
         2,
         {{530, 152122}, {400003, 100136}}},
        {"carnival 1, flight 10", 60, true, true, true, 3, 2, {{530, 152122}, {400014, 152408}}},
        {"the golden treasure after the flowers",
         60,
         true,
         false,
         false,
         3,
         2,
         {{400003, 100136}, {400007, 100144}}},
        {"nothing collected yet", 60, true, false, false, 0, 0, {}},
        {"the switch off: only the flight", 60, false, true, true, 3, 2, {{400014, 152408}}},
        {"at the limit counts", 50, true, false, false, 1, 0, {{400007, 100144}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        remain->first = c.firstSwitch;
        SetCarnival(c.carnivalActive ? 3 : 1, 3);
        SetFlight(c.flightRunning ? 1 : 2);
        host->goldenCollect = c.golden;
        host->flowerCollect = c.flowers;
        Quit(c.progress);
        EXPECT_EQ(Card(), c.card);
    }
}

// The first half uses 0 of 0, where current equals target, to show that equality alone does not
// make the carnival active. The second half restores both events' progress, so the disabled
// configs are what empties the card; the flight's freedom from limit and switch does not extend to
// that flag.
TEST_F(RemainPluginsTest, ADisabledStreakEventOrAnUnsetCarnivalOffersNothing) {
    SetCarnival(0, 0);
    SetFlight(0);
    Quit(90);
    EXPECT_EQ(Card(), CardItems{});
    SetCarnival(3, 3);
    SetFlight(1);
    carnival->enabled = false;
    flight->enabled = false;
    Quit(90);
    EXPECT_EQ(Card(), CardItems{});
}

// An offer needs the switch, the progress limit and a reward with text in it. The golden treasure
// and the balloon rise are the two second-step members built here, so 2 is the most a case can
// expect.
TEST_F(RemainPluginsTest, TheSecondStepIsOfferedOnlyForATaskThisLevelWouldComplete) {
    struct Case {
        const char* name;
        std::int32_t progress;
        bool secondSwitch;
        ZurTile::TaskReward golden, balloon;
        int offers;
    };
    const Case cases[] = {
        {"golden treasure not on top, balloon at 1 of 3", 90, true, {0, std::nullopt}, {0, std::nullopt}, 0},
        {"balloon at 2 of 3", 90, true, {0, std::nullopt}, {1, "100_50"}, 1},
        {"both", 90, true, {5, "901|100_5"}, {1, "100_50"}, 2},
        {"progress 40 under the limit", 40, true, {5, "901|100_5"}, {1, "100_50"}, 0},
        {"the switch off", 90, false, {5, "901|100_5"}, {1, "100_50"}, 0},
        {"an empty reward text", 90, true, {5, ""}, {1, ""}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        remain->second = c.secondSwitch;
        host->goldenReward = c.golden;
        host->balloonReward = c.balloon;
        Quit(c.progress);
        EXPECT_EQ(SecondStepOffers(), c.offers);
    }
    // The last case left a requirement of 5 with an empty reward text: the fact is kept even
    // though no view is offered.
    EXPECT_EQ(golden->Facts().progress, 5);
    EXPECT_EQ(balloonPlugin->GetStepSecondPriority(), 85);
}

TEST_F(RemainPluginsTest, WithoutTheHostOrANameTextNothingIsAtStake) {
    host->goldenCollect = 3;
    host->goldenReward = {5, "100_5"};
    host->balloonReward = {1, "100_50"};
    // The streak events do not depend on the host's counts, so they are disabled to keep the card
    // empty once the host is gone.
    carnival->enabled = false;
    flight->enabled = false;
    texts->texts.erase(151701);
    Quit(90);
    EXPECT_EQ(SecondStepOffers(), 1) << "the balloon rise's name has no text";
    engine::Object::Destroy(host);
    // The tick lets the destruction take effect before the next quit looks for the host.
    e.Tick(1.0 / 60.0);
    Quit(90);
    EXPECT_EQ(Card(), CardItems{});
    EXPECT_EQ(SecondStepOffers(), 0);
    // The first quit ran with 3 collected; a 0 here shows that a calculation without a host clears
    // the old facts rather than keeping them.
    EXPECT_EQ(golden->Facts().collectNum, 0);
}

}  // namespace
}  // namespace contesttest
