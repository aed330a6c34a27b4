/*
 * Reads the state of the level being played and shapes it into event fields and percentages. Every
 * lookup starts at the CurrentGame hook of the session links: the game gives its view services,
 * and the tile service gives the data of the current part. Each step can come back null, and the
 * functions here then answer with an empty map, 0 or OnGoing, so callers can ask at any moment of
 * a session. Nothing is kept between calls except a cache of field names.
 */
#include "level/session/game_play_events_helper.h"

#include <array>
#include <string>
#include <utility>

#include "core/pattern/service_locator.h"
#include "level/session/level_manager.h"
#include "level/session/level_session_links.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"

namespace Corvane::Home::Level {

namespace {

// Gives null both without a game and when the game has no such service registered, so callers need
// a single null check.
template <class T>
T* ViewService() {
    auto* game = GamePlayEventsHelper::Game();
    if (!game) return nullptr;
    try {
        return game->GetViewService<T>();
    } catch (const QxLib::Basic::Pattern::ServiceNotRegistered&) {
        return nullptr;  // between parts, or before the first
    }
}

// Points into data owned by the tile service, so use it at once and do not store it.
Corvane::Data::LevelPlayData* CurrentPart() {
    auto* tiles = GamePlayEventsHelper::Tiles();
    return tiles ? &tiles->GetLevelPlayData() : nullptr;
}

std::int32_t Minutes(ServerData::Actions::AssetEnum asset) {
    // Before the player state has started nothing is unlimited.
    if (!ServerData::Durnel::RootAttr()) return 0;
    // Whole minutes, rounded down: 119 gives 1 and 59 gives 0.
    return ServerData::UserAsset::GetUnlimitedAssetRemainingTime(asset) / 60;
}

// Builds each name once and then hands out a reference to it. Map nodes do not move when others
// are added, so earlier references stay valid. The cache has no lock.
const std::string& PropNumName(ServerData::Actions::AssetEnum asset) {
    static std::map<ServerData::Actions::AssetEnum, std::string> names;
    auto found = names.find(asset);
    if (found == names.end())
        found = names.emplace(asset, ServerData::Actions::AssetEnumName(asset) + "_num").first;
    return found->second;
}

}  // namespace

GamePlayEventsHelper::GameManager* GamePlayEventsHelper::Game() {
    // The hook may be unset as well as return null; calling an empty std::function would throw.
    const auto& current = LevelSessionLinks::Current().CurrentGame;
    return current ? current() : nullptr;
}

GamePlayer::Data::IServices::Dori::IBagViewService* GamePlayEventsHelper::Bag() {
    return ViewService<GamePlayer::Data::IServices::Dori::IBagViewService>();
}
GamePlayer::Data::IServices::Dori::ITileViewService* GamePlayEventsHelper::Tiles() {
    return ViewService<GamePlayer::Data::IServices::Dori::ITileViewService>();
}
GamePlayer::Data::IServices::Dori::IStageViewService* GamePlayEventsHelper::Stage() {
    return ViewService<GamePlayer::Data::IServices::Dori::IStageViewService>();
}
GamePlayer::Data::IServices::Prop::IPropViewService* GamePlayEventsHelper::Props() {
    return ViewService<GamePlayer::Data::IServices::Prop::IPropViewService>();
}
GamePlayer::Data::IServices::Revive::IReviveViewService* GamePlayEventsHelper::Revive() {
    return ViewService<GamePlayer::Data::IServices::Revive::IReviveViewService>();
}

GamePlayer::Data::IServices::Game::PartStatus GamePlayEventsHelper::PartStatusNow() {
    auto* game = Game();
    return game ? game->GetPartStatus() : GamePlayer::Data::IServices::Game::PartStatus::OnGoing;
}

Logic::Dictionary GamePlayEventsHelper::GetEsLevelCommonFields() {
    Logic::Dictionary map;
    const auto* part = CurrentPart();
    auto* game = Game();
    // Fields are added only when both part and game exist, so the map is either complete or empty.
    if (!part || !game) return map;
    const auto& report = part->ReportInfo();
    auto& levels = LevelManager::Instance();
    const auto& links = LevelSessionLinks::Current();
    map.Set("level_template_id", part->TemplateId());
    map.Set("level_id", report.LevelId);
    map.Set("level_dup_para", report.DupPara);
    map.Set("level_dup_para_id", report.DupParaIndex);
    map.Set("dda_level_id", report.DDALevelId);
    map.Set("level_dda_status", report.DDALevelStatus);
    map.Set("tower_help_dda_param", report.TowerHelpDDAParam);
    map.Set("level_index", levels.GetCurrentLevelIndex());
    map.Set("level_part_count", game->GetLevelsCount());
    // The part index counts from 0 and is reported from 1: the first of three parts is 1 of 3.
    map.Set("level_part_index", game->CurPartIndex() + 1);
    map.Set("level_play_count", levels.GetPlayCount());
    map.Set("level_value_test", levels.IsTestLevel() != 0 ? 1 : 0);
    map.Set("win_on_first_try_progress", links.WinStreakProgress ? links.WinStreakProgress() : 0);
    map.Set("unlimited_life_time", Minutes(AssetEnum::unlimited_life));
    map.Set("unlimited_ingame_extra_space_time", Minutes(AssetEnum::unlimited_extra_space));
    map.Set("level_type",
            static_cast<std::int32_t>(levels.GetLevelTypeByIndex(levels.GetCurrentLevelIndexFromZero())));
    return map;
}

void GamePlayEventsHelper::AddPropNums(Logic::Dictionary& map) {
    static constexpr std::array<AssetEnum, 9> always = {
        AssetEnum::undo,       AssetEnum::magneto,     AssetEnum::propeller,
        AssetEnum::shuffle,    AssetEnum::new_undo,    AssetEnum::new_crane,
        AssetEnum::new_magnet, AssetEnum::new_shuffle, AssetEnum::extra_space};
    // These nine have no switch of their own, so only the unlock check can hold their count at 0.
    for (AssetEnum asset : always) AddPropNum(map, asset, true);
    const auto& preGame = LevelSessionLinks::Current().PreGameSwitch;
    // The pre-game booster reports 0 unless the PreGameSwitch hook is set and returns true.
    AddPropNum(map, AssetEnum::extra_space_booster, preGame && preGame());
}

// The field is written in every case. No prop service, a switch that is off and a locked booster
// all report 0, the same as having none left.
void GamePlayEventsHelper::AddPropNum(Logic::Dictionary& map, AssetEnum assetId, bool customSwitch) {
    auto* props = Props();
    const std::int32_t left =
        props && customSwitch && props->IsUnlock(assetId) ? props->GetPropLeftCount(assetId) : 0;
    map.Set(PropNumName(assetId), left);
}

std::int32_t GamePlayEventsHelper::GetLevelProgress() {
    const auto* part = CurrentPart();
    if (!part) return 0;
    const std::int32_t total = part->InitialNormalTileTotalCount();
    // Guards the division below for a part that started without normal tiles.
    if (total == 0) return 0;
    // Multiplies before dividing, since the plain integer ratio would be 0 until the end. With 90
    // tiles at the start and 60 left, 30 * 100 / 90 gives 33.
    return (total - GetLeftNormalTileCount(*part)) * 100 / total;
}

// A tile moved to a staging column or the tray still counts as left, so progress rises only once
// it is gone from all three places. Null tiles and columns are skipped, and a missing service adds
// nothing.
std::int32_t GamePlayEventsHelper::GetLeftNormalTileCount(const Corvane::Data::LevelPlayData& levelPlayData) {
    std::int32_t left = 0;
    const auto count = [&left](const Corvane::Data::TileDataList& tiles) {
        for (const auto& tile : tiles)
            if (tile && tile->IsNormalTile()) ++left;
    };
    count(levelPlayData.TileDatas());
    if (auto* stage = Stage())
        for (const auto* column : stage->GetStagingTiles())
            if (column) count(*column);
    if (auto* bag = Bag()) count(bag->GetBagTiles());
    return left;
}

std::int32_t GamePlayEventsHelper::GetSurplusTileRatioInTower() {
    const auto* part = CurrentPart();
    if (!part || part->InitialNormalTileTotalCount() == 0) return 0;
    // Rounds down: 7 tower tiles against 90 normal tiles at the start give 7.
    return GetSurplusTileCountInTower(*part) * 100 / part->InitialNormalTileTotalCount();
}

std::int32_t GamePlayEventsHelper::GetSurplusTileCountInTower(
    const Corvane::Data::LevelPlayData& levelPlayData) {
    std::int32_t count = 0;
    for (const auto& tile : levelPlayData.TileDatas())
        if (tile && tile->TowerData()) ++count;
    return count;
}

}  // namespace Corvane::Home::Level
