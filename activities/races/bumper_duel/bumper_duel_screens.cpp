#include "activities/races/bumper_duel/bumper_duel_screens.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "activities/entrance/activity_helpers.h"
#include "activities/races/bumper_duel/bumper_duel_icon.h"
#include "activities/races/bumper_duel/bumper_duel_system.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/trigger_box.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "home/home_services.h"
#include "home/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "level/popups/duel_level_result.h"
#include "level/popups/triple_in_game_service.h"
#include "level/session/level_session_links.h"
#include "state/config/server_config.h"
#include "state/rules/game_actions.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace ActivityBumperDuel {

namespace {

using Corvane::Activities::ActivityState;
using Corvane::Home::Popup::PopupManager;
namespace Rel = Corvane::ServerData::Requests::ActivityRelated;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

std::string Format(std::string text, const std::string& value) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& value) {
    if (label) label->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

std::shared_ptr<BumperDuelSystem> Duel() {
    return BumperDuelSystem::Find();
}

void RunOnce(std::function<void()>& callback) {
    if (!callback) return;
    auto run = std::move(callback);
    callback = nullptr;
    run();
}

engine::GameObject* Load(const char* address, engine::GameObject* parent, const char* logName) {
    try {
        if (auto* view = PopupManager::LoadTemplate(address, true, parent)) return view;
        Basic::Log::LogManager::LogFatal(std::string(logName) + ": no view at " + address,
                                         std::exception_ptr(), "Activity", "P2");
    } catch (...) {
        Basic::Log::LogManager::LogFatal(std::string(logName) + ": " + address, std::current_exception(),
                                         "Activity", "P2");
    }
    return nullptr;
}

void ShowMask(bool shown) {
    if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance())
        shown ? mask->Show() : mask->Hide();
}

engine::ui::Vector2 Lerp(engine::ui::Vector2 a, engine::ui::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

engine::ui::Vector2 PlaceOf(const engine::Ref<engine::GameObject>& object) {
    auto* rect = object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
    return rect ? rect->AnchoredPosition() : engine::ui::Vector2{};
}

void Place(engine::GameObject* object, engine::ui::Vector2 at) {
    if (auto* rect = object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr)
        rect->SetAnchoredPosition(at);
}

}  // namespace

// ---- BumperDuelDataHelper ----

bool BumperDuelDataHelper::RCSwitch() {
    return Corvane::Config::ServerConfig::GameBoolValue("bumper_duel_rc_switch", false);
}

std::int32_t BumperDuelDataHelper::GetBumperResultPopupCollectNum() {
    auto duel = Duel();
    return duel ? duel->GetCollectNum() : 0;
}

bool BumperDuelDataHelper::GetBumperResultRewardSwitch() {
    return !RCSwitch() && GetBumperResultPopupCollectNum() > 0;
}

std::string BumperDuelDataHelper::GetDuelState() {
    auto duel = Duel();
    if (!duel) return std::string();
    switch (duel->GetState()) {
        case ActivityState::CanJoin:
            return BumperDuelScreenConst::DualStateCanJoin;
        case ActivityState::Active:
            return BumperDuelScreenConst::DualStateActivity;
        case ActivityState::Expired:
        case ActivityState::Completed: {
            auto* task = duel->GetRankTask();
            return task && task->GetCurrentRank() == 1 ? BumperDuelScreenConst::DualStateFinishWin
                                                       : BumperDuelScreenConst::DualStateFinishLost;
        }
        default:
            Basic::Log::LogManager::LogFatal("GetDuelState Error NotEnable", std::exception_ptr(), "Activity",
                                             "P2");
            return std::string();
    }
}

std::optional<DuelGroup> BumperDuelDataHelper::GetDuelGroup(bool isLevelPass, bool needRefresh) {
    auto duel = Duel();
    if (!duel) return std::nullopt;
    DuelGroup group{{"You", 0, 0}, {"?", 0, 0}};
    for (const auto& player : duel->GetAllPlayers()) {
        if (player->IsCurrentUser()) {
            const std::int32_t now = player->GetCupCount();
            group.SelfItem = {GetNameLimit10(player->GetName()),
                              isLevelPass ? now - GetBumperResultPopupCollectNum() : player->LastCupCount(),
                              now};
        } else {
            const std::int32_t now = player->GetCupCount();
            group.RivalItem = {GetNameLimit10(player->GetName()), now, now};
        }
    }
    if (needRefresh) duel->RefreshLastShowCount();
    const std::string state = GetDuelState();
    if (state == BumperDuelScreenConst::DualStateFinishWin ||
        state == BumperDuelScreenConst::DualStateFinishLost)
        group.SelfItem.LastScore = group.SelfItem.NowScore;
    return group;
}

bool BumperDuelDataHelper::IsBumperDuelEnable() {
    auto duel = Duel();
    return duel && duel->GetState() != ActivityState::NotEnable && duel->GetInfo().GetLoopInfo().has_value();
}

std::int32_t BumperDuelDataHelper::GetCountdownTime() {
    auto duel = Duel();
    const auto loop = duel ? duel->GetInfo().GetLoopInfo() : std::nullopt;
    if (!loop) return 0;
    const auto left = loop->EndTime - QxFramework::DateTime::Now();
    return static_cast<std::int32_t>(left.count() / QxFramework::DateTime::TicksPerSecond);
}

std::string BumperDuelDataHelper::GetTitle() {
    return Text(152101, "Zoruva Zidi");
}

std::string BumperDuelDataHelper::GetJoinDesc() {
    return Format(Text(152102, "Collect more {0} to win amazing reward!"), BumperDuelScreenConst::PointEmote);
}

std::string BumperDuelDataHelper::GetGameDesc() {
    return Format(Text(152107,
                       "Quickly complete levels with as few attempts as possible to collect more {0} and "
                       "secure victory!"),
                  BumperDuelScreenConst::PointEmote);
}

std::string BumperDuelDataHelper::GetStartButtonText() {
    auto duel = Duel();
    const std::string start = Text(152103, "Start");
    return duel && duel->NeedShowStartReward() ? "<sprite=12>  " + start : start;
}

std::string BumperDuelDataHelper::GetPlayButtonText() {
    return Text(152104, "Play");
}

std::string BumperDuelDataHelper::GetClaimButtonText() {
    auto duel = Duel();
    auto* task = duel ? duel->GetRankTask() : nullptr;
    return task && task->GetCurrentRank() == 1 ? Text(152105, "Claim") : Text(152106, "Continue");
}

std::string BumperDuelDataHelper::GetCountdownFinishText() {
    return Text(151309, "Finished");
}

std::string BumperDuelDataHelper::GetBoxReward() {
    auto duel = Duel();
    auto* task = duel ? duel->GetRankTask() : nullptr;
    if (!task || task->GetRankRewards().empty()) return std::string();
    const auto& reward = task->GetRankRewards().front().TaskReward();
    return reward ? *reward : std::string();
}

std::string BumperDuelDataHelper::GetStartReward() {
    auto duel = Duel();
    return duel ? duel->JoinRewardText() : std::string();
}

std::string BumperDuelDataHelper::GetBumperTipPopupTitle() {
    auto duel = Duel();
    return GetTimesDesc(duel ? duel->GetTimes() : 0) + " " + Text(152108, "Try");
}

std::string BumperDuelDataHelper::GetBumperTipPopupSubheading() {
    return Text(152109, "Reward") + ": " + BumperDuelScreenConst::PointEmote + " " +
           std::to_string(GetBumperResultPopupCollectNum());
}

std::string BumperDuelDataHelper::GetBumperResultPopupTitle() {
    return Text(152110, "Congratulations!");
}

std::string BumperDuelDataHelper::GetBumperResultPopupDesc() {
    auto duel = Duel();
    return duel && duel->GetTimes() > 1 ? Text(152114, "Win at first try,achieve top score!")
                                        : Text(152111, "You got the top points for this level!");
}

std::string BumperDuelDataHelper::GetBumperResultDescTitle() {
    auto duel = Duel();
    if (!duel) return std::string();
    const std::int32_t times = duel->GetTimes();
    engine::Debug::Log("TextChange::times = " + std::to_string(times) +
                       " , language = " + Text(152228, "3rd-Try!"));
    switch (times) {
        case 1:
            return Text(152226, "First-Try!");
        case 2:
            return Text(152227, "Second-Try!");
        case 3:
            return Text(152228, "3rd-Try!");
        default:
            return Format(Text(152112, "({0}th Try"), std::to_string(times));
    }
}

std::string BumperDuelDataHelper::GetBumperResultPopupTap() {
    return Text(152113, "Tap to Continue");
}

std::string BumperDuelDataHelper::GetTimesDesc(std::int32_t times) {
    switch (times) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(times) + "th";
    }
}

std::string BumperDuelDataHelper::GetNameLimit10(const std::string& name) {
    return name.size() <= 10 ? name : name.substr(0, 7) + "...";
}

std::string BumperDuelDataHelper::CountdownText(std::int32_t seconds) {
    if (seconds <= 0) return GetCountdownFinishText();
    const std::int32_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    auto two = [](std::int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return (h > 0 ? two(h) + ":" : std::string()) + two(m) + ":" + two(s);
}

// ---- DuelBarMath ----

float DuelBarMath::GetX(float left, float right) {
    if (left == 0 && right == 0) return 0.5f;
    return left / (left + right);
}

float DuelBarMath::ScoreAt(float last, float now, float f) {
    return std::min(last + f * (now - last), now);
}

float DuelBarMath::ShareAfterAdd(const DuelGroup& group, std::int32_t added) {
    const auto& self = group.SelfItem;
    const auto& rival = group.RivalItem;
    const float x0 = GetX(static_cast<float>(self.LastScore), static_cast<float>(rival.LastScore));
    const float x1 = GetX(static_cast<float>(self.NowScore), static_cast<float>(rival.NowScore));
    const std::int32_t span = self.NowScore - self.LastScore;
    // Without a gain to share out the marker stays where it was.
    if (span == 0) return x0;
    return x0 + (x1 - x0) * static_cast<float>(added) / static_cast<float>(span);
}

// ---- ArtDuelInfoView ----

void ArtDuelInfoView::UpdatePositionByX(float x) {
    if (!scoreResult) return;
    Place(scoreResult.Get(), Lerp(PlaceOf(leftMargin), PlaceOf(rightMargin), x));
}

void ArtDuelInfoView::UpdateByScore(float left, float right, bool movePos) {
    if (movePos) UpdatePositionByX(DuelBarMath::GetX(left, right));
    SetText(leftScore, std::to_string(static_cast<std::int32_t>(left)));
    SetText(rightScore, std::to_string(static_cast<std::int32_t>(right)));
}

void ArtDuelInfoView::BindViewData(const DuelGroup& group) {
    // Display names come from outside the game: no markup of theirs is read.
    for (const auto* name : {&leftName, &rightName})
        if (*name) (*name)->SetSupportRichText(false);
    SetText(leftName, group.SelfItem.Name);
    SetText(rightName, group.RivalItem.Name);
    UpdateByScore(static_cast<float>(group.SelfItem.LastScore), static_cast<float>(group.RivalItem.LastScore),
                  true);
    _info = group;
}

void ArtDuelInfoView::BindViewDataAndPlay(const DuelGroup& group) {
    BindViewData(group);
    StartRoutine(PlayScoreAnim(group));
}

engine::Routine ArtDuelInfoView::PlayScoreAnim(DuelGroup group) {
    if (delay > 0) co_yield engine::WaitSeconds(delay);
    const auto& self = group.SelfItem;
    const auto& rival = group.RivalItem;
    const float startX =
        DuelBarMath::GetX(static_cast<float>(self.LastScore), static_cast<float>(rival.LastScore));
    const float endX =
        DuelBarMath::GetX(static_cast<float>(self.NowScore), static_cast<float>(rival.NowScore));
    float t = 0;
    while (t < duration) {
        t += static_cast<float>(engine::Time::DeltaTime());
        const float f = std::min(t / duration, 1.0f);
        UpdateByScore(
            DuelBarMath::ScoreAt(static_cast<float>(self.LastScore), static_cast<float>(self.NowScore), f),
            DuelBarMath::ScoreAt(static_cast<float>(rival.LastScore), static_cast<float>(rival.NowScore), f),
            false);
        UpdatePositionByX(startX + (endX - startX) * f);
        co_yield engine::NextFrame;
    }
}

void ArtDuelInfoView::UpdateByAddNum(std::int32_t added) {
    if (!_info) return;
    UpdateByScore(static_cast<float>(_info->SelfItem.LastScore + added),
                  static_cast<float>(_info->RivalItem.LastScore), false);
    UpdatePositionByX(DuelBarMath::ShareAfterAdd(*_info, added));
}

void ArtDuelInfoView::OnDisable() {
    StopAllRoutines();
    _info.reset();
}

// ---- ArtBumperPopup ----

void ArtBumperPopup::UpdateButtonActive(const std::string& state) {
    using C = BumperDuelScreenConst;
    SetActive(startButton, state == C::DualStateCanJoin);
    SetActive(playButton, state == C::DualStateActivity);
    SetActive(finishButton, state == C::DualStateFinishWin || state == C::DualStateFinishLost);
    SetActive(timeGameObject, state == C::DualStateCanJoin || state == C::DualStateActivity);
    SetActive(winKingObject, state == C::DualStateFinishWin);
    SetActive(lostKingObject, state == C::DualStateFinishLost);
}

void ArtBumperPopup::UpdateState(const std::string& state) {
    UpdateButtonActive(state);
}

void ArtBumperPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    Corvane::ServerData::Actions::ActionCollection::TryDoAction(
        "open_activity", {Logic::Object::Make<Rel::ActivityType>(Rel::ActivityType::BumperDuel)});
    SetText(titleText, BumperDuelDataHelper::GetTitle());
    SetText(joinDescText, BumperDuelDataHelper::GetJoinDesc());
    SetText(gameDescText, BumperDuelDataHelper::GetGameDesc());
    SetText(startButtonText, BumperDuelDataHelper::GetStartButtonText());
    SetText(playButtonText, BumperDuelDataHelper::GetPlayButtonText());
    SetText(claimButtonText, BumperDuelDataHelper::GetClaimButtonText());
    _countdown = BumperDuelDataHelper::GetCountdownTime();
    _countdownLeft = 0;
    SetText(countdownText, BumperDuelDataHelper::CountdownText(_countdown));
    SetText(boxRewardText, BumperDuelDataHelper::GetBoxReward());
    if (auto group = BumperDuelDataHelper::GetDuelGroup(false, true); group && duelInfo)
        duelInfo->BindViewDataAndPlay(*group);
    UpdateState(BumperDuelDataHelper::GetDuelState());
    auto duel = Duel();
    if (!duel) {
        Finish();
        return;
    }
    const auto state = duel->GetState();
    if (state == ActivityState::CanJoin) duel->SetShowedJoinPopup(true);
    if (state == ActivityState::Expired || state == ActivityState::Completed) duel->SetShowedRankPopup(true);
    const auto loop = duel->GetInfo().GetLoopInfo();
    Corvane::Activity::PageShowReporter::ReportPageShow(
        isUserClick, BumperDuelConst::ActivityId,
        static_cast<Corvane::Activity::PageShowReporter::ServerState>(state), loop ? loop->Id : 0, "");
}

void ArtBumperPopup::Update() {
    PopupBaseV2::Update();
    _countdownLeft += engine::Time::DeltaTime();
    if (_countdownLeft < 1.0) return;
    _countdownLeft = 0;
    _countdown = BumperDuelDataHelper::GetCountdownTime();
    SetText(countdownText, BumperDuelDataHelper::CountdownText(_countdown));
}

void ArtBumperPopup::Finish() {
    if (_finished) return;
    _finished = true;
    RunOnce(finishCb);
}

void ArtBumperPopup::OnClickCloseButton() {
    if (IsMatching()) return;
    if (auto duel = Duel()) {
        const auto loop = duel->GetInfo().GetLoopInfo();
        Corvane::Activity::PageShowReporter::ReportPageClickClose(
            BumperDuelConst::ActivityId,
            static_cast<Corvane::Activity::PageShowReporter::ServerState>(duel->GetState()),
            loop ? loop->Id : 0, isUserClick, "");
    }
    Popup();
    Finish();
}

void ArtBumperPopup::OnClickStartButton() {
    if (_isClickStart) return;
    if (!BumperDuelDataHelper::IsBumperDuelEnable()) {
        Popup();
        Finish();
        return;
    }
    _isClickStart = true;
    if (auto group = BumperDuelDataHelper::GetDuelGroup(false, true); group && duelInfo)
        duelInfo->BindViewDataAndPlay(*group);
    SetText(boxRewardText, BumperDuelDataHelper::GetBoxReward());
    _countdown = BumperDuelDataHelper::GetCountdownTime();
    SetText(countdownText, BumperDuelDataHelper::CountdownText(_countdown));
    ShowMask(true);
    StartRoutine(PlayMatchAnim());
}

engine::Routine ArtBumperPopup::PlayMatchAnim() {
    if (matchDuration > 0) co_yield engine::WaitSeconds(matchDuration);
    UpdateButtonActive(BumperDuelScreenConst::DualStateActivity);
    OnMatchAnimationEnd();
}

void ArtBumperPopup::OnMatchAnimationEnd() {
    _matchEnded = true;
    ShowMask(false);
    auto duel = Duel();
    if (!duel) {
        Finish();
        return;
    }
    const std::string reward = duel->JoinRewardText();
    if (reward.empty()) return;
    // The join reward is paid only by the call that joined.
    if (duel->ClaimJoinReward())
        Corvane::ServerData::Actions::ActionCollection::TryDoAction(
            "gain_assets", {Logic::Object(reward), Logic::Object(std::string(BumperDuelConst::ClaimReason))});
    _countdown = BumperDuelDataHelper::GetCountdownTime();
    SetText(countdownText, BumperDuelDataHelper::CountdownText(_countdown));
    isUserClick = false;
    const auto loop = duel->GetInfo().GetLoopInfo();
    Corvane::Activity::PageShowReporter::ReportPageShow(
        false, BumperDuelConst::ActivityId,
        static_cast<Corvane::Activity::PageShowReporter::ServerState>(duel->GetState()), loop ? loop->Id : 0,
        "");
}

void ArtBumperPopup::OnClickPlayButton() {
    Basic::EventBus::GenericEventParam<Corvane::Home::PreGamePopupSource> param(
        Corvane::Home::PreGamePopupSource::activity_bumper_duel);
    Basic::EventBus::EventBus::Trigger(Corvane::Home::HomeViewShowNextLevelEvent, param);
    Popup();
    Finish();
}

void ArtBumperPopup::OnClickClaimButton() {
    auto duel = Duel();
    if (!duel) {
        Finish();
        return;
    }
    auto* task = duel->GetRankTask();
    auto* held = task ? task->GetCurrentRankReward() : nullptr;
    if (held && held->GetTaskRewardState() == ActivityCore::Enum::TaskRewardState::Available) {
        // The reward and the settled duel reach the player state in one turn; a refused grant
        // keeps the reward to claim later.
        if (!duel->GrantAndClaimRankReward()) return;
    } else {
        duel->ClaimRankReward();
    }
    RefreshBumperDuelIcon();
    Popup();
    Finish();
}

// ---- ArtBumperResultPopup ----

void ArtBumperResultPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    SetText(titleText, BumperDuelDataHelper::GetBumperResultPopupTitle());
    SetText(descText, BumperDuelDataHelper::GetBumperResultPopupDesc());
    SetText(tapText, BumperDuelDataHelper::GetBumperResultPopupTap());
    SetText(descTitleText, BumperDuelDataHelper::GetBumperResultDescTitle());
    if (auto group = BumperDuelDataHelper::GetDuelGroup(true, false); group && duelInfo)
        duelInfo->BindViewData(*group);
    SetAddCount(BumperDuelDataHelper::GetBumperResultPopupCollectNum());
}

void ArtBumperResultPopup::SetAddCount(std::int32_t count) {
    _maxCount = count;
    _nowCount = 0;
    SetText(collectText, "+" + std::to_string(count));
    StartRoutine(PlayShowAnim());
}

engine::Routine ArtBumperResultPopup::PlayShowAnim() {
    SetActive(claimButton, false);
    if (delay > 0) co_yield engine::WaitSeconds(delay);
    SetActive(claimButton, true);
}

void ArtBumperResultPopup::OnClickClaimButton() {
    if (!claimButton || !claimButton->ActiveSelf() || _hiding) return;
    SetActive(claimButton, false);
    // Nothing to fly: the popup closes at once.
    if (_maxCount < 1 || !flyItem || !catchArea) {
        StartRoutine(PlayHideAnim());
        return;
    }
    StartRoutine(PlayCollectAnim());
}

engine::Routine ArtBumperResultPopup::PlayCollectAnim() {
    auto* parent = flyItem->GetTransform()->Parent();
    auto* trigger = catchArea->GetComponent<engine::ui::TriggerBox2D>();
    if (!trigger) trigger = catchArea->AddComponent<engine::ui::TriggerBox2D>();
    engine::Ref<ArtBumperResultPopup> self(this);
    trigger->onEnter = [self](engine::GameObject& item) {
        if (!self) return;
        item.SetActive(false);
        self->OnCollect();
    };
    struct Flight {
        engine::Ref<engine::GameObject> item;
        float start = 0;
        bool landed = false;
    };
    std::vector<Flight> flights;
    const engine::ui::Vector2 from = PlaceOf(flyFrom), to = PlaceOf(catchArea);
    for (std::int32_t i = 0; i < _maxCount; ++i) {
        auto* copy = engine::GameObject::Create("FlyItem" + std::to_string(i),
                                                parent ? parent->GetGameObject() : GetGameObject());
        engine::ui::RectTransform::Ensure(copy)->SetSizeDelta({40, 40});
        copy->AddComponent<engine::ui::TriggerBody2D>();
        Place(copy, from);
        flights.push_back({engine::Ref<engine::GameObject>(copy), flyGap * static_cast<float>(i)});
    }
    const float end = flyGap * static_cast<float>(std::max(_maxCount - 1, 0)) + flyDuration;
    float t = 0;
    while (!_hiding) {
        t += static_cast<float>(engine::Time::DeltaTime());
        for (auto& flight : flights) {
            if (flight.landed || !flight.item) continue;
            const float f = std::clamp((t - flight.start) / flyDuration, 0.0f, 1.0f);
            Place(flight.item.Get(), Lerp(from, to, f));
            if (f >= 1.0f) {
                flight.landed = true;
                // An item whose path ends outside the catch area still arrives.
                if (flight.item->ActiveSelf()) {
                    flight.item->SetActive(false);
                    OnCollect();
                }
            }
        }
        // Items that never arrive do not hold the level's flow.
        if (t > end + arrivalGrace && !_hiding) StartRoutine(PlayHideAnim());
        co_yield engine::NextFrame;
    }
}

void ArtBumperResultPopup::OnCollect() {
    if (_hiding) return;
    ++_nowCount;
    if (duelInfo) duelInfo->UpdateByAddNum(_nowCount);
    SetText(collectText, "+" + std::to_string(std::max(_maxCount - _nowCount, 0)));
    if (_nowCount >= _maxCount) StartRoutine(PlayHideAnim());
}

engine::Routine ArtBumperResultPopup::PlayHideAnim() {
    if (_hiding) co_return;
    _hiding = true;
    co_yield engine::WaitSeconds(0.3);
    RunClose();
    co_yield engine::WaitSeconds(0.1);
    Popup();
}

void ArtBumperResultPopup::RunClose() {
    RunOnce(_onClose);
}

void ArtBumperResultPopup::OnDestroy() {
    // The level's flow goes on however the popup went.
    RunClose();
    PopupBaseV2::OnDestroy();
}

// ---- ArtBumperTipPopup ----

void ArtBumperTipPopup::Start() {
    StartRoutine(PlayAnim());
}

engine::Routine ArtBumperTipPopup::PlayAnim() {
    if (startDelay > 0) co_yield engine::WaitSeconds(startDelay);
    if (showDuration > 0) co_yield engine::WaitSeconds(showDuration);
    if (onFinishAnimation) {
        auto finish = std::move(onFinishAnimation);
        onFinishAnimation = nullptr;
        finish();
    }
    engine::Object::Destroy(GetGameObject());
}

// ---- BumperDuelArtHelper ----

void BumperDuelArtHelper::OpenPopup(bool isUserClick, std::function<void()> finishCb) {
    auto& popups = PopupManager::Instance();
    auto* view = Load(BumperDuelScreenConst::PopupAddress, popups.PopupParent(), "ArtBumperPopup.Open");
    auto* popup = view ? view->GetComponent<ArtBumperPopup>() : nullptr;
    if (!popup) {
        if (view) engine::Object::Destroy(view);
        if (finishCb) finishCb();
        return;
    }
    popup->isUserClick = isUserClick;
    popup->finishCb = std::move(finishCb);
    engine::Ref<ArtBumperPopup> ref(popup);
    // A popup taken down by the stack still ends its work.
    popups.Show(*view, {}, [ref] {
        if (ref && ref->finishCb) {
            auto finish = std::move(ref->finishCb);
            ref->finishCb = nullptr;
            finish();
        }
    });
}

void BumperDuelArtHelper::OpenResult(std::function<void()> onClose) {
    auto& popups = PopupManager::Instance();
    auto* view = Load(BumperDuelScreenConst::ResultAddress, popups.PopupParent(), "ArtBumperResult.Open");
    auto* popup = view ? view->GetComponent<ArtBumperResultPopup>() : nullptr;
    if (!popup) {
        if (view) engine::Object::Destroy(view);
        // The level-pass flow goes on without the result.
        if (onClose) onClose();
        return;
    }
    auto shared = std::make_shared<std::function<void()>>(std::move(onClose));
    auto once = [shared] {
        if (!*shared) return;
        auto run = std::move(*shared);
        *shared = nullptr;
        run();
    };
    popup->SetOnClose(once);
    popups.Show(*view, {}, once);
}

void BumperDuelArtHelper::OpenTip(engine::Transform* root, std::function<void()> finishCb) {
    if (BumperDuelDataHelper::RCSwitch() || BumperDuelDataHelper::GetBumperResultPopupCollectNum() <= 0)
        return;
    auto* view =
        Load(BumperDuelScreenConst::TipAddress, root ? root->GetGameObject() : nullptr, "ArtBumperTip.Open");
    auto* tip = view ? view->GetComponent<ArtBumperTipPopup>() : nullptr;
    if (!tip) {
        if (view) engine::Object::Destroy(view);
        return;
    }
    SetText(tip->titleText, BumperDuelDataHelper::GetBumperTipPopupTitle());
    SetText(tip->subheadingText, BumperDuelDataHelper::GetBumperTipPopupSubheading());
    tip->onFinishAnimation = std::move(finishCb);
}

// ---- BumperDuelPopupFlow ----

std::vector<Corvane::Activity::ActivityFlowItem> BumperDuelPopupFlow::GetFlowItems() {
    return {{BumperDuelScreenConst::FlowName, &BumperDuelPopupFlow::DoShowInFlow,
             &BumperDuelPopupFlow::CanShow, true}};
}

bool BumperDuelPopupFlow::CanShowRankPopup() {
    auto duel = Duel();
    return duel && !duel->GetShowedRankPopup() &&
           static_cast<std::int32_t>(duel->GetState()) > static_cast<std::int32_t>(ActivityState::Active);
}

bool BumperDuelPopupFlow::CanShowJoinPopup() {
    auto duel = Duel();
    return duel && !duel->GetShowedJoinPopup() && duel->GetState() == ActivityState::CanJoin;
}

void BumperDuelPopupFlow::DoShowInFlow(std::function<void()> finishCb) {
    if (CanShow()) {
        BumperDuelArtHelper::OpenPopup(false, std::move(finishCb));
        return;
    }
    if (finishCb) finishCb();
}

// ---- registration ----

namespace {

template <class T>
engine::Ref<T> RefOf(const engine::view::ComponentFields& f, const char* name) {
    return engine::Ref<T>(f.RefAs<T>(name));
}

engine::Ref<engine::GameObject> ObjectOf(const engine::view::ComponentFields& f, const char* name) {
    return engine::Ref<engine::GameObject>(f.RefObject(name));
}

template <class P>
void OnClick(const engine::view::ComponentFields& f, const char* name, P& popup, void (P::*press)()) {
    engine::Ref<P> self(&popup);
    if (auto* button = f.RefAs<engine::ui::Button>(name))
        button->onClick.Add([self, press] {
            if (self) (self.Get()->*press)();
        });
}

}  // namespace

void RegisterBumperDuelScreens() {
    using engine::ui::Text;
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<ArtDuelInfoView>(
        "ArtDuelInfoView", [](engine::Component& c, const ComponentFields& f) {
            auto& bar = static_cast<ArtDuelInfoView&>(c);
            bar.scoreResult = ObjectOf(f, "scoreResult");
            bar.leftMargin = ObjectOf(f, "leftMargin");
            bar.rightMargin = ObjectOf(f, "rightMargin");
            bar.leftScore = RefOf<Text>(f, "leftScore");
            bar.rightScore = RefOf<Text>(f, "rightScore");
            bar.leftName = RefOf<Text>(f, "leftName");
            bar.rightName = RefOf<Text>(f, "rightName");
            bar.delay = static_cast<float>(f.Number("delay", bar.delay));
            bar.duration = static_cast<float>(f.Number("duration", bar.duration));
        });
    engine::view::ComponentRegistry::Register<ArtBumperPopup>(
        "ArtBumperPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<ArtBumperPopup&>(c);
            p.ApplyTemplateFields(f);
            p.titleText = RefOf<Text>(f, "titleText");
            p.joinDescText = RefOf<Text>(f, "joinDescText");
            p.gameDescText = RefOf<Text>(f, "gameDescText");
            p.startButtonText = RefOf<Text>(f, "startButtonText");
            p.playButtonText = RefOf<Text>(f, "playButtonText");
            p.claimButtonText = RefOf<Text>(f, "claimButtonText");
            p.countdownText = RefOf<Text>(f, "countdownText");
            p.boxRewardText = RefOf<Text>(f, "boxRewardText");
            p.startButton = ObjectOf(f, "startButton");
            p.playButton = ObjectOf(f, "playButton");
            p.finishButton = ObjectOf(f, "finishButton");
            p.timeGameObject = ObjectOf(f, "timeGameObject");
            p.winKingObject = ObjectOf(f, "winKingObject");
            p.lostKingObject = ObjectOf(f, "lostKingObject");
            p.duelInfo = RefOf<ArtDuelInfoView>(f, "duelInfo");
            p.matchDuration = static_cast<float>(f.Number("matchDuration", p.matchDuration));
            OnClick(f, "closeButton", p, &ArtBumperPopup::OnClickCloseButton);
            OnClick(f, "startClick", p, &ArtBumperPopup::OnClickStartButton);
            OnClick(f, "playClick", p, &ArtBumperPopup::OnClickPlayButton);
            OnClick(f, "claimClick", p, &ArtBumperPopup::OnClickClaimButton);
        });
    engine::view::ComponentRegistry::Register<ArtBumperResultPopup>(
        "ArtBumperResultPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<ArtBumperResultPopup&>(c);
            p.ApplyTemplateFields(f);
            p.titleText = RefOf<Text>(f, "titleText");
            p.descText = RefOf<Text>(f, "descText");
            p.descTitleText = RefOf<Text>(f, "descTitleText");
            p.tapText = RefOf<Text>(f, "tapText");
            p.collectText = RefOf<Text>(f, "collectText");
            p.claimButton = ObjectOf(f, "claimButton");
            p.flyItem = ObjectOf(f, "flyItem");
            p.flyFrom = ObjectOf(f, "flyFrom");
            p.catchArea = ObjectOf(f, "catchArea");
            p.duelInfo = RefOf<ArtDuelInfoView>(f, "duelInfo");
            p.delay = static_cast<float>(f.Number("delay", p.delay));
            p.flyDuration = static_cast<float>(f.Number("flyDuration", p.flyDuration));
            OnClick(f, "claimClick", p, &ArtBumperResultPopup::OnClickClaimButton);
        });
    engine::view::ComponentRegistry::Register<ArtBumperTipPopup>(
        "ArtBumperTipPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& tip = static_cast<ArtBumperTipPopup&>(c);
            tip.titleText = RefOf<Text>(f, "titleText");
            tip.subheadingText = RefOf<Text>(f, "subheadingText");
            tip.startDelay = static_cast<float>(f.Number("startDelay", tip.startDelay));
            tip.showDuration = static_cast<float>(f.Number("showDuration", tip.showDuration));
        });
    Corvane::Activity::ActivityViewFlowHelper::RegisterPopupFlow(
        BumperDuelConst::ActivityId, [] { return std::make_unique<BumperDuelPopupFlow>(); });
    RegisterBumperDuelIcon();

    // The level screens' questions and the result before the pass popup.
    auto& links = Corvane::Home::Level::LevelSessionLinks::Current();
    links.BumperDuelArtGameMainTips = [](engine::Transform* root) {
        // A new level: no result of it was shown yet.
        Corvane::GamePlayer::Popup::LevelPass::DuelLevelResult::Current().shownForThisWin = false;
        BumperDuelArtHelper::OpenTip(root, {});
    };
    auto& pass = Corvane::GamePlayer::Popup::LevelPass::DuelLevelResult::Current();
    pass.ResultFirst = [] { return BumperDuelDataHelper::GetBumperResultRewardSwitch(); };
    pass.Open = [](std::function<void()> closed) { BumperDuelArtHelper::OpenResult(std::move(closed)); };
    auto& triple = Corvane::TriplePlugin::TripleLevelPassPopupHelp::DuelResultScreen();
    triple.CollectNum = [] { return BumperDuelDataHelper::GetBumperResultPopupCollectNum(); };
    triple.Open = [](std::function<void()> closed) {
        // The pass popup that follows does not show the result again.
        Corvane::GamePlayer::Popup::LevelPass::DuelLevelResult::Current().shownForThisWin = true;
        BumperDuelArtHelper::OpenResult(std::move(closed));
    };
}

}  // namespace ActivityBumperDuel
