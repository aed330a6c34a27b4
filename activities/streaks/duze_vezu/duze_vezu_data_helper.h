#pragma once
// The pass's state as its screens show it: the track's rows, the progress with the progress
// last shown (so the main screen replays what changed since), the countdown, the purchase
// texts and price, and the page reports. Every call reads the rules afresh.
//
//   auto rows = DuzeVezuDataHelper::GetDuzeVezuRewardListData();
//   auto from = DuzeVezuDataHelper::GetLastProgressData();
//   auto to = DuzeVezuDataHelper::GetProgressData();     // becomes the next "last shown"
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/core/pve_system.h"
#include "activities/streaks/duze_vezu/duze_vezu_view_records.h"
#include "state/rules/reward2.h"

namespace Corvane::Activity::Systems::DuzeVezu {

namespace Def = ::ArtActivityDuzeVezu::Def;
using ::Corvane::ServerData::Requests::ActivityRelated::Enums::TaskRewardState;
using ::Corvane::ServerData::Requests::ActivityRelated::Systems::PVE::IPveTask;

enum class ActivityShowReason : std::int32_t { IconClick = 0, Auto = 1 };
enum class ActivityPageType : std::int32_t { JoinTask = 0, InTask = 1, TaskResult = 2 };

class DuzeVezuDataHelper {
public:
    DuzeVezuDataHelper() = delete;
    // The preference of the progress last shown: task id, keys, bought flag, season end.
    static constexpr const char* PopupAniKey = "duze_vezu_popup_ani";

    static std::vector<std::shared_ptr<Def::DuzeVezuRewardListData>> GetDuzeVezuRewardListData();
    static std::string GetRewardState(TaskRewardState state, const std::string& unavailable);
    static std::int32_t GetCurrencyType(const ServerData::Model::Reward2& reward);
    static std::shared_ptr<ArtCurrency::Def::CurrencyInfo> GetCurrencyInfo(
        const ServerData::Model::Reward2& reward);
    static std::string GetBoxRewardStr(const ServerData::Model::Reward2& reward);
    static std::shared_ptr<IPveTask> GetTaskById(std::int32_t taskId);

    // The current task's progress; stored as the progress last shown.
    static std::shared_ptr<Def::ProgressData> GetProgressData();
    // The progress last shown; the preference stands in for an empty record within the same
    // season only. An unreadable text counts as nothing shown (logged).
    static std::shared_ptr<Def::ProgressData> GetLastProgressData();
    // Every task from the last shown one to the current one, both included.
    static std::vector<std::shared_ptr<Def::ProgressData>> GetProgressDataList();
    static void SaveLastProgressData();
    static std::shared_ptr<Def::RewardClaimData> GetRewardClaimData(std::int32_t level, bool isFree);
    // Whole seconds to the season's end; 0 without a season.
    static std::int32_t GetCountdown();

    static bool IsPurchased();
    static bool GetPrePurchasedState();
    static std::string GetPurchasePrice();

    static std::string GetPurchaseRewardTitle();
    static std::string GetPurchaseRewardDesc();
    static std::string GetPurchaseRewardDesc_1();
    static std::string GetPurchaseRewardDesc_2();
    static std::string GetPurchaseRewardDesc_3();
    static std::string DuzeVezuFinishDesc();
    static std::string DuzeVezuFinishContinue();
    static std::string GetActivateStr();
    static std::string GetActivatedStr();
    static std::string GetUiType();

    static void ReportPageShow(ActivityShowReason showReason, ActivityPageType pageType);
    static void ReportPageClickClose(ActivityShowReason showReason, ActivityPageType pageType);
};

}  // namespace Corvane::Activity::Systems::DuzeVezu
