#pragma once
// Which tiles a bomb group takes: the candidates of one group, best first.
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Handlers::Skill::Strategies {

class SkillAbstractStrategy {
public:
    virtual ~SkillAbstractStrategy() = default;
    // Empty when there is no normal tile anywhere.
    virtual Corvane::Data::TileDataList GetExplodeTiles(QxLib::Basic::Pattern::ServiceLocator& locator) = 0;
};

// The id with the most uncovered tiles, taken from the board, staging and tray.
class SkillBombDefaultStrategy final : public SkillAbstractStrategy {
public:
    Corvane::Data::TileDataList GetExplodeTiles(QxLib::Basic::Pattern::ServiceLocator& locator) override;
};

// The id that has a pair in the tray, so the bomb empties tray slots first.
class SkillBagBombDefaultStrategy final : public SkillAbstractStrategy {
public:
    Corvane::Data::TileDataList GetExplodeTiles(QxLib::Basic::Pattern::ServiceLocator& locator) override;
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Skill::Strategies
