#pragma once
// Loads a sprite of the play screen's tile atlas into an image, for the decorations that sit on
// or over a tile. The image keeps no sprite and draws nothing when the atlas lacks the name or
// the load fails; a
// load that comes back after `owner` is gone, or after `still` says the request is stale, changes
// nothing.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/image.h"

namespace Corvane::GamePlayer::View::CorePlay::Effects {

engine::Routine LoadTileAtlasSprite(engine::Ref<engine::Component> owner,
                                    engine::Ref<engine::ui::Image> image, std::string name,
                                    std::function<bool()> still = {});

}  // namespace Corvane::GamePlayer::View::CorePlay::Effects
