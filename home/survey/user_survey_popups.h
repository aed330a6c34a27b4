#pragma once
// The survey's popups: the invitation, which says that answering pays a reward and leads on to
// the questions, and the question popup, which shows one question at a time, records every
// answer and, after the last, keeps the reward as a pending bonus and shows it.
//
//   RegisterUserSurveyPopups();   // components, and how UserSurveyMgr opens them
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "home/survey/user_survey_popup_param.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine::ui

namespace Corvane::UserSurvey {

class UserSurveyScrollView;

struct UserSurveyText {
    static constexpr std::int32_t TitleId = 106400;
    static constexpr const char* Title = "Survey";
    static constexpr std::int32_t InviteId = 106401;
    static constexpr const char* Invite = "Answer questions to earn rewards";
    static constexpr std::int32_t ContinueId = 106402;
    static constexpr const char* Continue = "Continue";
    static constexpr std::int32_t NextId = 106403;
    static constexpr const char* Next = "Next";
    static constexpr std::int32_t SubmitId = 106404;
    static constexpr const char* Submit = "Submit";
    static constexpr std::int32_t NoNetworkId = 106405;
    static constexpr const char* NoNetwork = "You need an internet connection to see your progress!";
    static constexpr std::int32_t RewardTipId = 106406;
};

// Stored survey images as sprites.
class UserSurveyImageLoadUtil {
public:
    using Loaded = std::function<void(std::shared_ptr<engine::ui::Sprite> sprite, int width, int height)>;
    // `cb` once the stored image is read; a missing or broken one is logged and `cb` not called.
    static void GetSpriteByPath(const std::string& imageName, const Loaded& cb);
};

// The answers of one opening of the question popup, apart from its views.
class UserSurveyQuestionSession {
public:
    enum class Step { Ignored, NextQuestion, Completed };

    static constexpr const char* BonusSource = "user_survey";
    static constexpr const char* BonusFlow = "UserSurveyQuestionPopup";

    explicit UserSurveyQuestionSession(std::shared_ptr<UserSurveyPopupParam> param);

    // An automatic survey counts as finished once its questions are open; a fixed-entrance one
    // resumes at its first unanswered question.
    void Open();
    std::int32_t CurrentIndex() const { return index_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(questions_.size()); }
    bool IsLast() const { return index_ + 1 == Count(); }
    // Null (logged) for an index out of range.
    const UserSurveyQuestionMeta* Question(std::int32_t index) const;
    void SelectAnswer(std::int32_t index) { chosen_ = index; }
    std::int32_t Chosen() const { return chosen_; }
    // Records the chosen answer and moves on; Ignored (logged) without one.
    Step FinishCurQuestion();
    // Keeps the reward as a pending bonus and shows it; `finishCb` when that has ended.
    static void SendReward(const UserSurveyPopupParam& param);

private:
    std::shared_ptr<UserSurveyPopupParam> param_;
    std::vector<UserSurveyQuestionMeta> questions_;
    std::int32_t index_ = 0;
    std::int32_t chosen_ = -1;
};

class UserSurveyPopup : public Home::Popup::PopupBaseV2<UserSurveyPopupParam> {
public:
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> desText;
    engine::Ref<engine::ui::Text> continueBtnText;

    void OnCloseBtnClicked();
    void OnContinueBtnClicked();

protected:
    void OnInit() override;
};

class UserSurveyQuestionPopup : public Home::Popup::PopupBaseV2<UserSurveyPopupParam> {
public:
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<UserSurveyScrollView> scrollView;
    engine::Ref<engine::GameObject> clickAbleBtn;
    engine::Ref<engine::GameObject> clickNotAbleBtn;
    engine::Ref<engine::ui::Text> clickAbleBtnText;
    engine::Ref<engine::ui::Text> clickNotAbleBtnText;

    bool CanBeReusable() override { return false; }
    void OnCloseBtnClicked();
    void OnBtnClick();
    void ShowQuestion(std::int32_t index);
    void SelectAnswer(std::int32_t index);
    UserSurveyQuestionSession* Session() const { return session_.get(); }

protected:
    void OnInit() override;
    void OnFinish() override;

private:
    void EnableClick(bool enable);
    void SetButtonText(std::int32_t id, const char* text);
    void CompleteSurvey();

    std::unique_ptr<UserSurveyQuestionSession> session_;
};

void RegisterUserSurveyPopups();

}  // namespace Corvane::UserSurvey
