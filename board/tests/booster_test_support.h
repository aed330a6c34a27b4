/*
 * Gives the booster tests a running game whose player side is faked. SetUp hands one FakePropFacts
 * to the game and the test keeps the same object, so a test sets counts and levels there before a
 * booster use and reads what was spent and reported after it. Start writes a one-part board as a
 * template, starts a level from it and then registers DropDebuffRules, while Tap goes through the
 * game's own click call. Locator, Data, Board and RowTile look at the level being played, so Start
 * or StartRow has to run first.
 */
#pragma once
// Shared by the booster tests: injected player facts, a started level of hand-made boards, and
// debuff rules that only drop the tile's debuff (so a test's debuffs need no debuff content).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/blockers/debuff_service.h"
#include "board/boosters/prop_facts.h"
#include "board/boosters/shuffle_helper.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"
#include "engine/random.h"

namespace boostertest {

using namespace boardgametest;
using Corvane::GamePlayer::Data::Services::Prop::IPropFacts;
using Corvane::GamePlayer::Data::Services::Prop::ReportParams;
using Corvane::ServerData::Actions::AssetEnum;
using QxLib::Basic::Pattern::ServiceLocator;

constexpr std::int32_t A = 1001, B = 1002, C = 1003, D = 1004, E = 1005;

// Ids without an entry answer 0 for stock, target and unlock level. The getters ask count() first,
// because operator[] would add an entry on a mere read.
struct FakePropFacts : IPropFacts {
    std::int32_t GetPropLeftCount(AssetEnum id) override { return owned.count(id) ? owned[id] : 0; }
    std::int32_t GetTargetCount(AssetEnum id) override { return target.count(id) ? target[id] : 0; }
    std::int32_t GetUnlockLevel(AssetEnum id) override { return unlock.count(id) ? unlock[id] : 0; }
    std::int32_t GetCurrentLevelIndex() override { return levelIndex; }
    std::int32_t GetCurrentLevelCost() override { return levelCost; }
    bool IsFreeGuidedUse(AssetEnum id) override { return free.count(id) > 0; }
    // Lowers the count without checking it; whether a spend is due is the caller's decision, so an
    // unwanted one shows up in spent.
    void SpendProp(AssetEnum id) override {
        spent.push_back(id);
        --owned[id];
    }
    std::int32_t GetShuffleUseTimes() override { return shuffleTimes; }
    void SetShuffleUseTimes(std::int32_t times) override { shuffleTimes = times; }
    void ReportEvent(const std::string& name, const ReportParams& params) override {
        events.emplace_back(name, params);
    }
    void LogAbAction(const std::string& name, std::int32_t) override { abActions.push_back(name); }

    std::string Param(std::size_t event, const std::string& key) const {
        for (const auto& [k, v] : events.at(event).second)
            if (k == key) return v;
        return "<none>";
    }

    std::map<AssetEnum, std::int32_t> owned, target, unlock;
    std::set<AssetEnum> free;
    std::int32_t levelIndex = 1, levelCost = 0, shuffleTimes = 0;
    std::vector<AssetEnum> spent;
    std::vector<std::pair<std::string, ReportParams>> events;
    std::vector<std::string> abActions;
};

// Adds no actions and no prizes, so the action lists of the booster tests hold nothing from
// debuffs. The empty handlers also keep taps from stepping or removing any.
struct DropDebuffRules : Corvane::GamePlayer::Data::IServices::Debuff::IDebuffRules {
    void ForceRemoveDebuffOfTile(TileActionList&, ServiceLocator&, const TileDataPtr& tile) override {
        tile->RemoveDebuff();
    }
    void DoHandleAutoType(TileActionList&, ServiceLocator&) override {}
    void DoHandleExplodeType(TileActionList&, ServiceLocator&, const TileDataPtr&) override {}
    void DoHandleStateChangeType(TileActionList&, ServiceLocator&, const TileDataPtr&) override {}
};

// A row of open tiles of the given ids at (0,0), (2,0), (4,0) ...
inline std::vector<TileSpec> Row(const std::vector<std::int32_t>& ids) {
    std::vector<TileSpec> tiles;
    // Tiles are 2 units wide, so place 3 stands at x = 6, right beside place 2.
    for (std::size_t i = 0; i < ids.size(); ++i)
        tiles.push_back({static_cast<std::int32_t>(2 * i), 0, 0, ids[i]});
    return tiles;
}

inline std::vector<std::int32_t> Ids(const TileDataList& tiles) {
    std::vector<std::int32_t> ids;
    for (const auto& t : tiles) ids.push_back(t->TileId());
    return ids;
}

class BoosterTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        facts_ = std::make_shared<FakePropFacts>();
        // Five of everything, so a refusal for want of stock has to be arranged by the test. The
        // event buff's asset then goes back to 0, or owning it would switch the buff on.
        for (auto id : Corvane::ServerData::Actions::kAllAssetEnums) facts_->owned[id] = 5;
        facts_->owned[AssetEnum::props_carvinal] = 0;
        // A copy is changed and set back, so the other player sources stay as they were.
        auto player = Game().GetPlayerSources();
        player.PropFacts = facts_;
        Game().SetPlayerSources(player);
    }
    void TearDown() override {
        // A source may capture a test's locals by reference, so it must not outlive the test.
        engine::Random::SetSource(nullptr);
        BoardTest::TearDown();
    }

    // A level of one part on a hand-made board; the debuff rules only drop debuffs.
    GameManager& Start(std::int32_t width, std::int32_t height, const std::vector<TileSpec>& tiles,
                       const std::vector<std::array<std::int32_t, 3>>& towers = {}) {
        WriteTemplate(Record("hand", width, height, tiles, {}, towers));
        auto& game = Game();
        game.InitGame(Level({{"hand", "1|0|0|1"}}));
        Locator().RegisterService<Corvane::GamePlayer::Data::IServices::Debuff::IDebuffRules>(
            std::make_shared<DropDebuffRules>());
        return game;
    }
    GameManager& StartRow(const std::vector<std::int32_t>& ids) {
        return Start(2 * static_cast<std::int32_t>(ids.size()) + 2, 4, Row(ids));
    }
    static ServiceLocator& Locator() { return Game().GetDataLocatorForAutoTest(); }
    template <class T>
    static T* Data() {
        return Locator().LocateService<T>();
    }
    static LevelPlayData& Board() {
        auto& game = Game();
        return *game.GetLevelPlayDatas()[static_cast<std::size_t>(game.CurPartIndex())];
    }
    // The board tile at place i of the row.
    static TileDataPtr RowTile(std::size_t i) { return At(Board(), static_cast<std::int32_t>(2 * i), 0, 0); }
    // The index is the place in the starting row and does not shift: after Tap(0) the next tile is
    // Tap(1).
    static void Tap(std::size_t i) { Game().OnClickTile(RowTile(i)); }

    std::shared_ptr<FakePropFacts> facts_;
};

}  // namespace boostertest
