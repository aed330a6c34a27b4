/*
 * Turns client configuration and the state of play into the numbers behind the help chance, and
 * widens the candidate list when configured to. The tower and core-area holders can reread their
 * settings at any time through RefreshConfig. The difficulty parameter is computed once, in its
 * constructor, and written to the preferences together with its level, which is how one level's
 * result becomes the next one's starting point.
 */
#include "board/boosters/tower_random_params.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "board/data/helper.h"
#include "board/generators/level_dup_parameter.h"
#include "state/config/client_config.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

using Corvane::Config::ClientConfig;
using Corvane::Data::LevelPlayData;
using Corvane::Data::TileData;
using Corvane::Data::TileDataList;

namespace {

// Accepts a text only if the whole of it is one integer in range: "-20" passes, while "12a" and an
// empty text fail. On "12a" value has already become 12, so a caller must not use it after a
// failure.
bool ParseInt(const std::string& text, std::int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

}  // namespace

TowerRandomParamTower::TowerRandomParamTower(LevelPlayData& levelPlayData,
                                             IServices::Dori::IBagDataService& bagDataService)
    : _levelPlayData(levelPlayData), _bagDataService(bagDataService) {}

// May run repeatedly: the switch is read anew and then cleared if a table is too short. A tray
// maximum of 7 needs at least 7 entries, for fills 0 to 6.
void TowerRandomParamTower::RefreshConfig() {
    _switch = ClientConfig::GameBoolValue("tower_help_random_switch", true);
    _gameProgressParam = ClientConfig::GameIntArrayValue("tower_help_game_progress_param");
    _bagTileParam = ClientConfig::GameIntArrayValue("tower_help_bag_tile_param");
    // Without a chance for every progress band and every tray fill there is nothing to draw from.
    if (_gameProgressParam.size() < static_cast<std::size_t>(GameProgressParamCount) ||
        _bagTileParam.empty() ||
        _bagTileParam.size() < static_cast<std::size_t>(std::max(_bagDataService.GetBagMaxCount(), 0)))
        _switch = false;
}

std::int32_t TowerRandomParamTower::GetParamTower(std::int32_t levelProgress) const {
    if (_gameProgressParam.size() < static_cast<std::size_t>(GameProgressParamCount)) return 0;
    // Progress up to 30 takes the first entry, 31 to 60 the second, and anything higher the third.
    const std::int32_t progress = levelProgress <= 30   ? _gameProgressParam[0]
                                  : levelProgress <= 60 ? _gameProgressParam[1]
                                                        : _gameProgressParam[2];
    const std::int32_t trayCount = _bagDataService.GetBagTilesCount();
    // A fill beyond the table counts as 100, which leaves the other two factors unchanged.
    const std::int32_t tray = trayCount >= 0 && static_cast<std::size_t>(trayCount) < _bagTileParam.size()
                                  ? _bagTileParam[static_cast<std::size_t>(trayCount)]
                                  : 100;
    const auto& parameter = _levelPlayData.DupParameter();
    const std::int32_t lucky = parameter ? parameter->TowerLucky : 100;
    // 32-bit product as the tuned tables expect, wrapping instead of overflowing.
    const auto product =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(tray) * static_cast<std::uint32_t>(progress) *
                                  static_cast<std::uint32_t>(lucky));
    // The three factors are percentages, so dividing by 10000 yields a percentage again: tray 50,
    // progress 80 and luck 100 give 400000, hence 40. The clamp turns a negative product into 0.
    const float chance = std::trunc(static_cast<float>(product) / 10000.0f);
    return static_cast<std::int32_t>(std::clamp(chance, 0.0f, 100.0f));
}

TowerRandomParamDDA::TowerRandomParamDDA(const ITowerRandomPlayerFacts& facts,
                                         ITowerRandomPreferences& preferences) {
    _ddaStartLevel = ClientConfig::GameIntValue("tower_help_dda_start_level", 31);
    _ddaParam = ClientConfig::GameIntArrayValue("tower_help_dda_param", {-20, 0, 20});
    _ddaLastLevelCost = ClientConfig::GameIntArrayValue("tower_help_dda_last_level_cost", {0, 500});
    // Must come last, because the calculation reads the three settings above.
    _ddaHelpParam = CalculateDDAHelpParam(facts, preferences);
}

// The text needs exactly one separator. "12&-20" gives (12, -20) and "12&3&4" gives (0, 0), while
// "12&x" keeps its level and gives (12, 0).
std::pair<std::int32_t, std::int32_t> TowerRandomParamDDA::ParseStored(const std::string& text) {
    const auto split = text.find('&');
    if (split == std::string::npos || text.find('&', split + 1) != std::string::npos) return {0, 0};
    std::int32_t level = 0, parameter = 0;
    // The reset discards a partial number that a failed parse may have left behind.
    if (!ParseInt(text.substr(0, split), level)) level = 0;
    if (!ParseInt(text.substr(split + 1), parameter)) parameter = 0;
    return {level, parameter};
}

std::int32_t TowerRandomParamDDA::CalculateDDAHelpParam(const ITowerRandomPlayerFacts& facts,
                                                        ITowerRandomPreferences& preferences) {
    const std::int32_t level = facts.CurrentLevelIndex();
    // Leaves the stored text untouched, so a test level does not disturb the value carried between
    // ordinary levels.
    if (level < _ddaStartLevel || facts.IsTestLevel()) return 0;

    const auto [storedLevel, storedParam] = ParseStored(preferences.GetString(KeyTowerRandomDDA, ""));
    // Starting the same level again returns the stored value, so retries do not add the step a
    // second time.
    if (storedLevel == level) return storedParam;

    const std::int32_t cost = facts.LevelCost(level - 1);
    // A cost above every threshold takes the last index, not one past it: with the default
    // tables the highest step is never reached. Kept as tuned.
    std::size_t i = 0;
    if (!_ddaLastLevelCost.empty()) {
        i = _ddaLastLevelCost.size() - 1;
        for (std::size_t k = 0; k < _ddaLastLevelCost.size(); ++k) {
            // Picks the first threshold not below the cost. With thresholds 0 and 500, a cost of 0
            // gives index 0 and step -20, and a cost of 300 gives index 1 and step 0.
            if (_ddaLastLevelCost[k] >= cost) {
                i = k;
                break;
            }
        }
    }
    std::int32_t step = 0;
    // A step table shorter than the index falls back on its last entry, and an empty one changes
    // nothing.
    if (!_ddaParam.empty()) step = i < _ddaParam.size() ? _ddaParam[i] : _ddaParam.back();
    // The sum is formed in 64 bits so it cannot overflow before the clamp. A stored -90 with step
    // -20 gives -110 and is held at -100.
    const std::int32_t parameter =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{storedParam} + step, -100, 100));
    // Must keep the form ParseStored reads. Storing the level with the value is what makes the
    // next call for this level return early.
    preferences.SetString(KeyTowerRandomDDA, std::to_string(level) + "&" + std::to_string(parameter));
    return parameter;
}

void TowerRandomCoreArea::RefreshConfig() {
    _switch = ClientConfig::GameBoolValue("all_hide_tile_tower_random_switch", false);
}

// Each cell the tile occupies must have something strictly higher. For a tile at Z 2, cell maxima
// of 5, 5, 5 and 2 give false, as does a cell without a grid.
bool TowerRandomCoreArea::IsFullyHidden(const TileData& tile) const {
    for (const auto& offset : Corvane::Data::Helper::GetOccupiedGrids(tile.GetSize())) {
        const auto* grid = _levelPlayData.GetGrid(tile.X() + offset.x, tile.Y() + offset.y);
        if (!grid || grid->MaxZ() <= tile.Z()) return false;
    }
    return true;
}

void TowerRandomCoreArea::AppendCoreAreaHiddenTiles(TileDataList& candidates) const {
    if (!_switch) return;
    const auto& tiles = _levelPlayData.TileDatas();
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        const auto& tile = *it;
        // Tower tiles are left out because the handler has already judged them, and adding them
        // here could list a tile twice. The cheap checks run before the cell scan.
        if (tile->HasCover() && !tile->TowerData() && IsFullyHidden(*tile)) candidates.push_back(tile);
    }
}

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
