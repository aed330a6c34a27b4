// Headless play of the packaged levels with blockers, skill tiles and debuffs, with the shipped
// configuration (tower re-deal on) and boosters that act: a fixed player taps and uses boosters
// through the game manager until the part status ends the level, every booster it is granted
// must have its effect, and the same seeds replay to the same action lists. Along the way every
// refused tap must leave the model exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/boosters/prop_facts.h"
#include "board/data/helper.h"
#include "board/data/resources_template_info.h"
#include "board/game/part_end_helper.h"
#include "board/game/tile_tap_rules.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"
#include "board/tests/game_test_support.h"
#include "engine/random.h"
#include "level/loading/level_template_files.h"

namespace playpackagedtest {

using namespace boardgametest;
using namespace Corvane::GamePlayer::Data::ActionModels;
using Corvane::Config::AreaEnum;
using Corvane::GamePlayer::Data::Handlers::Helper::TileTapRules;
using Corvane::GamePlayer::Data::IServices::Dori::IBagDataService;
using Corvane::GamePlayer::Data::IServices::Dori::IStageDataService;
using Corvane::GamePlayer::Data::Managers::PartEnd;
using Corvane::GamePlayer::Data::Managers::PartEndHelper;
using Corvane::GamePlayer::Data::Services::Prop::IPropFacts;
using Corvane::GamePlayer::Data::Services::Prop::ReportParams;
using Corvane::ServerData::Actions::AssetEnum;

// What each booster acts on, as an asset table gives it.
std::int32_t TargetCountOf(AssetEnum booster) {
    // RichPlayer gives these counts to the game and MissingEffect checks the results against the
    // same ones, so a changed number moves both sides together. Boosters that act without a count
    // get 0.
    switch (booster) {
        case AssetEnum::add_skill:
            return 2;
        case AssetEnum::magneto:
            return 1;
        case AssetEnum::storm:
            return 3;
        case AssetEnum::spring:
            return 3;
        case AssetEnum::propeller:
            return 3;
        case AssetEnum::new_undo:
            return 2;
        case AssetEnum::new_crane:
            return 3;
        case AssetEnum::new_magnet:
            return 1;
        default:
            return 0;
    }
}

// A player who owns plenty of every booster, all unlocked.
class RichPlayer final : public IPropFacts {
public:
    std::int32_t GetPropLeftCount(AssetEnum) override { return 99; }
    std::int32_t GetTargetCount(AssetEnum booster) override { return TargetCountOf(booster); }
    std::int32_t GetUnlockLevel(AssetEnum) override { return 1; }
    std::int32_t GetCurrentLevelIndex() override { return 50; }
    std::int32_t GetCurrentLevelCost() override { return 0; }
    bool IsFreeGuidedUse(AssetEnum) override { return false; }
    // Spending takes nothing off, so the count stays at 99 and a refused booster is never refused
    // for lack of stock.
    void SpendProp(AssetEnum) override {}
    std::int32_t GetShuffleUseTimes() override { return shuffles_; }
    void SetShuffleUseTimes(std::int32_t times) override { shuffles_ = times; }
    void ReportEvent(const std::string&, const ReportParams&) override {}
    void LogAbAction(const std::string&, std::int32_t) override {}

private:
    // Kept because the game reads back the count it has set. Each SetUp makes a new player, so a
    // replay starts again from 0.
    std::int32_t shuffles_ = 0;
};

// Writes number, kind and place, such as #12:1004@4,0,1, or a dash for a null tile, so action
// models with an unset tile can be printed as well.
std::string TileText(const TileDataPtr& t) {
    if (!t) return "-";
    std::ostringstream out;
    out << '#' << t->TileNum() << ':' << t->TileId() << '@' << t->X() << ',' << t->Y() << ',' << t->Z();
    return out.str();
}

std::string TilesText(const TileDataList& tiles) {
    std::string text = "[";
    for (std::size_t i = 0; i < tiles.size(); ++i) text += (i ? " " : "") + TileText(tiles[i]);
    return text + "]";
}

// Each debuff is written as id/state followed by the tiles it is tied to, so a change in any of
// the three shows up in a text comparison.
std::string DebuffsText(const Corvane::Data::DebuffDataList& debuffs) {
    std::ostringstream out;
    out << '[';
    for (const auto& d : debuffs)
        out << ' ' << d->DebuffId() << '/' << d->GetCurrentState() << TilesText(d->GetAssociatedTiles());
    out << ']';
    return out.str();
}

// One pass's models as text: types, tiles by number, id and place, areas, assets.
std::string ActionsText(const TileActionList& actions) {
    std::ostringstream out;
    for (const auto& a : actions) {
        // The type number is written for each action, so one that matches no branch below still
        // counts in the replay comparison. Tile places are read while the text is built, and
        // boosters move tiles in place, so the text has to be made before the next pass.
        out << static_cast<int>(a->GetActionType());
        if (auto* m = ActionAs<MoveActionModel>(a))
            out << " move " << static_cast<int>(m->From) << '>' << static_cast<int>(m->To) << ' '
                << TileText(m->TileData) << TilesText(m->UpdatedTiles);
        else if (auto* m = ActionAs<BagMatchActionModel>(a))
            out << " match " << TilesText(m->Match3Tiles);
        else if (auto* m = ActionAs<AddTileActionModel>(a))
            out << " add " << static_cast<int>(m->Source) << ' ' << static_cast<int>(m->AddToArea)
                << TilesText(m->AddedTiles) << TilesText(m->UpdatedTiles);
        else if (auto* m = ActionAs<UpdateTileActionModel>(a))
            out << " update " << TilesText(m->UpdatedTiles);
        else if (auto* m = ActionAs<TransformActionModel>(a))
            out << " transform " << TilesText(m->DisappearedTiles) << TilesText(m->UpdatedTiles)
                << TilesText(m->TransformTiles);
        else if (auto* m = ActionAs<AcquireAssetActionModel>(a))
            out << " asset " << static_cast<int>(m->AddToArea) << ' ' << TileText(m->TileData) << ' '
                << m->AssetId << 'x' << m->AssetCount;
        else if (auto* m = ActionAs<Prop::PropActionModel>(a))
            out << " prop " << static_cast<int>(m->PropType);
        else if (auto* m = ActionAs<Skill::SkillActionModel>(a))
            out << " skill " << static_cast<int>(m->SkillType) << TilesText(m->SkillTiles)
                << TilesText(m->TargetTiles) << TilesText(m->UpdatedTiles);
        else if (auto* m = ActionAs<Blocker::BlockerMatchActionModel>(a))
            out << " blocker " << static_cast<int>(m->MatchTileSource) << ' ' << TileText(m->AttackTarget)
                << ' ' << TileText(m->MatchTile) << TilesText(m->UpdatedTiles);
        else if (auto* m = ActionAs<Blocker::ShowTipsActionModel>(a))
            out << " tips " << TileText(m->TileData);
        else if (auto* m = ActionAs<Debuff::DebuffRemoveActionModel>(a))
            out << " debuff-remove " << DebuffsText(m->RemoveDebuffDatas);
        else if (auto* m = ActionAs<Debuff::DebuffStateChangeActionModel>(a))
            out << " debuff-state " << DebuffsText(m->StateChangedDebuffDatas);
        out << "; ";
    }
    return out.str();
}

// Looks the service up on each call, so callers hold no reference that a Restart or a new InitGame
// could leave behind.
IBagDataService& Tray() {
    return *Game().GetDataLocatorForAutoTest().LocateService<IBagDataService>();
}
IStageDataService& Staging() {
    return *Game().GetDataLocatorForAutoTest().LocateService<IStageDataService>();
}
// Follows the current part index, so after GotoNextPart the same call gives the next part's board.
LevelPlayData& CurrentBoard() {
    auto& game = Game();
    return *game.GetLevelPlayDatas()[static_cast<std::size_t>(game.CurPartIndex())];
}

// Everything a pass may change: board tiles with cover, click flag and debuff, tray, staging,
// debuffs and the part status.
std::string ModelText() {
    std::ostringstream out;
    auto& board = CurrentBoard();
    for (const auto& t : board.TileDatas()) {
        // A c marks a covered tile and an n one that does not answer clicks; the status id
        // follows. A refused tap that changed a flag but moved no tile would still alter the text.
        out << TileText(t) << (t->HasCover() ? "c" : "") << (t->ResponseToPointerClick() ? "" : "n")
            << t->GetStatusId();
        if (const auto& d = t->GetDebuffData()) out << "d" << d->DebuffId() << '/' << d->GetCurrentState();
        out << ' ';
    }
    out << "| debuffs " << DebuffsText(board.DebuffDatas()) << " | tray " << TilesText(Tray().GetBagTiles());
    out << " | staging";
    for (auto* column : Staging().GetStagingTiles()) out << ' ' << TilesText(*column);
    auto& game = Game();
    // The click record and both histories belong to the comparison, because a refused tap could
    // leave the tiles alone and still be remembered as a move.
    out << " | status " << static_cast<int>(game.GetPartStatus()) << " | clicked "
        << TileText(game.GetClickRecordInfo().ClickedTileData) << " | histories "
        << Game()
               .GetViewService<Corvane::GamePlayer::Data::IServices::Dori::IBagViewService>()
               ->GetBagHistory()
        << ' '
        << Game()
               .GetViewService<Corvane::GamePlayer::Data::IServices::Dori::ITileViewService>()
               ->GetNormalTileHistory();
    return out.str();
}

// The tiles a player could tap: open board tiles that answer taps, and the top of each staging
// column.
TileDataList Tappable() {
    TileDataList tiles;
    for (const auto& t : CurrentBoard().TileDatas())
        if (TileTapRules::CanAnswerTap(*t)) tiles.push_back(t);
    // Board tiles come first and staging tops after them. Just the last tile of a column can be
    // tapped, and empty columns are skipped because back() needs an element.
    for (auto* column : Staging().GetStagingTiles())
        if (!column->empty()) tiles.push_back(column->back());
    return tiles;
}

// A fixed player: complete a pair in the tray, else add to a single, else a skill tile, else the
// normal kind with the most tappable tiles (the lowest tile number on ties), else anything.
TileDataPtr ChooseTap(const TileDataList& tiles) {
    std::map<std::int32_t, int> inTray, open;
    for (const auto& t : Tray().GetBagTiles()) ++inTray[t->TileId()];
    for (const auto& t : tiles) ++open[t->TileId()];
    // Returns the tile with the highest score, or null when no score is above 0, which lets the
    // next rule try. Ties go to the lower tile number, so the order of the list does not matter:
    // scores 2, 3, 3 on tiles 5, 9, 4 pick tile 4.
    auto best = [&](auto score) {
        TileDataPtr chosen;
        int bestScore = 0;
        for (const auto& t : tiles) {
            const int s = score(*t);
            if (s > bestScore || (s == bestScore && s > 0 && chosen && t->TileNum() < chosen->TileNum())) {
                bestScore = s;
                chosen = t;
            }
        }
        return chosen;
    };
    // Two of the kind lie in the tray, so this tap makes the third and clears them.
    if (auto t = best([&](const TileData& t) { return t.IsNormalTile() && inTray[t.TileId()] == 2 ? 1 : 0; }))
        return t;
    // A single in the tray needs two more, so the kind counts just when both can be tapped now.
    if (auto t = best([&](const TileData& t) {
            return t.IsNormalTile() && inTray[t.TileId()] == 1 && open[t.TileId()] >= 2 ? 1 : 0;
        }))
        return t;
    if (auto t = best([&](const TileData& t) { return t.IsSkillTile() ? 1 : 0; })) return t;
    // The score is the number of tappable tiles of the same kind, so a kind with three open tiles
    // beats one with two.
    if (auto t = best([&](const TileData& t) { return t.IsNormalTile() ? open[t.TileId()] : 0; })) return t;
    if (auto t = best([&](const TileData& t) { return t.IsNormalTile() && inTray[t.TileId()] == 1 ? 1 : 0; }))
        return t;
    // Each tile scores 1 here, so the lowest number wins. The result is null just for an empty
    // list, which Play rules out before it asks.
    return best([](const TileData&) { return 1; });
}

// One slot left and no tap completes a triple.
bool TrayInDanger() {
    // With seven slots, five tiles in the tray are no danger yet and six are. The check reads the
    // current maximum, so a slot gained from extra_space moves the limit too.
    if (Tray().GetBagTilesCount() < Tray().GetBagMaxCount() - 1) return false;
    std::map<std::int32_t, int> inTray;
    for (const auto& t : Tray().GetBagTiles()) ++inTray[t->TileId()];
    for (const auto& t : Tappable())
        if (t->IsNormalTile() && inTray[t->TileId()] == 2) return false;
    return true;
}

// The boosters tried, each once per part, at the pass numbers given.
struct BoosterPlan {
    int pass;
    AssetEnum booster;
};
// Play looks at one step at a time, so the pass numbers should ascend; an entry behind a larger
// number would just run late. The gaps of two leave a pass between boosters for a tap.
const std::vector<BoosterPlan>& Plan() {
    static const std::vector<BoosterPlan> plan = {
        {2, AssetEnum::magneto},   {4, AssetEnum::shuffle},     {6, AssetEnum::undo},
        {8, AssetEnum::propeller}, {10, AssetEnum::storm},      {12, AssetEnum::new_shuffle},
        {14, AssetEnum::spring},   {16, AssetEnum::new_magnet}, {18, AssetEnum::add_skill},
        {20, AssetEnum::new_undo}, {22, AssetEnum::new_crane},  {24, AssetEnum::extra_space},
    };
    return plan;
}

// Boosters that make room, used in this order when the tray is about to fill.
const std::vector<AssetEnum>& Rescues() {
    // These boosters are in the plan as well, so one may be used twice in a part, and both uses
    // add to the same count in PlayRecord.
    static const std::vector<AssetEnum> rescues = {AssetEnum::undo,        AssetEnum::new_magnet,
                                                   AssetEnum::extra_space, AssetEnum::new_undo,
                                                   AssetEnum::new_crane,   AssetEnum::magneto};
    return rescues;
}

struct PlayRecord {
    std::vector<std::string> passes;  // one text per pass
    // Still Playing when Play returns means the part status never ended the level: the pass limit
    // was reached or nothing could be tapped. The test asserts against it.
    PartEnd end = PartEnd::Playing;
    std::map<AssetEnum, int> taken;  // booster uses taken, by booster
    int refusedTapsChecked = 0;
    int refusedDebuffTaps = 0;  // of them, taps on open tiles a debuff holds
};

// The facts a booster's effect is checked against, taken just before the use.
struct BeforeBooster {
    int tray = 0;
    int capacity = 0;
    bool trayHoldsANormalTile = false;
    bool stormHasATileToMove = false;
    // The address serves as the tile's identity and is not dereferenced through this map. It lets
    // the shuffle check find the same tile after its coordinates have changed.
    std::map<const TileData*, std::array<std::int32_t, 3>> places;

    static BeforeBooster Take() {
        BeforeBooster before;
        before.tray = Tray().GetBagTilesCount();
        before.capacity = Tray().GetBagMaxCount();
        for (const auto& t : Tray().GetBagTiles()) before.trayHoldsANormalTile |= t->IsNormalTile();
        for (const auto& t : CurrentBoard().TileDatas()) {
            before.places[t.get()] = {t->X(), t->Y(), t->Z()};
            // One open normal tile that no debuff holds and that stands on no tower is enough for
            // storm to have something to move.
            before.stormHasATileToMove |=
                t->IsNormalTile() && !t->HasCover() && !t->GetDebuffData() && !t->TowerData();
        }
        // Storm also needs an empty place for its tower. Without one, a use that moves nothing is
        // not counted as a failure.
        before.stormHasATileToMove &= !Corvane::Data::Helper::GetEmptyPositions(CurrentBoard()).empty();
        return before;
    }
};

// None as the source matches a move from any area, while the target area must match exactly.
// Magnet boosters use this, since their tiles may come from the board or from staging.
int MovesOf(const TileActionList& actions, AreaEnum from, AreaEnum to) {
    int moves = 0;
    for (const auto& a : actions)
        if (auto* m = ActionAs<MoveActionModel>(a))
            moves += (from == AreaEnum::None || m->From == from) && m->To == to;
    return moves;
}

// What a use that was taken failed to do; empty when its effect happened.
std::string MissingEffect(AssetEnum booster, const TileActionList& actions, const BeforeBooster& before) {
    const int target = TargetCountOf(booster);
    switch (booster) {
        case AssetEnum::add_skill:
            // The first add action decides: it must hold exactly the target count, so one magic
            // tile too many fails like one too few.
            for (const auto& a : actions)
                if (auto* m = ActionAs<AddTileActionModel>(a))
                    return static_cast<int>(m->AddedTiles.size()) == target ? "" : "magic tiles missing";
            return "no tiles added";
        case AssetEnum::undo:
            return MovesOf(actions, AreaEnum::BagArea, AreaEnum::StageArea) >= 1 ? "" : "nothing undone";
        case AssetEnum::spring:
        case AssetEnum::new_undo:
        case AssetEnum::new_crane:
            // The count is exact but limited by what the tray held before the use: with a target
            // of 3 and two tiles in the tray, two moves are expected.
            return MovesOf(actions, AreaEnum::BagArea, AreaEnum::StageArea) == std::min(target, before.tray)
                       ? ""
                       : "tray tiles not sprung to staging";
        case AssetEnum::magneto:
            return MovesOf(actions, AreaEnum::None, AreaEnum::BagArea) >= 1 ? ""
                                                                            : "nothing pulled into the tray";
        case AssetEnum::new_magnet:
            // With no normal tile in the tray there is no kind to pull, so the use passes without
            // a move.
            return !before.trayHoldsANormalTile || MovesOf(actions, AreaEnum::None, AreaEnum::BagArea) >= 1
                       ? ""
                       : "nothing pulled into the tray";
        case AssetEnum::propeller:
            // One lifted tile is enough here; the target count is not demanded.
            return MovesOf(actions, AreaEnum::CoreArea, AreaEnum::StageArea) >= 1 ? "" : "nothing lifted";
        case AssetEnum::storm:
            return !before.stormHasATileToMove ||
                           MovesOf(actions, AreaEnum::CoreArea, AreaEnum::CoreArea) >= 1
                       ? ""
                       : "no tile moved onto the new tower";
        case AssetEnum::extra_space:
            // Reads the tray's live capacity, so this check has to run right after the use, before
            // another booster or a new part can change it.
            return Tray().GetBagMaxCount() == before.capacity + 1 ? "" : "no extra slot";
        case AssetEnum::shuffle:
        case AssetEnum::new_shuffle: {
            // Fewer than two tiles cannot trade places, so there is nothing to check.
            if (before.places.size() < 2) return "";
            for (const auto& t : CurrentBoard().TileDatas()) {
                const auto found = before.places.find(t.get());
                // One tile that was there before and now has other coordinates proves the shuffle.
                // Tiles added since the snapshot are not in the map and do not count.
                if (found != before.places.end() && found->second != std::array{t->X(), t->Y(), t->Z()})
                    return "";
            }
            return "no tile changed places";
        }
        default:
            return "";
    }
}

class PlayPackagedTest : public BoardTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the shipped values and the player sources below are
        // applied to the game it prepares.
        BoardTest::SetUp();
        UseShippedGameValues();
        // Takes the current sources, swaps the booster facts and hands them back, so the other
        // sources stay as the base set-up left them.
        auto player = Game().GetPlayerSources();
        player.PropFacts = std::make_shared<RichPlayer>();
        Game().SetPlayerSources(player);
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        BoardTest::TearDown();
    }
    // Gives a second run inside one test the same starting state as the first. It ends with SetUp,
    // so the TearDown that the test framework calls afterwards still has a matching set-up.
    void Restart() {
        TearDown();
        SetUp();
    }

    // An open tile that a debuff keeps from taking taps, else a covered tile, else a tile in the
    // tray: the pass must refuse it and change nothing (no debuff may tick on a refused tap).
    static void RefuseATap(PlayRecord& record) {
        TileDataPtr refused;
        // Held tiles are looked for first, because they are open and refused for the debuff alone,
        // which is the case most likely to make a debuff tick by mistake.
        for (const auto& t : CurrentBoard().TileDatas())
            if (!t->HasCover() && t->GetDebuffData() && !TileTapRules::CanAnswerTap(*t)) {
                refused = t;
                ++record.refusedDebuffTaps;
                break;
            }
        for (const auto& t : CurrentBoard().TileDatas())
            if (!refused && t->HasCover()) refused = t;
        if (!refused && !Tray().GetBagTiles().empty()) refused = Tray().GetBagTiles().front();
        // Nothing on the board or in the tray can be refused at the moment. The counter stays as
        // it is, and the test later requires at least one checked tap per run.
        if (!refused) return;
        ExpectRefused(refused);
        ++record.refusedTapsChecked;
    }
    static void ExpectRefused(const TileDataPtr& tile) {
        // The whole model is turned into text before the tap, since the tiles are shared objects
        // and a copied list would change along with them.
        const auto before = ModelText();
        auto result = Game().OnClickTile(tile);
        EXPECT_TRUE(result.Actions.empty())
            << "a tap on " << TileText(tile) << " was taken: " << ActionsText(result.Actions);
        EXPECT_EQ(ModelText(), before) << "a refused tap on " << TileText(tile) << " changed the model";
    }

    // Plays the level to its end: taps and boosters only through the game manager.
    PlayRecord Play(const std::string& templateId, const std::string& parameter, std::uint32_t globalSeed) {
        // Seeded before InitGame, so draws made while the level is being built repeat in the
        // replay as well.
        engine::Random::InitState(globalSeed);
        auto& game = Game();
        game.InitGame(Level({{templateId, parameter}}));
        PlayRecord record;
        std::size_t planStep = 0;
        int planTries = 0, planNotBefore = 0;
        std::size_t rescueStep = 0;
        // Counts passes within the current part and drives the booster plan, while pass runs
        // across all parts and sets the limit and the refused taps.
        int partPass = 0;
        const int capacity = Tray().GetBagMaxCount();
        for (int pass = 0; pass < 2000; ++pass, ++partPass) {
            // Runs before the passes 3, 8, 13 and so on. It uses up no pass and adds no text,
            // because a refused tap must leave nothing behind.
            if (pass % 5 == 3) RefuseATap(record);

            std::string text;
            // A booster at its pass (a refused one is tried again after a tap, three times at most),
            // or one of the rescues when the next tap would fill the tray.
            const bool due =
                planStep < Plan().size() && partPass >= std::max(Plan()[planStep].pass, planNotBefore);
            // A planned booster goes before a rescue in the same pass, and the tray is examined
            // just when neither the plan nor an empty rescue list has settled the question.
            const bool rescue = !due && rescueStep < Rescues().size() && TrayInDanger();
            if (due || rescue) {
                // The rescue step moves on whether or not the booster is accepted, so each rescue
                // gets one try per part.
                const auto booster = due ? Plan()[planStep].booster : Rescues()[rescueStep++];
                // Must be taken before OnPropClick, because the counts, the capacity and the tile
                // places change with the use.
                const auto before = BeforeBooster::Take();
                auto result = game.OnPropClick(booster);
                // A use counts as taken when its first action is the booster action. An empty list
                // or one that starts with anything else is a refusal, and its effect is not
                // checked.
                const bool accepted = !result.Actions.empty() &&
                                      result.Actions.front()->GetActionType() == TileActionType::Prop;
                if (accepted) {
                    ++record.taken[booster];
                    EXPECT_EQ(MissingEffect(booster, result.Actions, before), "")
                        << templateId << " pass " << pass << ": booster " << static_cast<int>(booster) << " "
                        << ActionsText(result.Actions);
                }
                // The try counter rises just on a refusal, because an accepted use ends the
                // condition early. A booster refused at passes 8, 10 and 12 is given up, and the
                // plan goes on to its next step.
                if (due && (accepted || ++planTries == 3)) {
                    ++planStep;
                    planTries = 0;
                } else if (due) {
                    // Keeps the next pass free of the plan, so the board can change before the
                    // same booster is tried again.
                    planNotBefore = partPass + 2;
                }
                // Refused boosters are recorded too, so a replay that accepts what the first run
                // refused differs at that very pass.
                text = "booster " + std::to_string(static_cast<int>(booster)) + ": " +
                       ActionsText(result.Actions);
            } else {
                const auto tiles = Tappable();
                // The part status still said Playing after the last pass, so a board without a
                // tappable tile is a failure. Leaving the loop also keeps ChooseTap from returning
                // null.
                if (tiles.empty()) {
                    ADD_FAILURE() << templateId << ": nothing to tap while the part goes on";
                    break;
                }
                const auto tile = ChooseTap(tiles);
                auto result = game.OnClickTile(tile);
                text = "tap " + TileText(tile) + ": " + ActionsText(result.Actions);
                EXPECT_FALSE(result.Actions.empty())
                    << templateId << " pass " << pass << ": an open tile refused " << TileText(tile);
            }
            record.passes.push_back(text);
            // The limit is the larger of the starting and the current capacity, so a slot gained
            // from extra_space is allowed for.
            EXPECT_LE(Tray().GetBagTilesCount(), std::max(capacity, Tray().GetBagMaxCount()));

            record.end = PartEndHelper::Decide(game);
            if (record.end == PartEnd::NextPart) {
                game.GotoNextPart();
                // Each part starts the plan and the rescues from the beginning, while the recorded
                // passes, the booster counts and the overall pass number carry on.
                planStep = 0;
                planTries = planNotBefore = 0;
                rescueStep = 0;
                partPass = 0;
                continue;
            }
            if (record.end != PartEnd::Playing) break;
        }
        // An ended level takes no more taps.
        if (record.end != PartEnd::Playing) {
            // Tries the first uncovered tile left on the board. A board with no such tile, as
            // after clearing it, has nothing to try and ends the run without this check.
            for (const auto& t : CurrentBoard().TileDatas())
                if (!t->HasCover()) {
                    ExpectRefused(t);
                    break;
                }
        }
        return record;
    }
};

// Lets the parameter list name levels that the packaged content may lack: the test is then skipped
// and not failed.
bool IsPackaged(const std::string& id) {
    const auto packaged = Corvane::Persist::LevelTemplateFiles::LoadPackagedTemplateList().Templates;
    return std::find(packaged.begin(), packaged.end(), id) != packaged.end();
}

const char* EndName(PartEnd end) {
    switch (end) {
        case PartEnd::Playing:
            return "playing";
        case PartEnd::NextPart:
            return "next part";
        case PartEnd::Won:
            return "won";
        case PartEnd::OutOfSpace:
            return "out of space";
        case PartEnd::DeadEnd:
            return "dead end";
    }
    return "?";
}

class PlayPackagedLevelTest : public PlayPackagedTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PlayPackagedLevelTest, IsPlayedToItsEndAndTheSameSeedsReplayTheSameActions) {
    const std::string& id = GetParam();
    if (!IsPackaged(id)) GTEST_SKIP() << id << " is not packaged";
    // Each pair holds the level's variant string and the seed of the engine random. Both must be
    // the same in the two runs for the actions to match.
    const std::vector<std::pair<std::string, std::uint32_t>> seeds = {{"6|11|100|6", 7u},
                                                                      {"8|29|60|8", 1234u}};
    for (const auto& [parameter, globalSeed] : seeds) {
        SCOPED_TRACE(id + " " + parameter);
        const auto first = Play(id, parameter, globalSeed);
        ASSERT_NE(first.end, PartEnd::Playing) << "the level did not end";
        // Every booster of the plan was taken (and had its effect) while the level lasted.
        for (const auto& planned : Plan()) {
            // Asks for a booster just when the run went more than three passes past its planned
            // one, which leaves room for one retry two passes later. Magneto, planned at 2, is
            // required from six passes on.
            if (static_cast<int>(first.passes.size()) <= planned.pass + 3) continue;
            EXPECT_GT(first.taken.count(planned.booster), 0u)
                << "booster " << static_cast<int>(planned.booster);
        }
        EXPECT_GT(first.refusedTapsChecked, 0);
        // Without this, the second run would start with the first run's game and shuffle count and
        // could differ for that reason alone.
        Restart();
        const auto second = Play(id, parameter, globalSeed);
        // The lengths must match before the loop, which indexes both lists by the first one's
        // size. The loop then stops at the first differing pass, since what follows a difference
        // would mostly differ as well.
        ASSERT_EQ(second.passes.size(), first.passes.size());
        for (std::size_t i = 0; i < first.passes.size(); ++i)
            ASSERT_EQ(second.passes[i], first.passes[i]) << "pass " << i;
        EXPECT_EQ(second.end, first.end);
        // Adds up planned and rescue uses over all parts, for the printed line alone; no check
        // depends on it.
        int taken = 0;
        for (const auto& [booster, uses] : first.taken) taken += uses;
        std::cout << "[ played   ] " << id << " " << parameter << ": " << EndName(first.end) << " after "
                  << first.passes.size() << " passes, " << taken << " boosters taken, "
                  << first.refusedTapsChecked << " refused taps (" << first.refusedDebuffTaps
                  << " on held tiles)\n";
        // Clears the state before the next pair of seeds, so the pairs do not influence each
        // other.
        Restart();
    }
}

// Debuff levels, then the levels with blockers and skill tiles, then one level of each mix of
// obstacles the later levels take turns with (towers among them) and a second part.
INSTANTIATE_TEST_SUITE_P(Packaged, PlayPackagedLevelTest,
                         ::testing::Values("T8", "T12", "T16", "T20", "T24", "T27", "T30", "T31", "T32",
                                           "T33", "T34", "T35", "T36", "T37", "T38", "T39", "T40", "T70_2"),
                         [](const auto& info) { return info.param; });

}  // namespace playpackagedtest
