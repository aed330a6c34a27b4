/*
 * Runs the novice offer as a persisted step index plus an optional time window. HasGift is the
 * engine: it opens a window, waits out the pause after it and moves to the next step, and
 * GetShowProductId and CanBuyActivityProduct go through it. Buying a listed product sets the index
 * to -1, which ends the offer. State changes are recorded before the update callbacks run, so a
 * listener sees what is already stored.
 */
#include "shop/offers/novice_ice_breaking_system.h"

#include <algorithm>

#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::NoviceIceBreaking {

namespace {

using Helper::FromRecord;
using Helper::PersistHelper;
using Helper::ToRecord;
using QxFramework::DateTime;

constexpr ActivityType KType = ActivityType::NoviceIceBreaking;

// Missing root attributes count as no purchase.
bool AnyPurchase() {
    const auto* root = Durnel::RootAttr();
    return root && root->iap().products_buy_times_size() > 0;
}

std::int32_t CurrentLevel() {
    const auto* root = Durnel::RootAttr();
    return root ? root->level().current_level() : 0;
}

}  // namespace

void NoviceIceBreakingSystem::Init() {
    _productShowHourList = ::Corvane::Config::ServerConfig::GameIntArrayValue(DurationKey, {});
    _coolDownTime = CoolDownMinutes;
    // Set before loading, so the first step applies if the load leaves the index untouched.
    _showIndex = 0;
    PersistHelper::LoadActivityInfo<std::int32_t>(KType, _showIndex);
    _showTime = PersistHelper::LoadActivityStateTime(KType);
    // Record stores an empty record when there is no window. A loaded record without an end time
    // is therefore turned back into "no window".
    if (_showTime && !_showTime->has_activityenddatetime()) _showTime.reset();
    LoadShopRawMeta();
}

void NoviceIceBreakingSystem::SetProductIdList(std::vector<std::string> productIds) {
    _productIdList = std::move(productIds);
    // Whether the row is loaded depends on the list size, so a new list needs a reload. This also
    // lets the list be set before or after Init.
    LoadShopRawMeta();
}

// The shorter list ends the sequence: with three products and two durations, steps 0 and 1 are
// valid and step 2 is not. The sign test must precede the casts, since -1 would become a huge
// size_t.
bool NoviceIceBreakingSystem::ValidIndex() const {
    return _showIndex >= 0 && static_cast<std::size_t>(_showIndex) < _productIdList.size() &&
           static_cast<std::size_t>(_showIndex) < _productShowHourList.size();
}

// All steps share one shop row; the index only decides whether it is held. Without the row
// ProductSwitch answers false.
void NoviceIceBreakingSystem::LoadShopRawMeta() {
    const bool valid = _showIndex >= 0 && static_cast<std::size_t>(_showIndex) < _productIdList.size();
    _shopRawMeta =
        valid ? ::Corvane::Config::ServerConfig::GetRawMeta<::Corvane::Config::ConfigServerShopRawMeta>(
                    std::string(ShopRowKey))
              : nullptr;
}

void NoviceIceBreakingSystem::Record() {
    PersistHelper::RecordActivityInfo<std::int32_t>(KType, _showIndex);
    PersistHelper::RecordActivityStateTime(KType,
                                           _showTime.value_or(Attributes::activity_state_time_record{}));
}

// Not a plain query: it may open a window, advance the step, write the record and notify
// listeners.
bool NoviceIceBreakingSystem::HasGift() {
    _info = Request::GetInfo<System::Interface::IInfo>(KType);
    if (!_info || _info->GetState() != Enums::ActivityState::Active) return false;
    if (!ValidIndex()) return false;
    const DateTime now = DateTime::Now();
    if (_showTime) {
        const DateTime start = FromRecord(_showTime->activitystartdatetime());
        const DateTime end = FromRecord(_showTime->activityenddatetime());
        if (now < start) return false;
        // The end moment itself still belongs to the window. For an end at 10:00:00 the pause
        // answers false until 10:10:00, when the step moves on.
        if (now > end) {
            if (now < end.AddSeconds(std::int64_t{_coolDownTime} * 60)) return false;
            ++_showIndex;
            _showTime.reset();
            Record();
            LoadShopRawMeta();
            _updated.Invoke(ActivityUpdateSource::NoviceIceBreakingTimerEnd);
            // With the window cleared, the second pass normally takes the branch below and opens
            // the next one. If the index has run past the lists, ValidIndex stops it there
            // instead.
            return HasGift();
        }
        return ProductSwitch();
    }
    // A player who bought anything gets no novice offer.
    if (AnyPurchase()) return false;
    // A duration of 24 gives an end 86400 seconds after now; the 64-bit operand keeps the product
    // from overflowing. The window is opened before ProductSwitch is asked, so its hours run even
    // while the level or the switch holds the offer back.
    Attributes::activity_state_time_record window;
    *window.mutable_activitystartdatetime() = ToRecord(now);
    *window.mutable_activityenddatetime() =
        ToRecord(now.AddSeconds(std::int64_t{_productShowHourList[_showIndex]} * 3600));
    _showTime = window;
    Record();
    LoadShopRawMeta();
    _updated.Invoke(ActivityUpdateSource::NoviceIceBreakingStart);
    return ProductSwitch();
}

bool NoviceIceBreakingSystem::ProductSwitch() const {
    return _shopRawMeta && CurrentLevel() >= _shopRawMeta->StartLevel && _shopRawMeta->Switch;
}

std::string NoviceIceBreakingSystem::GetShowProductId() {
    if (!HasGift()) return {};
    // A true HasGift has passed ValidIndex, which makes the index usable here.
    return _productIdList[_showIndex];
}

// Does not advance anything, so during the pause it returns an end that has already passed.
// Without a window it is a default DateTime.
DateTime NoviceIceBreakingSystem::GetActivityEndTime() const {
    if (!_showTime) return DateTime{};
    return FromRecord(_showTime->activityenddatetime());
}

bool NoviceIceBreakingSystem::IsThisActivityProduct(const std::string& productId) {
    return std::find(_productIdList.begin(), _productIdList.end(), productId) != _productIdList.end();
}

bool NoviceIceBreakingSystem::CanBuyActivityProduct(const std::string& productId) {
    return GetShowProductId() == productId;
}

// Any listed product ends the offer, not just the one of the current step.
void NoviceIceBreakingSystem::UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) {
    if (IsThisActivityProduct(product.ProductId)) UpdateDataByBuy();
}

void NoviceIceBreakingSystem::UpdateDataByBuy() {
    // ValidIndex rejects -1, and Init loads it back after a restart, so the offer stays ended. The
    // shop row may stay loaded because HasGift tests the index first.
    _showIndex = -1;
    _showTime.reset();
    Record();
    _updated.Invoke(ActivityUpdateSource::NoviceIceBreakingBuyProduct);
}

void RegisterNoviceIceBreakingActivity() {
    Config::Activity row;
    row.Type = KType;
    row.Info = [] { return std::make_shared<NoviceIceBreakingInfo>(); };
    row.Record = [] {
        return std::optional(PersistHelper::NewRecord(Attributes::activity_record::kNoviceIceBreaking));
    };
    row.System = [] { return std::make_shared<NoviceIceBreakingSystem>(); };
    Config::ActivityTable::Register(7, std::move(row));
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::NoviceIceBreaking
