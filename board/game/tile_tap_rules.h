#pragma once
// Dori under sand, ice or grass do not answer taps while the debuff lasts, whatever the debuff's
// removal rule; any other tile does. The play screen applies this when it sets up a tile's debuff
// and again when the debuff is gone; a headless player applies it after every pass.
#include "board/data/level_play_data.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

class TileTapRules {
public:
    static bool RespondsToTaps(const Corvane::Data::TileData& tile);
    // Whether a tap on the tile can be taken now: it is open, answers taps by its flag and by the
    // rule above, and its debuff allows taps.
    static bool CanAnswerTap(const Corvane::Data::TileData& tile);
    // Sets every board tile's click flag by the rule.
    static void RefreshTapResponse(const Corvane::Data::LevelPlayData& board);
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
