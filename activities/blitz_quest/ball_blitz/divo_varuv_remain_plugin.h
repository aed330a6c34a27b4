#pragma once
// The ball blitz line of the quit-level retention popup: the collectible with the player's
// current streak multiplier ("x4"), while a joined race runs and a streak is at stake. It adds
// nothing to the level-end calculation. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/behaviour.h"
#include "modules/app/calculate/zur_game_calculate_interface.h"
#include "shop/retention/remain_types.h"

namespace ZurActivityDivoVaruv {

class DivoVaruvRemainPlugin final : public engine::Behaviour,
                                    public ZurGameCalculateInterface::Outlet::IZurGameCalculatePlugin,
                                    public ArtRemain::IArtRemainStepFirstPlugin {
public:
    static constexpr std::int32_t StepFirstPriority = 1;

    engine::Routine Calculate(Zur::ZurDoneCallback cb, std::shared_ptr<Zur::IZurContext> ctx,
                              ZurGameCalculateInterface::ContextPtr inContext) override;
    engine::Routine ArtRemainStepFirst(ArtRemain::ItemsCallback cb, ArtRemain::OpenContextPtr ctx) override;
    std::int32_t GetStepFirstPriority() const override { return StepFirstPriority; }
};

}  // namespace ZurActivityDivoVaruv
