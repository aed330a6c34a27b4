#pragma once
// The lava race's item in the quit-level popup: the step the player is about to lose ("3/7").
// It keeps the level's progress and the race's step from the game calculation and answers the
// popup's first step from them. It stands on the event's module object under the bootstrap root.
#include <cstdint>
#include <memory>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "modules/app/calculate/zur_game_calculate_interface.h"
#include "shop/retention/remain_types.h"

namespace ActivityViziReruv {

class ZurActivityViziReruvPlugin final : public engine::Behaviour,
                                         public ZurGameCalculateInterface::Outlet::IZurGameCalculatePlugin,
                                         public ArtRemain::IArtRemainStepFirstPlugin {
public:
    engine::Routine Calculate(Zur::ZurDoneCallback cb, std::shared_ptr<Zur::IZurContext> ctx,
                              ZurGameCalculateInterface::ContextPtr inContext) override;
    engine::Routine ArtRemainStepFirst(ArtRemain::ItemsCallback cb, ArtRemain::OpenContextPtr ctx) override;
    std::int32_t GetStepFirstPriority() const override;

    std::int32_t LevelProgress() const { return _levelProgress; }
    std::int32_t CollectNum() const { return _collectNum; }

private:
    std::int32_t _levelProgress = 0;
    std::int32_t _collectNum = 0;
};

inline constexpr const char* ModuleObjectName = "ZurActivityViziReruv";
// Puts the event's module object with its plug-ins under the bootstrap root, once.
void AddModuleObject(engine::GameObject& root);

}  // namespace ActivityViziReruv
