/*
 * Turns the duel's state into texts, scores and state names, and runs the three views that show
 * them: the main popup, the level result and the tip on the play screen. Each opener is a
 * coroutine that waits for its view, fills the view's keys from BumperDuelDataHelper and then
 * waits for actions until one ends it. Callbacks carry the flow onward to the home popup flow, the
 * level-pass popup or the icon. RegisterBumperDuelScreens hooks the openers into those places and
 * has to run before they can reach the duel.
 */
#include "activities/races/bumper_duel/bumper_duel_screens.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "activities/entrance/activity_helpers.h"
#include "activities/races/bumper_duel/art/art_pk_activity.h"
#include "activities/races/bumper_duel/bumper_duel_icon.h"
#include "activities/races/bumper_duel/bumper_duel_system.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "home/popup_stack/home_services.h"
#include "home/reward/assets_popup_helper.h"
#include "launch/language/language_manager.h"
#include "level/popups/duel_level_result.h"
#include "level/popups/triple_in_game_service.h"
#include "level/session/level_session_links.h"
#include "state/config/server_config.h"
#include "state/rules/game_actions.h"
#include "state/rules/reward_helper.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/art_view_steps.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace ActivityBumperDuel {

using ArtCore::Steps::CloseView;
using ArtCore::Steps::DisposeObserver;
using ArtCore::Steps::NextAction;
using ArtCore::Steps::OpenContext;
using ArtCore::Steps::Opened;
using ArtCore::Steps::RunOnce;

namespace {

using Corvane::Activities::ActivityState;
namespace Rel = Corvane::ServerData::Requests::ActivityRelated;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// Replaces the first {0} only; a text without the placeholder comes back unchanged.
std::string Format(std::string text, const std::string& value) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Looked up anew at each use and null when there is no duel, so callers test the result before
// reading it.
std::shared_ptr<BumperDuelSystem> Duel() {
    return BumperDuelSystem::Find();
}

// Does nothing when no mask instance exists. Each show needs its hide, or the mask keeps covering
// the screen.
void ShowMask(bool shown) {
    if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance())
        shown ? mask->Show() : mask->Hide();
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

// The switch turns the result off when it is true, and a level that brought no points shows no
// result either.
bool BumperDuelDataHelper::GetBumperResultRewardSwitch() {
    return !RCSwitch() && GetBumperResultPopupCollectNum() > 0;
}

// Expired and Completed look the same to the view: rank 1 is a win, while another rank or a
// missing rank task is a loss. Without a duel the state is the empty string.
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
        // A state with no look of its own, NotEnable among them, is logged and gives the empty
        // string.
        default:
            Basic::Log::LogManager::LogFatal("GetDuelState Error NotEnable", std::exception_ptr(), "Activity",
                                             "P2");
            return std::string();
    }
}

// Builds both sides of the bar with a last and a now score, from which the view counts up. After a
// level pass the player's last score is the now score less the collected points: 30 now with 8
// collected starts at 22. Otherwise it is the player's LastCupCount. A side that no player fills
// keeps its placeholder name and zeros.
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
            // The rival's last and now scores are equal, so only the player's side has a gain to
            // show.
            group.RivalItem = {GetNameLimit10(player->GetName()), now, now};
        }
    }
    // Has to stay after the loop: the group has by then copied the LastCupCount from before this
    // refresh. Moved up, it could take away the gain that the bar is about to play.
    if (needRefresh) duel->RefreshLastShowCount();
    const std::string state = GetDuelState();
    // A finished duel shows its final score at once: with the last score equal to the now score
    // there is nothing left to count up.
    if (state == BumperDuelScreenConst::DualStateFinishWin ||
        state == BumperDuelScreenConst::DualStateFinishLost)
        group.SelfItem.LastScore = group.SelfItem.NowScore;
    return group;
}

// Needs loop info as well as an enabled state, because the countdown and the reported loop id come
// from it.
bool BumperDuelDataHelper::IsBumperDuelEnable() {
    auto duel = Duel();
    return duel && duel->GetState() != ActivityState::NotEnable && duel->GetInfo().GetLoopInfo().has_value();
}

// Whole seconds to the loop's end, with the fraction cut off: 90.7 seconds left give 90. Without a
// loop it is 0, and after the end it goes negative; CountdownText shows the finished text for
// both.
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
    // The sprite tag goes in front of the label only while the duel says the start reward is still
    // to be shown.
    return duel && duel->NeedShowStartReward() ? "<sprite=12>  " + start : start;
}

std::string BumperDuelDataHelper::GetPlayButtonText() {
    return Text(152104, "Play");
}

// Only rank 1 reads Claim. A lost duel, or one without a rank task, reads Continue, though the
// same button action handles both.
std::string BumperDuelDataHelper::GetClaimButtonText() {
    auto duel = Duel();
    auto* task = duel ? duel->GetRankTask() : nullptr;
    return task && task->GetCurrentRank() == 1 ? Text(152105, "Claim") : Text(152106, "Continue");
}

std::string BumperDuelDataHelper::GetCountdownFinishText() {
    return Text(151309, "Finished");
}

// Takes the first entry of the rank rewards, whatever rank the player holds. A missing task, an
// empty list or an entry without a reward gives the empty string.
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

// Joins the ordinal and the word, so two attempts read "2nd Try". Without a duel the count is
// taken as 0.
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

// From the second attempt on the text tells how to reach the top score; a first-attempt win is
// told that it got the top points.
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
    // The first three attempts have whole texts of their own to translate; other counts are put
    // into the placeholder of one shared text.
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

// A cut name is exactly as long as the limit: 7 characters kept plus 3 dots. "BumperDriver" has 12
// and becomes "BumperD...", while a name of 10 stays whole.
std::string BumperDuelDataHelper::GetNameLimit10(const std::string& name) {
    return name.size() <= 10 ? name : name.substr(0, 7) + "...";
}

// The hours appear only when there are some: 3725 seconds give 01:02:05 and 125 give 02:05. Zero
// or less gives the finished text.
std::string BumperDuelDataHelper::CountdownText(std::int32_t seconds) {
    if (seconds <= 0) return GetCountdownFinishText();
    const std::int32_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    auto two = [](std::int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return (h > 0 ? two(h) + ":" : std::string()) + two(m) + ":" + two(s);
}

// ---- BumperDuelArtHelper ----

namespace {

// Runs an opener in the context; without one (no boot) the opening fails at once.
template <class View>
engine::Routine OpenIn(std::shared_ptr<ArtCore::IArtOpenContext> ctx, engine::Routine opening,
                       std::shared_ptr<Opened<View>> opened) {
    if (!ctx) {
        // The view stays null, so Arrived reports this error and the opener ends as it does after
        // any failed opening.
        opened->error = std::make_exception_ptr(std::runtime_error("no boot to open the view under"));
        co_return;
    }
    co_yield std::move(opening);
}

// Makes the callback that stores what the opening brought. The lambda shares ownership of opened,
// so the result has a place to go however long the opening takes. The Ref to the view's object is
// kept beside the raw view pointer because later steps test it to learn whether the view is still
// there.
template <class View>
ArtPKActivity::Art::Open::Callback<View> Keep(const std::shared_ptr<Opened<View>>& opened) {
    return [opened](View* view, std::exception_ptr error) {
        opened->view = view;
        if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
        opened->error = std::move(error);
    };
}

// True when the view is there to fill; else logs the failure.
template <class View>
bool Arrived(const Opened<View>& opened, const char* logName) {
    if (opened.view && opened.object && opened.view->Data()) return true;
    Basic::Log::LogManager::LogFatal(std::string(logName) + ": " + engine::ExceptionMessage(opened.error),
                                     opened.error, "Activity", "P2");
    return false;
}

// The cast passes the duel's state by number, so ActivityState and the reporter's ServerState have
// to number their states alike.
void ReportShow(bool isUserClick, BumperDuelSystem& duel, std::int32_t loopId) {
    Corvane::Activity::PageShowReporter::ReportPageShow(
        isUserClick, BumperDuelConst::ActivityId,
        static_cast<Corvane::Activity::PageShowReporter::ServerState>(duel.GetState()), loopId, "");
}

// Pays the held rank and shows it in the reward popup; `finish` runs when that closes, at once
// without a reward. A refused grant keeps the reward to claim later.
void ClaimRank(BumperDuelSystem& duel, std::function<void()> finish) {
    auto* task = duel.GetRankTask();
    auto* held = task ? task->GetCurrentRankReward() : nullptr;
    std::string reward;
    // Only an Available reward is granted and shown. Its text is read before the claim settles the
    // duel, because the popup below still needs it.
    if (held && held->GetTaskRewardState() == ActivityCore::Enum::TaskRewardState::Available) {
        reward = duel.CurrentRankRewardText();
        // The reward and the settled duel reach the player state in one turn.
        if (!duel.GrantAndClaimRankReward()) reward.clear();
    } else {
        // With nothing available to pay, the rank is still claimed so that the duel is settled;
        // reward stays empty and the flow goes on without a popup.
        duel.ClaimRankReward();
    }
    // Reached without a payable reward and after a refused grant alike.
    if (reward.empty()) {
        RefreshBumperDuelIcon();
        if (finish) finish();
        return;
    }
    Corvane::Home::AssetPopupData data;
    data.Reward = Corvane::ServerData::Helper::RewardHelper::ParseReward(reward);
    // The callback sits behind a shared pointer because done is given to Push and may also be
    // called from the catch below. Copies of done then hand RunOnce the same function object, not
    // one each.
    auto done = [finish = std::make_shared<std::function<void()>>(std::move(finish))] {
        RefreshBumperDuelIcon();
        RunOnce(*finish);
    };
    // A popup that fails to open must not stall the caller: the failure is logged and done runs in
    // its place. The reward has already been granted by then, so only its display is lost.
    try {
        Corvane::Home::Popup::AssetsPopupHelper::Push(data, done);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("bumper duel reward popup did not open", std::current_exception(),
                                         "Activity", "P2");
        done();
    }
}

}  // namespace

// Opens the main popup, fills it and then handles its actions one by one until one of them ends
// the flow. Each way out runs finishCb or hands it to ClaimRank, since the home popup flow waits
// on it. isUserClick goes only into the page reports.
engine::Routine BumperDuelArtHelper::OpenPopup(bool isUserClick, std::function<void()> finishCb,
                                               std::function<void()> openCb) {
    using ArtPKActivity::Def::IBumperPopupPrefab;
    Corvane::ServerData::Actions::ActionCollection::TryDoAction(
        "open_activity", {Logic::Object::Make<Rel::ActivityType>(Rel::ActivityType::BumperDuel)});
    auto ctx = OpenContext("ArtBumperPopup.Open");
    auto opened = std::make_shared<Opened<IBumperPopupPrefab>>();
    engine::Routine opening =
        OpenIn(ctx, ArtPKActivity::Art::Open::BumperDuelPopup(ctx, Logic::Object{}, Keep(opened)), opened);
    co_yield std::move(opening);
    // Tells that the opening is over, not that it succeeded: it runs before the check below, so a
    // failed opening calls it too.
    if (openCb) openCb();
    if (!Arrived(*opened, "ArtBumperPopup.Open")) {
        RunOnce(finishCb);
        co_return;
    }
    auto* view = opened->view;
    const auto& s = view->Scheme();
    auto data = view->Data();
    // Captures by reference, which holds because ctx and data live in the same coroutine frame as
    // the lambda, across its waits.
    auto set = [&ctx, &data](const ArtCore::IArtKey<>& key, Logic::Object value) {
        key.Set(ctx, *data, std::move(value));
    };
    set(s.title, Logic::Object(BumperDuelDataHelper::GetTitle()));
    set(s.joinDesc, Logic::Object(BumperDuelDataHelper::GetJoinDesc()));
    set(s.gameDesc, Logic::Object(BumperDuelDataHelper::GetGameDesc()));
    set(s.startButtonText, Logic::Object(BumperDuelDataHelper::GetStartButtonText()));
    set(s.playButtonText, Logic::Object(BumperDuelDataHelper::GetPlayButtonText()));
    set(s.claimButtonText, Logic::Object(BumperDuelDataHelper::GetClaimButtonText()));
    set(s.countdownTime, Logic::Object(BumperDuelDataHelper::GetCountdownTime()));
    set(s.countdownFinishText, Logic::Object(BumperDuelDataHelper::GetCountdownFinishText()));
    set(s.boxReward, Logic::Object(BumperDuelDataHelper::GetBoxReward()));
    set(s.startReward, Logic::Object(BumperDuelDataHelper::GetStartReward()));
    // Each call also refreshes the last shown count, so a second group built later in this popup
    // starts from that refreshed count. Without a duel the key gets an empty object.
    auto group = [] {
        auto got = BumperDuelDataHelper::GetDuelGroup(false, true);
        return got ? Logic::Object::Make<DuelGroup>(*got) : Logic::Object{};
    };
    set(s.dualInfo, group());
    set(s.dualState, Logic::Object(BumperDuelDataHelper::GetDuelState()));
    auto duel = Duel();
    if (!duel) {
        RunOnce(finishCb);
        co_return;
    }
    const auto state = duel->GetState();
    // These marks are what CanShowJoinPopup and CanShowRankPopup read. Once set, the home flow
    // does not bring up the same popup by itself again; a tap on the icon still opens it.
    if (state == ActivityState::CanJoin) duel->SetShowedJoinPopup(true);
    if (state == ActivityState::Expired || state == ActivityState::Completed) duel->SetShowedRankPopup(true);
    const auto loop = duel->GetInfo().GetLoopInfo();
    // Read once and kept, so the show and close reports of this popup name the loop it was opened
    // in, even if the duel moves on meanwhile.
    const std::int32_t loopId = loop ? loop->Id : 0;
    ReportShow(isUserClick, *duel, loopId);

    // Actions are told apart by the address of their key, so the loop below compares pointers and
    // not names.
    const ArtCore::IArtKey<>* close = &IBumperPopupPrefab::actionOnClickCloseButton;
    const ArtCore::IArtKey<>* start = &IBumperPopupPrefab::actionOnClickStartButton;
    const ArtCore::IArtKey<>* play = &IBumperPopupPrefab::actionOnClickPlayButton;
    const ArtCore::IArtKey<>* claim = &IBumperPopupPrefab::actionOnClickClaimButton;
    const ArtCore::IArtKey<>* matchEnd = &IBumperPopupPrefab::actionOnMatchAnimationEnd;
    const engine::Ref<engine::GameObject> object = opened->object;
    DisposeObserver watch{view->On({close, start, play, claim, matchEnd})};
    // NextAction writes the key that came in here and the loop reads it after the wait; null means
    // that the wait ended without an action.
    auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
    // True from the start press until the match animation ends. Meanwhile the mask is up, and
    // close and start are ignored.
    bool matching = false;
    for (;;) {
        engine::Routine next = NextAction(watch.observer, arrived);
        co_yield std::move(next);
        const ArtCore::IArtKey<>* key = *arrived;
        // Looked up again after each wait: the player may have left the popup open for long, and
        // the duel may have changed or gone.
        duel = Duel();
        // The view went away without a press. The mask is not part of the popup, so a match cut
        // short here has to take it down itself.
        if (!key || !object) {
            if (matching) ShowMask(false);
            RunOnce(finishCb);
            co_return;
        }
        if (key == close) {
            // The match leads into the join: the popup stays until it has ended.
            if (matching) continue;
            if (duel)
                Corvane::Activity::PageShowReporter::ReportPageClickClose(
                    BumperDuelConst::ActivityId,
                    static_cast<Corvane::Activity::PageShowReporter::ServerState>(duel->GetState()), loopId,
                    isUserClick, "");
            CloseView(object);
            RunOnce(finishCb);
            co_return;
        }
        if (key == start) {
            // A second press during the match would refresh the bar and restart the sequence, so
            // it is dropped.
            if (matching) continue;
            // The duel can end while the popup stands open. Then the popup closes before any match
            // starts or reward is paid.
            if (!BumperDuelDataHelper::IsBumperDuelEnable()) {
                CloseView(object);
                RunOnce(finishCb);
                co_return;
            }
            // From here the popup waits for the match animation; the join itself is claimed in the
            // matchEnd branch. The bar, box and countdown are set again because their values may
            // have aged since the opening.
            matching = true;
            set(s.dualInfo, group());
            set(s.boxReward, Logic::Object(BumperDuelDataHelper::GetBoxReward()));
            set(s.countdownTime, Logic::Object(BumperDuelDataHelper::GetCountdownTime()));
            ShowMask(true);
            continue;
        }
        if (key == matchEnd) {
            // The flag and the mask are cleared ahead of the exits below, so that none of them
            // leaves the screen covered.
            matching = false;
            ShowMask(false);
            if (!duel) {
                RunOnce(finishCb);
                co_return;
            }
            // Read before the claim, as the payment needs the text afterwards. With an empty text
            // this branch claims and reports nothing, and the popup goes on waiting.
            const std::string reward = duel->JoinRewardText();
            if (reward.empty()) continue;
            // The join reward is paid only by the call that joined.
            if (duel->ClaimJoinReward())
                Corvane::ServerData::Actions::ActionCollection::TryDoAction(
                    "gain_assets",
                    {Logic::Object(reward), Logic::Object(std::string(BumperDuelConst::ClaimReason))});
            set(s.countdownTime, Logic::Object(BumperDuelDataHelper::GetCountdownTime()));
            // The popup now shows the running duel without a new tap, so this show counts as
            // automatic, and so does the close report that may follow.
            isUserClick = false;
            ReportShow(false, *duel, loopId);
            continue;
        }
        // The event makes the home view show the next level, with this duel as the source, and
        // only then does the popup close.
        if (key == play) {
            Basic::EventBus::GenericEventParam<Corvane::Home::PreGamePopupSource> param(
                Corvane::Home::PreGamePopupSource::activity_bumper_duel);
            Basic::EventBus::EventBus::Trigger(Corvane::Home::HomeViewShowNextLevelEvent, param);
            CloseView(object);
            RunOnce(finishCb);
            co_return;
        }
        if (key == claim) {
            if (!duel) {
                RunOnce(finishCb);
                co_return;
            }
            // The flow goes on when the reward popup closes, not when this popup does.
            watch.observer->Dispose();
            watch.observer = nullptr;
            CloseView(object);
            // finishCb is moved away here: from now on ClaimRank alone has to run it, and this
            // coroutine must not touch it again.
            ClaimRank(*duel, std::move(finishCb));
            co_return;
        }
    }
}

// Opens the result of a won level and waits until it closes. Nothing here closes the view; the
// result sequence does that itself once the points have arrived.
engine::Routine BumperDuelArtHelper::OpenResult(std::function<void()> onClose) {
    using ArtPKActivity::Def::IBumperResultPopupPrefab;
    auto ctx = OpenContext("ArtBumperResult.Open");
    auto opened = std::make_shared<Opened<IBumperResultPopupPrefab>>();
    engine::Routine opening =
        OpenIn(ctx, ArtPKActivity::Art::Open::BumperDuelResult(ctx, Logic::Object{}, Keep(opened)), opened);
    co_yield std::move(opening);
    // The level-pass flow waits on onClose, so it runs however the result ends.
    if (!Arrived(*opened, "ArtBumperResult.Open")) {
        RunOnce(onClose);
        co_return;
    }
    auto* view = opened->view;
    const auto& s = view->Scheme();
    auto data = view->Data();
    s.title.Set(ctx, *data, Logic::Object(BumperDuelDataHelper::GetBumperResultPopupTitle()));
    s.desc.Set(ctx, *data, Logic::Object(BumperDuelDataHelper::GetBumperResultPopupDesc()));
    s.tap.Set(ctx, *data, Logic::Object(BumperDuelDataHelper::GetBumperResultPopupTap()));
    s.descTitle.Set(ctx, *data, Logic::Object(BumperDuelDataHelper::GetBumperResultDescTitle()));
    // The first argument makes the bar start at the score before this level. The second leaves the
    // last shown count unrefreshed, so the main popup can still play the gain later.
    if (auto group = BumperDuelDataHelper::GetDuelGroup(true, false))
        s.dualInfo.Set(ctx, *data, Logic::Object::Make<DuelGroup>(*group));
    s.collectNum.Set(ctx, *data, Logic::Object(BumperDuelDataHelper::GetBumperResultPopupCollectNum()));
    const ArtCore::IArtKey<>* close = &IBumperResultPopupPrefab::actionOnClickCloseButton;
    DisposeObserver watch{view->On({close, &IBumperResultPopupPrefab::actionOnClickClaimButton})};
    auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
    for (;;) {
        engine::Routine next = NextAction(watch.observer, arrived);
        co_yield std::move(next);
        // A claim press falls through to the next wait, because the flying points still have to
        // play. Only the close action or the loss of the view ends the flow.
        if (!*arrived || *arrived == close) {
            RunOnce(onClose);
            co_return;
        }
    }
}

// Shows the tip under the given root, or by itself when root is null. finishCb runs only when the
// tip reports the end of its animation: a tip that is switched off, has no points, fails to open
// or is removed early ends silently, so nothing may depend on that callback.
engine::Routine BumperDuelArtHelper::OpenTip(engine::Transform* root, std::function<void()> finishCb) {
    using ArtPKActivity::Def::IBumperTipPopupPrefab;
    if (BumperDuelDataHelper::RCSwitch() || BumperDuelDataHelper::GetBumperResultPopupCollectNum() <= 0)
        co_return;
    // Kept as a Ref because the opening takes time; the callback tests it again before moving the
    // tip under it.
    engine::Ref<engine::GameObject> parent(root ? root->GetGameObject() : nullptr);
    auto ctx = OpenContext("ArtBumperTip.Open");
    auto opened = std::make_shared<Opened<IBumperTipPopupPrefab>>();
    auto keep = Keep(opened);
    engine::Routine opening =
        OpenIn(ctx,
               ArtPKActivity::Art::Open::BumperDuelTip(
                   ctx, Logic::Object{},
                   [keep, parent](IBumperTipPopupPrefab* view, std::exception_ptr error) {
                       // The tip belongs to the play screen; its place there is the asset's own.
                       if (view && parent) view->ViewObject()->SetParent(parent.Get());
                       // Comes after the move to the parent, so the tip has its place before the
                       // coroutine goes on to fill it.
                       keep(view, std::move(error));
                   }),
               opened);
    co_yield std::move(opening);
    if (!Arrived(*opened, "ArtBumperTip.Open")) co_return;
    auto* view = opened->view;
    const auto& s = view->Scheme();
    auto data = view->Data();
    s.title.Set(ctx, *data, Logic::Object(BumperDuelDataHelper::GetBumperTipPopupTitle()));
    s.subheading.Set(ctx, *data, Logic::Object(BumperDuelDataHelper::GetBumperTipPopupSubheading()));
    const ArtCore::IArtKey<>* finished = &IBumperTipPopupPrefab::actionOnFinishAnimation;
    DisposeObserver watch{view->On({finished})};
    auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
    for (;;) {
        engine::Routine next = NextAction(watch.observer, arrived);
        co_yield std::move(next);
        if (!*arrived) co_return;
        if (*arrived == finished) {
            RunOnce(finishCb);
            co_return;
        }
    }
}

// Does not wait for the popup; finishCb tells the caller that the flow has ended.
void BumperDuelArtHelper::StartPopup(bool isUserClick, std::function<void()> finishCb) {
    QxFramework::CoroutineUtil::StartCoroutine(OpenPopup(isUserClick, std::move(finishCb), [] {}));
}

void BumperDuelArtHelper::StartResult(std::function<void()> onClose) {
    QxFramework::CoroutineUtil::StartCoroutine(OpenResult(std::move(onClose)));
}

void BumperDuelArtHelper::StartTip(engine::Transform* root, std::function<void()> finishCb) {
    QxFramework::CoroutineUtil::StartCoroutine(OpenTip(root, std::move(finishCb)));
}

// ---- BumperDuelPopupFlow ----

std::vector<Corvane::Activity::ActivityFlowItem> BumperDuelPopupFlow::GetFlowItems() {
    return {{BumperDuelScreenConst::FlowName, &BumperDuelRankingPopupHelper::DoShowInFlow,
             &BumperDuelRankingPopupHelper::CanShow, true}};
}

bool BumperDuelRankingPopupHelper::CanShowRankPopup() {
    auto duel = Duel();
    // Compares by number and so depends on the order of ActivityState: a state placed after Active
    // counts as a finished duel here.
    return duel && !duel->GetShowedRankPopup() &&
           static_cast<std::int32_t>(duel->GetState()) > static_cast<std::int32_t>(ActivityState::Active);
}

bool BumperDuelRankingPopupHelper::CanShowJoinPopup() {
    auto duel = Duel();
    return duel && !duel->GetShowedJoinPopup() && duel->GetState() == ActivityState::CanJoin;
}

// Asks CanShow again, since the duel may have changed after the flow first asked. When there is
// nothing to show, finishCb runs at once so that the next popup gets its turn.
void BumperDuelRankingPopupHelper::DoShowInFlow(std::function<void()> finishCb) {
    if (CanShow()) {
        BumperDuelArtHelper::StartPopup(false, std::move(finishCb));
        return;
    }
    if (finishCb) finishCb();
}

// ---- registration ----

void RegisterBumperDuelScreens() {
    ArtPKActivity::Art::RegisterArtPKActivity();
    // The factory makes a new flow object at each call, so the flow keeps no state between uses;
    // the shown marks live in the duel.
    Corvane::Activity::ActivityViewFlowHelper::RegisterPopupFlow(
        BumperDuelConst::ActivityId, [] { return std::make_unique<BumperDuelPopupFlow>(); });
    RegisterBumperDuelIcon();

    // The level screens' questions and the result before the pass popup.
    auto& links = Corvane::Home::Level::LevelSessionLinks::Current();
    links.BumperDuelArtGameMainTips = [](engine::Transform* root) {
        // A new level: no result of it was shown yet.
        Corvane::GamePlayer::Popup::LevelPass::DuelLevelResult::Current().shownForThisWin = false;
        BumperDuelArtHelper::StartTip(root, {});
    };
    // The result can be opened by two routes, this one before the pass popup and the triple
    // level's one below. The flag shownForThisWin connects them: the triple route sets it and the
    // tip of a new level clears it.
    auto& pass = Corvane::GamePlayer::Popup::LevelPass::DuelLevelResult::Current();
    pass.ResultFirst = [] { return BumperDuelDataHelper::GetBumperResultRewardSwitch(); };
    pass.Open = [](std::function<void()> closed) { BumperDuelArtHelper::StartResult(std::move(closed)); };
    auto& triple = Corvane::TriplePlugin::TripleLevelPassPopupHelp::DuelResultScreen();
    // Set on the triple level's own hooks, which ask for the number of points and open the same
    // result view.
    triple.CollectNum = [] { return BumperDuelDataHelper::GetBumperResultPopupCollectNum(); };
    triple.Open = [](std::function<void()> closed) {
        // The pass popup that follows does not show the result again.
        Corvane::GamePlayer::Popup::LevelPass::DuelLevelResult::Current().shownForThisWin = true;
        BumperDuelArtHelper::StartResult(std::move(closed));
    };
}

}  // namespace ActivityBumperDuel
