/*
 * Fills a GuideTrayFacts with callbacks that look up the current game and its bag service again on
 * every call, so facts built before a level starts still answer for the game running later.
 * Without a game or a bag service, pressure and fullness read false and the tile count reads 0.
 */
#include "play/guides/guide_tray_facts.h"

#include "board/core/i_bag_service.h"
#include "play/view/current_game.h"
#include "play/view/game_player_view_helper.h"
#include "state/store/asset_helper.h"

namespace Corvane::GamePlayer::Guide {

namespace {

const GamePlayer::Data::IServices::Dori::IBagViewService* Bag() {
    auto* game = View::CurrentGame::Find();
    return game ? game->GetViewService<GamePlayer::Data::IServices::Dori::IBagViewService>() : nullptr;
}

}  // namespace

GuideTrayFacts GuideTrayFacts::Current() {
    GuideTrayFacts facts;
    facts.isHighPressure = [] {
        const auto* bag = Bag();
        return bag && View::GamePlayerViewHelper::IsHighPressureStatus(*bag);
    };
    facts.hasMatchingTiles = [] { return View::GamePlayerViewHelper::HasMatchingTiles(); };
    facts.isBagFull = [] {
        const auto* bag = Bag();
        return bag && bag->IsBagFull();
    };
    facts.bagTileCount = []() -> std::int32_t {
        const auto* bag = Bag();
        return bag ? static_cast<std::int32_t>(bag->GetBagTiles().size()) : 0;
    };
    // Asks the booster table directly, so it does not go through Bag().
    facts.guideOpportunity = [](ServerData::Actions::AssetEnum asset) {
        return ServerData::Helper::AssetHelper::GetGuideOpportunity(asset);
    };
    return facts;
}

}  // namespace Corvane::GamePlayer::Guide
