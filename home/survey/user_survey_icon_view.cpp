/*
 * Drives the entrance icon from three sources: the survey system's updates, the manager's progress
 * messages and the UI timer. Init registers all three and OnDestroy removes them. Refresh asks the
 * task for the valid survey, caches it in survey_ and shows or hides the content; the ticks,
 * progress messages and presses then work from that cached survey and do nothing without one.
 */
#include "home/survey/user_survey_icon_view.h"

#include <chrono>
#include <utility>

#include "core/platform/network_utils.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "home/survey/user_survey_mgr.h"
#include "home/survey/user_survey_popups.h"
#include "launch/language/language_manager.h"
#include "state/rules/time_helper.h"

namespace Corvane::UserSurvey {
namespace {

// Adding and removing both build their callback here, so that they name the same object and
// method.
GrandTickTimer::TickCallback TickOf(UserSurveyIconView* view) {
    return GrandTickTimer::TickCallback(view, &UserSurveyIconView::TimerTick);
}

}  // namespace

std::string UserSurveyIconView::Share(std::int32_t finished, std::int32_t total) {
    std::string text = std::to_string(finished);
    text += "/";
    text += std::to_string(total);
    return text;
}

void UserSurveyIconView::Start() {
    Init();
}

// The flag makes a second call harmless, so an early Init and the later Start do not register
// twice.
void UserSurveyIconView::Init() {
    if (initialised_) return;
    initialised_ = true;
    auto& mgr = UserSurveyMgr::Instance();
    // Without a system task_ stays null, and IconEnabled then keeps the icon hidden.
    if (auto* system = mgr.System()) {
        task_ = system->GetFixedEntranceSurveyTask();
        engine::Ref<UserSurveyIconView> self = this;
        updateToken_ = system->AddUpdateCallback([self](std::int32_t source) {
            if (self && source == UserSurveyTaskChanged) self->Refresh();
        });
    }
    engine::Ref<UserSurveyIconView> self = this;
    progressToken_ =
        mgr.AddSurveyProgressListener([self](std::int32_t id, std::int32_t finished, std::int32_t total) {
            if (self) self->SurveyProgressChanged(id, finished, total);
        });
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, TickOf(this));
    Refresh();
}

// Undoes the registrations of Init, and does nothing if Init never ran.
void UserSurveyIconView::OnDestroy() {
    if (!initialised_) return;
    auto& mgr = UserSurveyMgr::Instance();
    mgr.RemoveSurveyProgressListener(progressToken_);
    if (auto* system = mgr.System()) system->RemoveUpdateCallback(updateToken_);
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, TickOf(this));
}

// Also stores the result in survey_, which the other methods read, so it has to run before them.
bool UserSurveyIconView::IconEnabled() {
    survey_ = task_ ? task_->GetValidSurvey() : std::nullopt;
    return survey_.has_value();
}

void UserSurveyIconView::Refresh() {
    const bool enabled = IconEnabled();
    if (content) content->SetActive(enabled);
    if (enabled) UpdateUi();
}

void UserSurveyIconView::UpdateUi() {
    if (!survey_ || !task_) return;
    // Counts the questions as they would be shown. With two basic and four own questions the total
    // is 6. The call may also bind the basic questions to this survey.
    const auto total = UserSurveyMgr::Instance().GetDisplayQuestionMetas(*survey_).size();
    if (progressText)
        progressText->SetText(
            Share(task_->GetFinishedQuestionCount(survey_->SurveyId), static_cast<std::int32_t>(total)));
    TimerTick(core::LocalNow());
}

void UserSurveyIconView::TimerTick(core::LocalDateTime now) {
    if (!survey_ || !task_ || !timerText) return;
    // Whole seconds, cut off: 90.7 seconds left gives 90. A passed end time shows as 0, and the
    // icon is hidden only by the next Refresh.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(task_->GetEndTime() - now).count();
    timerText->SetText(ServerData::Helper::TimeHelper::GetTimerStrForActivity(
        static_cast<std::int32_t>(left > 0 ? left : 0)));
}

void UserSurveyIconView::SurveyProgressChanged(std::int32_t surveyId, std::int32_t finished,
                                               std::int32_t total) {
    // Messages about other surveys arrive here too and are dropped.
    if (!survey_ || survey_->SurveyId != surveyId || !progressText) return;
    progressText->SetText(Share(finished, total));
}

void UserSurveyIconView::IconPressed() {
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Home::Popup::TipsManager::Instance()->ShowTips(
            Basic::Language::LanguageManager::Instance().GetTextWithId(UserSurveyText::NoNetworkId,
                                                                       UserSurveyText::NoNetwork),
            NoNetworkTipSeconds);
        return;
    }
    if (!survey_ || !task_) return;
    // The finished count lets the manager go straight to the questions when it is at least 1. No
    // one waits for the closing, hence the null callback.
    UserSurveyMgr::Instance().ShowUserSurveyPopup(
        *survey_, task_->GetFinishedQuestionCount(survey_->SurveyId), nullptr);
}

void RegisterUserSurveyIconView() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<UserSurveyIconView>(
        "UserSurveyIconView", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<UserSurveyIconView&>(c);
            icon.progressText = f.RefAs<engine::ui::Text>("progressText");
            icon.timerText = f.RefAs<engine::ui::Text>("timerText");
            // The field refers to a component, but the whole game object is what gets switched on
            // and off.
            if (auto* shown = f.Ref("content")) icon.content = shown->GetGameObject();
            if (auto* button = f.RefAs<engine::ui::Button>("button")) {
                engine::Ref<UserSurveyIconView> self = &icon;
                button->onClick.Add([self] {
                    if (self) self->IconPressed();
                });
            }
        });
}

}  // namespace Corvane::UserSurvey
