#pragma once
// The home screen's entrance icon of the fixed-entrance survey: shown while one is offered,
// with the answered share ("2/6") and the time left, and opening the survey when pressed (the
// invitation, or the questions from the first unanswered one). It follows the offered survey
// through the survey system's update source 3000 and the answers through the progress
// listeners. Its view object is placed among the event icons of the home page.
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/survey/user_survey_system.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Corvane::UserSurvey {

class UserSurveyIconView : public engine::Behaviour {
public:
    static constexpr float NoNetworkTipSeconds = 3;

    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Text> timerText;
    // Shown while a survey is offered.
    engine::Ref<engine::GameObject> content;

    void Init();
    // Works out the offered survey; true when there is one.
    bool IconEnabled();
    void UpdateUi();
    void IconPressed();
    void SurveyProgressChanged(std::int32_t surveyId, std::int32_t finished, std::int32_t total);
    void TimerTick(core::LocalDateTime now);

    const std::optional<SurveyMeta>& CurrentSurvey() const { return survey_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    static std::string Share(std::int32_t finished, std::int32_t total);

    IFixedEntranceSurveyTask* task_ = nullptr;
    std::optional<SurveyMeta> survey_;
    int progressToken_ = 0;
    int updateToken_ = 0;
    bool initialised_ = false;
};

void RegisterUserSurveyIconView();

}  // namespace Corvane::UserSurvey
