/*
 * Shuffles the board and then, by chance, makes one exchange in the player's favour. Both click
 * handlers raise the use count and call ShuffleHelper::Shuffle; they differ only in the rule that
 * sets the chance. Shuffle runs in a fixed order: list the board slots, trade the tiles, write the
 * list back, roll for help, report. The roll leaves its chance and outcome in the log helper's
 * static fields, which UseShuffle reads at the end. The level random is drawn through NextRandom,
 * first for the offset and then for the help roll.
 */
#include "board/boosters/shuffle_helper.h"

#include <algorithm>
#include <string>

#include "board/boosters/prop_facts.h"
#include "board/core/level_random.h"
#include "board/services/bag_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"
#include "core/log/log_manager.h"
#include "state/config/client_config.h"

namespace Corvane::GamePlayer::Data::Handlers {

using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;
using IServices::Dori::IBagDataService;
using IServices::Dori::IStageDataService;
using IServices::Dori::ITileDataService;
using Services::Prop::IPropFacts;

namespace Prop::Shuffle {

// The lucky value and help status come from the static fields, so IsHelp or IsHelpNew must have
// run earlier in the same shuffle.
void PropShuffleLogDataHelper::UseShuffle(IPropFacts& facts, const TileDataList& bagTiles,
                                          const TileDataList& highlightNormalTiles) {
    facts.ReportEvent(
        "use_shuffle",
        {{"surface_normal_tile_count", std::to_string(highlightNormalTiles.size())},
         {"shuffle_help_result", std::to_string(ShuffleHelpResult(bagTiles, highlightNormalTiles))},
         {"shuffle_lucky_value", std::to_string(_shuffleLuckyValue)},
         {"shuffle_help_status", std::to_string(_shuffleHelpStatus)}});
}

std::int32_t PropShuffleLogDataHelper::ShuffleHelpResult(const TileDataList& bagTiles,
                                                         const TileDataList& highlightNormalTiles) {
    std::int32_t count = 0;
    // Counts tiles, not ids: two surface tiles that share an id with a tray tile add 2.
    for (const auto& tile : highlightNormalTiles) {
        const bool inTray = std::any_of(bagTiles.begin(), bagTiles.end(),
                                        [&](const TileDataPtr& t) { return t->TileId() == tile->TileId(); });
        count += inTray;
    }
    return count;
}

void PropShuffleClickHandler::DoHandle() {
    // Counted before the shuffle, so the help rule already sees this use: the first shuffle reads
    // a count of 1.
    Helper::ShuffleHelper::IncreaseUseTimes(*Locator);
    Helper::ShuffleHelper::Shuffle(*Locator, false);
}

void PropShuffleNewClickHandler::DoHandle() {
    Helper::ShuffleHelper::IncreaseUseTimes(*Locator);
    Helper::ShuffleHelper::Shuffle(*Locator, true);
}

}  // namespace Prop::Shuffle

namespace Helper {

namespace {

// A list shorter than the minimum is logged and replaced as a whole by entries of 100, the neutral
// percentage in IsHelp's product. Callers may therefore index up to minimum - 1 without a check; a
// longer list is kept in full.
std::vector<std::int32_t> ParamOrAllHundred(const char* key, std::size_t minimum) {
    auto values = Config::ClientConfig::GameIntArrayValue(key, {});
    if (values.size() >= minimum) return values;
    Basic::Log::LogManager::LogFatal(std::string(key) + " is wrong", nullptr, "PropShuffleActionHandler",
                                     "P3");
    return std::vector<std::int32_t>(minimum, 100);
}

}  // namespace

std::int32_t ShuffleHelper::NextRandom(ServiceLocator& locator, std::int32_t max) {
    return locator.LocateService<IServices::Game::ILevelRandom>()->GetRandom(max);
}

void ShuffleHelper::IncreaseUseTimes(ServiceLocator& locator) {
    auto& facts = *locator.LocateService<IPropFacts>();
    facts.SetShuffleUseTimes(facts.GetShuffleUseTimes() + 1);
}
std::int32_t ShuffleHelper::GetUseTimes(ServiceLocator& locator) {
    return locator.LocateService<IPropFacts>()->GetShuffleUseTimes();
}

void ShuffleHelper::Shuffle(ServiceLocator& locator, bool newRule) {
    auto list = GetShuffleTileDataList(locator);
    RandomStrategy(list, locator);
    // Must come before the help step, which searches the board's tile list and so needs the
    // rebuilt one.
    UpdateTile(list, locator);
    auto* tiles = locator.LocateService<ITileDataService>();
    if (newRule ? IsHelpNew(locator) : IsHelp(locator))
        HelpStrategy(tiles->GetLevelPlayData().TileDatas(), locator);
    // Reads the surface after any help exchange, so the reported match count includes its effect.
    Prop::Shuffle::PropShuffleLogDataHelper::UseShuffle(
        *locator.LocateService<IPropFacts>(), locator.LocateService<IBagDataService>()->GetBagTiles(),
        tiles->GetHighlightNormalTiles());
}

std::vector<ShuffleHelper::Meta> ShuffleHelper::GetShuffleTileDataList(ServiceLocator& locator) {
    using Prop::Shuffle::PropShufflePositionType;
    std::vector<Meta> list;
    const auto& board = locator.LocateService<ITileDataService>()->GetLevelPlayData().TileDatas();
    list.reserve(board.size());
    // Each entry stands for a slot in board order. Its position type is fixed here, from whether
    // the slot's present tile has tower data, and does not follow the tile when tiles trade
    // places.
    for (const auto& tile : board)
        list.emplace_back(
            tile->TowerData() ? PropShufflePositionType::Tower : PropShufflePositionType::CheckerBoard, tile);
    return list;
}

void ShuffleHelper::RandomStrategy(std::vector<Meta>& list, ServiceLocator& locator) {
    if (list.empty()) return;
    auto* tiles = locator.LocateService<ITileDataService>();
    const std::size_t n = list.size();
    const std::int32_t a = NextRandom(locator, static_cast<std::int32_t>(n));
    // A draw of 0 would pair each slot with itself, so it becomes 1. With a single tile the
    // wrapped partner is still the tile itself.
    const std::size_t offset = a <= 0 ? 1 : static_cast<std::size_t>(a) % n;
    // The swaps run one after another on the list as already changed. Three tiles A B C with
    // offset 1 pass through B A C and B C A and end as A C B.
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = i + offset;
        if (j >= n) j -= n;
        tiles->ExchangeTilePosAndTower(list[i].TileData, list[j].TileData);
        // The list swap mirrors the exchange on the board, so entry i still names the tile now
        // standing in slot i; UpdateTile relies on this.
        std::swap(list[i].TileData, list[j].TileData);
    }
}

void ShuffleHelper::UpdateTile(const std::vector<Meta>& list, ServiceLocator& locator) {
    auto& board = locator.LocateService<ITileDataService>()->GetLevelPlayData();
    TileDataList rebuilt;
    rebuilt.reserve(list.size());
    for (const auto& meta : list) {
        // Tiles now in tower slots take their tower from the board by their new coordinates, so
        // this has to follow the position exchange.
        if (meta.PositionType == Prop::Shuffle::PropShufflePositionType::Tower)
            meta.TileData->SetTowerData(board.GetTower(meta.TileData->X(), meta.TileData->Y()));
        rebuilt.push_back(meta.TileData);
    }
    board.SetTileDatas(std::move(rebuilt));
}

std::vector<std::int32_t> ShuffleHelper::GetGameProgressParam() {
    return ParamOrAllHundred("shuffle_game_progress_param", 3);
}

std::vector<std::int32_t> ShuffleHelper::GetBagTileParam() {
    return ParamOrAllHundred("shuffle_bag_tile_param", 9);
}

std::pair<std::int32_t, std::int32_t> ShuffleHelper::GetGameProgressProb(ServiceLocator& locator) {
    const auto param = GetGameProgressParam();
    const std::int32_t p = Services::Prop::GetLevelProgress(locator);
    // Progress up to 30 takes entry 0, 31 to 60 entry 1 and anything above 60 entry 2.
    const std::size_t index = p <= 30 ? 0 : (p > 60 ? 2 : 1);
    return {p, param[index]};
}

std::int32_t ShuffleHelper::GetBagTileProgressProb(ServiceLocator& locator) {
    const auto param = GetBagTileParam();
    const std::int32_t t = locator.LocateService<IBagDataService>()->GetBagTilesCount();
    // The tray count is itself the index. A count beyond the configured list gives 100, which
    // leaves the chance unchanged.
    return t >= 0 && static_cast<std::size_t>(t) < param.size() ? param[static_cast<std::size_t>(t)] : 100;
}

bool ShuffleHelper::IsHelp(ServiceLocator& locator) {
    const std::int32_t progressChance = GetGameProgressProb(locator).second;
    const std::int32_t trayChance = GetBagTileProgressProb(locator);
    const std::int32_t cost = locator.LocateService<IPropFacts>()->GetCurrentLevelCost();
    const std::int32_t k = Config::ClientConfig::GameIntValue("shuffle_cost_param", 0);
    // A parameter of 0 switches the cost term off and avoids dividing by zero. Cost 300 with
    // parameter 3 gives 200, which doubles the chance.
    const std::int32_t costFactor = (k == 0 ? 0 : cost / k) + 100;
    const std::int32_t u = GetUseTimes(locator);
    const auto useParam = Config::ClientConfig::GameIntArrayValue("shuffle_first_n_use_param", {});
    // Use u reads entry u - 1, so the first shuffle takes entry 0; uses past the end of the list
    // count as 100.
    const std::int32_t useTerm = u >= 1 && useParam.size() >= static_cast<std::size_t>(u)
                                     ? useParam[static_cast<std::size_t>(u - 1)]
                                     : 100;

    // Four percentages are multiplied as fractions, then scaled back and capped at 100. Chances 50
    // and 50 with cost factor 200 and use term 100 give 0.5 * 0.5 * 2 * 1, a lucky value of 50.
    float lucky = static_cast<float>(progressChance) / 100.0f;
    lucky = lucky * static_cast<float>(trayChance) / 100.0f;
    lucky = lucky * static_cast<float>(costFactor) / 100.0f;
    lucky = lucky * static_cast<float>(useTerm) / 100.0f;
    lucky = lucky * 100.0f;
    const std::int32_t luckyValue = std::min<std::int32_t>(static_cast<std::int32_t>(lucky), 100);

    const bool help = NextRandom(locator, 100) <= luckyValue;
    Prop::Shuffle::PropShuffleLogDataHelper::SetLuckyValue(luckyValue);
    Prop::Shuffle::PropShuffleLogDataHelper::SetHelpStatus(help ? 1 : 0);
    return help;
}

bool ShuffleHelper::IsHelpNew(ServiceLocator& locator) {
    const std::int32_t base = Config::ClientConfig::GameIntValue("new_shuffle_basic_help_rate", 70);
    const std::int64_t p = Services::Prop::GetLevelProgress(locator);
    const std::int64_t t = locator.LocateService<IBagDataService>()->GetBagTilesCount();
    const std::int64_t u = GetUseTimes(locator);
    // The bonus grows with progress, tray tiles and uses together, so an empty tray or zero
    // progress leaves just the base rate. Base 70 with progress 50, 4 tray tiles and the first use
    // gives 70 + 200 / 10 = 90. The product is taken in 64 bits before the cap.
    const std::int64_t rate = std::min<std::int64_t>(base + (p * t * u) / 10, 100);
    const bool help = NextRandom(locator, 100) <= rate;
    Prop::Shuffle::PropShuffleLogDataHelper::SetLuckyValue(static_cast<std::int32_t>(rate));
    Prop::Shuffle::PropShuffleLogDataHelper::SetHelpStatus(help ? 1 : 0);
    return help;
}

// Picks the tray id to help with and finds a tile of that id in the list. The first id held
// exactly twice wins, since one more makes three; otherwise the first id listed is used. Counts of
// (5, 1) and (8, 2) choose 8. An empty tray gives null.
TileDataPtr ShuffleHelper::GetSelectData(const TileDataList& tiles, ServiceLocator& locator) {
    if (tiles.empty()) return nullptr;
    const auto counts = locator.LocateService<IBagDataService>()->GetTileCountInfo();
    if (counts.empty()) return nullptr;
    std::int32_t wanted = counts.front().first;
    for (const auto& [id, count] : counts) {
        if (count == 2) {
            wanted = id;
            break;
        }
    }
    if (wanted < 1) return nullptr;
    // Searched from the back, so of several matching tiles the last in the list is taken.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it)
        if ((*it)->TileId() == wanted) return *it;
    return nullptr;
}

void ShuffleHelper::HelpStrategy(const TileDataList& tiles, ServiceLocator& locator) {
    auto* tileService = locator.LocateService<ITileDataService>();
    const TileDataPtr selected = GetSelectData(tiles, locator);
    const TileDataList open = tileService->GetHighlightNormalTiles();
    // The match trades places with the first open normal tile. When the board has no match or no
    // open tile, the staging columns are tried instead.
    if (selected && !open.empty()) {
        tileService->ExchangeTilePosAndTower(selected, open.front());
        return;
    }
    for (auto* column : locator.LocateService<IStageDataService>()->GetStagingTiles()) {
        const TileDataPtr s = GetSelectData(*column, locator);
        if (!s) continue;
        // The find cannot miss, since s was taken from this same column. Moving s to the end keeps
        // the column's size, and only the first column with a match is changed.
        column->erase(std::find(column->begin(), column->end(), s));
        column->push_back(s);
        return;
    }
}

}  // namespace Helper
}  // namespace Corvane::GamePlayer::Data::Handlers
