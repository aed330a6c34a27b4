/*
 * Answers whether the deal can be offered and sells one product per loop. HasGift is the centre:
 * it reads the state of the shared WeekendDealInfo, the shop row, the player's level and the
 * purchase flag, and picks the product when none is chosen yet. A purchase clears that product and
 * blocks the offer until the info reports the loop's end through the action registered in Init.
 * Changes to the product are saved before listeners hear of them.
 */
#include "shop/offers/weekend_deal/weekend_deal_system.h"

#include <utility>

#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "state/config/server_config.h"
#include "state/rules/durnel_product.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::ServerData::Requests::ActivityRelated::System {

namespace {

using Helper::PersistHelper;
namespace Pb = Corvane::ServerData::Attributes;

std::int32_t CurrentLevel() {
    const auto* root = Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

std::shared_ptr<const ::Corvane::Config::ConfigServerShopRawMeta> ShopRow() {
    auto rows = ::Corvane::Config::ServerConfig::GetRawMetas<::Corvane::Config::ConfigServerShopRawMeta>();
    if (!rows) return nullptr;
    for (const auto& row : *rows)
        if (row->GroupId == WeekendDealSystem::GroupId) return row;
    return nullptr;
}

}  // namespace

void WeekendDealSystem::Init() {
    info_ = std::dynamic_pointer_cast<WeekendDealInfo>(
        Data::ActivityManager::Instance().FindInfo(ActivityType::WeekendDeal));
    if (info_) {
        // The info keeps this action in its list and the system holds the info, so a strong
        // pointer here would tie both into a cycle that is not freed.
        std::weak_ptr<WeekendDealSystem> weak = weak_from_this();
        info_->AddLoopFinishAction([weak] {
            if (auto self = weak.lock()) self->OnLoopFinished();
        });
    }
    Pb::WeekendDealBuyRecord record;
    PersistHelper::LoadActivityInfo(ActivityType::WeekendDeal, record);
    haveBought_ = record.havebought();
    productId_ = record.showproductid();
    PersistHelper::LoadActivityInfo(ActivityType::WeekendDeal, haveShown_);
    dealProducts_.clear();
    if (auto rows = ::Corvane::Config::ServerConfig::GetRawMetas<::Corvane::Config::ConfigServerIapRawMeta>())
        for (const auto& row : *rows)
            if (row->GroupId == GroupId) dealProducts_.push_back(row);
}

void WeekendDealSystem::SaveBuyRecord() {
    if (released_) return;
    Pb::WeekendDealBuyRecord record;
    record.set_havebought(haveBought_);
    record.set_showproductid(productId_);
    PersistHelper::RecordActivityInfo(ActivityType::WeekendDeal, record);
}

// Not a pure query: the first check that passes the gates picks, saves and announces the product.
// At level 19 with a StartLevel of 20 it returns before that, so nothing is picked.
bool WeekendDealSystem::HasGift() {
    if (!info_ || info_->GetState() != ActivityState::Active) return false;
    auto row = ShopRow();
    if (!row || CurrentLevel() < row->StartLevel || !row->Switch || haveBought_) return false;
    if (productId_.empty()) {
        auto picked = Request::GetProductIdFromGroupIdAsync(GroupId, 0.1f);
        // Only a change is news: an empty pick again and again raises nothing new.
        const bool changed = picked != productId_;
        // Stored before the listeners run, so one that calls HasGift again finds the product and
        // does not pick a second time.
        productId_ = std::move(picked);
        if (changed) {
            SaveBuyRecord();
            updated_.Invoke(ActivityUpdateSource::WeekendDealStart);
        }
    }
    return !productId_.empty();
}

std::optional<std::string> WeekendDealSystem::GetShowProductId() {
    if (!HasGift()) return std::nullopt;
    return productId_;
}

void WeekendDealSystem::UpdateByOpenActivityPopup(ActivityType activityType) {
    if (activityType != ActivityType::WeekendDeal || haveShown_ || released_) return;
    haveShown_ = true;
    PersistHelper::RecordActivityInfo(ActivityType::WeekendDeal, haveShown_);
}

void WeekendDealSystem::UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) {
    if (productId_.empty() || product.ProductId != productId_) return;
    // The flag, not the cleared id, ends the offer; with the id alone, the next HasGift would pick
    // a new product.
    haveBought_ = true;
    productId_.clear();
    SaveBuyRecord();
    updated_.Invoke(ActivityUpdateSource::WeekendDealBuyProduct);
}

bool WeekendDealSystem::IsThisActivityProduct(const std::string& productId) {
    for (const auto& row : dealProducts_)
        if (row->ProductId == productId) return true;
    return false;
}

// HasGift runs first because it may choose the product that the comparison then reads.
bool WeekendDealSystem::CanBuyActivityProduct(const std::string& productId) {
    return HasGift() && productId == productId_;
}

// Runs while the info is still Active, before its next loop is entered, so the new loop starts
// unbought, unshown and without a product. Switching the activity off does not come here.
void WeekendDealSystem::OnLoopFinished() {
    if (released_) return;
    haveBought_ = false;
    productId_.clear();
    SaveBuyRecord();
    haveShown_ = false;
    PersistHelper::RecordActivityInfo(ActivityType::WeekendDeal, haveShown_);
}

void RegisterWeekendDealActivity() {
    Config::Activity row;
    row.Type = ActivityType::WeekendDeal;
    row.Info = [] { return std::make_shared<WeekendDealInfo>(); };
    row.Record = [] { return std::optional(PersistHelper::NewRecord(Pb::activity_record::kWeekendDeal)); };
    row.System = [] { return std::make_shared<WeekendDealSystem>(); };
    Config::ActivityTable::Register(8, std::move(row));
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::System
