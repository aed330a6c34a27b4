#pragma once
// The settings button's icon, which marks the level type: hard and super-hard levels have their
// own, every other type the normal one. The sprite names are the view asset's.
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "level/progress/level_type.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

class LevelTypeView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> spriteRenderer;
    std::string normalName;
    std::string hardName;
    std::string superHardName;

    // Loads the icon of the current game's level type from the common sprite atlas and sets it
    // when it arrives; nothing without a game.
    void Init();
    engine::ui::Image* GetSpriteRenderer() const { return spriteRenderer.Get(); }
    const std::string& SpriteNameOf(Home::Level::LevelType levelType) const;
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
