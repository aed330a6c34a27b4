#pragma once
// What a player quitting a level would lose to Space Race: the cups of the running race, shown by
// the quit-level offer's first step once the level's progress reaches the offer's limit.
//
//   plugin->Calculate(context);                       // as the level is about to be given up
//   co_yield plugin->ArtRemainStepFirst(cb, ctx);     // one item, or none
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "modules/app/calculate/zur_game_calculate_interface.h"
#include "shop/retention/remain_types.h"
#include "shop/retention/zur_remain_interface_config.h"

namespace ActivitySpaceRace {

class ZurActivitySpaceRacePlugin final : public engine::Behaviour,
                                         public ArtRemain::IArtRemainStepFirstPlugin {
public:
    static constexpr std::int32_t RemainStep1Priority = 20;
    using RemainConfig = Corvane::Launch::Modules::Zur::IZurRemainInterfaceConfig;

    // The level's progress and, through the game's tile host under the bootstrap root, the cups
    // at stake (0 without a host).
    void Calculate(const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase& inContext);
    engine::Routine ArtRemainStepFirst(ArtRemain::ItemsCallback cb, ArtRemain::OpenContextPtr ctx) override;
    std::int32_t GetStepFirstPriority() const override { return RemainStep1Priority; }

    // The remain module's config; the one under the bootstrap root when not set.
    std::function<const RemainConfig*()> remainConfig;
    // The cups at stake in a level; the game's tile host's answer when not set.
    std::function<std::int32_t(const ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase&)>
        collectNum;
    // The race's currency and its name text; the game's race config when not set.
    std::function<std::pair<std::int32_t, std::int32_t>()> currency;

private:
    std::int32_t _levelProgress = 0;
    std::int32_t _collectNum = 0;
};

}  // namespace ActivitySpaceRace
