/*
 * Works out what a player gives up by leaving a level and offers it as one item or none. Calculate
 * stores the progress and the cup count, and ArtRemainStepFirst tests them against the config, so
 * Calculate has to run first.
 */
#include "activities/races/space_race/space_race_remain_plugin.h"

#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/configs/event_configs.h"
#include "modules/host/i_zur_tile_temp.h"

namespace ActivitySpaceRace {

void ZurActivitySpaceRacePlugin::Calculate(
    const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& inContext) {
    _levelProgress = inContext.Progress;
    // Reset first, so that without a function or a host the count of an earlier level does not
    // linger.
    _collectNum = 0;
    if (collectNum)
        _collectNum = collectNum(inContext);
    else if (auto* host = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>())
        _collectNum = host->GetSpaceRaceCollectNum(inContext);
}

engine::Routine ZurActivitySpaceRacePlugin::ArtRemainStepFirst(ArtRemain::ItemsCallback cb,
                                                               ArtRemain::OpenContextPtr) {
    const RemainConfig* config = remainConfig
                                     ? remainConfig()
                                     : Corvane::Assets::Bootstrap::GetComponentInChildren<
                                           Corvane::Launch::Modules::Zur::ZurRemainInterfaceConfig>();
    // With a limit of 50, progress 50 and 1 cup pass; progress 49 or 0 cups do not.
    const bool atStake =
        config && config->FirstStepSwitch() && _levelProgress >= config->ProgressLimit() && _collectNum >= 1;
    std::vector<ArtRemain::Item> items;
    if (atStake) {
        ArtRemain::Item item;
        if (currency) {
            std::tie(item.Type, item.Name) = currency();
            items.push_back(item);
        } else if (auto* race = Corvane::Assets::Bootstrap::GetComponentInChildren<
                       Corvane::AppBootstrap::TileZurActivityShoppingRaceInterfaceConfig>()) {
            item.Type = race->CurrencyType();
            item.Name = race->CurrencyName();
            items.push_back(item);
        }
    }
    // Runs with an empty list too, so the caller learns that nothing is at stake.
    if (cb) cb(nullptr, std::move(items));
    co_return;
}

}  // namespace ActivitySpaceRace
