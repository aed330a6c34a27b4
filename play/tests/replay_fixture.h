#pragma once
// What the replay's tests share: fake board, tray, staging, top bar and effects that write what
// they were asked into one log and hold each finish until the test releases it, so the order
// and the waiting between actions show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/config/board_models.h"
#include "board/core/action_models.h"
#include "board/data/debuff_data.h"
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "level/loading/packaged_model_source.h"
#include "play/bars/bag_view.h"
#include "play/bars/staging_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/replay/action_handler.h"
#include "play/replay/replay_effects.h"
#include "play/top/i_top_view.h"
#include "play/view/game_player_view_helper.h"
#include "play/view/game_view_service.h"
#include "testing/log/log_recorder.h"

namespace replaytest {

namespace Models = Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using Corvane::GamePlayer::View::GameViewService;
using Corvane::GamePlayer::View::ActionHandlers::DebuffView;
using Corvane::GamePlayer::View::ActionHandlers::TileViewParticleEnum;
using Models::TileActionList;

// What the views were asked, in order, and the finishes they hold.
struct Calls {
    std::vector<std::string> log;
    // Oldest first, in the order the fakes were asked.
    std::vector<std::function<void()>> held;
    TileDataList tiles;
    // Stand for debuff views: the replay only passes them on.
    char debuffViews[8] = {};

    // Compares pointers, not positions or ids, so a copy of a listed tile reads "?". The first
    // tile in the list is "t0".
    std::string Name(const TileDataPtr& tile) const {
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i] == tile) return "t" + std::to_string(i);
        return "?";
    }
    // Joins names with commas and no spaces, as in "t0,t2". An empty list gives empty text, so a
    // log line such as "board.Update " then ends in a space.
    std::string Names(const TileDataList& list) const {
        std::string text;
        for (const auto& t : list) {
            if (!text.empty()) text += ",";
            text += Name(t);
        }
        return text;
    }
    // Each byte's address serves as a distinct handle that is only compared and must never be
    // dereferenced. The index has to stay below 8.
    DebuffView* DebuffViewAt(std::size_t i) { return reinterpret_cast<DebuffView*>(&debuffViews[i]); }
    std::string Name(DebuffView* view) {
        for (std::size_t i = 0; i < sizeof debuffViews; ++i)
            if (DebuffViewAt(i) == view) return "d" + std::to_string(i);
        return "?";
    }
    // An empty finish is dropped, so `held` counts only callers that really wait and ReleaseOne
    // never calls an empty function.
    void Hold(std::function<void()> finish) {
        if (finish) held.push_back(std::move(finish));
    }
    // Runs the oldest held finish.
    void ReleaseOne() {
        ASSERT_FALSE(held.empty());
        // Taken out of the list before it runs, because a finish may start the next action, which
        // can call Hold and grow the vector while it is being used.
        auto finish = std::move(held.front());
        held.erase(held.begin());
        finish();
    }
    // Looks at the list afresh each round, so finishes added by the ones just run are released
    // too. A step still waiting on the clock is not in the list and needs Run first.
    void ReleaseAll() {
        while (!held.empty()) ReleaseOne();
    }
};

class FakeBoard final : public Corvane::GamePlayer::View::CorePlay::CheckerBoard::ICheckerBoardView {
public:
    explicit FakeBoard(Calls& calls) : c_(calls) {}
    void FlyToCore(const TileDataPtr& t, std::function<void()> finish) override {
        c_.log.push_back("board.FlyToCore " + c_.Name(t));
        c_.Hold(std::move(finish));
    }
    void AddTileView(const TileDataList* added, bool, bool playAnim, std::function<void()> finish) override {
        // The list is read through its pointer here, so it must not be null. Of the two flags only
        // playAnim shows, as a trailing " anim".
        c_.log.push_back("board.AddTileView " + c_.Names(*added) + (playAnim ? " anim" : ""));
        c_.Hold(std::move(finish));
    }
    void UpdateTileView(const TileDataList* tiles) override {
        c_.log.push_back("board.Update " + c_.Names(*tiles));
    }
    void TransformTileView(const TileDataList* tiles) override {
        c_.log.push_back("board.Transform " + c_.Names(*tiles));
    }
    // Null unless a test sets `effectParent`. The fake effects take the parent unnamed and leave
    // it out of their lines.
    engine::Transform* GetEffectParentView() override { return effectParent; }
    void Shuffle(const TileDataList* tiles, std::function<void()> finish) override {
        c_.log.push_back("board.Shuffle " + c_.Names(*tiles));
        c_.Hold(std::move(finish));
    }
    engine::Transform* effectParent = nullptr;

private:
    Calls& c_;
};

class FakeBag final : public Corvane::GamePlayer::View::CorePlay::Bag::IBagView {
public:
    explicit FakeBag(Calls& calls) : c_(calls) {}
    void SyncAndResetTiles() override { c_.log.push_back("bag.Sync"); }
    void FlyToBag(const TileDataPtr& t, std::function<void()> finish) override {
        c_.log.push_back("bag.FlyToBag " + c_.Name(t));
        c_.Hold(std::move(finish));
    }
    void FlyAway(const TileDataPtr& t, std::function<void()> finish) override {
        c_.log.push_back("bag.FlyAway " + c_.Name(t));
        c_.Hold(std::move(finish));
    }
    void DoMatch3(const TileDataList& tiles, std::function<void()> finish) override {
        c_.log.push_back("bag.DoMatch3 " + c_.Names(tiles));
        c_.Hold(std::move(finish));
    }
    // A fixed, recognisable place: passed on as the start of an effect, it reads "(7,8)" in the
    // log.
    engine::Vector3 AttackStartPos() const override { return {7, 8, 0}; }

private:
    Calls& c_;
};

class FakeStaging final : public Corvane::GamePlayer::View::CorePlay::Staging::IStagingView {
public:
    explicit FakeStaging(Calls& calls) : c_(calls) {}
    void FlyToStaging(const TileDataPtr& t, std::function<void()> finish) override {
        c_.log.push_back("staging.FlyToStaging " + c_.Name(t));
        c_.Hold(std::move(finish));
    }
    void AddNewTilesToStaging(const TileDataList& tiles, std::function<void()> finish) override {
        c_.log.push_back("staging.Add " + c_.Names(tiles));
        c_.Hold(std::move(finish));
    }
    void Shuffle(const std::vector<TileDataList>& columns, std::function<void()> finish) override {
        // Brackets keep the columns apart, and an empty one still shows: two columns, the second
        // empty, read "staging.Shuffle [t0,t1] []".
        std::string text = "staging.Shuffle";
        for (const auto& column : columns) text += " [" + c_.Names(column) + "]";
        c_.log.push_back(text);
        c_.Hold(std::move(finish));
    }

private:
    Calls& c_;
};

class FakeTop final : public Corvane::GamePlayer::View::CorePlay::Top::ITopView {
public:
    explicit FakeTop(Calls& calls) : c_(calls) {}
    void SetCoin(std::int32_t number, const TileDataPtr& tile, std::function<void()> finish) override {
        c_.log.push_back("top.SetCoin " + std::to_string(number) + " " + c_.Name(tile));
        // Runs at once instead of being held, so setting coins never keeps the replay waiting for
        // a release.
        if (finish) finish();
    }
    void OnTilesCollected(std::int32_t count) override {
        c_.log.push_back("top.Collected " + std::to_string(count));
    }

private:
    Calls& c_;
};

inline const char* ParticleName(TileViewParticleEnum particle) {
    // Indexed by the enum's numeric value, so the names must stay in the enum's order, and a value
    // past the last name would read outside the array.
    static const char* const names[] = {"Split", "Sand", "Ice", "Grass", "GoldenTile", "MagicTileShow"};
    return names[static_cast<int>(particle)];
}

// Drops z and cuts the fractions towards zero, so (7.9, -0.5, 3) reads "(7,0)". Points less than a
// unit apart can look the same in the log.
inline std::string Point(engine::Vector3 p) {
    std::string text = "(";
    text += std::to_string(static_cast<int>(p.x));
    text += ",";
    text += std::to_string(static_cast<int>(p.y));
    text += ")";
    return text;
}

class FakeEffects final : public Corvane::GamePlayer::View::ActionHandlers::IReplayEffects {
public:
    explicit FakeEffects(Calls& calls) : c_(calls) {}
    void PlayTileViewParticle(GameViewService&, float, engine::Vector3, TileViewParticleEnum particle,
                              std::int32_t toState) override {
        // The float and the position are not logged, so a test cannot tell from the line where the
        // particle played.
        c_.log.push_back(std::string("fx.Particle ") + ParticleName(particle) + " " +
                         std::to_string(toState));
    }
    void PlayDebuffViewParticle(GameViewService&, DebuffView* view, TileViewParticleEnum particle,
                                std::int32_t toState) override {
        c_.log.push_back(std::string("fx.Particle ") + ParticleName(particle) + " " +
                         std::to_string(toState) + " at " + c_.Name(view));
    }
    void DebuffViewDisappear(DebuffView* view) override {
        c_.log.push_back("fx.DebuffGone " + c_.Name(view));
    }
    void DebuffViewStateChange(DebuffView* view, std::int32_t state) override {
        c_.log.push_back("fx.DebuffState " + c_.Name(view) + " " + std::to_string(state));
    }
    void PlayMagnet(GameViewService&, Corvane::ServerData::Actions::AssetEnum propType,
                    std::function<void()> finish) override {
        c_.log.push_back("fx.Magnet " + std::to_string(Corvane::ServerData::Actions::ToInt(propType)));
        c_.Hold(std::move(finish));
    }
    void PlayPropellerFly(engine::Vector3 from, const TileDataList& targets, GameViewService&,
                          std::function<void()> finish) override {
        // One finish stands for the whole flight, however many targets are listed.
        c_.log.push_back("fx.Propellers " + Point(from) + " " + c_.Names(targets));
        c_.Hold(std::move(finish));
    }
    void ShowTips(GameViewService&, const TileDataPtr& tile) override {
        c_.log.push_back("fx.Tips " + c_.Name(tile));
    }
    void PlayGlassBox(engine::Transform*, engine::Vector3 start, const TileDataPtr& target,
                      std::function<void()> finish) override {
        c_.log.push_back("fx.GlassBox " + Point(start) + " " + c_.Name(target));
        c_.Hold(std::move(finish));
    }
    void PlayHammer(engine::Transform*, engine::Vector3 start, const TileDataPtr& target,
                    std::function<void()> finish) override {
        c_.log.push_back("fx.Hammer " + Point(start) + " " + c_.Name(target));
        c_.Hold(std::move(finish));
    }

private:
    Calls& c_;
};

// The fakes registered in one view registry, the fake effects installed while they live.
struct FakeScreen {
    FakeScreen() {
        // Registered under the interface type, not the fake's own, as the lookup goes by the
        // interface. The registry is given plain addresses of members, so the views must stay
        // where they are.
        service.RegisterObj<Corvane::GamePlayer::View::CorePlay::CheckerBoard::ICheckerBoardView>(&boardView);
        service.RegisterObj<Corvane::GamePlayer::View::CorePlay::Bag::IBagView>(&bagView);
        service.RegisterObj<Corvane::GamePlayer::View::CorePlay::Staging::IStagingView>(&stagingView);
        service.RegisterObj<Corvane::GamePlayer::View::CorePlay::Top::ITopView>(&topView);
        Corvane::GamePlayer::View::ActionHandlers::IReplayEffects::SetInstance(effects);
    }
    // Clears the installed effects, so none are left that would write to a destroyed log. An
    // instance installed earlier is not brought back.
    ~FakeScreen() { Corvane::GamePlayer::View::ActionHandlers::IReplayEffects::SetInstance(nullptr); }
    // A copy's fakes would still refer to the first screen's `calls`, and its registry to the
    // first screen's views.
    FakeScreen(const FakeScreen&) = delete;
    FakeScreen& operator=(const FakeScreen&) = delete;

    // Must come before the fakes, which bind a reference to it when they are built.
    Calls calls;
    FakeBoard boardView{calls};
    FakeBag bagView{calls};
    FakeStaging stagingView{calls};
    FakeTop topView{calls};
    std::shared_ptr<FakeEffects> effects = std::make_shared<FakeEffects>(calls);
    GameViewService service;
};

// Like the builders below, returns the base pointer, so different actions can go straight into one
// action list. The lists are taken by value and moved into the model.
inline Models::TileActionModelPtr Move(AreaEnum from, AreaEnum to, TileDataPtr tile,
                                       TileDataList updates = {}) {
    return std::make_shared<Models::MoveActionModel>(from, to, std::move(tile), std::move(updates));
}
inline Models::TileActionModelPtr Match(TileDataList tiles) {
    auto match = std::make_shared<Models::BagMatchActionModel>();
    match->Match3Tiles = std::move(tiles);
    return match;
}
// With only an area and tiles given, the action flies in automatically and updates no other tile.
inline Models::TileActionModelPtr Add(
    AreaEnum area, TileDataList tiles,
    Models::AddTileAnimationType animation = Models::AddTileAnimationType::AutoFly,
    TileDataList updates = {}) {
    auto add = std::make_shared<Models::AddTileActionModel>();
    add->AddToArea = area;
    add->AnimationType = animation;
    add->AddedTiles = std::move(tiles);
    add->UpdatedTiles = std::move(updates);
    return add;
}
inline Models::TileActionModelPtr Update(TileDataList tiles) {
    auto update = std::make_shared<Models::UpdateTileActionModel>();
    update->UpdatedTiles = std::move(tiles);
    return update;
}
inline Models::TileActionModelPtr Transform(TileDataList transformed, TileDataList updated,
                                            TileDataList disappeared = {}) {
    auto transform = std::make_shared<Models::TransformActionModel>();
    transform->TransformTiles = std::move(transformed);
    transform->UpdatedTiles = std::move(updated);
    transform->DisappearedTiles = std::move(disappeared);
    return transform;
}
inline Models::TileActionModelPtr Skill(Corvane::Config::SkillType type, TileDataList skillTiles,
                                        TileDataList targets, TileDataList updated = {}) {
    // The type goes in through the constructor; the tile lists are filled in afterwards.
    auto skill = std::make_shared<Models::Skill::SkillActionModel>(type);
    skill->SkillTiles = std::move(skillTiles);
    skill->TargetTiles = std::move(targets);
    skill->UpdatedTiles = std::move(updated);
    return skill;
}
inline Models::TileActionModelPtr Prop(Corvane::ServerData::Actions::AssetEnum type) {
    return std::make_shared<Models::Prop::PropActionModel>(type);
}

// An engine on the manual clock (for the delayed finishes), the fake screen and a row of four
// tiles without views, the last under the first.
class ReplayTest : public ::testing::Test {
public:
    ReplayTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        Corvane::GamePlayer::View::GamePlayerViewHelper::ResetForTests();
        // Other loggers are removed first, so `logged` receives what the test's own run writes.
        Basic::Log::LogManager::Instance().ClearLogger();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        board = std::make_unique<Corvane::Data::LevelPlayData>(
            1, "small", 8, 4, Corvane::Data::DebuffDataList{}, TileDataList{}, Corvane::Data::GridArray(9, 5),
            Corvane::Data::TowerArray(8, 4), models);
        for (int i = 0; i < 4; ++i) {
            // Gives (0,0,1), (2,0,1), (4,0,1) and then (0,0,0). The steps of 2 keep the upper
            // three side by side, as a tile is two cells wide.
            auto tile =
                std::make_shared<Corvane::Data::TileData>(i < 3 ? 2 * i : 0, 0, i < 3 ? 1 : 0, -10, models);
            board->AddTileData(tile);
            // The same pointer goes to the board and to the name list, which is what lets the log
            // name the board's tiles t0 to t3.
            calls.tiles.push_back(tile);
        }
    }
    ~ReplayTest() override {
        // The recorder writes through a pointer to `logged`, so it has to go before that member is
        // destroyed.
        Basic::Log::LogManager::Instance().ClearLogger();
        Corvane::GamePlayer::View::GamePlayerViewHelper::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // The packaged models, which know the coin, blocker and debuff ids.
    static const Corvane::Config::BoardModelsPtr& PackagedModels() {
        // Loaded on first use and kept for the whole process, so later tests share it and the
        // resets between tests leave it alone.
        static const auto packaged = Corvane::Config::PackagedModelSource::LoadModels();
        return packaged;
    }
    TileDataPtr T(std::size_t i) const { return calls.tiles[i]; }
    // A further tile of the id (named by its index in `calls.tiles`).
    TileDataPtr NewTile(std::int32_t id) {
        // Placed by the number of tiles so far: the first call after the constructor makes t4 at x
        // 8, y 2. It is only named, not added to `board`; a test that needs it there must add it.
        auto tile = std::make_shared<Corvane::Data::TileData>(2 * static_cast<int>(calls.tiles.size()), 2, 0,
                                                              id, PackagedModels());
        calls.tiles.push_back(tile);
        return tile;
    }
    std::vector<corvane::testing::LoggedLine> Fatals() const {
        std::vector<corvane::testing::LoggedLine> found;
        for (const auto& line : logged)
            if (line.fatal) found.push_back(line);
        return found;
    }
    // Runs the manual clock for `seconds` in frames of 1/100 s.
    void Run(double seconds) {
        // Moves delayed steps on, but finishes parked in `calls.held` stay there however long this
        // runs.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) engine.Tick(0.01);
    }

    engine::Engine engine;
    std::vector<corvane::testing::LoggedLine> logged;
    Corvane::Config::BoardModelsPtr models = Corvane::Config::BoardModels::Load(nullptr, "");
    std::unique_ptr<Corvane::Data::LevelPlayData> board;
    FakeScreen screen;
    // Shorthand for members of `screen`, so both references have to be declared after it.
    Calls& calls = screen.calls;
    GameViewService& service = screen.service;
    // Declared after the screen, so it is destroyed while the fake views and their log still
    // exist.
    Corvane::GamePlayer::View::ActionHandlers::ActionHandler replay;
    int allDone = 0;
};

}  // namespace replaytest
