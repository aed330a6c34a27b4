// A visit to the mini-game of level 8 as the player makes it: started as the home screen's play
// button starts it, then every press on the entry popup, the play page and the result popups
// through the event system, with level 101 won or lost by pulling its pins. Each road ends with
// the progress, the pending bonuses at the game's host, the skip event and the "minigame_*"
// events it should leave, and no view of the visit on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/exception_text.h"
#include "engine/testing/content_server.h"
#include "engine/ui/button.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/modules/mini_game_launch_module.h"
#include "level/bonus/bonus_manager.h"
#include "pull_pins/flow/tests/flow_fixture.h"
#include "pull_pins/runtime/pins.h"
#include "pull_pins/runtime/pull_pins_game.h"
#include "pull_pins/views/art_pp_scene_prefab.h"
#include "pull_pins/views/mini_game_popups.h"
#include "state/config/csv_table_source.h"
#include "testing/files.h"

namespace TilePullPins {
namespace {

using ArtPullPins::Art::ArtPpEntryPopupPrefab;
using ArtPullPins::Art::ArtPpFailedPopupPrefab;
using ArtPullPins::Art::ArtPpScenePrefab;
using ArtPullPins::Art::ArtPpSuccessPopupPrefab;
using Corvane::Home::BonusSystem::BonusManager;
using Corvane::Launch::MiniGameLaunchModule;

// Accepts a claim and does nothing, so no reward leaves the bonus manager during a test.
class NoClaims final : public Corvane::Home::BonusSystem::IBonusClaimer {
public:
    void DoClaimBonus(const Corvane::Home::BonusSystem::IBonusInfo&) override {}
};

// Keeps the bonus manager's strings in memory. A new one is made for each test, so pending bonuses
// do not carry over; an unknown key reads as an empty string.
class Kept final : public Corvane::Home::BonusSystem::IBonusStore {
public:
    std::string GetString(const std::string& key) override { return strings[key]; }
    void SetString(const std::string& key, const std::string& value) override { strings[key] = value; }
    std::map<std::string, std::string> strings;
};

// The roads are free functions and lambdas that take a Visit&, so the inherited helpers they need
// are made public here.
class Visit : public testing::MiniGameTest {
public:
    using MiniGameTest::passPage;
    using MiniGameTest::Pump;
    using ViewsTest::Frames;
    using ViewsTest::Seconds;

protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // The tables come from the built content folder. Without the variable, or with no table
        // loaded, the fatal assertion fails the test before its body runs.
        const char* built = std::getenv("CORVANE_CONTENT_DIR");
        ASSERT_TRUE(built && *built);
        ASSERT_GT(tables->LoadFolder(std::filesystem::path(built) / "config_tables"), 0u);
        BonusManager::Instance().Init(std::make_unique<NoClaims>(), std::make_unique<Kept>());
        level->current = 8;
    }
    void TearDown() override {
        BonusManager::ResetForTests();
        MiniGameTest::TearDown();
    }

    // The game's own host turns the reward into pending bonuses.
    void Start(std::int32_t coin = 50, std::string scene = "101") {
        games = std::make_shared<MiniGameManager>();
        IMiniGameManager::SetInstance(games);
        // The single row sits at level 8, the level SetUp gives the player, so the entry is due at
        // once. The reward goes to the game's real host here, while the pass page is still the
        // recording one.
        games->Init(std::make_shared<testing::Rows>(std::vector<testing::Row>{{scene, 8, coin}}), switches,
                    level, std::make_shared<MiniGameLaunchModule::MiniGameBonus>(), passPage, nullptr);
        // What the play button does when it reads "Mini Game".
        ASSERT_TRUE(IMiniGameManager::Instance().ShouldShowMiniGameLevel());
        IMiniGameManager::Instance().ShowCurrentMiniGameLevel();
    }

public:
    // Finds the first T below the roots of the persistent scene and then of the loaded ones, or
    // null. It searches anew on each call, so callers ask again after frames have passed instead
    // of keeping a pointer to a view that may be gone.
    template <class T>
    T* Shown() {
        auto& scenes = engine.Scenes();
        std::vector<engine::Scene*> all{scenes.PersistentScene()};
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) all.push_back(scenes.GetSceneAt(i));
        for (auto* scene : all)
            if (scene)
                for (std::size_t r = 0; r < scene->RootCount(); ++r)
                    if (auto* t = scene->Root(r)->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Taps the control's own position through the event system instead of calling its handler, so
    // the press has to reach the button as a player's would. A missing or hidden button ends this
    // function only; the road goes on to its later checks.
    void Press(const engine::Component* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->GetGameObject()->ActiveInHierarchy()) << c->GetGameObject()->Name() << " is hidden";
        Tap(engine::ui::WorldMatrixOf(c->GetTransform()).Apply({0, 0}));
    }
    // Waits for the preview file as well as the popup. After a timeout the result may be null,
    // which PressOnEntry checks.
    ArtPpEntryPopupPrefab* EntryPlaced() {
        EXPECT_TRUE(Pump([this] {
            return Shown<ArtPpEntryPopupPrefab>() && Shown<ArtPpEntryPopupPrefab>()->hasFile;
        })) << "no entry popup with its preview";
        return Shown<ArtPpEntryPopupPrefab>();
    }
    // The page appears before its level does, so this waits until the level is placed and a game
    // is current; a pin pulled earlier would have nothing to act on.
    ArtPpScenePrefab* Playing() {
        EXPECT_TRUE(Pump([this] {
            auto* page = Shown<ArtPpScenePrefab>();
            return page && page->Level() && ArtPullPins::Raw::PullPinsGame::Current();
        })) << "the play page never placed the level";
        Seconds(1.5);  // filled and settled
        return Shown<ArtPpScenePrefab>();
    }
    // Finds the pin by its id and taps it, then gives the pull a second to play out, so that two
    // pulls in a row act one after the other. An unknown id is reported and the road continues.
    void Pull(const std::string& pin) {
        for (auto* p :
             Shown<ArtPpScenePrefab>()->Level()->GetComponentsInChildren<ArtPullPins::Raw::DefaultPin>())
            if (p->pinId == pin) {
                Tap(engine::ui::WorldMatrixOf(p->GetTransform()).Apply({0, 0}));
                Seconds(1);
                return;
            }
        ADD_FAILURE() << "no pin " << pin;
    }
    // Waits up to 1800 frames for the popup, and looks it up again after the pause instead of
    // returning what the wait found.
    template <class T>
    T* Awaited() {
        EXPECT_TRUE(Pump([this] { return Shown<T>() != nullptr; }, 60 * 30)) << typeid(T).name();
        Seconds(0.5);  // the level's click mask goes a moment after a win
        return Shown<T>();
    }
    // Means something only after Start: before a visit begins VisitRunning is false as well.
    bool Ended() {
        return Pump([this] { return !games->VisitRunning(); }, 60 * 10);
    }

protected:
    // Collects the bonuses that carry a "minigame" entry, in the text the host gave them. A pass
    // worth 50 coins reads "100_50", and with a star "401_1;100_50".
    std::vector<std::string> Pending() {
        std::vector<std::string> pending;
        for (const auto& bonus : BonusManager::Instance().PendingBonuses())
            if (const std::string* text = bonus->BonusMap().Find("minigame")) pending.push_back(*text);
        return pending;
    }
    // "name" or "name:button"/"name:status" for the events with one.
    std::vector<std::string> Seen() {
        // Cutting the prefix relies on the recorder, which keeps only names that begin with it. A
        // minigame_popup_click with click_button=play becomes "popup_click:play"; an event with
        // neither key stays a bare name.
        std::vector<std::string> seen;
        for (const auto& e : *events) {
            std::string line = e.name.substr(std::string("minigame_").size());
            for (const char* key : {"click_button", "level_status"})
                if (auto* text = e.param.Get(key).As<std::string>()) line += ":" + *text;
            seen.push_back(line);
        }
        return seen;
    }

    // Installed while the fixture is constructed, so the source is in place before SetUp fills it.
    std::shared_ptr<Corvane::Config::CsvTableSource> tables = Corvane::Config::CsvTableSource::Install();
};

struct RoadCase {
    std::string name;
    bool preGame = true;
    bool storyStar = false;
    std::int32_t coin = 50;
    // Takes over once the visit has started and returns after its last press; the test then waits
    // for the visit to end.
    std::function<void(Visit&)> walk;
    // The mark expected afterwards: 8 when the level was passed or skipped, -1 when nothing was
    // stored and the mini-game stays due.
    std::int32_t progress;
    std::vector<std::string> pending;
    int skipped;
    std::vector<std::string> seen;
};

std::ostream& operator<<(std::ostream& out, const RoadCase& c) {
    return out << c.name;
}

// The roads after the start; the entry popup is there unless the pre-game popup is off.
// A popup that never came is a failure of its own, not a crash that hides the other cases.
template <class Member>
void PressOnEntry(Visit& v, Member button) {
    // The button is passed as a pointer to one of the popup's fields, so Close, Skip and Play
    // differ in nothing else.
    auto* entry = v.EntryPlaced();
    ASSERT_NE(entry, nullptr);
    v.Press((entry->*button).Get());
}
void Close(Visit& v) {
    PressOnEntry(v, &ArtPpEntryPopupPrefab::closeButton);
}
void Skip(Visit& v) {
    PressOnEntry(v, &ArtPpEntryPopupPrefab::skipButton);
}
void Play(Visit& v) {
    PressOnEntry(v, &ArtPpEntryPopupPrefab::playButton);
}
// The order decides the level: pin 2 and then pin 1 wins, while Lose pulls pin 1 first.
void Win(Visit& v) {
    v.Playing();
    v.Pull("2");
    v.Pull("1");
}
void Lose(Visit& v) {
    v.Playing();
    v.Pull("1");
}
void QuitPage(Visit& v) {
    v.Press(v.Playing()->quitButton.Get());
}

class VisitRoads : public Visit, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(VisitRoads, EachRoadStoresPaysAndReportsWhatItShould) {
    const RoadCase& c = GetParam();
    switches->preGame = c.preGame;
    switches->storyStar = c.storyStar;
    ASSERT_NO_FATAL_FAILURE(Start(c.coin));
    c.walk(*this);
    // Fatal, because the progress, the bonuses and the events are only complete once the visit is
    // over.
    ASSERT_TRUE(Ended()) << "the visit never ended";
    // Leaves a few frames for the views to go before the lookups below expect none.
    Frames(3);
    EXPECT_EQ(MiniGameManager::PassedProgress(), c.progress);
    EXPECT_EQ(Pending(), c.pending);
    EXPECT_EQ(skipped, c.skipped);
    EXPECT_EQ(Seen(), c.seen);
    EXPECT_EQ(Shown<ArtPpEntryPopupPrefab>(), nullptr);
    EXPECT_EQ(Shown<ArtPpScenePrefab>(), nullptr);
    EXPECT_EQ(Shown<ArtPpFailedPopupPrefab>(), nullptr);
    EXPECT_EQ(Shown<ArtPpSuccessPopupPrefab>(), nullptr);
}

using V = std::vector<std::string>;
// What a start with the entry popup logs before the first press; the road without that popup
// spells out its own list.
const V kOpen = {"level_click", "popup_show"};
// Takes the first list by value, so extending it leaves kOpen as it is for the next case.
V With(V first, const V& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Skipping stores the level and sends the skip event but pays nothing. Passing stores it and pays,
// without a skip event. Closing the popup, quitting the page or quitting after a failure stores
// nothing and pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisitRoads,
    ::testing::Values(
        RoadCase{"EntryClose", true, false, 50, Close, -1, {}, 0, With(kOpen, {"popup_click:close"})},
        RoadCase{"EntrySkip", true, false, 50, Skip, 8, {}, 1, With(kOpen, {"popup_click:skip"})},
        RoadCase{"SceneQuit",
                 true,
                 false,
                 50,
                 [](Visit& v) {
                     Play(v);
                     QuitPage(v);
                 },
                 -1,
                 {},
                 0,
                 With(kOpen, {"popup_click:play", "level_enter", "level_end:exit"})},
        RoadCase{"PassWithTheSuccessPopup",
                 true,
                 false,
                 50,
                 [](Visit& v) {
                     Play(v);
                     Win(v);
                     auto* popup = v.Awaited<ArtPpSuccessPopupPrefab>();
                     ASSERT_NE(popup, nullptr);
                     // Read before the button is pressed: the pass has to be stored by then, so
                     // that it does not depend on how the popup is left.
                     EXPECT_EQ(MiniGameManager::PassedProgress(), 8) << "stored while the popup shows";
                     v.Press(popup->quitButton.Get());
                 },
                 8,
                 {"100_50"},
                 0,
                 With(kOpen, {"popup_click:play", "level_enter", "level_end:pass"})},
        RoadCase{"PassWithTheLevelPassPage",
                 true,
                 true,
                 50,
                 [](Visit& v) {
                     Play(v);
                     Win(v);
                     ASSERT_TRUE(v.Pump([&v] { return !v.passPage->shown.empty(); }, 60 * 30));
                     EXPECT_EQ(v.passPage->shown[0].coin, 50);
                     EXPECT_EQ(v.passPage->shown[0].retryTimes, 0);
                     // Thirty frames pass without the callback, and the play page must still be
                     // there.
                     v.Frames(30);
                     EXPECT_NE(v.Shown<ArtPpScenePrefab>(), nullptr) << "the page waits for the pass page";
                     // Runs the callback the visit handed over; until then the visit waits, and
                     // Ended would time out.
                     v.passPage->close();
                 },
                 8,
                 {"401_1;100_50"},
                 0,
                 With(kOpen, {"popup_click:play", "level_enter", "level_end:pass"})},
        RoadCase{"NoCoinsNoBonus",
                 true,
                 false,
                 0,
                 [](Visit& v) {
                     // A level without coins still counts as passed, with the mark at 8, but the
                     // host makes no pending bonus for it.
                     Play(v);
                     Win(v);
                     v.Press(v.Awaited<ArtPpSuccessPopupPrefab>()->quitButton.Get());
                 },
                 8,
                 {},
                 0,
                 With(kOpen, {"popup_click:play", "level_enter", "level_end:pass"})},
        RoadCase{"FailedQuit",
                 true,
                 false,
                 50,
                 [](Visit& v) {
                     Play(v);
                     Lose(v);
                     auto* popup = v.Awaited<ArtPpFailedPopupPrefab>();
                     ASSERT_NE(popup, nullptr);
                     // With the pre-game popup on, the failed popup offers quit and hides skip,
                     // since the entry popup already had a skip button. With it off, the case
                     // below expects the reverse.
                     EXPECT_FALSE(popup->skipButton->GetGameObject()->ActiveInHierarchy()) << "no skip";
                     v.Press(popup->quitButton.Get());
                 },
                 -1,
                 {},
                 0,
                 With(kOpen, {"popup_click:play", "level_enter", "level_end:fail", "fail_popup_show",
                              "fail_popup_click:quit"})},
        RoadCase{
            "FailedSkipWithoutThePreGamePopup",
            false,
            false,
            50,
            [](Visit& v) {
                // No Play here: scene 101 is local and the pre-game popup is off, so the visit
                // opens the page directly.
                Lose(v);
                auto* popup = v.Awaited<ArtPpFailedPopupPrefab>();
                ASSERT_NE(popup, nullptr);
                EXPECT_FALSE(popup->quitButton->GetGameObject()->ActiveInHierarchy()) << "no quit";
                v.Press(popup->skipButton.Get());
            },
            8,
            {},
            1,
            {"level_click", "level_enter", "level_end:fail", "fail_popup_show", "fail_popup_click:skip"}},
        RoadCase{"RetryFromTheFailedPopupThenReplayFromThePage",
                 true,
                 false,
                 50,
                 [](Visit& v) {
                     Play(v);
                     // Covers both ways to start over. Retry on the failed popup follows an end
                     // already logged as fail, so only a new level_enter comes. The page's own
                     // button cuts a running level short and logs level_end:replay first. Together
                     // with the first play that makes three enters.
                     Lose(v);
                     v.Press(v.Awaited<ArtPpFailedPopupPrefab>()->retryButton.Get());
                     v.Press(v.Playing()->retryButton.Get());
                     QuitPage(v);
                 },
                 -1,
                 {},
                 0,
                 With(kOpen, {"popup_click:play", "level_enter", "level_end:fail", "fail_popup_show",
                              "fail_popup_click:retry", "level_enter", "level_end:replay", "level_enter",
                              "level_end:exit"})}),
    [](const auto& info) { return info.param.name; });

struct OpeningCase {
    std::string name;
    bool preGame;
    bool remote;  // on the test content server, not yet downloaded
    bool popup;
};

std::ostream& operator<<(std::ostream& out, const OpeningCase& c) {
    return out << c.name;
}

class VisitOpening : public Visit, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(VisitOpening, ThePreGamePopupShowsUnlessTheSceneIsLocalAndTheSwitchOff) {
    const OpeningCase& c = GetParam();
    switches->preGame = c.preGame;
    // Declared outside the branch so that it serves until the test ends; the scene is fetched only
    // after the popup's play button is pressed.
    corvane::testing::ContentServer server;
    if (c.remote) {
        // Publishes the view of scene 101 under the address of 201, which gives a playable scene
        // that is not on the device yet.
        server.Add(ArtPullPins::Load::LocalAssetHelper::GetSceneAddress("201"),
                   engine::catalog::AssetType::View,
                   corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "Catalog" /
                                              ArtPullPins::Load::LocalAssetHelper::GetSceneAddress("101")));
        server.Publish("pullpins");
        bool loaded = false;
        // The catalog has to be loaded before Start, because a scene missing from the catalog is
        // not due and Start would fail.
        boot->Post(Corvane::Assets::SnapAddressable::LoadContentCatalogAsync(
            server.CatalogUrl("pullpins"), "",
            [&loaded](std::exception_ptr error, engine::catalog::LocatorPtr) {
                EXPECT_EQ(error, nullptr) << engine::ExceptionMessage(error);
                // Set on an error too, so a failed load reports its own message and not a timeout.
                loaded = true;
            }));
        ASSERT_TRUE(Pump([&loaded] { return loaded; }));
    }
    ASSERT_NO_FATAL_FAILURE(Start(50, c.remote ? "201" : "101"));
    // Waits for whichever view comes first, so an unexpected popup fails the comparison below and
    // not this wait.
    ASSERT_TRUE(Pump([this] { return Shown<ArtPpEntryPopupPrefab>() || Shown<ArtPpScenePrefab>(); }));
    EXPECT_EQ(Shown<ArtPpEntryPopupPrefab>() != nullptr, c.popup);
    if (c.popup) {
        Play(*this);
        // Read straight after the press, before the level is entered, so no level_enter is
        // expected yet.
        EXPECT_EQ(Seen(), (V{"level_click", "popup_show", "popup_click:play"}));
    } else {
        EXPECT_EQ(Seen(), V{"level_click"}) << "no popup shown";
    }
    QuitPage(*this);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Seen().back(), "level_end:exit") << "the page's events reach the visit";
    EXPECT_EQ(Seen().front(), "level_click");
}

INSTANTIATE_TEST_SUITE_P(Cases, VisitOpening,
                         ::testing::Values(OpeningCase{"LocalWithTheSwitchOn", true, false, true},
                                           OpeningCase{"LocalWithTheSwitchOffGoesStraightIn", false, false,
                                                       false},
                                           OpeningCase{"RemoteWithTheSwitchOn", true, true, true},
                                           OpeningCase{"RemoteWithTheSwitchOffStillAsks", false, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Visit, ASecondPressWhileAVisitRunsOpensNothingMore) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Pressed again before a frame has passed, when the visit is marked as running but has no
    // popup on screen yet.
    IMiniGameManager::Instance().ShowCurrentMiniGameLevel();
    EntryPlaced();
    Frames(10);
    int popups = 0;
    auto& scenes = engine.Scenes();
    // Counts the popups in both scenes, because Shown stops at the first and would miss a second
    // one.
    for (engine::Scene* scene : std::vector<engine::Scene*>{scenes.PersistentScene(), scenes.ActiveScene()})
        for (std::size_t r = 0; scene && r < scene->RootCount(); ++r)
            popups +=
                static_cast<int>(scene->Root(r)->GetComponentsInChildren<ArtPpEntryPopupPrefab>().size());
    EXPECT_EQ(popups, 1);
    // The refused press leaves no trace in the analytics either: one level_click and one
    // popup_show.
    EXPECT_EQ(Seen(), kOpen);
}

}  // namespace
}  // namespace TilePullPins
