#pragma once
// The skill side of a level part as the rules and the views see it: the count of skill-tile
// taps, and the skill rules a tapped skill tile is handed to.
#include <cstdint>

#include "board/core/action_models.h"
#include "board/core/game_services.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::IServices::Skill {

class ISkillDataService {
public:
    virtual ~ISkillDataService() = default;
    virtual void OnSkillClicked() = 0;
};

class ISkillViewService : public IViewDataService {
public:
    virtual std::int32_t GetClickCount() const = 0;
};

// The skill handler of the tile model's skill type.
class ISkillRules {
public:
    virtual ~ISkillRules() = default;
    virtual void DoHandleSkillTileClick(ActionModels::TileActionList& actions,
                                        QxLib::Basic::Pattern::ServiceLocator& locator,
                                        const Corvane::Data::TileDataPtr& tile) = 0;
};

}  // namespace Corvane::GamePlayer::Data::IServices::Skill
