/*
 * Runs an endless chain of free and paid steps and keeps the player's place in it. The info class
 * joins and leaves loops, while the system loads the saved place in Init and builds the chain from
 * the reward rows and shop products. Free claims enter by ClaimReward and purchases by
 * UpdateByBuyProduct; both end in ClaimStep, which moves the chain forward, saves the new place
 * and tells the listeners. When a loop ends, its finish action puts the place and the shown flag
 * back to their starting values.
 */
#include "activities/contests/treasure_fever/treasure_fever_system.h"

#include <algorithm>
#include <utility>

#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "core/log/log_manager.h"
#include "state/config/server_config.h"
#include "state/rules/actions_steps.h"
#include "state/rules/reward_helper.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::TreasureFever {

namespace {

using Basic::Log::LogManager;
using ::Corvane::Config::ConfigServerIapRawMeta;
using ::Corvane::Config::ServerConfig;
using Helper::PersistHelper;

constexpr auto kType = ActivityType::TreasureFever;

void LogFatal(const std::string& message) {
    LogManager::LogFatal(message, nullptr, "Activity", "P1");
}

}  // namespace

// Settles the state in passes. An info that is not enabled joins the current loop unless it has
// finished that loop before. An active one whose loop is over records that, runs the finish
// actions, clears its join data and goes round again, so a following loop can be joined in the
// same call.
void TreasureFeverInfo::RecalculateState() {
    for (;;) {
        const auto meta = GetMeta();
        if (!meta) return;
        if (!meta->SwitchOn()) {
            if (GetState() != Enums::ActivityState::NotEnable) ClearJoinInfo();
            return;
        }
        if (GetState() == Enums::ActivityState::NotEnable) {
            auto loop = meta->GetCurrentLoop();
            if (loop && !HasFinishedLoop(*loop)) ChangeToStateAndLoop(Enums::ActivityState::Active, *loop);
            return;
        }
        if (GetState() != Enums::ActivityState::Active || InLoop()) return;
        RecordHasFinishedLoop();
        // Iterates over a copy, so an action that registers another one cannot upset the
        // iteration.
        const auto actions = _loopFinishAction;
        for (const auto& action : actions)
            if (action) action();
        ClearJoinInfo();
    }
}

TreasureFeverSystem::~TreasureFeverSystem() {
    Release();
}

// The info has no call to take a loop finish action back, so the flag turned off here is what
// keeps the one added in Init from acting. A second call, as from the destructor, finds the
// callback already empty.
void TreasureFeverSystem::Release() {
    *alive_ = false;
    if (_info && infoCallback_) _info->RemoveUpdateCallback(infoCallback_);
    infoCallback_ = nullptr;
}

void TreasureFeverSystem::Init() {
    _info = std::dynamic_pointer_cast<TreasureFeverInfo>(Data::ActivityManager::Instance().FindInfo(kType));
    if (_info) {
        std::weak_ptr<bool> alive = alive_;
        _info->AddLoopFinishAction([this, alive] {
            if (auto live = alive.lock(); live && *live) ClearAllRecord();
        });
        infoCallback_ = ActivityUpdateCallback(this, &TreasureFeverSystem::OnInfoUpdated);
        _info->AddUpdateCallback(infoCallback_);
    }
    _reporter = std::make_shared<TreasureFeverReporter>(_info);
    PersistHelper::LoadActivityInfo<std::int32_t>(kType, _buyIndex);
    PersistHelper::LoadActivityInfo<bool>(kType, _haveShown);

    _iapRawMetaList.clear();
    if (auto rows = ServerConfig::GetRawMetas<ConfigServerIapRawMeta>())
        for (const auto& row : *rows)
            if (row && row->GroupId == ProductGroupId) _iapRawMetaList.push_back(row);
    if (_iapRawMetaList.empty()) LogFatal("TreasureFever shop data is null!");
    // Cheapest first, as the chain hands products out in this order; equal prices keep the table's
    // order.
    std::stable_sort(_iapRawMetaList.begin(), _iapRawMetaList.end(),
                     [](const auto& a, const auto& b) { return a->BuyPrice < b->BuyPrice; });

    std::optional<std::int32_t> loopId;
    if (_info)
        if (auto loop = _info->GetLoopInfo()) loopId = loop->Id;
    auto rewards = Data::ActivityManager::Instance().GetPveRewardMetas(kType, loopId);
    std::stable_sort(rewards.begin(), rewards.end(),
                     [](const auto& a, const auto& b) { return a->TaskIndex < b->TaskIndex; });
    _showDataList.clear();
    std::int32_t iapIndex = 0;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const auto& row = *rewards[i];
        TreasureFeverClientData step;
        step.ShowIndex = static_cast<std::int32_t>(i);
        step.TaskIndex = row.TaskIndex;
        if (!row.AssetListIAP.empty()) {
            step.IsIap = true;
            step.RewardStr = row.AssetListIAP;
            step.IapIndex = iapIndex;
            // Without a product the paid step stays unbuyable.
            if (!_iapRawMetaList.empty())
                step.ProductId = _iapRawMetaList[static_cast<std::size_t>(iapIndex)]->ProductId;
            // Each paid step takes the next product, and the last one repeats when they run out:
            // with 3 products, five paid steps get 0, 1, 2, 2, 2. With no products the outer max
            // holds the index at 0 rather than -1.
            iapIndex =
                std::max(0, std::min(iapIndex + 1, static_cast<std::int32_t>(_iapRawMetaList.size()) - 1));
        } else {
            // A row with neither list still becomes a step, with an empty reward, so ShowIndex
            // keeps matching the position in the list.
            if (!row.AssetListFree.empty())
                step.RewardStr = row.AssetListFree;
            else
                LogFatal("TreasureFeverClientData meta is error : " + std::to_string(row.Id));
        }
        _showDataList.push_back(std::move(step));
    }
    // A place saved for a longer chain starts over: 7 saved with 5 rows becomes 0.
    if (_buyIndex < 0 || _buyIndex >= static_cast<std::int32_t>(rewards.size())) _buyIndex = 0;
}

bool TreasureFeverSystem::IsOpen() {
    return _info && _info->GetState() == Enums::ActivityState::Active;
}

void TreasureFeverSystem::OnInfoUpdated(ActivityUpdateSource /*source*/) {
    // Init adds this callback before it makes the reporter and the chain, hence the checks here
    // and on the index.
    if (!IsOpen() || !_reporter) return;
    _reporter->ReportActivityStart("");
    if (_buyIndex >= 0 && _buyIndex < static_cast<std::int32_t>(_showDataList.size()))
        _reporter->ReportActivityTaskBegin(_showDataList[static_cast<std::size_t>(_buyIndex)].TaskIndex, "");
}

void TreasureFeverSystem::ClearAllRecord() {
    if (_reporter) _reporter->ReportActivityFinish("");
    _buyIndex = 0;
    SaveBuyIndex();
    // Makes NeedShowFlow answer true again, so the popup can open by itself in the next loop.
    _haveShown = false;
    PersistHelper::RecordActivityInfo<bool>(kType, _haveShown);
}

void TreasureFeverSystem::SaveBuyIndex() {
    PersistHelper::RecordActivityInfo<std::int32_t>(kType, _buyIndex);
}

void TreasureFeverSystem::ClaimReward(std::int32_t taskId, std::int32_t /*index*/) {
    if (taskId >= 0 && taskId < static_cast<std::int32_t>(_showDataList.size()) &&
        _showDataList[static_cast<std::size_t>(taskId)].IsIap) {
        // Paid steps move only with their purchase.
        LogFatal("TreasureFever paid step claimed without its purchase: " + std::to_string(taskId));
        return;
    }
    ClaimStep(taskId);
}

// Moves the chain one step and wraps at the end: in a chain of 5, claiming 4 gives 5, which
// becomes 0. An id other than the current step's is ignored. No reward is granted here; a purchase
// adds its own before calling.
void TreasureFeverSystem::ClaimStep(std::int32_t taskId) {
    if (_showDataList.empty() || taskId != _buyIndex) return;
    const auto size = static_cast<std::int32_t>(_showDataList.size());
    if (taskId >= 0 && taskId < size && _reporter) {
        const auto& step = _showDataList[static_cast<std::size_t>(taskId)];
        _reporter->ReportActivityTaskEnd(step.TaskIndex, "");
        _reporter->ReportActivityGetReward(step.TaskIndex, step.IsIap ? 1 : 0, "", -1);
    }
    _buyIndex = taskId + 1;
    if (_buyIndex >= size) _buyIndex = 0;
    if (_reporter)
        _reporter->ReportActivityTaskBegin(_showDataList[static_cast<std::size_t>(_buyIndex)].TaskIndex, "");
    SaveBuyIndex();
    // Comes last, so that listeners read the new place, already recorded.
    _updated.Invoke(ActivityUpdateSource::TreasureFeverClaimReward);
}

std::optional<std::string> TreasureFeverSystem::GetShowProductId() {
    if (_showDataList.empty()) return std::nullopt;
    if (_buyIndex < 0 || _buyIndex >= static_cast<std::int32_t>(_showDataList.size())) _buyIndex = 0;
    return _showDataList[static_cast<std::size_t>(_buyIndex)].ProductId;
}

void TreasureFeverSystem::UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) {
    const auto current = GetShowProductId();
    if (!current || *current != product.ProductId) return;
    // The index is in range here, because GetShowProductId corrected it and found a product.
    const auto& step = _showDataList[static_cast<std::size_t>(_buyIndex)];
    std::string why;
    auto reward = ServerData::Helper::RewardHelper::TryParseReward(step.RewardStr, &why);
    if (!reward) {
        // The step stays current, so the reward is not lost once the row reads.
        LogFatal("TreasureFever bad reward [" + step.RewardStr + "]: " + why);
        return;
    }
    Actions::Steps::AddReward(*reward, "treasure_fever");
    Actions::Steps::ReportAddReward(*reward, product.ProductId);
    ClaimStep(_buyIndex);
}

// Answers for the whole product group, while CanBuyActivityProduct accepts just the current step's
// product.
bool TreasureFeverSystem::IsThisActivityProduct(const std::string& productId) {
    return std::any_of(_iapRawMetaList.begin(), _iapRawMetaList.end(),
                       [&](const auto& row) { return row->ProductId == productId; });
}

bool TreasureFeverSystem::CanBuyActivityProduct(const std::string& productId) {
    const auto current = GetShowProductId();
    return current && *current == productId;
}

void TreasureFeverSystem::UpdateByOpenActivityPopup(ActivityType /*activityType*/) {
    if (_haveShown) return;
    _haveShown = true;
    PersistHelper::RecordActivityInfo<bool>(kType, _haveShown);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::TreasureFever
