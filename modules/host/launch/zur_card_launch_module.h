#pragma once
// The launch behaviour of the card module: opens its module asset under the module parent,
// handing it the host components it adds to itself (attribute store and config).
#include "engine/behaviour.h"
#include "modules/app/launch/i_zur_launch.h"

namespace Corvane::Launch::Modules {

class ZurCardLaunchModule final : public engine::Behaviour, public ::Zur::IZurLaunch {
public:
    static constexpr const char* AssetPath = "Packages/zur.card/Assets/Prefab/ZurCard.prefab";

    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    engine::Routine OnZurWillZurDestroy() override;
};

}  // namespace Corvane::Launch::Modules
