/*
 * Opens the card prefab through OpenLaunchModule, passing it a dictionary that names three host
 * component types by string key.
 */
#include "modules/host/launch/zur_card_launch_module.h"

#include <memory>

#include "cards/i_card_logic_script.h"
#include "modules/app/launch/zur_component_type.h"
#include "modules/host/launch/zur_module_open.h"
#include "modules/host/tile_durnel.h"
#include "modules/host/zur/card_config.h"
#include "modules/host/zur/tile_reward.h"

namespace Corvane::Launch::Modules {

engine::Routine ZurCardLaunchModule::DoZurLaunchCoroutine(engine::Transform* parent) {
    // The values are type handles, not instances: no component is constructed here, and the host
    // picks the concrete types.
    Logic::Dictionary data{
        {"tile_durnel_type",
         Logic::Object::Make<::Zur::ZurComponentType>(::Zur::ZurComponentType::Of<Zur::TileDurnel>())},
        {"tile_reward_type",
         Logic::Object::Make<::Zur::ZurComponentType>(::Zur::ZurComponentType::Of<Zur::TileReward>())},
        {"config_type",
         Logic::Object::Make<::Zur::ZurComponentType>(::Zur::ZurComponentType::Of<Zur::CardConfig>())}};
    // The dictionary is moved into the Object, so `data` must not be read after this. A failed
    // open is logged under the failure text and the launch carries on.
    co_yield OpenLaunchModule<Cards::ICardLogicScript>("ZurCardLaunchModule.Launch", AssetPath,
                                                       Logic::Object(std::move(data)), parent,
                                                       "Launch ZurCard Failed", nullptr);
}

engine::Routine ZurCardLaunchModule::OnZurWillZurDestroy() {
    co_yield engine::NextFrame;
}

}  // namespace Corvane::Launch::Modules
