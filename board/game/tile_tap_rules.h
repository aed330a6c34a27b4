#pragma once
// Which tiles answer taps, decided here from the tile as it stands, so that the tap pass, the
// play screen, a headless player and the dead-end test never disagree. Dori under sand, ice or
// grass do not answer taps while the debuff lasts, whatever the debuff's removal rule.
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::Handlers::Helper {

class TileTapRules {
public:
    static bool RespondsToTaps(const Corvane::Data::TileData& tile);
    // Whether a tap on the tile can be taken now: it is open, its click flag is on, the rule
    // above lets it answer, and its debuff allows taps.
    static bool CanAnswerTap(const Corvane::Data::TileData& tile);
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Helper
