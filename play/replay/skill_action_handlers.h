#pragma once
// The replay of skill tiles going off: the bomb's propellers, the propeller and spring skills
// sending tiles on, the super magnet. SkillActionHandler forwards each skill action to the
// handler of its skill type.
#include "board/config/config_enums.h"
#include "play/replay/action_handler.h"

namespace Corvane::GamePlayer::View::ActionHandlers::Skill {

class SkillActionHandlerFactory {
public:
    SkillActionHandlerFactory() = delete;
    // The shared handler of the skill type; MissingActionHandler for one without an entry.
    static IActionHandler* GetHandler(Corvane::Config::SkillType skillType);
};

class SkillActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override;
};

}  // namespace Corvane::GamePlayer::View::ActionHandlers::Skill
