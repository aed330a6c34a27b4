/*
 * Turns the pass's tasks into the data its screens show, and remembers the progress last shown.
 * That progress lives in two records with different field orders: the pass keeps
 * "level|max|progress", written by GetProgressData, while the preferences keep
 * "level|progress|bought|season end", written by SaveLastProgressData. GetLastProgressData reads
 * the first and falls back to the second. GetProgressData overwrites the pass's record, so code
 * that needs the earlier progress must read it first. Without a pass or a season the getters
 * return defaults instead of failing.
 */
#include "activities/streaks/duze_vezu/duze_vezu_data_helper.h"

#include <charconv>
#include <chrono>
#include <stdexcept>
#include <string_view>

#include "activities/core/activity_calendar.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "core/log/log_manager.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_preferences.h"
#include "launch/language/language_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "shop/iap_manager.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"

namespace Corvane::Activity::Systems::DuzeVezu {

namespace {

namespace Rules = ::Corvane::ServerData::Requests::ActivityRelated;
using Rules::Systems::DuzeVezu::IDuzeVezuSystem;
using ServerData::Model::Reward2;
using ServerData::Model::RewardType;
using ServerData::Requests::Request;

std::shared_ptr<IDuzeVezuSystem> Pass() {
    return Request::GetSystem<IDuzeVezuSystem>(Rules::ActivityType::DuzeVezu);
}

std::shared_ptr<Rules::System::Interface::IInfo> Info() {
    return Request::GetInfo<Rules::System::Interface::IInfo>(Rules::ActivityType::DuzeVezu);
}

// Takes progress before max, whereas the pass's own text record stores max before progress; mind
// the order when passing parsed parts.
std::shared_ptr<Def::ProgressData> Progress(std::int32_t level, std::int32_t progress, std::int32_t max) {
    auto data = std::make_shared<Def::ProgressData>();
    data->Level = level;
    data->Progress = progress;
    data->MaxProgress = max;
    return data;
}

// Decimal numbers joined by "|"; std::invalid_argument for anything else.
std::vector<std::int64_t> Numbers(std::string_view text) {
    std::vector<std::int64_t> numbers;
    for (;;) {
        const auto bar = text.find('|');
        // For the last part bar is npos and substr takes the whole rest. "3|10|4" gives 3, 10 and
        // 4.
        const auto part = text.substr(0, bar);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Requiring the parse to end exactly at the part's end rejects "12a". Empty parts are
        // rejected too, so "3||4", a trailing bar and an empty text all throw, as does a number
        // too large for 64 bits.
        if (part.empty() || error != std::errc() || end != part.data() + part.size())
            throw std::invalid_argument("not a number: " + std::string(part));
        numbers.push_back(value);
        if (bar == std::string_view::npos) return numbers;
        text.remove_prefix(bar + 1);
    }
}

// Logs only; the callers then carry on with default progress.
void LogUnreadable(const char* what, const std::string& text) {
    Basic::Log::LogManager::LogFatal(std::string("DuzeVezu ") + what + " unreadable: " + text, nullptr,
                                     "Activity", "P1");
}

// The season's end in seconds since 1970; 0 without a season.
std::int64_t SeasonEnd() {
    auto info = Info();
    auto loop = info ? info->GetLoopInfo() : nullptr;
    if (!loop) return 0;
    // The end time is marked as local before it is converted. Saved records are matched on this
    // number, so a change in the conversion would make existing ones look like another season's.
    return QxFramework::DateTimeUtils::Since1970(loop->EndTime.SpecifyKind(QxFramework::DateTimeKind::Local));
}

// The state comes from the caller because a premium cell also depends on the purchase, which the
// reward itself does not tell.
std::shared_ptr<Def::DuzeVezuRewardData> Cell(Rules::Systems::PVE::IPveTaskReward& reward,
                                              std::string state) {
    auto cell = std::make_shared<Def::DuzeVezuRewardData>();
    const auto& parsed = reward.GetTaskReward();
    cell->CurrencyType = DuzeVezuDataHelper::GetCurrencyType(parsed);
    cell->Info = DuzeVezuDataHelper::GetCurrencyInfo(parsed);
    cell->BoxReward = DuzeVezuDataHelper::GetBoxRewardStr(parsed);
    cell->Reward = ServerData::Helper::RewardHelper::ConvertRewardToStr(parsed);
    cell->State = std::move(state);
    return cell;
}

std::string Text(std::int32_t id, const std::string& fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// The act type is the only difference between the show and close reports, so both share this body.
// Nothing is sent without the activity's info or the act service; a missing loop is reported as id
// 0.
template <class Act>
void SendPageAct(ActivityShowReason showReason, ActivityPageType pageType) {
    auto info = Info();
    if (!info) return;
    auto* acts = ::Zur::IZurActService::GetInstance();
    if (!acts) return;
    auto loop = info->GetLoopInfo();
    Act act;
    act.ActivityId = static_cast<std::int32_t>(Rules::ActivityType::DuzeVezu);
    act.PageType = static_cast<std::int32_t>(pageType);
    act.ShowReason = static_cast<std::int32_t>(showReason);
    act.LoopId = loop ? loop->Id : 0;
    acts->Act(std::move(act));
}

}  // namespace

std::vector<std::shared_ptr<Def::DuzeVezuRewardListData>> DuzeVezuDataHelper::GetDuzeVezuRewardListData() {
    std::vector<std::shared_ptr<Def::DuzeVezuRewardListData>> rows;
    auto pass = Pass();
    if (!pass) return rows;
    const bool bought = pass->DuzeVezuPurchased();
    auto current = pass->GetCurrentTask();
    for (const auto& task : pass->GetAllTasks()) {
        auto row = std::make_shared<Def::DuzeVezuRewardListData>();
        auto& free = task->GetFreeReward();
        auto& iap = task->GetIAPReward();
        row->RewardData = Cell(free, GetRewardState(free.GetTaskRewardState(), ""));
        // Until the pass is bought the premium cell shows the lock whatever its own state, even
        // Available. Afterwards it follows the same mapping as the free cell, where a reward not
        // yet reachable gets an empty state.
        row->IapRewardData = Cell(
            iap, bought ? GetRewardState(iap.GetTaskRewardState(), "") : Def::DuzeVezuRewardData::StateLock);
        row->Level = task->GetTaskId();
        // With no current task, no row is marked.
        row->IsSign = current && current->GetTaskId() == task->GetTaskId();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Every state other than Available and Claimed yields the caller's text, so the caller chooses how
// such a reward looks.
std::string DuzeVezuDataHelper::GetRewardState(TaskRewardState state, const std::string& unavailable) {
    if (state == TaskRewardState::Available) return Def::DuzeVezuRewardData::StateClaim;
    if (state == TaskRewardState::Claimed) return Def::DuzeVezuRewardData::StateComplete;
    return unavailable;
}

std::int32_t DuzeVezuDataHelper::GetCurrencyType(const Reward2& reward) {
    // A box is shown by its Head; anything else is shown by its first content entry, or as 0 when
    // there is none.
    if (reward.Type == RewardType::Box && reward.Head) return static_cast<std::int32_t>(reward.Head->AssetId);
    return reward.Content.empty() ? 0 : static_cast<std::int32_t>(reward.Content.front().AssetId);
}

std::shared_ptr<ArtCurrency::Def::CurrencyInfo> DuzeVezuDataHelper::GetCurrencyInfo(const Reward2& reward) {
    auto info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
    if (reward.Type == RewardType::Box) {
        // Count is left as constructed when a box has no Head or a plain reward has no content.
        if (reward.Head) info->Count = reward.Head->Value;
    } else if (!reward.Content.empty()) {
        info->Count = reward.Content.front().Value;
    }
    return info;
}

// Non-empty only for a box with a Head, so an empty text means there is no box to show.
std::string DuzeVezuDataHelper::GetBoxRewardStr(const Reward2& reward) {
    if (reward.Type == RewardType::Box && reward.Head)
        return ServerData::Helper::RewardHelper::ConvertRewardToStr(reward);
    return {};
}

// Gives null both when the pass is missing and when the id is unknown, so callers need just one
// check.
std::shared_ptr<IPveTask> DuzeVezuDataHelper::GetTaskById(std::int32_t taskId) {
    auto pass = Pass();
    if (!pass) return nullptr;
    for (const auto& task : pass->GetAllTasks())
        if (task->GetTaskId() == taskId) return task;
    return nullptr;
}

std::shared_ptr<Def::ProgressData> DuzeVezuDataHelper::GetProgressData() {
    auto pass = Pass();
    auto task = pass ? pass->GetCurrentTask() : nullptr;
    // The default is level 1 with 0 of 1, and the pass's record is left untouched.
    if (!task) return Progress(1, 0, 1);
    const auto [progress, max] = task->GetTaskProgress();
    auto data = Progress(task->GetTaskId(), progress, max);
    // Reading the progress also records it as the last shown. Level 3 at 4 of 10 is stored as
    // "3|10|4", with max before progress, unlike the preferences record. Once this has run,
    // GetLastProgressData returns the new values.
    pass->UpdateLastProgress(std::to_string(data->Level) + "|" + std::to_string(data->MaxProgress) + "|" +
                             std::to_string(data->Progress));
    return data;
}

std::shared_ptr<Def::ProgressData> DuzeVezuDataHelper::GetLastProgressData() {
    auto pass = Pass();
    std::string text = pass ? pass->GetLastProgress() : std::string();
    if (text.empty()) {
        // The pass has no record yet, so the one saved in the preferences is tried.
        const auto stored = QxFramework::QxPreferences::GetString(PopupAniKey, "");
        if (!stored.empty()) {
            try {
                const auto parts = Numbers(stored);
                if (parts.size() < 4) throw std::invalid_argument("too few parts");
                const auto end = SeasonEnd();
                // A record from another season must not be used: its end time has to equal the
                // current one. An end of 0 means no season and never matches, even against a
                // record saved with 0.
                if (end != 0 && parts[3] == end) {
                    auto task = GetTaskById(static_cast<std::int32_t>(parts[0]));
                    if (task)
                        text = std::to_string(parts[0]) + "|" +
                               std::to_string(task->GetTaskProgress().second) + "|" +
                               std::to_string(parts[1]);
                }
            } catch (const std::exception&) {
                LogUnreadable(PopupAniKey, stored);
            }
        }
    }
    if (text.empty()) return Progress(1, 0, 1);
    try {
        const auto parts = Numbers(text);
        if (parts.size() < 3) throw std::invalid_argument("too few parts");
        // parts[2] is the progress and parts[1] the max, swapped here to match the parameters of
        // Progress.
        return Progress(static_cast<std::int32_t>(parts[0]), static_cast<std::int32_t>(parts[2]),
                        static_cast<std::int32_t>(parts[1]));
    } catch (const std::exception&) {
        LogUnreadable("LastProgress", text);
        return Progress(1, 0, 1);
    }
}

std::vector<std::shared_ptr<Def::ProgressData>> DuzeVezuDataHelper::GetProgressDataList() {
    std::vector<std::shared_ptr<Def::ProgressData>> list;
    auto pass = Pass();
    auto current = pass ? pass->GetCurrentTask() : nullptr;
    if (!current) return list;
    // Starts at the level last shown, so this has to run before GetProgressData moves that record
    // to the current level.
    const auto from = GetLastProgressData()->Level;
    const auto to = current->GetTaskId();
    for (const auto& task : pass->GetAllTasks()) {
        const auto id = task->GetTaskId();
        // Both ends are included: last shown 2 and current 4 give levels 2, 3 and 4. If the last
        // level lies above the current one, the list is empty.
        if (id < from || id > to) continue;
        const auto [progress, max] = task->GetTaskProgress();
        list.push_back(Progress(id, progress, max));
    }
    return list;
}

void DuzeVezuDataHelper::SaveLastProgressData() {
    auto pass = Pass();
    // Saves what the pass recorded as last shown, not the task's live progress, so gains not yet
    // displayed are not skipped next time.
    const std::string text = pass ? pass->GetLastProgress() : std::string();
    std::int64_t level = 1, progress = 0;
    if (!text.empty()) {
        try {
            const auto parts = Numbers(text);
            if (parts.size() < 3) throw std::invalid_argument("too few parts");
            // Assigned only after the whole text has parsed, so an unreadable record saves level 1
            // and progress 0, never a mix.
            level = parts[0];
            progress = parts[2];
        } catch (const std::exception&) {
            LogUnreadable("LastProgress", text);
        }
    }
    // Max is dropped because GetLastProgressData takes it from the task. It does not use the
    // purchase flag either, but it expects four parts with the season's end at index 3, so the
    // field has to stay.
    QxFramework::QxPreferences::SetString(
        PopupAniKey, std::to_string(level) + "|" + std::to_string(progress) + "|" +
                         (IsPurchased() ? "1" : "0") + "|" + std::to_string(SeasonEnd()));
}

std::shared_ptr<Def::RewardClaimData> DuzeVezuDataHelper::GetRewardClaimData(std::int32_t level,
                                                                             bool isFree) {
    auto data = std::make_shared<Def::RewardClaimData>();
    data->Level = level;
    data->IsFree = isFree;
    return data;
}

std::int32_t DuzeVezuDataHelper::GetCountdown() {
    auto info = Info();
    auto loop = info ? info->GetLoopInfo() : nullptr;
    if (!loop) return 0;
    const auto left = loop->EndTime - QxFramework::DateTime::Now();
    // Whole seconds, cut toward zero: 90.9 seconds give 90. The value is not clamped, so it turns
    // negative once the end has passed, while 0 also stands for no season.
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(left).count());
}

bool DuzeVezuDataHelper::IsPurchased() {
    auto pass = Pass();
    return pass && pass->DuzeVezuPurchased();
}

// Reads a separate flag of the pass, so it can differ from IsPurchased.
bool DuzeVezuDataHelper::GetPrePurchasedState() {
    auto pass = Pass();
    return pass && pass->PreDuzeVezuMainPagePurchased();
}

std::string DuzeVezuDataHelper::GetPurchasePrice() {
    auto product = Shop::IAPManager::Instance().GetPurchaseProductFromGroupId("duze_vezu");
    // Empty when the shop has no product for the group, so a caller can tell that there is no
    // price to show.
    return product ? product->GetLocalizedPrice() : std::string();
}

std::string DuzeVezuDataHelper::GetPurchaseRewardTitle() {
    return Text(151111, "Special Rewards");
}
std::string DuzeVezuDataHelper::GetPurchaseRewardDesc() {
    return Text(151112, "You will have exclusive bonuses until the event ends!");
}
// The 8 is written into the text and does not follow DuzeVezuConst::LifeMaxCount; change both
// together, along with the translated text under this id.
std::string DuzeVezuDataHelper::GetPurchaseRewardDesc_1() {
    return Text(151113, "8 lives instead of 5");
}
// The 20 minutes likewise repeat DuzeVezuConst::LifeRecoverMinute by hand.
std::string DuzeVezuDataHelper::GetPurchaseRewardDesc_2() {
    return Text(151114, "Refill duration decrease to 20min");
}
std::string DuzeVezuDataHelper::GetPurchaseRewardDesc_3() {
    return Text(151115, "Premium Pass exclusive rewards!");
}
std::string DuzeVezuDataHelper::DuzeVezuFinishDesc() {
    return Text(151135, "The Duze Vezu has ended! \n New Duze Vezu will start soon!");
}
std::string DuzeVezuDataHelper::DuzeVezuFinishContinue() {
    return Text(100102, "Continue");
}
std::string DuzeVezuDataHelper::GetActivateStr() {
    return Text(151108, "Activate");
}
std::string DuzeVezuDataHelper::GetActivatedStr() {
    return Text(151109, "Activated");
}

// Empty when the info or its meta is missing.
std::string DuzeVezuDataHelper::GetUiType() {
    auto info = Info();
    auto meta = info ? info->GetMeta() : nullptr;
    return meta ? meta->UiType : std::string();
}

void DuzeVezuDataHelper::ReportPageShow(ActivityShowReason showReason, ActivityPageType pageType) {
    SendPageAct<::Zur::ZurActActivityPageShow>(showReason, pageType);
}

void DuzeVezuDataHelper::ReportPageClickClose(ActivityShowReason showReason, ActivityPageType pageType) {
    SendPageAct<::Zur::ZurActActivityPageClickClose>(showReason, pageType);
}

}  // namespace Corvane::Activity::Systems::DuzeVezu
