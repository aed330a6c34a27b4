/*
 * Connects the popup flow to the survey manager through two callbacks that look the manager up
 * when they run. The flow's completion goes to the show call, which runs it at once if there is
 * nothing to show.
 */
#include "home/survey/user_survey_flow.h"

#include <functional>
#include <utility>

#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/survey/user_survey_mgr.h"

namespace Corvane::UserSurvey {

void RegisterUserSurveyFlowItem() {
    FlowChance::FlowChanceManager::Instance().RegisterFlowItem(
        FlowChance::FlowChanceConst::ShowUserSurveyPopup,
        [](std::function<void()> complete) {
            UserSurveyMgr::Instance().DoShowUserSurvey(std::move(complete));
        },
        [] { return UserSurveyMgr::Instance().CanShowUserSurvey(); }, true);
}

}  // namespace Corvane::UserSurvey
