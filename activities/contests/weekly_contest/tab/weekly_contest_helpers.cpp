/*
 * Decides when the weekly contest's rank tips, tab marks and rank-up animation show, by comparing
 * the player's present place with places stored on the device. Pure functions hold the rules on
 * plain values, and the NeedShow methods feed them the live state and the stored ranks. Two
 * memories are kept apart: the last tip rank drives the tips, the last show rank drives the
 * animation and the red mark of a running contest. Ask before calling the matching Reset method,
 * because it stores the present place and so ends the difference.
 */
#include "activities/contests/weekly_contest/tab/weekly_contest_helpers.h"

#include <utility>

#include "activities/core/activity_calendar.h"
#include "core/platform/qx_preferences.h"
#include "launch/language/language_manager.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"

namespace Corvane::Activity::Systems::WeeklyContest {

namespace {

// Null when the contest has no info, so callers must check before reading a field.
std::shared_ptr<const Rules::Data::Meta::ActivityMeta> Meta() {
    auto info = ServerData::Requests::Request::GetInfo<Rules::System::Interface::IInfo>(
        Rules::ActivityType::WeeklyContest);
    return info ? info->GetMeta() : nullptr;
}

}  // namespace

std::int32_t WeeklyContestConfigHelper::TopShowTypeOf(const std::string& uiType) {
    if (uiType == "colored") return 2;
    if (uiType == "beautiful_border") return 3;
    return 1;
}

std::int32_t WeeklyContestConfigHelper::GetWeeklyTopShowType() {
    auto meta = Meta();
    // Missing meta takes the same path as an unknown type and ends at style 1.
    return TopShowTypeOf(meta ? meta->UiType : std::string());
}

bool WeeklyContestConfigHelper::NeedPlayAnimation() {
    return Config::ClientConfig::GameBoolValue(AnimationSwitchKey, false);
}

}  // namespace Corvane::Activity::Systems::WeeklyContest

namespace Teams::UI::Scripts::ActivitySystem::WeeklyContest {

namespace {

namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
using Corvane::ServerData::Requests::Request;
using Prefs = QxFramework::QxPreferences;

std::shared_ptr<Rules::Systems::WeeklyContest::WeeklyContestSystem> System() {
    return Request::GetSystem<Rules::Systems::WeeklyContest::WeeklyContestSystem>(
        Rules::ActivityType::WeeklyContest);
}

// What the home screen's rank tip asks.
class TipService final : public Corvane::Activities::WeeklyContest::IWeeklyContestIconService {
public:
    // Each call forwards to the static helper, so the service holds no state and its answers
    // follow the contest and preferences at the time of asking.
    bool GetWeeklyContestTabSwitch() override { return WeeklyContestIconHelper::GetWeeklyContestTabSwitch(); }
    bool NeedShowUpTip() override { return WeeklyContestIconHelper::NeedShowUpTip(); }
    bool NeedShowDownTip() override { return WeeklyContestIconHelper::NeedShowDownTip(); }
    std::string GetShowTipString() override { return WeeklyContestIconHelper::GetShowTipString(); }
    void ResetLastTipRank() override { WeeklyContestIconHelper::ResetLastTipRank(); }
};

}  // namespace

std::vector<std::function<void()>>& WeeklyContestIconHelper::_onLastShowUpdate() {
    // Built on first use, so a callback can be registered during static initialisation. The
    // reference lets adding and clearing work on the same list.
    static std::vector<std::function<void()>> callbacks;
    return callbacks;
}

bool WeeklyContestIconHelper::UpTip(ContestState state, std::int32_t cur, std::int32_t tip) {
    // The zero checks matter: an unknown present rank of 0 would otherwise pass both comparisons
    // and count as a climb.
    return state == ContestState::Active && cur != 0 && tip != 0 && cur <= 3 && cur < tip;
}

bool WeeklyContestIconHelper::DownTip(ContestState state, std::int32_t cur, std::int32_t tip) {
    // Leaving the top three is the only drop that counts: 3 to 9 does, 1 to 3 does not. An unknown
    // present rank fails the last comparison, so it needs no check of its own.
    return state == ContestState::Active && tip != 0 && tip <= 3 && cur > 3;
}

std::int32_t WeeklyContestIconHelper::TipTextId(ContestState state, std::int32_t cur, std::int32_t tip) {
    // UpTip has already limited the place to 1, 2 or 3, so the last branch can only mean 3.
    if (UpTip(state, cur, tip)) return cur == 1 ? 151801 : cur == 2 ? 151809 : 151810;
    if (DownTip(state, cur, tip)) return 151802;
    return 0;
}

bool WeeklyContestIconHelper::RedPoint(ContestState state, std::int32_t cur, std::int32_t shown,
                                       bool rankHasReward) {
    // A climb marks the tab until the new place is stored as shown; the reward plays no part while
    // the contest runs.
    if (state == ContestState::Active) return shown != 0 && cur != 0 && cur < shown;
    // Here the ranks are ignored, and the result is the opposite of GreenPoint, so exactly one of
    // the two marks shows.
    if (state == ContestState::Expired) return !rankHasReward;
    return false;
}

bool WeeklyContestIconHelper::GreenPoint(ContestState state, bool rankHasReward) {
    return state == ContestState::Expired && rankHasReward;
}

bool WeeklyContestIconHelper::RankUpAni(ContestState state, std::int32_t cur, std::int32_t shown) {
    // Unlike the tips, a climb outside the top three counts, such as 9 to 6, and so does one first
    // seen after the contest expired.
    return (state == ContestState::Active || state == ContestState::Expired) && shown != 0 && cur != 0 &&
           cur < shown;
}

std::int32_t WeeklyContestIconHelper::GetPlayerRank() {
    auto system = System();
    // The task counts from 0, so index 1 becomes place 2. This keeps 0 free to mean no contest,
    // which the rules above rely on.
    return system ? system->GetRankTask().GetCurrentRank() + 1 : 0;
}

ContestState WeeklyContestIconHelper::GetContestState() {
    auto info = Request::GetInfo<Rules::System::Interface::IInfo>(Rules::ActivityType::WeeklyContest);
    return info ? info->GetState() : ContestState::NotEnable;
}

bool WeeklyContestIconHelper::CurrentRankHasReward() {
    auto system = System();
    if (!system) return false;
    const auto& reward = system->GetRankTask().GetCurrentRankRewards().GetTaskReward();
    // A head alone is enough to count as a reward, even with empty content.
    return !reward.Content.empty() || reward.Head.has_value();
}

void WeeklyContestIconHelper::ResetLastShowRank() {
    // Stored before the callbacks run, so one that asks about the red mark or the animation
    // already sees the new rank.
    Prefs::SetInt(WeeklyContestLastShowRankKey, GetPlayerRank());
    // Iterates over a copy, because a callback may register another one and the growing vector
    // would invalidate the loop. The newcomer is first called at the next store.
    const auto callbacks = _onLastShowUpdate();
    for (const auto& callback : callbacks)
        if (callback) callback();
}

void WeeklyContestIconHelper::AddLastShowUpdateHandle(std::function<void()> callback) {
    // Duplicates are kept and each is called. Whatever a callback captures must stay valid for as
    // long as it is in the list.
    _onLastShowUpdate().push_back(std::move(callback));
}

std::int32_t WeeklyContestIconHelper::GetLastShowRank() {
    return Prefs::GetInt(WeeklyContestLastShowRankKey, 0);
}

void WeeklyContestIconHelper::ResetLastTipRank() {
    // With both ranks equal neither tip can show, so the same move is not announced twice.
    Prefs::SetInt(WeeklyContestLastTipRankKey, GetPlayerRank());
}

std::int32_t WeeklyContestIconHelper::GetLastTipRank() {
    return Prefs::GetInt(WeeklyContestLastTipRankKey, 0);
}

void WeeklyContestIconHelper::ResetGoldenClick() {
    Prefs::SetInt(WeeklyContestGoldenClickKey, 0);
}

void WeeklyContestIconHelper::SetGoldenClicked() {
    Prefs::SetInt(WeeklyContestGoldenClickKey, 1);
}

bool WeeklyContestIconHelper::GetGoldenClick() {
    // True means not clicked yet: a device with nothing stored answers true, SetGoldenClicked
    // turns it to false and ResetGoldenClick back to true.
    return Prefs::GetInt(WeeklyContestGoldenClickKey, 0) == 0;
}

bool WeeklyContestIconHelper::NeedShowUpTip() {
    return UpTip(GetContestState(), GetPlayerRank(), GetLastTipRank());
}

bool WeeklyContestIconHelper::NeedShowDownTip() {
    return DownTip(GetContestState(), GetPlayerRank(), GetLastTipRank());
}

std::string WeeklyContestIconHelper::GetShowTipString() {
    // The id is worked out once, so the text comes from a single reading of state and ranks.
    const auto id = TipTextId(GetContestState(), GetPlayerRank(), GetLastTipRank());
    auto& language = Basic::Language::LanguageManager::Instance();
    switch (id) {
        case 151801:
            return language.GetTextWithId(id, "You moved up to the 1 place");
        case 151809:
            return language.GetTextWithId(id, "You moved up to the 2 place");
        case 151810:
            return language.GetTextWithId(id, "You moved up to the 3 place");
        case 151802:
            return language.GetTextWithId(id, "You lost your position!");
        default:
            return {};
    }
}

bool WeeklyContestIconHelper::NeedShowRedPoint() {
    return RedPoint(GetContestState(), GetPlayerRank(), GetLastShowRank(), CurrentRankHasReward());
}

bool WeeklyContestIconHelper::NeedShowGreenPoint() {
    return GreenPoint(GetContestState(), CurrentRankHasReward());
}

bool WeeklyContestIconHelper::NeedShowRankUpAni() {
    return RankUpAni(GetContestState(), GetPlayerRank(), GetLastShowRank());
}

void WeeklyContestIconHelper::SetActivityLastState(std::int32_t state) {
    Prefs::SetInt(WeeklyContestActivityLastState, state);
}

std::int32_t WeeklyContestIconHelper::GetActivityLastState() {
    // A device with nothing stored reads the same as a stored state of 0.
    return Prefs::GetInt(WeeklyContestActivityLastState, 0);
}

bool WeeklyContestIconHelper::GetWeeklyContestTabSwitch() {
    auto info = Request::GetInfo<Rules::System::Interface::IInfo>(Rules::ActivityType::WeeklyContest);
    auto meta = info ? info->GetMeta() : nullptr;
    // Missing info or meta counts as switched off.
    return meta && meta->SwitchOnByServer();
}

void WeeklyContestIconHelper::Install() {
    // The full qualification is needed: the class that receives the service shares its name with
    // this one but lives in another namespace.
    Corvane::Activities::WeeklyContest::WeeklyContestIconHelper::SetService(std::make_shared<TipService>());
}

void WeeklyContestIconHelper::ClearForTests() {
    // Both the callbacks and the service are static and would otherwise carry over from one test
    // to the next. The stored preferences are left as they are.
    _onLastShowUpdate().clear();
    Corvane::Activities::WeeklyContest::WeeklyContestIconHelper::SetService(nullptr);
}

}  // namespace Teams::UI::Scripts::ActivitySystem::WeeklyContest
