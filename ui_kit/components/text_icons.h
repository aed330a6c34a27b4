#pragma once
// The icons that texts put inline with <sprite> tags ("Buy <sprite index=5> 900"): the sheet every
// label draws them from unless it has one of its own. Placeholder art, drawn when first asked
// for: each index a disc of its own colour, the coin (5) gold with a rim, the clock (0) blue with
// hands, the done mark (15) green.
#include <memory>

#include "engine/ui/sprite_atlas.h"

namespace Infrastructure::Component {

class TextIcons {
public:
    static constexpr int CoinIndex = 5;
    static constexpr int ClockIndex = 0;
    static constexpr int DoneIndex = 15;
    static constexpr int Count = 16;
    static constexpr int IconPixels = 48;

    static std::shared_ptr<engine::ui::SpriteAtlas> Sheet();
    // Makes Sheet() the labels' default sheet.
    static void Install();
};

}  // namespace Infrastructure::Component
