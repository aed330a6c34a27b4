/*
 * Drives a survey on screen, from the invitation through the questions to the reward. A popup
 * parameter travels the whole way: Open pushes a popup with it, the invitation passes a copy back
 * to Open for the question popup, and that popup gives a copy to its session. The session holds
 * the current index and the chosen answer, and reports each finished question to the log and to
 * UserSurveyMgr. The parameter's FinishCb is what lets the caller carry on, so each way out of the
 * flow either runs it or hands it on. RegisterUserSurveyPopups has to run first, since it binds
 * the views and installs Open in the manager.
 */
#include "home/survey/user_survey_popups.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "core/log/log_manager.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/read_file.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/survey/user_survey_const.h"
#include "home/survey/user_survey_download_helper.h"
#include "home/survey/user_survey_icon_view.h"
#include "home/survey/user_survey_mgr.h"
#include "home/survey/user_survey_scroll_view.h"
#include "launch/language/language_manager.h"
#include "level/bonus/bonus_info.h"
#include "level/bonus/bonus_manager.h"
#include "remote_config/server_logs/server_log.h"
#include "state/rules/reward_helper.h"

namespace Corvane::UserSurvey {
namespace {

using Basic::Log::LogManager;
using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using Home::Popup::PopupManager;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void LogError(const std::string& message) {
    LogManager::LogFatal(message, nullptr, UserSurveyConst::Module, UserSurveyConst::Priority);
}

Logic::Dictionary Report(const UserSurveyPopupParam* param) {
    Logic::Dictionary fields;
    if (param)
        for (const auto& [key, value] : param->GetCommonDict()) fields.Set(key, Logic::Object(value));
    return fields;
}

// The survey's common fields are set after the event's own ones, so an event should not reuse
// survey_id, survey_chance or survey_chance_param as a key. A null param sends the event without
// them.
void Send(const char* event, const UserSurveyPopupParam* param, Logic::Dictionary fields = {}) {
    for (const auto& entry : Report(param)) fields.Set(entry.key, entry.value);
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, event, fields);
}

// Binds a button by its field name and does nothing when the view has no such button. The handler
// holds a Ref and tests it on each click, so a click that arrives after the target is gone is
// dropped.
template <class T, class F>
void OnClick(const ComponentFields& fields, const char* name, T& target, F pressed) {
    auto* button = fields.RefAs<engine::ui::Button>(name);
    if (!button) return;
    engine::Ref<T> self = &target;
    button->onClick.Add([self, pressed] {
        if (self) std::invoke(pressed, *self.Get());
    });
}

void Open(UserSurveyPopupParam param, bool questionPopup) {
    // Created outside the try block, so the parameter, and with it FinishCb, is still at hand when
    // the push throws.
    auto shared = std::make_shared<UserSurveyPopupParam>(std::move(param));
    try {
        if (questionPopup)
            PopupManager::Instance().Push<UserSurveyQuestionPopup>(shared);
        else
            PopupManager::Instance().Push<UserSurveyPopup>(shared);
        return;
    } catch (...) {
        engine::Debug::LogError("survey popup did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
    // Reached only after a failed push. Running the finish action here keeps the caller from
    // waiting for a popup that never appeared.
    if (shared->FinishCb) shared->FinishCb();
}

}  // namespace

// --- images ---

void UserSurveyImageLoadUtil::GetSpriteByPath(const std::string& imageName, const Loaded& cb) {
    // An empty path means the name was refused, and the first error text tells this apart from a
    // file that is unreadable or empty. DecodeImage supplies its own text when the bytes are there
    // but do not decode. In all of these cases cb is not called, so the caller must not depend on
    // it to make progress.
    const std::string path = UserSurveyDownloadHelper::SurveyImgDesPath(imageName);
    const std::string bytes = engine::ReadWholeFile(path).value_or(std::string());
    std::string error = path.empty() ? "not a plain file name" : "cannot be read";
    auto texture = bytes.empty() ? std::nullopt : engine::DecodeImage(bytes, &error);
    if (!texture) {
        engine::Debug::LogError(path + ": " + error);
        return;
    }
    auto shared = engine::ui::Texture2D::FromImage(std::move(*texture), imageName);
    if (cb) cb(engine::ui::Sprite::Create(shared), shared->Width(), shared->Height());
}

// --- answers ---

UserSurveyQuestionSession::UserSurveyQuestionSession(std::shared_ptr<UserSurveyPopupParam> param)
    : param_(std::move(param)) {
    if (param_) questions_ = param_->QuestionMetas;
}

// Prepares the start position and must run before the first question is shown. For the level and
// story chances the survey is posted as fully finished on opening: with 5 questions it posts 5 of
// 5 before anything is answered. For the fixed entrance it resumes instead: a FinishedCount of 2
// starts at index 2, the third question.
void UserSurveyQuestionSession::Open() {
    if (!param_) return;
    const auto chance = static_cast<SurveyChance>(param_->ReportInfo_SurveyChance);
    if (chance == SurveyChance::LevelFinish || chance == SurveyChance::StoryFinish)
        UserSurveyMgr::Instance().PostQuestionFinished(param_->SurveyId, Count(), Count());
    else if (chance == SurveyChance::FixedEntrance)
        index_ = param_->FinishedCount;
    chosen_ = -1;
}

const UserSurveyQuestionMeta* UserSurveyQuestionSession::Question(std::int32_t index) const {
    if (index < 0 || index >= Count()) {
        LogError("UserSurveyQuestionPopup ShowQuestion index error");
        return nullptr;
    }
    return &questions_[static_cast<std::size_t>(index)];
}

// Accepts the chosen answer of the current question and moves on. With 5 questions, finishing
// index 2 posts 3 of 5 and returns NextQuestion with index 3 current; finishing index 4 posts 5 of
// 5 and returns Completed. Without a valid choice nothing is sent, posted or moved, and the result
// is Ignored.
UserSurveyQuestionSession::Step UserSurveyQuestionSession::FinishCurQuestion() {
    const auto* question =
        index_ >= 0 && index_ < Count() ? &questions_[static_cast<std::size_t>(index_)] : nullptr;
    if (chosen_ < 0 || !question || chosen_ >= static_cast<std::int32_t>(question->answer_list.size())) {
        LogError("answer select error");
        return Step::Ignored;
    }
    Logic::Dictionary fields;
    fields.Set("question_id", Logic::Object(question->question_id));
    fields.Set("survey_answer_id",
               Logic::Object(question->answer_list[static_cast<std::size_t>(chosen_)].Id));
    fields.Set("survey_question_type", Logic::Object(question->question_type));
    Send("survey_question_finish", param_.get(), std::move(fields));
    auto& mgr = UserSurveyMgr::Instance();
    mgr.PostQuestionFinished(param_->SurveyId, index_ + 1, Count());
    // Basic answers are stored by their position in answer_list, whereas the log event above
    // carries the answer's Id.
    if (question->IsBasic) mgr.SaveBasicUserProperty(question->question_id, chosen_);
    // Cleared so that the next question needs a choice of its own; another press before one is
    // made is Ignored.
    chosen_ = -1;
    if (++index_ < Count()) return Step::NextQuestion;
    return Step::Completed;
}

// Ends a completed survey. Without a reward the finish action runs at once; with one it is handed
// to the assets popup instead of being called here. It works from the parameter alone, so it needs
// no live session or question popup.
void UserSurveyQuestionSession::SendReward(const UserSurveyPopupParam& param) {
    auto finish = param.FinishCb;
    if (!param.Reward) {
        if (finish) finish();
        return;
    }
    const std::string text = ServerData::Helper::RewardHelper::ConvertRewardToStr(*param.Reward);
    // Pending from now on: a game quit before the claim still pays it at a later start.
    auto bonus = std::make_shared<Home::BonusSystem::BonusInfo>(text, BonusSource, BonusFlow, BonusFlow);
    auto& bonuses = Home::BonusSystem::BonusManager::Instance();
    bonuses.PrepareBonus(bonus);
    Home::AssetPopupData data;
    data.Reward = *param.Reward;
    data.TitleId = UserSurveyText::TitleId;
    data.TipId = UserSurveyText::RewardTipId;
    // Copied because the click handler runs after this function has returned, when the referenced
    // param may no longer exist. The bonus is shared with the handler for the same reason, so the
    // one claimed is the one prepared above.
    const UserSurveyPopupParam report = param;
    data.OnClick = [bonus, report] {
        Home::BonusSystem::BonusManager::Instance().ClaimBonus(bonus);
        Send("survey_reward_claim", &report);
    };
    Home::IHomeServices::Instance().PushAssetsPopup(data, finish, {});
}

// --- invitation ---

void UserSurveyPopup::OnInit() {
    PopupBaseV2::OnInit();
    SetText(desText, Text(UserSurveyText::InviteId, UserSurveyText::Invite));
    SetText(titleText, Text(UserSurveyText::TitleId, UserSurveyText::Title));
    SetText(continueBtnText, Text(UserSurveyText::ContinueId, UserSurveyText::Continue));
    Send("survey_popup_show", Param());
}

void UserSurveyPopup::OnCloseBtnClicked() {
    Send("survey_popup_exit_clicked", Param());
    auto param = Param();
    // Taken out before Pop, so that nothing is read from the popup once it has left the stack. The
    // finish action runs last and may therefore open another popup.
    std::function<void()> finish = param ? param->FinishCb : nullptr;
    PopupManager::Instance().Pop(*this);
    if (finish) finish();
}

// Replaces the invitation with the question popup. FinishCb is not run here, because the survey is
// still going on; it moves along inside the copied parameter, which is made before Pop.
void UserSurveyPopup::OnContinueBtnClicked() {
    Send("survey_popup_continue_clicked", Param());
    std::shared_ptr<UserSurveyPopupParam> param;
    if (Param()) param = std::make_shared<UserSurveyPopupParam>(*Param());
    PopupManager::Instance().Pop(*this);
    if (param) Open(*param, true);
}

// --- questions ---

void UserSurveyQuestionPopup::OnInit() {
    PopupBaseV2::OnInit();
    std::shared_ptr<UserSurveyPopupParam> param;
    if (Param()) param = std::make_shared<UserSurveyPopupParam>(*Param());
    session_ = std::make_unique<UserSurveyQuestionSession>(param);
    SetText(titleText, Text(UserSurveyText::TitleId, UserSurveyText::Title));
    // Open may move the index to a resume position, so CurrentIndex is read only afterwards.
    session_->Open();
    SetButtonText(UserSurveyText::NextId, UserSurveyText::Next);
    ShowQuestion(session_->CurrentIndex());
}

void UserSurveyQuestionPopup::OnFinish() {
    PopupBaseV2::OnFinish();
    if (scrollView) scrollView->Release();
    session_.reset();
}

void UserSurveyQuestionPopup::SetButtonText(std::int32_t id, const char* text) {
    const std::string shown = Text(id, text);
    SetText(clickAbleBtnText, shown);
    SetText(clickNotAbleBtnText, shown);
}

// The two objects are alternatives for the same place: one is active exactly when the other is
// not.
void UserSurveyQuestionPopup::EnableClick(bool enable) {
    if (clickAbleBtn) clickAbleBtn->SetActive(enable);
    if (clickNotAbleBtn) clickNotAbleBtn->SetActive(!enable);
}

// Each question starts with the button disabled until an answer is picked. The label set in OnInit
// changes to the submit text only at the last question, so a survey with a single question shows
// it from the start.
void UserSurveyQuestionPopup::ShowQuestion(std::int32_t index) {
    if (!session_) return;
    const auto* question = session_->Question(index);
    if (!question) return;
    EnableClick(false);
    if (session_->IsLast()) SetButtonText(UserSurveyText::SubmitId, UserSurveyText::Submit);
    if (!scrollView) return;
    // The scroll view keeps this callback, so it holds a Ref to the popup and checks it rather
    // than capturing a bare this.
    engine::Ref<UserSurveyQuestionPopup> self = this;
    scrollView->Refresh(index, session_->Count(), *question, [self](std::int32_t answer) {
        if (self) self->SelectAnswer(answer);
    });
}

// Picking the same answer again changes nothing. A different one replaces the earlier choice,
// which becomes final only when the button is pressed.
void UserSurveyQuestionPopup::SelectAnswer(std::int32_t index) {
    if (!session_ || session_->Chosen() == index) return;
    session_->SelectAnswer(index);
    EnableClick(true);
}

void UserSurveyQuestionPopup::OnBtnClick() {
    if (!session_) return;
    switch (session_->FinishCurQuestion()) {
        case UserSurveyQuestionSession::Step::Ignored:
            return;
        case UserSurveyQuestionSession::Step::NextQuestion:
            ShowQuestion(session_->CurrentIndex());
            return;
        case UserSurveyQuestionSession::Step::Completed:
            CompleteSurvey();
            return;
    }
}

void UserSurveyQuestionPopup::CompleteSurvey() {
    Send("survey_finish", Param());
    // Copied before Pop because OnFinish drops the session and the reward step still needs the
    // reward, the report fields and FinishCb.
    const UserSurveyPopupParam param = Param() ? *Param() : UserSurveyPopupParam{};
    PopupManager::Instance().Pop(*this);
    UserSurveyQuestionSession::SendReward(param);
}

// Leaving early sends no survey_finish event and gives no reward, but still runs the finish
// action. Questions finished so far have already been posted one by one.
void UserSurveyQuestionPopup::OnCloseBtnClicked() {
    std::function<void()> finish = Param() ? Param()->FinishCb : nullptr;
    PopupManager::Instance().Pop(*this);
    if (finish) finish();
}

void RegisterUserSurveyPopups() {
    ComponentRegistry::Register<UserSurveyPopup>(
        "UserSurveyPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<UserSurveyPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.desText = f.RefAs<engine::ui::Text>("desText");
            popup.continueBtnText = f.RefAs<engine::ui::Text>("continueBtnText");
            OnClick(f, "closeButton", popup, &UserSurveyPopup::OnCloseBtnClicked);
            OnClick(f, "continueButton", popup, &UserSurveyPopup::OnContinueBtnClicked);
        });
    ComponentRegistry::Register<UserSurveyQuestionPopup>(
        "UserSurveyQuestionPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<UserSurveyQuestionPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.scrollView = f.RefAs<UserSurveyScrollView>("scrollView");
            popup.clickAbleBtnText = f.RefAs<engine::ui::Text>("clickAbleBtnText");
            popup.clickNotAbleBtnText = f.RefAs<engine::ui::Text>("clickNotAbleBtnText");
            // clickAbleBtn serves twice: its game object is what EnableClick switches, and its
            // Button gets the press handler below. clickNotAbleBtn has no handler, so pressing it
            // does nothing.
            if (auto* on = f.Ref("clickAbleBtn")) popup.clickAbleBtn = on->GetGameObject();
            if (auto* off = f.Ref("clickNotAbleBtn")) popup.clickNotAbleBtn = off->GetGameObject();
            OnClick(f, "clickAbleBtn", popup, &UserSurveyQuestionPopup::OnBtnClick);
            OnClick(f, "closeButton", popup, &UserSurveyQuestionPopup::OnCloseBtnClicked);
        });
    RegisterUserSurveyScrollViews();
    RegisterUserSurveyIconView();
    // The manager opens popups through the same Open that the invitation uses, so a failed push
    // ends in the finish action on both routes.
    UserSurveyMgr::Instance().SetPopupOpener(&Open);
}

}  // namespace Corvane::UserSurvey
