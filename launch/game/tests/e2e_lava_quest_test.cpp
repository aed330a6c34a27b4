// Lava Quest in the whole game on a fixed clock, from an empty data folder: the packaged module
// asset opens the race of activity 13; above its start level a won level enrols the player and
// makes the sign-up due, Start begins a race of 100 players with 30 named bots, the next won
// level computes step 1 and its shown popup makes it seen (the quit popup's count follows), a
// lost level ends the run with the player falling, the record keeps it, and the fail popup
// offers a new race.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/blitz_quest/lava_quest/views/art_vizi_reruv_views.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_home_plugins.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_remain_plugin.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_system.h"
#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/exception_text.h"
#include "engine/testing/content_server.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "level/popups/out_of_space_popup.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/app/zur_data.h"
#include "modules/app/zur_service.h"
#include "modules/host/i_zur_tile_temp.h"
#include "modules/host/tile_service.h"
#include "state/rules/game_actions.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/views/art_open_context.h"

namespace {

namespace fs = std::filesystem;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;
using namespace ActivityViziReruv;

// Plays the event through a complete game and compares three views of it: the live race object,
// the saved record and what the screens show. The base fixture fixes the clock and wins levels by
// real play; the derived one raises the level events itself and follows the popups. Most checks
// turn on one rule: a level result is first computed as the next progress and becomes the current
// progress only once its popup has been shown. Tests therefore trigger a result, check that it is
// pending, show its screen, and then check the new state. The last tests swap the module's data
// service and exercise the prefab loader.
class HeadlessLavaQuestRoad : public ::testing::Test {
protected:
    // The recorder and the clock have to be in place before StartToHome, since the event picks its
    // loop from the date while the game starts. From 23 February to 10 March 2026 there are 5 + 10
    // = 15 days, which makes the 10th day 16.
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&lines_));
        // Day 16 of the cycle begun 2026-02-23: the third lava week runs.
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(QxFramework::DateTime(2026, 3, 10, 12, 0, 0)));
    }
    // Gives null when no race is registered or when it is of another type, so tests assert the
    // result once before using it.
    std::shared_ptr<ViziReruvSystem> Race() const {
        return std::dynamic_pointer_cast<ViziReruvSystem>(GetViziReruv());
    }
    // Wins by real play, so the current level must be one the tile finder can win. It returns with
    // the pass popup still open; the caller goes home before the next level. The two extra frames
    // let work queued by the win finish before the race is read.
    void WinALevel() {
        ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
        ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
        ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
        road_.RunFrames(2);
    }
    // Finds a view of type T under the popup parent, and answers null as well while that parent
    // does not exist yet, so it can be polled.
    template <class T>
    static T* Shown() {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        return parent ? parent->GetComponentInChildren<T>() : nullptr;
    }
    // Presses the first button named CloseButton and stops there. Reaching the end of the loop
    // means that there was none, which fails the test instead of passing without a press.
    void PressClose(engine::GameObject* view) {
        for (auto* button : view->GetComponentsInChildren<engine::ui::Button>()) {
            if (button->GetGameObject()->Name() != "CloseButton") continue;
            road_.ClickOn(button->GetGameObject());
            return;
        }
        FAIL() << "no close button";
    }
    // Reads the step that leaving a level now would lose. The -1 for a missing component keeps
    // that case apart from 0, which means nothing is at stake.
    static std::int32_t QuitPopupCount() {
        auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
        return temp ? temp->GetViziReruvCollectNum({}) : -1;
    }

    // Comes first among the members so that it outlives the engine and the road, which may still
    // log while they are destroyed.
    std::vector<corvane::testing::LoggedLine> lines_;
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(HeadlessLavaQuestRoad, AWinAtLevel45EnrolsStartBeginsTheRaceAndAWonStepWaitsForItsPopup) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "lava_quest" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    // Start-up has already finished here, so this goes over the lines it logged and prints the
    // offending one on failure.
    for (const auto& line : lines_)
        EXPECT_FALSE(line.fatal && line.msg.find("Activity is not Valid") != std::string::npos) << line.msg;
    auto race = Race();
    ASSERT_TRUE(race) << "the module asset opened the race";
    EXPECT_EQ(race->GetCurActivityState(), ActivityStateV2::Closing) << "level 1 is below the start level";

    auto& level = *Corvane::ServerData::Durnel::RootAttr()->mutable_level();
    // Level 46, one the tile finder wins, above the event's start level 45.
    Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", 46);
    ASSERT_NO_FATAL_FAILURE(WinALevel());
    EXPECT_EQ(race->GetCurActivityState(), ActivityStateV2::Enrolling);
    EXPECT_TRUE(race->CanShowSignUpPopup()) << "the winning level counts";
    EXPECT_EQ(race->GetCurLoopInfo()->Id, 2402);

    // Starts the race by its event instead of by a tap; 13 is the activity id. No frame runs
    // before the next check, so the state has to change within the trigger itself.
    Basic::EventBus::EventBus::Trigger("TriggerOnStartClick",
                                       Basic::EventBus::GenericEventParam<std::int32_t>(13));
    ASSERT_EQ(race->GetCurActivityState(), ActivityStateV2::Racing);
    auto detail = race->GetViziReruvDetailData();
    ASSERT_TRUE(detail);
    EXPECT_EQ(std::get<1>(detail->GetCurProgress()), 100);
    const auto players = std::get<2>(detail->GetCurProgress());
    // The 31 entries are the player and 30 bots, while the field is counted as 100. The size is
    // asserted because the code below steps past the first entry.
    ASSERT_EQ(players.size(), 31U);
    std::vector<std::string> names;
    for (const auto& player : players) names.push_back(player->GetName());
    // The first entry is the player and stays out of the comparison. Sorting the rest puts equal
    // names side by side, which is what adjacent_find needs to detect a duplicate.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(std::adjacent_find(names.begin() + 1, names.end()), names.end()) << "distinct bot names";
    EXPECT_EQ(QuitPopupCount(), 1) << "a level of step 1 puts step 1 at stake";

    ASSERT_NO_FATAL_FAILURE(road_.GoHomeAndWatchTheCoins());
    // Winning moved the level on, so it is set again to pick the next one to play.
    Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", 49);
    ASSERT_NO_FATAL_FAILURE(WinALevel());
    EXPECT_TRUE(race->CanShowRacingPopup());
    EXPECT_EQ(race->GetCurrentProgress().first, 0) << "unseen until its popup";
    // The count of players left is already computed while the current progress still says step 0.
    // It must lie from 40 to 79 of the 100, and is kept to compare with both the shown progress
    // and the saved list.
    const std::int32_t left = race->Record()->RaceRecord.GetNextPlayerCount();
    EXPECT_GE(left, 40);
    EXPECT_LT(left, 80);
    // Reporting the success popup as shown is what turns the pending step into the current one.
    // The progress goes from step 0 to step 1 with the same count, and the step at stake moves
    // from 1 to 2.
    Basic::EventBus::EventBus::Trigger("TriggerOnPopupShown",
                                       Basic::EventBus::GenericEventParam<std::int32_t, std::string>(
                                           13, ViziReruvConst::ViziReruvSuccessPopupShown));
    EXPECT_EQ(race->GetCurrentProgress(), std::make_pair(1, left));
    EXPECT_EQ(QuitPopupCount(), 2);

    // Level 50 the tile finder loses: the run ends with the fall, and its popup offers a new race.
    ASSERT_NO_FATAL_FAILURE(road_.GoHomeAndWatchTheCoins());
    Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", 50);
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    // The full tray offers a continue; the player gives up with its close button.
    ASSERT_TRUE(road_.RunUntil([] { return Shown<OutOfSpacePopup>() != nullptr; }, 10))
        << "no continue offer";
    auto* remain = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurActivityViziReruvPlugin>(false);
    ASSERT_TRUE(remain) << "the retention item stands under the bootstrap root";
    EXPECT_EQ(remain->CollectNum(), 2) << "the game calculation kept the step at stake";
    // The answer arrives through the callback, so the routine has to be run before the list is
    // read. Step 1 is seen and step 2 is being played, hence a progress of 2 out of 7.
    std::vector<ArtRemain::Item> items;
    auto asking = remain->ArtRemainStepFirst(
        [&items](std::exception_ptr, std::vector<ArtRemain::Item> answer) { items = std::move(answer); },
        nullptr);
    ::RuvelCoroutine::WaitBlockForSeconds(std::move(asking), 1.0f, nullptr);
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].Type, 400012);
    EXPECT_EQ(items[0].ExtraInfoType, std::optional<std::string>("ViziReruv"));
    EXPECT_EQ(items[0].Info->Progress, 2);
    EXPECT_EQ(items[0].Info->MaxProgress, 7);
    // One press need not end the level, as another offer can follow. Each round waits for the
    // offer, closes it and lets a second pass; the loop stops when the race leaves Racing or after
    // five presses, and the assertion below decides.
    for (int presses = 0; presses < 5 && race->GetCurActivityState() == ActivityStateV2::Racing; ++presses) {
        ASSERT_TRUE(road_.RunUntil([] { return Shown<OutOfSpacePopup>() != nullptr; }, 10))
            << "no continue offer";
        ASSERT_NO_FATAL_FAILURE(PressClose(Shown<OutOfSpacePopup>()->GetGameObject()));
        road_.RunFor(1);
    }
    ASSERT_EQ(race->GetCurActivityState(), ActivityStateV2::Settling) << "the lost level settles the race";
    EXPECT_EQ(race->GetSettlingResult(), ViziReruvConst::RacingResultFail);
    // The lost step counts as computed but not as seen: the next progress is 2, while the record
    // read back below still has 1 as the current progress.
    EXPECT_EQ(race->Record()->RaceRecord.GetNextProgress(), 2) << "the lost step is computed";
    EXPECT_TRUE(race->GetViziReruvDetailData()->GetFailPlayers().at(0)->IsCurPlayer()) << "the player falls";
    EXPECT_EQ(QuitPopupCount(), 0) << "nothing at stake outside a race";

    road_.RunFrames(2);
    // Reads the stored bytes into a fresh record, so the checks cover what was written and not the
    // live object. The player count list has three entries, for steps 0, 1 and 2, and entry 1 must
    // be the count noted after the won step.
    const auto bytes = ZurTile::TileService::Instance()->DurnelApi().LoadBytes("ZurKey_ActivityUserData_13");
    ASSERT_TRUE(bytes) << "written under the activity's key";
    ViziReruvRecord saved;
    saved.ParseFrom(*bytes);
    EXPECT_EQ(saved.RaceRecord.GetCurProgress(), 1);
    EXPECT_EQ(saved.RaceRecord.GetRacingResult(), ViziReruvConst::RacingResultFail);
    EXPECT_EQ(saved.RaceRecord.GetProgressPlayerCountList().size(), 3U);
    EXPECT_EQ(saved.RaceRecord.GetProgressPlayerCountList()[1], left);

    // As with a won step, the result is taken as seen only when its popup reports itself shown.
    // That is what moves the race from Settling back to Enrolling.
    Basic::EventBus::EventBus::Trigger("TriggerOnPopupShown",
                                       Basic::EventBus::GenericEventParam<std::int32_t, std::string>(
                                           13, ViziReruvConst::ViziReruvFailPopupShown));
    EXPECT_EQ(race->GetCurActivityState(), ActivityStateV2::Enrolling) << "a new race while the loop lasts";
    road_.Quit();
}

// The event as the player meets it on its screens, from level 45 on a fixed clock: the
// launch's return home enrols, a won level lets the home flow offer the sign-up, Start brings
// the field of 100 and the race screen at step 0, each won level's step is seen on the race
// screen, the seventh ends the race won, the reward screen pays the share once and the coins fly
// home, and the loop's single win closes the event.
class HeadlessLavaQuestScreens : public HeadlessLavaQuestRoad {
protected:
    // Brings a new game to level 45 and home again through game actions. The jump must come before
    // the return, because the return home is when the race checks the level and enrols the player.
    void StartAt45(const std::string& folder) {
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / folder / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
        ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
        ASSERT_TRUE(
            Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(45)}));
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
        Basic::EventBus::EventBus::Trigger("BackHome");
        road_.RunFrames(2);
        // Subscribes after the return home, so pages_ starts with the first page shown by the test
        // itself. Other activities are filtered out by id. The handler has nothing to wait for and
        // returns an empty routine.
        if (auto* bus = Zur::IZurActService::GetInstance())
            offs_.push_back(bus->On<Zur::ZurActActivityPageShow>(
                [this](std::shared_ptr<Zur::IZurContext>, const std::string&,
                       const Zur::ZurActActivityPageShow& act) {
                    if (act.ActivityId == 13) pages_.push_back({act.PageType, act.ShowReason});
                    return engine::Routine{};
                }));
    }
    // The page handler captures this fixture, so it has to be unsubscribed before the members go.
    // An empty unsubscriber is skipped, since calling one would throw if it is a std::function.
    void TearDown() override {
        for (auto& off : offs_)
            if (off) off();
    }
    // A screen of the event shown now: a view under the boot's host whose name starts so.
    static engine::GameObject* Screen(const std::string& name) {
        // Before the boot has a host there is nothing to search, which counts as not shown. The
        // search with rfind at position 0 can match only at the start of the name, so a suffix
        // after the prefab's name does no harm.
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot || !boot->HostObject()) return nullptr;
        for (auto* t : boot->HostObject()->GetComponentsInChildren<engine::Transform>(false))
            if (t->GetGameObject()->Name().rfind(name, 0) == 0 && e2e::Shows(t->GetGameObject()))
                return t->GetGameObject();
        return nullptr;
    }
    // Polls for up to five seconds and gives null on a timeout. The result of RunUntil is dropped
    // on purpose, as the pointer says the same and callers assert it.
    engine::GameObject* WaitFor(const std::string& name) {
        engine::GameObject* found = nullptr;
        road_.RunUntil([&] { return (found = Screen(name)) != nullptr; }, 5);
        return found;
    }
    static std::string Label(engine::GameObject* screen, const std::string& child) {
        auto* object = screen ? e2e::FindUnder(screen, child) : nullptr;
        auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : std::string("<none>");
    }
    // Runs a popup chance of the home flow; the count goes up when its screens end.
    std::shared_ptr<int> RunChance(const char* flowName) {
        // The counter is shared with the callback, which may run long after this method has
        // returned. Tests wait for exactly 1. For an unknown flow item the counter stays at 0, so
        // a later wait for the end times out.
        auto done = std::make_shared<int>(0);
        const auto* item = Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem(flowName);
        EXPECT_TRUE(item) << flowName << " is a flow item";
        if (!item) return done;
        EXPECT_TRUE(item->canShow()) << flowName;
        item->action([done] { ++*done; });
        return done;
    }
    // A null screen is treated like a missing child, so the result of WaitFor can be passed in
    // directly and a screen that never came fails here under the child's name.
    void Tap(engine::GameObject* screen, const std::string& child) {
        auto* target = screen ? e2e::FindUnder(screen, child) : nullptr;
        ASSERT_TRUE(target) << child;
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(target));
    }
    // Stands in for a played level: it raises the level and then triggers the finish event.
    // Because level_ starts at 45 and is raised first, the first call wins level 46 and seven
    // calls end at 52.
    void WinStep() {
        auto& level = *Corvane::ServerData::Durnel::RootAttr()->mutable_level();
        Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", ++level_);
        Basic::EventBus::EventBus::Trigger("LevelFinish");
    }

    // The icon view the home entrance's holder "ViziReruv" shows.
    ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab* Icon() const {
        // Looks the icon up afresh on each call, because the entrance can create or drop it
        // between frames. Null covers a missing home, a missing holder and an empty holder alike.
        auto* home = road_.Home();
        auto* holder = home ? e2e::FindUnder(home->GetGameObject(), "ViziReruv") : nullptr;
        return holder
                   ? holder->GetComponentInChildren<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab>(false)
                   : nullptr;
    }
    static ArtTile::ArtActivityIcon::IconData IconShows(
        ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab* icon) {
        // Without an icon or its data this gives default values, so the caller's comparison fails
        // and nothing null is read.
        if (!icon || !icon->Data()) return {};
        return icon->Scheme().iconData.As(*icon->Data());
    }

    // Page type and show reason of each page shown for activity 13, in order. For the sign-up
    // page, (0, 1) means that the flow opened it and (0, 0) that the icon was tapped.
    std::vector<std::pair<std::int32_t, std::int32_t>> pages_;
    std::vector<Zur::Unsubscribe> offs_;
    std::int32_t level_ = 45;
};

TEST_F(HeadlessLavaQuestScreens, SignUpStartSevenSeenStepsThenTheShareIsPaidOnceAndTheLoopCloses) {
    ASSERT_NO_FATAL_FAILURE(StartAt45("lava_quest_screens"));
    auto race = Race();
    ASSERT_TRUE(race);
    EXPECT_EQ(race->GetCurActivityState(), ActivityStateV2::Enrolling) << "the return home at 45 enrols";
    const auto* signUpChance =
        Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem(ArtTileFlowChancePlugin::SignUp);
    ASSERT_TRUE(signUpChance) << "flow row 460 names the sign-up";
    EXPECT_FALSE(signUpChance->canShow()) << "no sign-up before a won level";

    // Enrolment alone does not make the sign-up due; a level won while enrolled does. The state
    // stays Enrolling and only the chance's answer changes.
    WinStep();
    ASSERT_EQ(race->GetCurActivityState(), ActivityStateV2::Enrolling) << "a won level keeps the enrolment";
    auto signUpDone = RunChance(ArtTileFlowChancePlugin::SignUp);
    auto* signUp = WaitFor("ArtViziReruvSignUpUIPrefab");
    ASSERT_TRUE(signUp) << "the flow shows the sign-up";
    EXPECT_EQ(Label(signUp, "Title"), "Ridirize Rerud");
    EXPECT_EQ(Label(signUp, "Label"), "Start");
    EXPECT_FALSE(e2e::Shows(e2e::FindUnder(signUp, "BtnLabel"))) << "one win a loop: no races-left label";
    ASSERT_FALSE(pages_.empty());
    EXPECT_EQ(pages_.back(), std::make_pair(0, 1)) << "sign-up page, shown by the flow";
    EXPECT_FALSE(race->CanShowSignUpPopup()) << "seen";

    ASSERT_NO_FATAL_FAILURE(Tap(signUp, "StartButton"));
    ASSERT_EQ(race->GetCurActivityState(), ActivityStateV2::Racing);
    auto* start = WaitFor("ArtViziReruvStartUIPrefab");
    ASSERT_TRUE(start) << "the start popup follows";
    EXPECT_EQ(Label(start, "Desc"), "Finding players on your level");
    // The heads are numbered from 0, so finding Head9 but no Head10 puts the end of the row at
    // ten.
    EXPECT_NE(e2e::FindUnder(start, "Head9"), nullptr) << "ten heads of the field";
    EXPECT_EQ(e2e::FindUnder(start, "Head10"), nullptr);
    ASSERT_NO_FATAL_FAILURE(Tap(start, "TapArea"));
    auto* screen = WaitFor("ArtViziReruvActivityUIPrefab");
    ASSERT_TRUE(screen) << "the race screen follows";
    EXPECT_EQ(Label(screen, "Level"), "0/7");
    EXPECT_EQ(Label(screen, "Count"), "100/100");
    ASSERT_NO_FATAL_FAILURE(Tap(screen, "TapArea"));
    // The flow item counts as done only after the whole chain of sign-up, start popup and race
    // screen has been closed, which is why this wait comes after the last tap.
    ASSERT_TRUE(road_.RunUntil([&] { return *signUpDone == 1; }, 5)) << "the sign-up flow ends";

    // Carries the player count from one step to the next as an upper bound, since the field can
    // shrink or stay but must not grow.
    std::int32_t left = 100;
    // Covers steps 1 to 6 only. The seventh win settles the race instead of leaving a step to be
    // seen, so it is handled after the loop.
    for (std::int32_t step = 1; step <= 6; ++step) {
        WinStep();
        ASSERT_TRUE(race->CanShowRacingPopup()) << "step " << step << " waits for its screen";
        auto done = RunChance(ArtTileFlowChancePlugin::Racing);
        screen = WaitFor("ArtViziReruvActivityUIPrefab");
        ASSERT_TRUE(screen) << "step " << step;
        // The screen opens on the step before and then plays the jump, although the record already
        // holds the new step. For step 3 the label first reads "2/7" and the progress is already
        // 3.
        EXPECT_EQ(Label(screen, "Level"), std::to_string(step - 1) + "/7");
        EXPECT_EQ(race->GetCurrentProgress().first, step) << "seen once shown";
        const std::int32_t now = race->GetCurrentProgress().second;
        EXPECT_LE(now, left);
        left = now;
        // The banner counts the players on after the step, framed by its animator's states.
        auto* view = screen->GetComponent<ArtViziReruv::Art::ArtViziReruvActivityUIPrefab>();
        ASSERT_TRUE(view && view->BannerAnimator());
        // Collects the banner's animator states in the order they appear. The helper is called
        // from all three waits below, because the states pass by while those waits run, and a name
        // is added only if it differs from the last one added.
        std::vector<std::string> states;
        auto banner = [&] {
            for (const char* name :
                 {"EffectViziReruvActivityUIPrefab_ani", "EffectViziReruvActivityUIPrefab_ani2",
                  "EffectViziReruvActivityUIPrefab_ani3", "EffectViziReruvActivityUIPrefab_ani4",
                  "EffectViziReruvActivityUIPrefab_ani5"})
                if (view->BannerAnimator()->GetCurrentAnimatorStateInfo(0).IsName(name) &&
                    (states.empty() || states.back() != name))
                    states.push_back(name);
        };
        ASSERT_TRUE(road_.RunUntil(
            [&] {
                banner();
                return Label(screen, "Level") == std::to_string(step) + "/7";
            },
            5))
            << "the jump lands on pillar " << step;
        EXPECT_TRUE(road_.RunUntil(
            [&] {
                banner();
                return Label(screen, "Count") == std::to_string(left) + "/100";
            },
            3))
            << Label(screen, "Count");
        // Five entries mean that the banner has gone through its whole sequence; the first and the
        // last are then checked by name.
        ASSERT_TRUE(road_.RunUntil(
            [&] {
                banner();
                return states.size() == 5;
            },
            3));
        EXPECT_EQ(states.front(), "EffectViziReruvActivityUIPrefab_ani") << "shown with the step";
        EXPECT_EQ(states.back(), "EffectViziReruvActivityUIPrefab_ani5") << "the count's state goes last";
        // Left out at step 1, where the player jumps from the start and no numbered pillar has
        // been left behind.
        if (step > 1) {
            EXPECT_FALSE(e2e::Shows(e2e::FindUnder(screen, "Pillar" + std::to_string(step - 1))))
                << "the pillar left behind crumbled";
        }
        ASSERT_NO_FATAL_FAILURE(Tap(screen, "TapArea"));
        ASSERT_TRUE(road_.RunUntil([&] { return *done == 1; }, 5)) << "step " << step << " ends";
    }

    WinStep();
    ASSERT_EQ(race->GetCurActivityState(), ActivityStateV2::Settling) << "the seventh win";
    EXPECT_EQ(race->GetSettlingResult(), ViziReruvConst::RacingResultWin);
    const auto detail = race->GetViziReruvDetailData();
    ASSERT_TRUE(detail);
    // The win has not been seen yet, so the number of winners comes from the next progress. The
    // share is a whole-number division that drops the remainder: 3 winners would get 3333 each.
    const std::int32_t winners = std::get<1>(detail->GetNextProgress());
    const std::int32_t share = 10000 / winners;
    // Read before the settling screen opens, because the reward is granted when its screen is
    // shown and a later reading would already include it.
    const std::int32_t coins = e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);
    auto icon = ArtTileHomeActivityIconPlugin::IconDataNow();
    EXPECT_EQ(icon.StatusText, "Open");
    EXPECT_EQ(icon.RewardNumber, 1);

    auto claimed = RunChance(ArtTileFlowChancePlugin::Settling);
    screen = WaitFor("ArtViziReruvActivityUIPrefab");
    ASSERT_TRUE(screen) << "the won race's screen";
    // The last step closes the screen by itself and the reward follows.
    engine::GameObject* reward = nullptr;
    // Nothing is tapped here. The race screen has to play the last jump and close before the
    // reward appears, hence the longer limit of ten seconds.
    ASSERT_TRUE(
        road_.RunUntil([&] { return (reward = Screen("ArtViziReruvRewardUIPrefab")) != nullptr; }, 10))
        << "the reward screen";
    // The player's coins count up to the share.
    EXPECT_NE(Label(reward, "SelfReward"), std::to_string(share)) << "the count starts below the share";
    EXPECT_TRUE(road_.RunUntil([&] { return Label(reward, "SelfReward") == std::to_string(share); }, 3))
        << Label(reward, "SelfReward");
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + share) << "granted when shown";
    EXPECT_EQ(race->GetCurActivityState(), ActivityStateV2::Closing) << "the loop's one win is used";
    // Read with no frames run on purpose after the reward checks, so the stored state must already
    // be Closing. A restart at this point would otherwise find a won race and a paid balance
    // together.
    const auto saved = ZurTile::TileService::Instance()->DurnelApi().LoadBytes("ZurKey_ActivityUserData_13");
    ASSERT_TRUE(saved);
    ViziReruvRecord stored;
    stored.ParseFrom(*saved);
    EXPECT_EQ(stored.StateRecord.GetActivityState(), ActivityStateV2::Closing)
        << "saved with the coins in the same turn";
    ASSERT_NO_FATAL_FAILURE(Tap(reward, "TapArea"));
    // Closing the reward ends the flow. The balance is compared once more afterwards, since the
    // flying coins are display only and must not add the share a second time.
    ASSERT_TRUE(road_.RunUntil([&] { return *claimed == 1; }, 10)) << "the coins fly home and the flow ends";
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + share) << "paid once";
    auto* iconPlugin =
        Corvane::Assets::Bootstrap::GetComponentInChildren<ArtTileHomeActivityIconPlugin>(false);
    ASSERT_TRUE(iconPlugin) << "the icon plug-in stands under the bootstrap root";
    EXPECT_FALSE(iconPlugin->ActivityEnabled()) << "no icon for the rest of the loop";
    road_.Quit();
}

TEST_F(HeadlessLavaQuestScreens, TheIconOpensTheRaceAFallAtStepThreeOffersANewOneAndTheLoopEndClosesIt) {
    ASSERT_NO_FATAL_FAILURE(StartAt45("lava_quest_fall"));
    auto race = Race();
    ASSERT_TRUE(race);
    WinStep();
    ASSERT_EQ(race->GetCurActivityState(), ActivityStateV2::Enrolling);
    Basic::EventBus::EventBus::Trigger("BackHome");
    ASSERT_TRUE(road_.RunUntil([&] { return Icon() != nullptr; }, 5)) << "the entrance shows the event";
    EXPECT_EQ(IconShows(Icon()).StatusUiType, "Countdown");
    EXPECT_EQ(IconShows(Icon()).AngleMaskType, "Warning");

    // A tap on the icon: the sign-up with show reason 0.
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(Icon()->GetGameObject()));
    auto* signUp = WaitFor("ArtViziReruvSignUpUIPrefab");
    ASSERT_TRUE(signUp) << "the icon opens the sign-up";
    ASSERT_FALSE(pages_.empty());
    EXPECT_EQ(pages_.back(), std::make_pair(0, 0));
    ASSERT_NO_FATAL_FAILURE(Tap(signUp, "StartButton"));
    // Tap asserts on its target, so a start popup or race screen that does not appear stops the
    // test at the very line that waited for it.
    ASSERT_NO_FATAL_FAILURE(Tap(WaitFor("ArtViziReruvStartUIPrefab"), "TapArea"));
    ASSERT_NO_FATAL_FAILURE(Tap(WaitFor("ArtViziReruvActivityUIPrefab"), "TapArea"));
    // The icon opened this chain, not a flow chance, so there is no completion counter to wait
    // for. Half a second gives the race screen time to close before the next win.
    road_.RunFor(0.5);

    for (std::int32_t step = 1; step <= 2; ++step) {
        WinStep();
        auto done = RunChance(ArtTileFlowChancePlugin::Racing);
        auto* screen = WaitFor("ArtViziReruvActivityUIPrefab");
        ASSERT_TRUE(screen);
        // The counter is tested first: once the flow has ended its screen may be gone, and the
        // short circuit keeps Label from reading it.
        ASSERT_TRUE(road_.RunUntil(
            [&] { return *done == 0 && Label(screen, "Level") == std::to_string(step) + "/7"; }, 5));
        ASSERT_NO_FATAL_FAILURE(Tap(screen, "TapArea"));
        ASSERT_TRUE(road_.RunUntil([&] { return *done == 1; }, 5));
    }
    // Gives the icon's own tick more than a second to take up the second seen step before its data
    // is read.
    road_.RunFor(1.2);
    EXPECT_EQ(IconShows(Icon()).Progress, 2) << "the icon counts the seen steps";
    EXPECT_EQ(IconShows(Icon()).Total, 7);
    EXPECT_EQ(QuitPopupCount(), 3) << "a quit now loses step 3: \"3/7\"";

    // Step 3 lost: the race screen shows the player falling, then a new race may begin.
    Basic::EventBus::EventBus::Trigger("LevelFail");
    // Only the loss has been reported so far. The race waits in Settling until a screen shows the
    // result, and the icon reads "Finished" in the meantime.
    ASSERT_EQ(race->GetCurActivityState(), ActivityStateV2::Settling);
    road_.RunFor(1.2);
    EXPECT_EQ(IconShows(Icon()).StatusText, "Finished");
    // "Finished" invites a tap: it opens the fall.
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(Icon()->GetGameObject()));
    auto* screen = WaitFor("ArtViziReruvActivityUIPrefab");
    ASSERT_TRUE(screen) << "the icon's tap shows the fall";
    EXPECT_FALSE(e2e::Shows(e2e::FindUnder(screen, "Success")));
    EXPECT_TRUE(e2e::Shows(e2e::FindUnder(screen, "Fail")));
    // The text is looked up below "Fail" and not on the whole screen, so a description of the same
    // name in another branch cannot be read by mistake.
    EXPECT_EQ(Label(e2e::FindUnder(screen, "Fail"), "Desc"),
              "You failed the challenge. Better luck next time!");
    ASSERT_TRUE(road_.RunUntil([&] { return e2e::FindUnder(screen, "FallenHead0") != nullptr; }, 3))
        << "the player's own head falls";
    // Showing the fall already counts as seeing it, so the race is open for enrolment again while
    // its old screen is still playing.
    EXPECT_EQ(race->GetCurActivityState(), ActivityStateV2::Enrolling)
        << "seen: a new race while the loop lasts";
    auto* view = screen->GetComponent<ArtViziReruv::Art::ArtViziReruvActivityUIPrefab>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->BtnTriggerEnabled()) << "no tap while the player falls";
    // The tap area is first seen disabled and then awaited. Without this wait the later tap on
    // "TapArea" could come too early to close the screen.
    ASSERT_TRUE(road_.RunUntil([&] { return view->BtnTriggerEnabled(); }, 5)) << "the tap after the banner";
    EXPECT_FALSE(
        view->BannerAnimator()->GetCurrentAnimatorStateInfo(0).IsName("EffectViziReruvActivityUIPrefab_ani2"))
        << "a fall counts nothing on the banner";

    // The intro button opens the rules; their close button comes when the show animation says so.
    ASSERT_NO_FATAL_FAILURE(Tap(screen, "IntroButton"));
    auto* rules = WaitFor("ArtViziReruvRuleUIPrefab");
    ASSERT_TRUE(rules) << "the rules popup";
    // The search is for a backslash followed by the letter n, as two characters. A label that
    // holds a real line break does not match.
    EXPECT_EQ(Label(rules, "Rule3").find("\\n"), std::string::npos) << "the third rule breaks its line";
    EXPECT_FALSE(e2e::Shows(e2e::FindUnder(rules, "CloseButton"))) << "no close before the show has run";
    ASSERT_TRUE(road_.RunUntil([&] { return e2e::Shows(e2e::FindUnder(rules, "CloseButton")); }, 2))
        << "the show animation lets the popup close";
    // The close button must be showing before it is tapped, so this tap depends on the wait above
    // it.
    ASSERT_NO_FATAL_FAILURE(Tap(rules, "CloseButton"));
    ASSERT_TRUE(road_.RunUntil([&] { return Screen("ArtViziReruvRuleUIPrefab") == nullptr; }, 3))
        << "the close button closes the rules";
    EXPECT_TRUE(e2e::Shows(screen)) << "the race screen stays";
    ASSERT_NO_FATAL_FAILURE(Tap(screen, "TapArea"));
    ASSERT_TRUE(road_.RunUntil([&] { return Screen("ArtViziReruvActivityUIPrefab") == nullptr; }, 5))
        << "the tap closes the fall";

    // A new race runs out with the loop: it settles "Timeout" and its screen closes the event.
    Basic::EventBus::EventBus::Trigger("TriggerOnStartClick",
                                       Basic::EventBus::GenericEventParam<std::int32_t>(13));
    // The race must be running before the clock moves on, because only then does the loop's end
    // give a timeout to settle. The new date is seven days after the first one, and the change is
    // noticed while frames run.
    ASSERT_EQ(race->GetCurActivityState(), ActivityStateV2::Racing);
    QxFramework::DateTimeUtils::SetUtcNowForTests(
        QxFramework::DateTimeUtils::DateTimeToUnixMs(QxFramework::DateTime(2026, 3, 17, 12, 0, 0)));
    ASSERT_TRUE(road_.RunUntil([&] { return race->GetCurActivityState() == ActivityStateV2::Settling; }, 5))
        << "the loop's end settles the race";
    EXPECT_EQ(race->GetSettlingResult(), ViziReruvConst::RacingResultTimeout);
    // The settling chance opens the sign-up prefab here, not the race screen, with the texts for
    // the end of the event. Showing it is enough to close the event; the tap only ends the flow.
    auto ended = RunChance(ArtTileFlowChancePlugin::Settling);
    auto* finish = WaitFor("ArtViziReruvSignUpUIPrefab");
    ASSERT_TRUE(finish) << "the end-of-event screen";
    EXPECT_EQ(Label(finish, "Desc"), "Ridirize Rerud has ended. See you next time!");
    EXPECT_EQ(Label(finish, "Label"), "Continue");
    EXPECT_EQ(race->GetCurActivityState(), ActivityStateV2::Closing) << "shown: the event closes";
    ASSERT_NO_FATAL_FAILURE(Tap(finish, "CloseButton"));
    ASSERT_TRUE(road_.RunUntil([&] { return *ended == 1; }, 5));
    road_.Quit();
}

// Here the player is enrolled but no race runs when the loop ends, so the state goes straight to
// Closing with nothing to settle. The date change sends no event.
TEST_F(HeadlessLavaQuestScreens, TheLoopsEndWhileOnTheHomeTakesTheIconAway) {
    ASSERT_NO_FATAL_FAILURE(StartAt45("lava_quest_icon_end"));
    auto race = Race();
    ASSERT_TRUE(race);
    WinStep();
    ASSERT_EQ(race->GetCurActivityState(), ActivityStateV2::Enrolling);
    Basic::EventBus::EventBus::Trigger("BackHome");
    ASSERT_TRUE(road_.RunUntil([&] { return Icon() != nullptr; }, 5)) << "the entrance shows the event";
    // Nothing but the icon's own tick hears the loop end here.
    QxFramework::DateTimeUtils::SetUtcNowForTests(
        QxFramework::DateTimeUtils::DateTimeToUnixMs(QxFramework::DateTime(2026, 3, 17, 12, 0, 0)));
    ASSERT_TRUE(road_.RunUntil([&] { return race->GetCurActivityState() == ActivityStateV2::Closing; }, 5));
    EXPECT_TRUE(road_.RunUntil([&] { return Icon() == nullptr; }, 3))
        << "the entrance lets the ended event go";
    road_.Quit();
}

// The module's data as a data service gives it: loaded once `ready` holds.
class LateModuleData final : public engine::Component, public Zur::IZurDataService {
public:
    // Shared with the loading routines, so a routine still waiting keeps a valid flag even after
    // this component has been destroyed.
    std::shared_ptr<bool> ready = std::make_shared<bool>(false);
    // Counts the requests, so the test can tell that the chance really asked this service.
    int asked = 0;

    // Builds real module data over the default store and replaces only its loading step with the
    // routine below. The lambda holds its own copy of the flag pointer and not the component.
    std::shared_ptr<Zur::IZurData> With(RuvelData::KeyPath keys) override {
        ++asked;
        auto& store = RuvelStorage::Storage::Default();
        auto raw = std::make_shared<Zur::ZurDataService::ZurRawData>(store.Data(), std::move(keys));
        auto data = std::make_shared<Zur::ZurDataService::ZurData>(store.Data(), raw,
                                                                   [ready = ready] { return Loaded(ready); });
        data->Attach();
        return data;
    }

private:
    // Takes the pointer by value so that the coroutine's frame owns a share of it across its
    // waits. If the flag is already set, the routine ends without waiting a frame.
    static engine::Routine Loaded(std::shared_ptr<bool> ready) {
        while (!*ready) co_yield engine::NextFrame;
    }
};

TEST_F(HeadlessLavaQuestScreens, APopupChanceWaitsForTheModulesDataAndSaysNoWhenItComesLate) {
    ASSERT_NO_FATAL_FAILURE(StartAt45("lava_quest_late_data"));
    auto race = Race();
    ASSERT_TRUE(race);
    WinStep();
    ASSERT_TRUE(race->CanShowSignUpPopup());
    const auto* signUp =
        Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem(ArtTileFlowChancePlugin::SignUp);
    const auto* racing =
        Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem(ArtTileFlowChancePlugin::Racing);
    ASSERT_TRUE(signUp && racing);
    EXPECT_TRUE(signUp->canShow()) << "loaded data: the race answers";

    // The launch's data service makes way for one whose data has not loaded yet.
    auto* root = Corvane::Assets::Bootstrap::RootObject();
    // The service interface is not itself an engine object, so it is cast to a component before it
    // can be destroyed. If the cast gives null, the step is skipped and the check for the only
    // service below decides.
    if (auto* loaded = dynamic_cast<engine::Component*>(Zur::IZurService::Get<Zur::IZurDataService>()))
        engine::Object::Destroy(loaded);
    auto* late = root->AddComponent<LateModuleData>();
    // The frame lets the destruction take effect, so that the lookup finds the new service and not
    // the old one.
    road_.RunFrames(1);
    ASSERT_EQ(Zur::IZurService::Get<Zur::IZurDataService>(), late) << "the only data service";
    // Measured with the steady clock, since the game's clock is fixed for the test. canShow
    // answers in the same call, so the elapsed time is the time it blocked: at least 250
    // milliseconds and less than two seconds.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(signUp->canShow()) << "no answer within the wait";
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_GE(late->asked, 1);
    EXPECT_GE(waited, std::chrono::milliseconds(250)) << "it waited for the data";
    EXPECT_LT(waited, std::chrono::seconds(2)) << "the home flow is held at most the wait";

    // Once loaded, the same chance answers from the race again, and only the due one says yes.
    *late->ready = true;
    // The routine looks at the flag once a frame, so frames have to run before the data counts as
    // loaded. The player is only enrolled, so the sign-up is due and the race screen is not.
    road_.RunFrames(2);
    EXPECT_TRUE(signUp->canShow());
    EXPECT_FALSE(racing->canShow());
    road_.Quit();
}

TEST_F(HeadlessLavaQuestScreens, ThePackagesOwnLoaderFindsAddressesAndNamesEachFailure) {
    ASSERT_NO_FATAL_FAILURE(StartAt45("lava_quest_loader"));
    using ArtViziReruv::Open::GetPrefab;
    const std::string rules = ArtViziReruv::Art::ArtPath::GetArtPrefabPath("art.lava.quest", "lava_night",
                                                                           ArtViziReruv::Open::RuleAsset);
    // One request to the loader with its expected outcome. The error is matched as a part of the
    // message, so the text around it may vary.
    struct Case {
        std::string url;
        bool remote;
        std::string error;  // empty: an instance
    };
    // The four cases are a plain address, the same one with a "#" part, an address with nothing
    // behind it, and a remote request made before any remote catalog is loaded. The last depends
    // on this order, as the catalog is loaded further down.
    const std::vector<Case> cases{
        {rules, false, ""},
        {rules + "#intro", false, ""},
        // Retried by the whole address's cache key, whose miss is the one told.
        {"Packages/art.lava.quest/Default/Art/Missing.prefab", false, "not found resource: 2ca6810f"},
        {rules, true, "ViziReruv RemoteLocator Is Null"},
    };
    for (const auto& c : cases) {
        engine::GameObject* made = nullptr;
        std::string error = "<none>";
        bool answered = false;
        Logic::Pb::IBoot::GetInstance()->Post(
            GetPrefab(c.remote, c.url, [&](engine::GameObject* object, std::exception_ptr e) {
                answered = true;
                made = object;
                error = e ? engine::ExceptionMessage(e) : std::string();
            }));
        ASSERT_TRUE(road_.RunUntil([&] { return answered; }, 5)) << c.url;
        if (c.error.empty()) {
            EXPECT_TRUE(made) << c.url << ": " << error;
            // The callback hands over a live instance, so each one made here is destroyed before
            // the next case.
            if (made) engine::Object::Destroy(made);
        } else {
            EXPECT_FALSE(made) << c.url;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.url << ": " << error;
        }
    }
    // A view asset without the asked view is let go and named.
    std::string refused;
    bool answered = false;
    // The asset itself exists and loads; it is the last argument that refuses it, by asking the
    // rules prefab for the sign-up view. The opener must then answer with no view and with an
    // error that names the address.
    Logic::Pb::IBoot::GetInstance()->Post(ArtViziReruv::Open::OpenPrefab(
        ArtCore::ArtOpenContext::Make(Logic::Pb::IBoot::GetInstance()->NewContext("loader", "")), false,
        rules, {},
        [&](ArtCore::IArtPrefab* view, std::exception_ptr e) {
            answered = true;
            EXPECT_FALSE(view);
            refused = e ? engine::ExceptionMessage(e) : std::string();
        },
        [](engine::GameObject& object) -> ArtCore::IArtPrefab* {
            return object.GetComponent<ArtViziReruv::Art::ArtViziReruvSignUpUIPrefab>();
        }));
    ASSERT_TRUE(road_.RunUntil([&] { return answered; }, 5));
    EXPECT_EQ(refused, "prefab not implement IArtPrefab: " + rules);

    // Downloaded art: the start popup of another ui type, served as a remote catalog.
    corvane::testing::ContentServer server;
    const std::string remote = ArtViziReruv::Art::ArtPath::GetArtPrefabPath("art.lava.quest", "lava_remote",
                                                                            ArtViziReruv::Open::StartAsset);
    // Serves the bytes of the packaged lava_night start popup under the lava_remote address. The
    // content is thus known to be good, while the address can be found only through the downloaded
    // catalog.
    server.Add(
        remote, engine::catalog::AssetType::View,
        corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "Catalog" /
                                   ArtViziReruv::Art::ArtPath::GetArtPrefabPath(
                                       "art.lava.quest", "lava_night", ArtViziReruv::Open::StartAsset)));
    // Publishing comes after the asset is added and before the catalog is asked for, so that the
    // catalog lists the entry.
    server.Publish("lava_remote");
    bool loaded = false;
    Logic::Pb::IBoot::GetInstance()->Post(Corvane::Assets::SnapAddressable::LoadContentCatalogAsync(
        server.CatalogUrl("lava_remote"), "",
        [&loaded](std::exception_ptr error, engine::catalog::LocatorPtr) {
            EXPECT_EQ(error, nullptr) << engine::ExceptionMessage(error);
            loaded = true;
        }));
    ASSERT_TRUE(road_.RunUntil([&] { return loaded; }, 10)) << "the remote catalog loads";
    // The package's loader takes the remote entry ...
    engine::GameObject* made = nullptr;
    // The flag is still true from the earlier request and has to be reset, or the wait below would
    // end at once with no object made.
    answered = false;
    Logic::Pb::IBoot::GetInstance()->Post(
        GetPrefab(true, remote, [&](engine::GameObject* object, std::exception_ptr e) {
            answered = true;
            made = object;
            EXPECT_EQ(e, nullptr) << engine::ExceptionMessage(e);
        }));
    ASSERT_TRUE(road_.RunUntil([&] { return answered; }, 10));
    EXPECT_TRUE(made) << "made from the downloaded bundle";
    if (made) engine::Object::Destroy(made);
    // Shows that the bundle really came from the server. More than one request is allowed, so the
    // check is for at least one.
    EXPECT_GE(server.BundleRequests(remote), 1);
    // ... and the opener of a row without packaged art goes through the asset service.
    ArtViziReruv::Def::IViziReruvStartUIPrefab* start = nullptr;
    answered = false;
    // Opens by ui type instead of by address: the opener has to work out the start popup's address
    // for "lava_remote" itself and hand back the typed view.
    Logic::Pb::IBoot::GetInstance()->Post(ArtViziReruv::Open::ViziReruvStartUI(
        ArtCore::ArtOpenContext::Make(Logic::Pb::IBoot::GetInstance()->NewContext("loader", "")),
        "lava_remote", false, {},
        [&](ArtViziReruv::Def::IViziReruvStartUIPrefab* view, std::exception_ptr e) {
            answered = true;
            start = view;
            EXPECT_EQ(e, nullptr) << engine::ExceptionMessage(e);
        }));
    ASSERT_TRUE(road_.RunUntil([&] { return answered; }, 10));
    EXPECT_TRUE(start) << "the downloaded start popup opens";
    road_.Quit();
}

}  // namespace
