// The replay's handlers beyond moves and matches: the transform's hold, the top bar's counts,
// boosters, blockers, debuffs with their sounds and vibrations, and, on real tile views, the
// skills and the winning-streak entrance.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/data/tile_type_values.h"
#include "engine/ui/audio/audio_backend.h"
#include "play/replay/action_handler.h"
#include "play/tests/play_fixture.h"
#include "play/tests/replay_fixture.h"
#include "state/config/csv_table_source.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/audio/audio_player.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using namespace replaytest;
using Corvane::Config::SkillType;
using Corvane::Data::DebuffData;
using Corvane::Data::TileTypeValues;
using Corvane::GamePlayer::View::GamePlayerViewHelper;
using Corvane::ServerData::Actions::AssetEnum;
using Strings = std::vector<std::string>;

// The handler is given the tile the asset came from, so the top bar can be told where coins start:
// 25 of asset 100 from t3 is logged as "top.SetCoin 25 t3".
Models::TileActionModelPtr Acquire(std::int32_t assetId, std::int32_t count, TileDataPtr tile) {
    auto acquire = std::make_shared<Models::AcquireAssetActionModel>();
    acquire->AssetId = assetId;
    acquire->AssetCount = count;
    acquire->TileData = std::move(tile);
    return acquire;
}

// The source says whether the matched tile left the tray or the board, which decides where the
// effect starts. The target may be null, and then the action only updates tiles.
Models::TileActionModelPtr BlockerMatch(AreaEnum source, TileDataPtr matchTile, TileDataPtr target,
                                        TileDataList updated) {
    auto match = std::make_shared<Models::Blocker::BlockerMatchActionModel>();
    match->MatchTileSource = source;
    match->MatchTile = std::move(matchTile);
    match->AttackTarget = std::move(target);
    match->UpdatedTiles = std::move(updated);
    return match;
}

TEST_F(ReplayTest, ATransformHoldsTheNextActionForAShortMomentEvenWithoutVanishingTiles) {
    // The transform changes t0 and updates t1 at once. The separate update of t2 is the marker:
    // the moment it is logged is the moment the hold ends.
    replay.HandleActions({Transform({T(0)}, {T(1)}), Update({T(2)})}, service, [this] { ++allDone; });
    EXPECT_EQ(calls.log, (Strings{"board.Transform t0", "board.Update t1"}));
    // The two runs bracket the hold: nothing new after 0.13 seconds, the next action by 0.17. A
    // change to the hold's length must stay between these or the test has to move with it.
    Run(0.13);
    EXPECT_EQ(calls.log.size(), 2u) << "still held";
    Run(0.04);
    EXPECT_EQ(calls.log, (Strings{"board.Transform t0", "board.Update t1", "board.Update t2"}));
    EXPECT_EQ(allDone, 1);
    EXPECT_TRUE(Fatals().empty());
}

// What the top bar is told of a match or an acquired asset: before the tray's finish and after.
struct TopCase {
    // Used as the test's name by the generator at the end of the suite, so it must be unique and
    // made of letters, digits and underscores only.
    std::string name;
    // A function and not a ready list, because the parameters are built before any fixture exists
    // and the tiles belong to the fixture.
    std::function<TileActionList(ReplayTest&)> actions;
    // The log is cumulative, so this is the whole of it before the held callbacks are released,
    // and the next list holds only what is added afterwards.
    Strings before;
    Strings after;
    std::string coinValue;  // "bonus_level_coin_tile_value", when set
    bool withoutTopBar = false;
};
// GoogleTest finds this by argument lookup, so it must stay in the same namespace as the case
// type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const TopCase& c, std::ostream* os) {
    *os << c.name;
}

class TopBarReplayTest : public ReplayTest, public ::testing::WithParamInterface<TopCase> {};

TEST_P(TopBarReplayTest, CoinsAndCollectedTilesReachTheTopBar) {
    // The tables are installed for each case, even when no value is set, so a case without one
    // runs on the built-in default and not on what an earlier case left.
    auto tables = Corvane::Config::CsvTableSource::Install();
    if (!GetParam().coinValue.empty()) {
        const auto& v = GetParam().coinValue;
        // The same value goes into the general column and into each of the four others, so the
        // result does not depend on which column the lookup picks.
        tables->SetTableText("config_client_game", playtest::Csv("Key,Value,U0_0,U1_0,U2_0,U0_2",
                                                                 {"bonus_level_coin_tile_value," + v + "," +
                                                                  v + "," + v + "," + v + "," + v}));
    }
    // Registering null replaces the fake top bar, so the handlers find no view and must carry on
    // without it.
    if (GetParam().withoutTopBar)
        service.RegisterObj<Corvane::GamePlayer::View::CorePlay::Top::ITopView>(nullptr);
    replay.HandleActions(GetParam().actions(*this), service, [this] { ++allDone; });
    EXPECT_EQ(calls.log, GetParam().before);
    // Runs the finishes the fakes kept back. What comes after a match's finish, such as the count
    // of collected tiles, can appear in the log only from here on.
    calls.ReleaseAll();
    auto expected = GetParam().before;
    expected.insert(expected.end(), GetParam().after.begin(), GetParam().after.end());
    EXPECT_EQ(calls.log, expected);
    EXPECT_EQ(allDone, 1);
    EXPECT_TRUE(Fatals().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopBarReplayTest,
    ::testing::Values(
        TopCase{"ThreeCoinTilesUnderTheDefaultValue",
                [](ReplayTest& t) {
                    // The fixture already has t0 to t3, and a braced list is evaluated from left
                    // to right, so the new tiles are t4, t5 and t6. Without a table each is worth
                    // 10, hence 30 coins, shown from the middle tile t5.
                    const auto id = TileTypeValues::NormalCoinId;
                    return TileActionList{Match({t.NewTile(id), t.NewTile(id), t.NewTile(id)})};
                },
                {"top.SetCoin 30 t5", "bag.DoMatch3 t4,t5,t6"},
                {"top.Collected 3"},
                ""},
        TopCase{"CoinTilesWorthTheGameValue",
                [](ReplayTest& t) {
                    // The table sets 7 for a tile, so three tiles give 21. Only the amount differs
                    // from the default case.
                    const auto id = TileTypeValues::NormalCoinId;
                    return TileActionList{Match({t.NewTile(id), t.NewTile(id), t.NewTile(id)})};
                },
                {"top.SetCoin 21 t5", "bag.DoMatch3 t4,t5,t6"},
                {"top.Collected 3"},
                "7"},
        TopCase{"PlainTiles",
                [](ReplayTest& t) {
                    // Without coin tiles there is no coin entry, but the tiles still count as
                    // collected once the tray has finished.
                    return TileActionList{Match({t.T(0), t.T(1), t.T(2)})};
                },
                {"bag.DoMatch3 t0,t1,t2"},
                {"top.Collected 3"},
                ""},
        TopCase{
            "AcquiredCoinsAndOtherAssets",
            [](ReplayTest& t) {
                // Asset 100 reaches the top bar as coins, while asset 401 leaves no entry. Neither
                // holds the queue, so the update of t0 is already in the log before anything is
                // released.
                return TileActionList{Acquire(100, 25, t.T(3)), Acquire(401, 2, t.T(3)), Update({t.T(0)})};
            },
            {"top.SetCoin 25 t3", "board.Update t0"},
            {},
            ""},
        TopCase{"NoTopBar",
                [](ReplayTest& t) {
                    // The match still waits for the tray without a top bar, so the update of t0
                    // comes only after the release. Both the coin match and the acquired coins
                    // pass without an entry.
                    const auto id = TileTypeValues::NormalCoinId;
                    return TileActionList{Match({t.NewTile(id), t.NewTile(id), t.NewTile(id)}),
                                          Acquire(100, 25, t.T(3)), Update({t.T(0)})};
                },
                {"bag.DoMatch3 t4,t5,t6"},
                {"board.Update t0"},
                "",
                true}),
    [](const auto& info) { return info.param.name; });

// Boosters and blockers: what the effect is asked, and whether the next action waits for it.
struct EffectCase {
    std::string name;
    std::function<TileActionList(ReplayTest&)> actions;
    // What is logged up to the point where the action may wait. The closing "board.Update t0" is
    // left out, since the test appends it itself.
    Strings shown;
    // True when the effect must keep back exactly one finish callback, false when the next action
    // has to follow within the same call.
    bool waits;
};
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectReplayTest : public ReplayTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectReplayTest, TheNextActionWaitsOnlyForEffectsThatHold) {
    auto actions = GetParam().actions(*this);
    // A plain update follows the action under test. Its place in the log shows whether the queue
    // moved on at once or only after the effect.
    actions.push_back(Update({T(0)}));
    replay.HandleActions(actions, service, [this] { ++allDone; });
    auto shown = GetParam().shown;
    if (GetParam().waits) {
        EXPECT_EQ(calls.log, shown);
        // An assertion that ends the test, so that the release below runs only when there is
        // exactly one callback to release.
        ASSERT_EQ(calls.held.size(), 1u);
        EXPECT_EQ(allDone, 0);
        calls.ReleaseOne();
    }
    // Effects that do not wait skip the block above, so for them this compares the log straight
    // after HandleActions, with nothing released.
    shown.push_back("board.Update t0");
    EXPECT_EQ(calls.log, shown);
    EXPECT_EQ(allDone, 1);
    EXPECT_TRUE(Fatals().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectReplayTest,
    ::testing::Values(
        EffectCase{"Magnet",
                   [](ReplayTest&) { return TileActionList{Prop(AssetEnum::magneto)}; },
                   {"fx.Magnet 503"},
                   true},
        EffectCase{"NewMagnet",
                   [](ReplayTest&) { return TileActionList{Prop(AssetEnum::new_magnet)}; },
                   {"fx.Magnet 518"},
                   true},
        EffectCase{"Undo", [](ReplayTest&) { return TileActionList{Prop(AssetEnum::undo)}; }, {}, false},
        EffectCase{"ExtraSlotBeforeTheLevel",
                   [](ReplayTest&) { return TileActionList{Prop(AssetEnum::extra_space_booster)}; },
                   {},
                   false},
        EffectCase{"GlassBoxFromTheTray",
                   [](ReplayTest& t) {
                       // The updated tile t3 is shown before the effect starts. For a match out of
                       // the tray the effect starts at (7,8), whereas a match on the board starts
                       // at the matched tile's own view. The new target is t4.
                       return TileActionList{BlockerMatch(AreaEnum::BagArea, t.T(1),
                                                          t.NewTile(TileTypeValues::BlockerGlassBoxId),
                                                          {t.T(3)})};
                   },
                   {"board.Update t3", "fx.GlassBox (7,8) t4"},
                   true},
        EffectCase{"StoneFromTheTray",
                   [](ReplayTest& t) {
                       // Same path as the glass box, but a stone is hit by the hammer effect. The
                       // target's tile id alone picks the effect here.
                       return TileActionList{BlockerMatch(
                           AreaEnum::BagArea, t.T(1), t.NewTile(TileTypeValues::BlockerStoneId), {t.T(3)})};
                   },
                   {"board.Update t3", "fx.Hammer (7,8) t4"},
                   true},
        EffectCase{"OtherTarget",
                   [](ReplayTest& t) {
                       // A target that is neither glass box nor stone gets no effect, yet its
                       // updated tiles must still be shown and the queue must not stall.
                       return TileActionList{BlockerMatch(AreaEnum::BagArea, t.T(1),
                                                          t.NewTile(TileTypeValues::BlockerBoxId), {t.T(3)})};
                   },
                   {"board.Update t3"},
                   false},
        EffectCase{"NoTarget",
                   [](ReplayTest& t) {
                       // A null target must not be read for its id: the action shows its updated
                       // tiles and finishes at once.
                       return TileActionList{BlockerMatch(AreaEnum::CoreArea, t.T(1), nullptr, {t.T(3)})};
                   },
                   {"board.Update t3"},
                   false}),
    [](const auto& info) { return info.param.name; });

// Stands in for the device's vibration and keeps the preset numbers in the order they were played,
// so a test can check both which were asked for and how many.
class RecordingVibrations final : public Infrastructure::Vibration::IVibrationExecutor {
public:
    void Init() override {}
    void PlayVibration(std::int32_t presetType) override { presets.push_back(presetType); }
    std::vector<std::int32_t> presets;
};

// Debuff views, the sounds of breaking debuffs and the vibrations.
class DebuffReplayTest : public ReplayTest {
public:
    using ClipPtr = Infrastructure::Audio::ClipPtr;

    DebuffReplayTest() {
        // The silent backend goes in before the player is reset and the clips are loaded, so no
        // step of the set-up reaches a real sound device.
        engine::audio::Audio::SetBackend(std::make_unique<engine::audio::SilentAudioBackend>());
        Infrastructure::Audio::AudioPlayer::ResetForTests();
        auto& audio = Infrastructure::Audio::AudioManager::Instance();
        // Set before the loading below, so that the clips are served from memory by ServeClip and
        // not looked for among real assets.
        audio.SetClipLoader(
            [](std::string address, auto result) { return ServeClip(std::move(address), result); });
        audio.Init(true, "sound", 1, true, "music", 1,
                   {{"coreplay_enemy_sand", "sand.wav"}, {"coreplay_enemy_ice", "ice.wav"}});
        audio.LoadCorePlayResources({"coreplay_enemy_sand", "coreplay_enemy_ice"}, [] {});
        // Loading runs as routines, so a few frames pass here to have the clips in place before a
        // test plays them.
        engine.RunFrames(2);
        auto& vibration = Infrastructure::Vibration::VibrationManager::Instance();
        // The last number, 6, is the preset the removal test expects for a strong vibration.
        // Change both together.
        vibration.Init(true, "vibration", 4, 6);
        vibration.SetExecutorForTests(vibrations);
    }
    // The audio player and the backend are shared by the whole process, so they are put back here
    // for later tests. The player goes first, while its backend is still there.
    ~DebuffReplayTest() override {
        Infrastructure::Audio::AudioPlayer::ResetForTests();
        engine::audio::Audio::SetBackend(nullptr);
    }
    // The clip of an address, named by it.
    static engine::Routine ServeClip(std::string address,
                                     std::function<void(std::exception_ptr, ClipPtr)> result) {
        result(nullptr,
               std::make_shared<engine::audio::AudioClip>(address, 1, 1000, std::vector<float>(500, 0.1f)));
        // Nothing is awaited, but this statement is what makes the function a coroutine. The
        // result has already been handed over by the time the routine ends.
        co_return;
    }
    // The view number advances only for a debuff that gets a view, so the names d0, d1 and so on
    // skip those without one.
    std::shared_ptr<DebuffData> Debuff(std::int32_t id, bool withView) {
        auto debuff = std::make_shared<DebuffData>(id, PackagedModels());
        if (withView) GamePlayerViewHelper::AddDebuffView(debuff, calls.DebuffViewAt(views_++));
        return debuff;
    }
    // Counts the sources playing this clip at the moment of the call, so it has to be asked before
    // the clip runs out.
    std::size_t Sounds(const std::string& clip) const {
        return Infrastructure::Audio::AudioPlayer::Instance()->Playing("AudioSource/local/" + clip).size();
    }

    // Created by the member initializer, before the constructor's body hands it to the manager.
    // The fixture keeps its own share to read the presets later.
    std::shared_ptr<RecordingVibrations> vibrations = std::make_shared<RecordingVibrations>();

private:
    std::size_t views_ = 0;
};

TEST_F(DebuffReplayTest, RemovedDebuffsBreakOffWithTheirParticleSoundAndVibration) {
    auto removal = std::make_shared<Models::Debuff::DebuffRemoveActionModel>();
    // The views become d0 for sand, d1 for ice, d2 for grass and d3 for the golden shell. The
    // second sand has no view and takes no number.
    removal->RemoveDebuffDatas = {
        Debuff(TileTypeValues::DebuffSandId, true), Debuff(TileTypeValues::DebuffIceId, true),
        Debuff(TileTypeValues::DebuffSandId, false), Debuff(TileTypeValues::DebuffGrassId, true),
        Debuff(TileTypeValues::DebuffGoldenShellId, true)};
    replay.HandleActions({removal, Update({T(0)})}, service, [this] { ++allDone; });

    // For each debuff the particle comes before the view goes, as it is placed at that view. The
    // golden shell, d3, goes without a particle.
    EXPECT_EQ(calls.log, (Strings{"fx.Particle Sand 0 at d0", "fx.DebuffGone d0", "fx.Particle Ice 0 at d1",
                                  "fx.DebuffGone d1", "fx.Particle Grass 0 at d2", "fx.DebuffGone d2",
                                  "fx.DebuffGone d3", "board.Update t0"}))
        << "a debuff without a view is skipped; the next action comes at once";
    EXPECT_EQ(allDone, 1);
    EXPECT_EQ(vibrations->presets, (std::vector<std::int32_t>{6, 6})) << "strong, for sand and ice only";
    // One and not two: the sand debuff without a view makes no sound either.
    EXPECT_EQ(Sounds("sand.wav"), 1u);
    EXPECT_EQ(Sounds("ice.wav"), 1u);
}

TEST_F(DebuffReplayTest, AStateChangeShowsTheNextRecordedStateOrTheDebuffsEnd) {
    auto ice = Debuff(TileTypeValues::DebuffIceId, true);  // 3 -> 2 -> 1 recorded
    // The data moves on before the replay runs, so the ice is already at 1 when the first change
    // is shown. The replay must read the recorded states, not the current one.
    ice->ChangeToNextState();
    ice->ChangeToNextState();
    auto sand = Debuff(TileTypeValues::DebuffSandId, true);  // 1 -> 0, the end
    sand->ChangeToNextState();
    auto unseen = Debuff(TileTypeValues::DebuffIceId, false);
    unseen->ChangeToNextState();
    auto change = std::make_shared<Models::Debuff::DebuffStateChangeActionModel>();
    change->StateChangedDebuffDatas = {ice, sand, unseen};

    // The same change is handled twice, and each pass takes one recorded state: the ice shows 2,
    // then 1. The sand has recorded only its end, so both passes show d1 as gone with state 0.
    replay.HandleActions({change, change}, service, [this] { ++allDone; });
    EXPECT_EQ(calls.log, (Strings{"fx.DebuffState d0 2", "fx.Particle GoldenTile 2 at d0", "fx.DebuffGone d1",
                                  "fx.Particle GoldenTile 0 at d1", "fx.DebuffState d0 1",
                                  "fx.Particle GoldenTile 1 at d0", "fx.DebuffGone d1",
                                  "fx.Particle GoldenTile 0 at d1"}));
    EXPECT_EQ(allDone, 1);
    EXPECT_EQ(unseen->TryGetStateHistory(), 2) << "a debuff without a view keeps its states to show";
    // Only a removal vibrates. A change of state shows its particle without any.
    EXPECT_TRUE(vibrations->presets.empty());
}

// Real tile views from the packaged asset, behind the fake board, tray, staging and effects.
class TileViewReplayTest : public playtest::PlayTest {
public:
    TileViewReplayTest() {
        // The tiles stand at x 0, 2, 4 and 6. The whole list is filled and laid out before the
        // first view is created.
        for (int i = 0; i < 4; ++i) calls.tiles.push_back(Tile(2 * i, 0, 0));
        LayOut(calls.tiles);
        for (const auto& tile : calls.tiles) Create(tile);
    }
    TileDataPtr T(std::size_t i) const { return calls.tiles[i]; }
    TileDataPtr NewTile(std::int32_t id) {
        // The place follows from the count before the push: with four tiles the fifth stands at x
        // 8, y 4. It gets data but no view, so PlaceOf must not be asked about it.
        calls.tiles.push_back(std::make_shared<Corvane::Data::TileData>(
            2 * static_cast<int>(calls.tiles.size()), 4, 0, id, ReplayTest::PackagedModels()));
        return calls.tiles.back();
    }
    // Reads the position from the live view, so it must be called before the replay removes that
    // view.
    std::string PlaceOf(const TileDataPtr& tile) const {
        return Point(ArtCore::WorldSpace::Position(GamePlayerViewHelper::GetTileView(tile)->GetTransform()));
    }

    // Declared first because the two references below are bound to its members, and members are
    // initialized in order of declaration.
    FakeScreen screen;
    Calls& calls = screen.calls;
    GameViewService& service = screen.service;
    Corvane::GamePlayer::View::ActionHandlers::ActionHandler replay;
    int allDone = 0;
};

struct ViewCase {
    std::string name;
    std::function<TileActionList(TileViewReplayTest&)> actions;
    // What is shown at once and, when the effect holds the action, after its finish.
    std::function<Strings(TileViewReplayTest&)> shown;
    // Entries that come between the effect's finish and the closing "board.Update t1". They stay
    // empty when the effect does not hold the action.
    Strings afterEffect;
    bool waits;
    // Indexes of the tiles whose views must be gone at the end. The other tiles that had a view
    // must still have it.
    std::vector<std::size_t> vanishing;
    double holdSeconds = 0;  // how long the action holds the next one without an effect
};
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewReplayTest : public TileViewReplayTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewReplayTest, SkillsAndAttacksOnTileViews) {
    // Counted before the actions are built, because they may add tiles without a view, which the
    // check at the end would take for vanished ones.
    const auto viewed = calls.tiles.size();
    auto actions = GetParam().actions(*this);
    actions.push_back(Update({T(1)}));
    // Built before the replay starts: the expected text contains places of tiles whose views the
    // replay takes away.
    auto shown = GetParam().shown(*this);
    replay.HandleActions(actions, service, [this] { ++allDone; });
    if (GetParam().waits) {
        EXPECT_EQ(calls.log, shown);
        ASSERT_EQ(calls.held.size(), 1u);
        EXPECT_EQ(allDone, 0);
        calls.ReleaseOne();
    }
    // For an action that holds by time and not by a callback: first nothing more may be logged,
    // then the time passes and the next action follows.
    if (GetParam().holdSeconds > 0) {
        EXPECT_EQ(calls.log, shown);
        Run(GetParam().holdSeconds);
    }
    shown.insert(shown.end(), GetParam().afterEffect.begin(), GetParam().afterEffect.end());
    shown.push_back("board.Update t1");
    EXPECT_EQ(calls.log, shown);
    EXPECT_EQ(allDone, 1);
    // Gives the vanishing animations time to end, since a view may outlast the action that removes
    // it.
    Run(2);
    for (std::size_t i = 0; i < viewed; ++i) {
        const bool vanished = std::find(GetParam().vanishing.begin(), GetParam().vanishing.end(), i) !=
                              GetParam().vanishing.end();
        EXPECT_EQ(GamePlayerViewHelper::GetTileView(T(i)) == nullptr, vanished) << "t" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewReplayTest,
    ::testing::Values(
        ViewCase{"Bomb",
                 [](TileViewReplayTest& t) {
                     // Tiles 0 and 1 are the skill's own, 2 is the target and 3 is updated. The
                     // propellers start from the second skill tile, and the board and tray are
                     // brought up to date only after they finish.
                     return TileActionList{Skill(SkillType::Bomb, {t.T(0), t.T(1)}, {t.T(2)}, {t.T(3)})};
                 },
                 [](TileViewReplayTest& t) { return Strings{"fx.Propellers " + t.PlaceOf(t.T(1)) + " t2"}; },
                 {"board.Update t3", "bag.Sync"},
                 true,
                 {0, 1}},
        ViewCase{"BagBomb",
                 [](TileViewReplayTest& t) {
                     // With no updated tiles the board is still called, with an empty list, which
                     // the log shows as "board.Update " with nothing after the space.
                     return TileActionList{Skill(SkillType::BagBomb, {t.T(0)}, {t.T(2)})};
                 },
                 [](TileViewReplayTest& t) { return Strings{"fx.Propellers " + t.PlaceOf(t.T(0)) + " t2"}; },
                 {"board.Update ", "bag.Sync"},
                 true,
                 {0}},
        ViewCase{"Propeller",
                 [](TileViewReplayTest& t) {
                     // Each target flies to the staging area on its own and the queue does not
                     // wait for the flights, so the closing update follows at once.
                     return TileActionList{Skill(SkillType::Propeller, {t.T(0)}, {t.T(2), t.T(3)}, {t.T(1)})};
                 },
                 [](TileViewReplayTest&) {
                     return Strings{"staging.FlyToStaging t2", "staging.FlyToStaging t3", "board.Update t1"};
                 },
                 {},
                 false,
                 {0}},
        ViewCase{
            "Spring",
            [](TileViewReplayTest& t) {
                // The target passes through staging and then flies away from the tray. The tray is
                // synchronized last, after the board's update.
                return TileActionList{Skill(SkillType::Spring, {t.T(0)}, {t.T(2)}, {t.T(1)})};
            },
            [](TileViewReplayTest&) {
                return Strings{"staging.FlyToStaging t2", "bag.FlyAway t2", "board.Update t1", "bag.Sync"};
            },
            {},
            false,
            {0}},
        ViewCase{
            "SuperMagnet",
            [](TileViewReplayTest& t) {
                // Two skill tiles are passed, but only the first loses its view through this
                // action. Tile 2 must keep its own, and the update comes before the magnet here,
                // unlike the bomb's.
                return TileActionList{Skill(SkillType::SuperMagnetoTile, {t.T(0), t.T(2)}, {}, {t.T(3)})};
            },
            [](TileViewReplayTest&) {
                return Strings{"board.Update t3", "fx.Magnet 603"};
            },
            {},
            true,
            {0}},
        ViewCase{
            "SuperMagnetWithoutSkillTile",
            [](TileViewReplayTest&) { return TileActionList{Skill(SkillType::SuperMagnetoTile, {}, {})}; },
            [](TileViewReplayTest&) { return Strings{}; },
            {},
            false,
            {}},
        ViewCase{
            "MagicTile",
            [](TileViewReplayTest& t) { return TileActionList{Skill(SkillType::MagicTile, {t.T(0)}, {})}; },
            [](TileViewReplayTest&) { return Strings{}; },
            {},
            false,
            {}},
        ViewCase{"GlassBoxFromTheBoard",
                 [](TileViewReplayTest& t) {
                     // The effect starts from the matched tile 2, whose view then vanishes, and
                     // aims at the new box t4. The empty update still reaches the board first.
                     return TileActionList{BlockerMatch(AreaEnum::CoreArea, t.T(2),
                                                        t.NewTile(TileTypeValues::BlockerGlassBoxId), {})};
                 },
                 [](TileViewReplayTest& t) {
                     return Strings{"board.Update ", "fx.GlassBox " + t.PlaceOf(t.T(2)) + " t4"};
                 },
                 {},
                 true,
                 {2}},
        ViewCase{"VanishingTransformedTiles",
                 [](TileViewReplayTest& t) {
                     // The third list holds the vanishing tiles 0 and 2. The transform and its
                     // empty update are shown at once, and 0.2 seconds are enough for the hold to
                     // end.
                     return TileActionList{Transform({t.T(3)}, {}, {t.T(0), t.T(2)})};
                 },
                 [](TileViewReplayTest&) {
                     return Strings{"board.Transform t3", "board.Update "};
                 },
                 {},
                 false,
                 {0, 2},
                 0.2}),
    [](const auto& info) { return info.param.name; });

TEST_F(TileViewReplayTest, TheWinningStreakEndsAfterEveryTilesEntrance) {
    using Models::AddTileAnimationType;
    // An empty streak must neither call the board to add tiles nor wait for an entrance that will
    // not come. This run accounts for the first of the two finishes counted below.
    replay.HandleActions({Add(AreaEnum::CoreArea, {}, AddTileAnimationType::WinningStreak), Update({T(3)})},
                         service, [this] { ++allDone; });
    EXPECT_EQ(calls.log, (Strings{"board.Update t3"})) << "nothing added: at once";
    calls.log.clear();

    replay.HandleActions(
        {Add(AreaEnum::CoreArea, {T(0), T(1)}, AddTileAnimationType::WinningStreak, {T(2)}), Update({T(3)})},
        service, [this] { ++allDone; });
    EXPECT_EQ(calls.log, (Strings{"board.AddTileView t0,t1", "board.Update t2"}))
        << "placed without the drop";
    // Ends the placing of the tiles. Only then do the entrances start, one particle for each of
    // the two added tiles.
    calls.ReleaseOne();
    EXPECT_EQ(calls.log, (Strings{"board.AddTileView t0,t1", "board.Update t2", "fx.Particle MagicTileShow 0",
                                  "fx.Particle MagicTileShow 0"}));
    auto entrance = [](const TileDataPtr& tile) {
        return GamePlayerViewHelper::GetTileView(tile)->GetTileViewAnimation()->magicTileShowAnimation.Get();
    };
    ASSERT_NE(entrance(T(0)), nullptr);
    // The entrances are ended by hand and in reverse order, to show that the queue waits for the
    // last one to finish, whichever tile it belongs to.
    entrance(T(1))->OnAllAnimationFinished();
    EXPECT_EQ(calls.log.size(), 4u) << "one entrance is still running";
    entrance(T(0))->OnAllAnimationFinished();
    EXPECT_EQ(calls.log.back(), "board.Update t3");
    EXPECT_EQ(allDone, 2);
    // Long enough for the animations to reach their own ends after they were already reported as
    // finished. A second report must not complete the action again.
    Run(3);
    EXPECT_EQ(allDone, 2) << "the entrances' own ends change nothing";
}

}  // namespace
