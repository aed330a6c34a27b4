/*
 * Turns the picked pre-level boosters and the win-streak prize into tiles when play begins.
 * DoIssueRewards gathers both rewards, the reporter breaks them into single units and runs each
 * through the store's actions, and the units that went through are handed to the level part's
 * handler for placing. A streak unit is granted just before it is spent, so that the spend has
 * something to take. When no unit is left the handler is not called at all.
 */
#include "level/pregame/booster_manager.h"

#include <exception>
#include <string>
#include <utility>

#include "board/boosters/prop_service.h"
#include "board/config/config_enums.h"
#include "board/game/game_manager.h"
#include "core/log/log_manager.h"
#include "level/pregame/pre_game_config.h"
#include "level/pregame/pre_game_popup_manager.h"
#include "level/pregame/winning_streak_manager.h"
#include "state/rules/game_actions.h"
#include "state/store/asset_helper.h"

namespace Corvane::Home::PreGame::Data {

namespace {

using ServerData::Actions::ActionCollection;
using ServerData::Actions::AssetEnum;
using ServerData::Model::Asset2;
using ServerData::Model::Reward2;
using ServerData::Model::RewardType;

// Falls back to filling in the id and a count of 1 by hand when the helper has no asset for the
// id, so the caller gets a usable unit either way.
Asset2 OneOf(AssetEnum id) {
    if (auto asset = ServerData::Helper::AssetHelper::GetAsset(id, 1)) return *asset;
    Asset2 asset;
    asset.AssetId = id;
    asset.Value = 1;
    return asset;
}

// The type follows the number of units: two make a Multi, one a Single. An empty list also comes
// out as Single, so callers test Content and not the type.
Reward2 MakeReward(std::vector<Asset2> items) {
    Reward2 reward;
    reward.Type = items.size() > 1 ? RewardType::Multi : RewardType::Single;
    reward.Content = std::move(items);
    return reward;
}

bool UseProp(AssetEnum id, const char* source) {
    return ActionCollection::TryDoAction(
        BoosterReporter::ActionUseProp,
        Logic::List{Logic::Object::Make<AssetEnum>(id), Logic::Object(source)});
}

}  // namespace

void BoosterReporter::ReportUse(AssetEnum id) const {
    if (!_propUse) return;
    try {
        _propUse(id);
    } catch (...) {
        // A missing report must not cost the player the booster.
        Basic::Log::LogManager::LogFatal("booster-use report failed", std::current_exception(),
                                         "BoosterReporter", "P2");
    }
}

// A refused spend drops that unit alone and the loop goes on. Units stay separate: an item with
// Value 2 gives two entries of Value 1, not one entry of 2. An item with Value 0 gives none.
Reward2 BoosterReporter::ReportPreGameInfo(const Reward2& reward) const {
    std::vector<Asset2> issued;
    for (const auto& item : reward.Content) {
        for (std::int32_t unit = 0; unit < item.Value; ++unit) {
            ReportUse(item.AssetId);
            if (UseProp(item.AssetId, SourcePreGame)) issued.push_back(OneOf(item.AssetId));
        }
    }
    return MakeReward(std::move(issued));
}

Reward2 BoosterReporter::ReportWinningStreakInfo(const Reward2& reward) const {
    std::vector<Asset2> issued;
    for (const auto& item : reward.Content) {
        for (std::int32_t unit = 0; unit < item.Value; ++unit) {
            ReportUse(item.AssetId);
            // Builds the grant text for a single unit, "602_1" for id 602, whatever the item's
            // full Value is.
            std::string one = std::to_string(ServerData::Actions::ToInt(item.AssetId));
            one += "_1";
            const bool granted = ActionCollection::TryDoAction(
                ActionGainReward, Logic::List{Logic::Object(one), Logic::Object(SourceWinning)});
            // The spend is tried only after a successful grant; otherwise it could take a unit the
            // player already had.
            if (granted && UseProp(item.AssetId, SourceWinning)) issued.push_back(OneOf(item.AssetId));
        }
    }
    return MakeReward(std::move(issued));
}

std::vector<Reward2> BoosterReporter::UseAndReport(const std::optional<Reward2>& preGame,
                                                   const std::optional<Reward2>& winning) const {
    std::vector<Reward2> rewards;
    if (preGame) {
        Reward2 issued = ReportPreGameInfo(*preGame);
        if (!issued.Content.empty()) rewards.push_back(std::move(issued));
    }
    if (winning) {
        Reward2 issued = ReportWinningStreakInfo(*winning);
        if (!issued.Content.empty()) rewards.push_back(std::move(issued));
    }
    return rewards;
}

// The id is resolved now, not when the booster was picked, so a pick whose unlimited time has
// since run out becomes the counted id.
Reward2 BoosterManager::GetPreGameReward() const {
    std::vector<Asset2> items;
    for (const auto& meta : PreGamePopupManager::Instance().GetPreGamePropMetas())
        if (meta.IsSelected()) items.push_back(OneOf(meta.GetAssetEnum()));
    return MakeReward(std::move(items));
}

std::optional<Reward2> BoosterManager::GetWinningStreakReward() const {
    return WinningStreakManager::Instance().GetReward();
}

std::optional<BoosterManager::TileActionList> BoosterManager::DoIssueRewards(
    GamePlayer::Data::Managers::GameManager& game) {
    const auto& handler = game.BoosterRewardHandler();
    // Leaves before anything is spent when there is no handler to place the tiles.
    if (!handler) return std::nullopt;
    auto propUse = [&game](AssetEnum id) {
        GamePlayer::Data::Services::Prop::PropReportHelper::PropUse(id, game.GetDataLocatorForAutoTest());
    };
    return DoIssueRewards(game.CurPartIndex(), *handler, std::move(propUse));
}

std::optional<BoosterManager::TileActionList> BoosterManager::DoIssueRewards(
    std::int32_t partIndex, GamePlayer::Data::Handlers::IBoosterRewardHandler& handler,
    BoosterReporter::PropUseReport propUse) {
    // A level's later parts start without them: the boosters were issued on its first.
    if (partIndex != 0) return std::nullopt;
    const auto area = PreGameConfig::BoosterTilePlacement() != 0 ? Corvane::Config::AreaEnum::StageArea
                                                                 : Corvane::Config::AreaEnum::CoreArea;
    std::optional<Reward2> preGame = GetPreGameReward();
    if (preGame->Content.empty()) preGame.reset();
    _reporter = BoosterReporter(std::move(propUse));
    // The streak's reward is worked out as an argument, before UseAndReport spends the first unit.
    const auto rewards = _reporter.UseAndReport(preGame, GetWinningStreakReward());
    if (rewards.empty()) return std::nullopt;
    return handler.DoIssueTileRewards(rewards, area);
}

}  // namespace Corvane::Home::PreGame::Data
