/*
 * Gives the named actions range-checked changes to assets, lives and int32 leaves, and holds their
 * analytics reports until the action succeeds. Changes arrive as 64-bit numbers, are tested
 * against what is owned or the int32 range, and are then narrowed and passed to UserAsset or the
 * attribute setters. Reports take a separate path: they are queued as closures in a shared stack
 * whose top list belongs to the innermost open ReportScope. Commit sends that list, destruction
 * without Commit drops it, and with no scope open a report goes out at once.
 */
#include "state/rules/actions_steps.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/platform/date_time_utils.h"
#include "state/config/server_config.h"
#include "state/rules/game_actions.h"
#include "state/store/attr_setters.h"
#include "state/store/life_values.h"
#include "state/store/reporter.h"
#include "state/store/user_asset.h"

namespace Corvane::ServerData::Actions::Steps {

namespace {

namespace Log = Basic::Log;
using Attributes::LifeState;

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();

std::string IdText(AssetEnum id) {
    return std::to_string(ToInt(id));
}

// Lives are kept in the life node, not in the asset map. An id absent from the map counts as 0
// owned.
std::int64_t OwnedCount(AssetEnum id) {
    auto& root = Root();
    if (id == AssetEnum::life) return root.life().current_life();
    const auto& counts = root.asset().current_assets();
    auto found = counts.find(ToInt(id));
    return found == counts.end() ? 0 : found->second;
}

// Seconds left of a timed asset; unlimited life counts only while it runs.
std::int64_t TimeLeft(AssetEnum id) {
    if (id == AssetEnum::unlimited_life &&
        Root().life().state() != static_cast<std::int32_t>(LifeState::Unlimited))
        return 0;
    return UserAsset::GetUnlimitedAssetRemainingTime(id);
}

std::int32_t ReportNum(std::int64_t num) {
    // Clamped, not refused, so an extreme number does not make a report throw: 3000000000 is sent
    // as 2147483647.
    return static_cast<std::int32_t>(std::clamp(num, kIntMin, kIntMax));
}

// The held reports of the open scopes, innermost last.
std::vector<std::vector<std::function<void()>>>& HeldReports() {
    // One stack for the whole process, created on first use. It has no lock, so actions and
    // reports must not run on two threads at once.
    static std::vector<std::vector<std::function<void()>>> held;
    return held;
}

void SafeReport(const std::string& what, const std::function<void()>& report) {
    try {
        report();
    } catch (...) {
        Log::LogManager::LogFatal("Durnel report " + what + " failed", std::current_exception(),
                                  Log::Interface::LogModules::Durnel, Log::Interface::FatalLevel::P2);
    }
}

// Takes both arguments by value because the queued closure outlives the caller. Each report is
// wrapped in SafeReport separately, so one that throws during Commit does not stop those behind
// it.
void Report(std::string what, std::function<void()> report) {
    auto& held = HeldReports();
    if (held.empty()) {
        SafeReport(what, report);
        return;
    }
    held.back().push_back([what = std::move(what), report = std::move(report)] { SafeReport(what, report); });
}

}  // namespace

Attributes::RootAttr& Root() {
    Attributes::RootAttr* root = Durnel::RootAttr();
    if (!root) throw std::logic_error("action run before the attribute store was started");
    return *root;
}

std::int64_t Now() {
    return QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::Now());
}

void CheckCountChange(AssetEnum assetEnum, std::int64_t change) {
    // Tested first, so negating the change in a message and narrowing it to int32 in
    // ChangeAssetByCount lose nothing.
    if (change < kIntMin || change > kIntMax)
        throw ActionRefusedException("asset " + IdText(assetEnum) +
                                     " change out of range: " + std::to_string(change));
    const std::int64_t owned = OwnedCount(assetEnum);
    if (change < 0 && owned + change < 0)
        throw ActionRefusedException("asset " + IdText(assetEnum) + " not enough: owns " +
                                     std::to_string(owned) + ", needs " + std::to_string(-change));
    if (change > 0 && assetEnum != AssetEnum::life && owned + change > kIntMax)
        throw ActionRefusedException("asset " + IdText(assetEnum) + " would overflow: owns " +
                                     std::to_string(owned) + ", adds " + std::to_string(change));
}

void CheckTimeChange(AssetEnum assetEnum, std::int64_t minutes) {
    if (minutes >= 0) return;  // the facade refuses an end past the int32 range
    // With 600 seconds left, -10 minutes reaches 0 and passes, while -11 gives -60 and is refused.
    if (TimeLeft(assetEnum) + minutes * UserAsset::KSecondInMinute < 0)
        throw ActionRefusedException("asset " + IdText(assetEnum) + " has less time left than " +
                                     std::to_string(-minutes) + " minutes");
}

void ChangeAssetByCount(AssetEnum assetEnum, std::int64_t change, std::string_view reason) {
    CheckCountChange(assetEnum, change);
    UserAsset::ChangeAssetByCount(assetEnum, static_cast<std::int32_t>(change), reason);
}

void AddAsset(const Model::Asset2& asset, std::string_view reason) {
    if (asset.Type == AssetType::ByCount) CheckCountChange(asset.AssetId, asset.Value);
    UserAsset::AddAsset(asset, reason);
}

void UseAsset(const Model::Asset2& asset, std::string_view reason) {
    // Using a counted asset takes it away, so the sign is flipped, after widening because the
    // negative of the lowest int32 does not fit in 32 bits. A timed asset is extended by its
    // value, so that sign stays.
    if (asset.Type == AssetType::ByCount) CheckCountChange(asset.AssetId, -std::int64_t{asset.Value});
    if (asset.Type == AssetType::ByTime) CheckTimeChange(asset.AssetId, asset.Value);
    UserAsset::UseAsset(asset, reason);
}

void Spend(AssetEnum assetEnum, std::int64_t amount, std::string_view reason) {
    // Negating a negative amount would turn the payment into a gain.
    if (amount < 0)
        throw ActionRefusedException("asset " + IdText(assetEnum) +
                                     " negative price: " + std::to_string(amount));
    ChangeAssetByCount(assetEnum, -amount, reason);
}

void SetLives(std::int64_t count, std::string_view reason) {
    // The upper limit here is the int32 range, not MaxLife.
    if (count < 0 || count > kIntMax)
        throw ActionRefusedException("lives out of range: " + std::to_string(count));
    UserAsset::SetAssetByCount(AssetEnum::life, static_cast<std::int32_t>(count), reason);
}

// The size before the push is also the index of this scope's own list: 0 for the outermost scope,
// 1 for one opened inside it.
ReportScope::ReportScope() : depth_(HeldReports().size()) {
    HeldReports().emplace_back();
}

ReportScope::~ReportScope() {
    // Reached without Commit when the action throws; this drops the scope's list and anything
    // above it.
    if (!closed_) HeldReports().resize(depth_);
}

void ReportScope::Commit() {
    auto& held = HeldReports();
    // Moved out and popped before sending, so a report made while sending does not alter the list
    // being walked. Commit must be called once, on the innermost open scope, since afterwards
    // depth_ no longer points at its list.
    std::vector<std::function<void()>> reports = std::move(held[depth_]);
    held.resize(depth_);
    closed_ = true;
    for (const auto& report : reports) report();
}

void ReportGet(AssetEnum assetEnum, std::int64_t num, std::string_view source) {
    // The source is copied because the view may no longer be valid when the report is sent.
    Report("asset_get", [assetEnum, num = ReportNum(num), source = std::string(source)] {
        IReporter::Instance().asset_get(assetEnum, num, source);
    });
}

void ReportUse(AssetEnum assetEnum, std::int64_t num, std::string_view source) {
    Report("asset_use", [assetEnum, num = ReportNum(num), source = std::string(source)] {
        IReporter::Instance().asset_use(assetEnum, num, source);
    });
}

void LogABAppAction(std::string_view name, std::int32_t value) {
    Report("LogABAppAction",
           [name = std::string(name), value] { IAbTestLog::Instance().LogABAppAction(name, value); });
}

void AddReward(const Model::Reward2& reward, std::string_view reason) {
    // Checked whole first: a negative amount would turn the grant into a spend.
    for (const Model::Asset2& item : reward.Content)
        if (item.Value < 0)
            throw ActionRefusedException("reward item " + IdText(item.AssetId) +
                                         " has a negative amount: " + std::to_string(item.Value));
    // Only the signs were checked for the whole reward; an item's limits and kind are tested when
    // its turn comes, after the items before it were granted.
    for (const Model::Asset2& item : reward.Content) {
        switch (item.Type) {
            case AssetType::ByCount:
                AddAsset(item, reason);
                break;
            case AssetType::ByTime:
                UseAsset(item, reason);
                break;
            default:
                throw std::invalid_argument(
                    "not support add assetType:" + std::to_string(static_cast<std::int32_t>(item.Type)) +
                    "  AssetId:" + IdText(item.AssetId));
        }
    }
}

void ReportAddReward(const Model::Reward2& reward, std::string_view source) {
    for (const Model::Asset2& item : reward.Content) ReportGet(item.AssetId, item.Value, source);
}

// Takes 64 bits so that a caller can pass a sum that has left the int32 range and have it refused
// here.
void SetIntLeaf(google::protobuf::Message& node, std::string_view attr, std::int64_t value) {
    if (value < kIntMin || value > kIntMax)
        throw ActionRefusedException(std::string(attr) + " out of range: " + std::to_string(value));
    Infrastructure::Durnel::Attr::SetLeaf(
        node, attr, Infrastructure::Durnel::Attr::AttrValue(static_cast<std::int32_t>(value)));
}

// attr and map must stand for the same field of node. An absent key starts from 0, so adding 3
// stores 3, and adding 3 to a stored 7 stores 10.
void AddToEntry(google::protobuf::Message& node, std::string_view attr,
                google::protobuf::Map<std::int32_t, std::int32_t>& map, std::int32_t key, std::int64_t by) {
    auto found = map.find(key);
    const std::int64_t value = (found == map.end() ? 0 : std::int64_t{found->second}) + by;
    if (value < kIntMin || value > kIntMax)
        throw ActionRefusedException(std::string(attr) + " entry " + std::to_string(key) +
                                     " out of range: " + std::to_string(value));
    Infrastructure::Durnel::Attr::SetEntry(node, attr, map, key, static_cast<std::int32_t>(value));
}

std::int32_t MaxLife() {
    return LifeValues::MaxLife();
}

std::int64_t RecoverSeconds() {
    const std::int64_t minutes = LifeValues::RecoverMinute();
    // A negative setting counts as 0, which AddLifeAndUpdateTimestamp takes as no recovery.
    return std::max<std::int64_t>(minutes, 0) * UserAsset::KSecondInMinute;
}

}  // namespace Corvane::ServerData::Actions::Steps
