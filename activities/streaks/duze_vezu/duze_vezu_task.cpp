/*
 * Hands a reward row to the base task and answers from the pass's record whether the premium
 * reward may be claimed and how many keys are held.
 */
#include "activities/streaks/duze_vezu/duze_vezu_task.h"

#include <utility>

#include "activities/streaks/duze_vezu/duze_vezu_record.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

DuzeVezuTask::DuzeVezuTask(const ::Corvane::Config::ConfigServerActivityPveRewardRawMeta& row,
                           std::shared_ptr<ServerLogic::ActivityRelated::BaseActivityReporter> reporter)
    : PveTask(row, PassType, std::move(reporter)), freeText_(row.AssetListFree), iapText_(row.AssetListIAP) {}

bool DuzeVezuTask::CanClaimIapReward() {
    const auto* record = PassRecord();
    return record && record->duzevezupurchased();
}

// Without a record the task counts no keys, just as the premium reward stays closed.
std::int32_t DuzeVezuTask::GetLeftCollectItems() {
    const auto* record = PassRecord();
    return record ? record->leftkeys() : 0;
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
