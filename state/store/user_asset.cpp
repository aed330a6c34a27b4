/*
 * Reads and changes a player's assets in the live attribute tree and tells listeners the new
 * count. Lives and the unlimited-life end are fields of `life`; other counts and end times are map
 * entries keyed by asset id. A change is checked first, then written through the recording
 * setters, then announced, so a refused one leaves no trace. When an action fails and its writes
 * are undone, OnUndone() announces the restored values. Listeners, the act sender and the undo
 * hook mark share one singleton, UserAssetState.
 */
#include "state/store/user_asset.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton.h"
#include "core/platform/date_time_utils.h"
#include "state/config/server_config.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/life_values.h"

namespace Corvane::ServerData {

namespace {

using Actions::AssetEnum;
using Actions::AssetType;
using Attributes::LifeState;
using Basic::Log::LogManager;
using Infrastructure::Durnel::Attr::AttrChangeMananger;
using Infrastructure::Durnel::Attr::AttrChangeRecordItem;
using Infrastructure::Durnel::Attr::AttrChangeUndoneCallback;
using Infrastructure::Durnel::Attr::AttrValue;
using Infrastructure::Durnel::Attr::SetEntry;
using Infrastructure::Durnel::Attr::SetLeaf;
namespace FatalLevel = Basic::Log::Interface::FatalLevel;

// These paths have to name the same fields that the setters below write, or an undo of those
// fields would reach no listener.
constexpr const char* kCurrentAssets = "asset.current_assets";
constexpr const char* kEndTimestamps = "asset.end_timestamps";
constexpr const char* kCurrentLife = "life.current_life";

// The listeners and hooks of the facade; a singleton so that tests start clean.
class UserAssetState : public QxLib::Basic::Pattern::Singleton<UserAssetState> {
public:
    // AssetChangeListeners: asset id -> listeners, each held once.
    std::map<std::int32_t, std::vector<UserAsset::AssetChangeListener>> AssetChangeListeners;
    // May be empty; ChangeAssetByCount() then changes the count without sending an act.
    UserAsset::AssetChangedActSender ActSender;
    // The change manager whose undo reports reach the listeners (none yet).
    const AttrChangeMananger* UndoHookedOn = nullptr;
};

Attributes::RootAttr& Root() {
    Attributes::RootAttr* root = Durnel::RootAttr();
    if (!root) throw std::logic_error("UserAsset used before the attribute store was started");
    return *root;
}

// Seconds since 1970 in 64 bits, so a grant can be added to it before the int32 check.
std::int64_t Now() {
    return QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::Now());
}

std::int32_t LifeMaxCount() {
    return LifeValues::MaxLife();
}

// Counts and end times are int32 in the save file; a result outside it would wrap.
std::int32_t Checked(std::int64_t value, AssetEnum id) {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("asset " + std::to_string(Actions::ToInt(id)) +
                                  " would leave the int32 range: " + std::to_string(value));
    return static_cast<std::int32_t>(value);
}

// An entry of an int-keyed map, or nothing.
template <class Map>
std::optional<std::int32_t> Entry(const Map& map, AssetEnum id) {
    // Nothing and a stored 0 stay distinct: GetAssetCount() looks at the time left only when there
    // is no entry.
    auto found = map.find(Actions::ToInt(id));
    if (found == map.end()) return std::nullopt;
    return found->second;
}

// An amount is what is given or taken; a negative one would turn a grant into a spend.
void RefuseNegativeAmount(const Model::Asset2& asset) {
    if (asset.Value < 0)
        throw std::invalid_argument("asset " + std::to_string(Actions::ToInt(asset.AssetId)) +
                                    " with a negative amount: " + std::to_string(asset.Value));
}

void OnUndone(const AttrChangeRecordItem& undone) {
    // An action that failed set these back: the listeners heard the new count, so they hear the
    // restored one too.
    if (undone.KeyPath == kCurrentLife) {
        UserAsset::NotifyChange(AssetEnum::life);
    } else if (const auto* key = std::get_if<std::int32_t>(&undone.EntryKey)) {
        // Both maps end up here, since both are keyed by asset id: an undone end time under 801
        // tells the listeners of asset 801.
        UserAsset::NotifyChange(static_cast<AssetEnum>(*key));
    }
}

// Registers the undo reports once per store (the key-path check needs the live tree).
void HookUndo() {
    auto& state = UserAssetState::Instance();
    auto& changes = Infrastructure::Durnel::DurnelInner::Instance().AttrChangeMananger();
    // Compared by address, so the callbacks are added once to a given change manager and again
    // when a different one is in use.
    if (state.UndoHookedOn == &changes) return;
    for (const char* keyPath : {kCurrentLife, kCurrentAssets, kEndTimestamps})
        changes.AddUndoneObserver(keyPath, AttrChangeUndoneCallback(&OnUndone));
    state.UndoHookedOn = &changes;
}

void SetLife(Attributes::life& life, std::int32_t count) {
    // Hooked before the write, so even the first change to a store is announced if it is undone.
    HookUndo();
    SetLeaf(life, "current_life", AttrValue(count));
}

void SetCount(Attributes::asset& asset, AssetEnum id, std::int32_t count) {
    HookUndo();
    SetEntry(asset, "current_assets", *asset.mutable_current_assets(), Actions::ToInt(id), count);
}

void AddUnlimitedLife(AssetEnum assetId, std::int32_t count) {
    if (assetId != AssetEnum::unlimited_life) return;
    auto& life = *Root().mutable_life();
    // Multiplied in 64 bits: 40,000,000 minutes are 2,400,000,000 seconds, which is past the int32
    // range.
    std::int64_t add = std::int64_t{count} * UserAsset::KSecondInMinute;
    if (life.state() == static_cast<std::int32_t>(LifeState::Unlimited)) {
        // A lapsed end that the life tick has not noticed yet counts from now, or the grant is lost.
        std::int64_t from = std::max<std::int64_t>(life.unlimited_end_timestamp(), Now());
        // Only the end moves here: the lives were filled when the unlimited state began.
        SetLeaf(life, "unlimited_end_timestamp", AttrValue(Checked(from + add, assetId)));
        return;
    }
    // Checked before the first write, so a grant that is too long throws with lives, end and state
    // untouched.
    std::int32_t end = Checked(Now() + add, assetId);
    std::int32_t max = LifeMaxCount();
    // Goes through the public setter so that life listeners hear the refill, for example 2 lives
    // becoming 5. A count above the cap is brought down to it as well.
    if (life.current_life() != max) UserAsset::SetAssetByCount(AssetEnum::life, max);
    SetLeaf(life, "unlimited_end_timestamp", AttrValue(end));
    SetLeaf(life, "state", AttrValue(static_cast<std::int32_t>(LifeState::Unlimited)));
}

}  // namespace

std::int32_t UserAsset::GetAssetCount(AssetEnum assetEnum) {
    auto& root = Root();
    if (assetEnum == AssetEnum::life) return root.life().current_life();
    // A count entry wins over a running time, even when it is 0. Without one the result is the
    // seconds left, so callers get a count or a duration depending on the asset.
    if (auto count = Entry(root.asset().current_assets(), assetEnum)) return *count;
    return GetUnlimitedAssetRemainingTime(assetEnum);
}

std::int32_t UserAsset::GetUnlimitedAssetCutOffTime(AssetEnum assetEnum) {
    auto& root = Root();
    if (assetEnum == AssetEnum::unlimited_life) return root.life().unlimited_end_timestamp();
    // 0 stands for "never granted" and reads as long past in the remaining-time calculation.
    return Entry(root.asset().end_timestamps(), assetEnum).value_or(0);
}

std::int32_t UserAsset::GetUnlimitedAssetRemainingTime(AssetEnum assetEnum) {
    // Subtracted in 64 bits and clamped below: an end 100 seconds ago gives 0, not -100.
    std::int64_t left = std::int64_t{GetUnlimitedAssetCutOffTime(assetEnum)} - Now();
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
}

void UserAsset::AddObserver(AssetEnum assetEnum, AssetChangeListener observer) {
    if (!observer) return;
    auto& listeners = UserAssetState::Instance().AssetChangeListeners[Actions::ToInt(assetEnum)];
    // A linear search by equality keeps each listener once; later listeners go to the end, which
    // is also the calling order.
    if (std::find(listeners.begin(), listeners.end(), observer) == listeners.end())
        listeners.push_back(std::move(observer));
}

void UserAsset::RemoveObserver(AssetEnum assetEnum, const AssetChangeListener& observer) {
    auto& all = UserAssetState::Instance().AssetChangeListeners;
    auto found = all.find(Actions::ToInt(assetEnum));
    if (found == all.end()) return;
    // The list may be left empty under its id; NotifyChange() treats that like no list.
    std::erase(found->second, observer);
}

void UserAsset::AddAsset(const Model::Asset2& asset, std::string_view reason) {
    // The kind is checked before the amount, so a timed asset gets this message even with a
    // negative value.
    if (asset.Type != AssetType::ByCount)
        throw std::invalid_argument("可添加到背包的道具只能是按个数使用的道具");
    RefuseNegativeAmount(asset);
    ChangeAssetByCount(asset.AssetId, asset.Value, reason);
}

void UserAsset::UseAsset(const Model::Asset2& asset, std::string_view reason) {
    RefuseNegativeAmount(asset);
    switch (asset.Type) {
        case AssetType::ByCount:
            // Negated in 64 bits, then narrowed; the refusal above has already ruled out negative
            // amounts, so this can only take.
            ChangeAssetByCount(asset.AssetId, Checked(-std::int64_t{asset.Value}, asset.AssetId), reason);
            return;
        case AssetType::ByTime:
            ChangeAssetByTime(asset.AssetId, asset.Value, reason);
            return;
    }
    // Reached when Type holds a number outside the two cases; nothing has been changed by then.
    throw std::invalid_argument(
        "not support use assetType:" + std::to_string(static_cast<std::int32_t>(asset.Type)) +
        "  AssetId:" + std::to_string(Actions::ToInt(asset.AssetId)));
}

void UserAsset::ChangeAssetByCount(AssetEnum assetEnum, std::int32_t changeCount, std::string_view reason) {
    if (changeCount == 0) return;
    auto& root = Root();
    if (assetEnum == AssetEnum::life) {
        // Lives are clamped, not refused: with a cap of 5, 4 + 3 gives 5 and 5 - 9 gives 0. No act
        // is sent, and listeners are told even if the clamped count equals the old one.
        std::int64_t count = std::int64_t{root.life().current_life()} + changeCount;
        std::int64_t max = LifeMaxCount();
        if (count > max) count = max;
        if (count < 0) count = 0;  // also under a cap below zero
        SetLife(*root.mutable_life(), static_cast<std::int32_t>(count));
        NotifyChange(assetEnum);
        return;
    }
    auto& asset = *root.mutable_asset();
    const std::int32_t owned = Entry(asset.current_assets(), assetEnum).value_or(0);
    std::int32_t count = Checked(std::int64_t{owned} + changeCount, assetEnum);
    // Only a spend can fail here: owning 3 and taking 4 throws, taking 3 leaves 0. A gain passes
    // even if the stored count is below zero.
    if (changeCount < 0 && count < 0)
        throw std::underflow_error("asset " + std::to_string(Actions::ToInt(assetEnum)) +
                                   " not enough: owns " + std::to_string(owned) + ", needs " +
                                   std::to_string(-std::int64_t{changeCount}));
    // Sent after the checks, so a refused change sends nothing, and before the write, so a sender
    // that calls GetAssetCount() still sees the old count.
    if (auto& send = UserAssetState::Instance().ActSender) send(assetEnum, changeCount, reason);
    SetCount(asset, assetEnum, count);
    NotifyChange(assetEnum);
}

void UserAsset::ChangeAssetByTime(AssetEnum assetId, std::int32_t changeTimeInMin, std::string_view) {
    if (changeTimeInMin == 0) return;
    // Unlimited life is kept in the life fields, not in the end-time map. This path does not
    // notify unlimited_life listeners; a refill of the lives notifies those of life.
    if (assetId == AssetEnum::unlimited_life) {
        HookUndo();
        AddUnlimitedLife(assetId, changeTimeInMin);
        return;
    }
    auto& asset = *Root().mutable_asset();
    // Time still running is extended, lapsed time is not: with an end 500 seconds ago, 30 minutes
    // end at now + 1800.
    std::int64_t from = std::max<std::int64_t>(Now(), Entry(asset.end_timestamps(), assetId).value_or(0));
    std::int32_t end = Checked(from + std::int64_t{changeTimeInMin} * KSecondInMinute, assetId);
    HookUndo();
    SetEntry(asset, "end_timestamps", *asset.mutable_end_timestamps(), Actions::ToInt(assetId), end);
    NotifyChange(assetId);
}

void UserAsset::SetAssetByCount(AssetEnum assetEnum, std::int32_t count, std::string_view) {
    if (count < 0)
        throw std::underflow_error("asset " + std::to_string(Actions::ToInt(assetEnum)) +
                                   " cannot be set below zero: " + std::to_string(count));
    // An asset without count or time reads as 0, so setting it to 0 stops here and creates no
    // entry.
    if (count == GetAssetCount(assetEnum)) return;
    auto& root = Root();
    if (assetEnum == AssetEnum::life) {
        // No cap is applied on this path, unlike in ChangeAssetByCount(); the caller chooses a
        // fitting number of lives.
        SetLife(*root.mutable_life(), count);
    } else {
        SetCount(*root.mutable_asset(), assetEnum, count);
    }
    NotifyChange(assetEnum);
}

void UserAsset::NotifyChange(AssetEnum assetEnum) {
    auto& all = UserAssetState::Instance().AssetChangeListeners;
    auto found = all.find(Actions::ToInt(assetEnum));
    if (found == all.end() || found->second.empty()) return;
    // A copy: a listener may add or remove listeners while it runs.
    std::vector<AssetChangeListener> listeners = found->second;
    // Read once for the whole round: if a listener changes the asset, that change runs its own
    // round, while the rest of this one still gets the earlier count.
    std::int32_t count = GetAssetCount(assetEnum);
    for (const auto& listener : listeners) {
        try {
            listener(count);
        } catch (...) {
            // Logged and dropped, so one failing listener does not keep the others from being told
            // or make a finished change look failed to its caller.
            LogManager::LogFatal("UserAsset NotifyChange error", std::current_exception(), "Durnel",
                                 FatalLevel::P0);
        }
    }
}

void UserAsset::SetAssetChangedActSender(AssetChangedActSender sender) {
    // Replaces the former sender; an empty one turns the acts off.
    UserAssetState::Instance().ActSender = std::move(sender);
}

}  // namespace Corvane::ServerData
