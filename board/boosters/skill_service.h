#pragma once
// The skill side of a level part: the count of skill-tile taps, and the skill rules a tapped
// skill tile is handed to.
#include <cstdint>
#include <memory>

#include "board/core/action_models.h"
#include "board/core/game_services.h"
#include "board/core/i_skill_service.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Handlers::Skill {
class SkillHandlerFactory;
}

namespace Corvane::GamePlayer::Data {

namespace Services::Skill {

class SkillService final : public IServices::Skill::ISkillDataService,
                           public IServices::Skill::ISkillViewService,
                           public IServices::Skill::ISkillRules {
public:
    SkillService();
    ~SkillService() override;

    void OnSkillClicked() override { ++_clickCount; }
    std::int32_t GetClickCount() const override { return _clickCount; }
    // Runs the handler of the tile's skill type; a tile without a skill model, or one already in
    // the tray, fires nothing.
    void DoHandleSkillTileClick(ActionModels::TileActionList& actions,
                                QxLib::Basic::Pattern::ServiceLocator& locator,
                                const Corvane::Data::TileDataPtr& tile) override;

private:
    std::int32_t _clickCount = 0;
    std::unique_ptr<Handlers::Skill::SkillHandlerFactory> handlers_;
};

inline std::shared_ptr<SkillService> MakeSkillService() {
    return std::make_shared<SkillService>();
}

}  // namespace Services::Skill
}  // namespace Corvane::GamePlayer::Data
