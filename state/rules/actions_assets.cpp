// The asset, purchase, story and user-group actions.
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/platform/date_time_utils.h"
#include "core/regex.h"
#include "core/text.h"
#include "state/config/server_config.h"
#include "state/rules/actions_steps.h"
#include "state/rules/durnel_product.h"
#include "state/rules/durnel_product_iap_helper.h"
#include "state/rules/game_actions.h"
#include "state/rules/reward_helper.h"
#include "state/rules/time_helper.h"
#include "state/store/asset_helper.h"
#include "state/store/attr_setters.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"

namespace Corvane::ServerData::Actions {

namespace {

namespace Attr = Infrastructure::Durnel::Attr;
namespace Log = Basic::Log;
using Requests::ActivityRelated::IActivityUpdates;
using Requests::ProductRelated::DurnelProduct;
using Requests::ProductRelated::DurnelProductController;

void LogDurnel(const std::string& message, const char* level) {
    Log::LogManager::LogFatal(message, nullptr, Log::Interface::LogModules::Durnel, level);
}

// Changes ASCII letters only, whatever the locale, so the bytes of other UTF-8 characters pass
// through as they are.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Each call reads the clock anew, so the buy time and the purchase record of one purchase can
// differ slightly.
std::string LocalTimeText() {
    return Helper::TimeHelper::DateTimeToString(QxFramework::DateTime::Now());
}

void RecordBuyCount(const std::string& productId) {
    auto& iap = *Steps::Root().mutable_iap();
    auto& counts = *iap.mutable_products_count();
    // Has to be taken before SetEntry, or the change record would show the same counts before and
    // after.
    const Attr::AttrValue before = Attr::GetLeaf(iap, "products_count");
    auto found = counts.find(productId);
    // Counted in 64 bits so that 2147483647 + 1 can be compared with the limit instead of
    // overflowing; the refusal comes before anything is written.
    const std::int64_t count = (found == counts.end() ? 0 : std::int64_t{found->second}) + 1;
    if (count > std::numeric_limits<std::int32_t>::max())
        throw ActionRefusedException("purchase count of " + productId + " would overflow");
    Attr::SetEntry(iap, "products_count", counts, productId, static_cast<std::int32_t>(count));
    // Told as a whole-leaf change, so that observers of the purchase counts hear of it.
    Infrastructure::Durnel::DurnelInner::Instance().AttrChangeMananger().AddChangeRecord(
        iap, "products_count", before, Attr::GetLeaf(iap, "products_count"));
}

// Keeps one entry per save key and appends the time to it, so repeated purchases under one key
// lengthen a single list.
void RecordBuyTimes(const std::string& productId) {
    auto& iap = *Steps::Root().mutable_iap();
    const std::string key = Helper::IAPHelper::BuyTimesKeyForSave(productId);
    const std::string now = LocalTimeText();
    Attr::ChangeItems<google::protobuf::RepeatedPtrField<Attributes::string_list_entry>>(
        "iap.products_buy_times", *iap.mutable_products_buy_times(),
        [&](google::protobuf::RepeatedPtrField<Attributes::string_list_entry>& list) {
            // The entries are a repeated field, not a map, so the key has to be searched for; a
            // new entry needs its key set to be found next time.
            auto entry =
                std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.key() == key; });
            Attributes::string_list_entry* times = nullptr;
            if (entry == list.end()) {
                times = list.Add();
                times->set_key(key);
            } else {
                times = &*entry;
            }
            times->add_value(now);
        });
}

// What a grant pays. A text the parser cannot use is refused whole: its fallback of 100 coins
// is for showing a reward, never for paying one.
Model::Reward2 GrantedReward(const std::string& text) {
    std::string why;
    std::optional<Model::Reward2> reward = Helper::RewardHelper::TryParseReward(text, &why);
    if (!reward) throw ActionRefusedException("bad reward text [" + text + "]: " + why);
    return *std::move(reward);
}

}  // namespace

// Each string repeats the name of its member but is separate from it, so renaming a member leaves
// the registered name as it was. add_reward_and_report_ is not registered; gain_assets and
// gain_reward_and_report lead to it.
void ActionCollection::RegisterAssetActions() {
    Steps::RegisterAction(*this, "gain_assets", &ActionCollection::gain_assets, {Logic::Object("")});
    Steps::RegisterAction(*this, "gain_reward_and_report", &ActionCollection::gain_reward_and_report,
                          {Logic::Object("")});
    Steps::RegisterAction(*this, "record_boosters", &ActionCollection::record_boosters);
    Steps::RegisterAction(*this, "change_asset_by_count", &ActionCollection::change_asset_by_count,
                          {Logic::Object("")});
    Steps::RegisterAction(*this, "expense_coin", &ActionCollection::expense_coin, {Logic::Object("")});
    Steps::RegisterAction(*this, "use_prop", &ActionCollection::use_prop, {Logic::Object("")});
    Steps::RegisterAction(*this, "use_prop_3", &ActionCollection::use_prop_3, {Logic::Object()});
    Steps::RegisterAction(*this, "product_iap_purchased", &ActionCollection::product_iap_purchased,
                          Logic::List{Logic::Object(std::string())});
    Steps::RegisterAction(*this, "buy_product_with_coin", &ActionCollection::buy_product_with_coin,
                          {Logic::Object("")});
    Steps::RegisterAction(*this, "save_story_progress", &ActionCollection::save_story_progress);
    Steps::RegisterAction(*this, "update_user_group", &ActionCollection::update_user_group);
}

// Parses before it changes anything, so a bad text throws with no reward added and none reported.
// The report follows the grant and is skipped if the grant throws.
void ActionCollection::add_reward_and_report_(const std::string& text, const std::string& source) {
    const Model::Reward2 reward = GrantedReward(text);
    Steps::AddReward(reward, source);
    Steps::ReportAddReward(reward, source);
}

void ActionCollection::gain_assets(std::string assetStr, std::string reason) {
    add_reward_and_report_(assetStr, reason);
}

void ActionCollection::gain_reward_and_report(std::string rewardStr, std::string source) {
    add_reward_and_report_(rewardStr, source);
}

// Replaces the whole boosters text; nothing is merged with the old one, and the new one is not
// parsed here.
void ActionCollection::record_boosters(std::string boosterStr) {
    Attr::SetLeaf(*Steps::Root().mutable_asset(), "boosters", Attr::AttrValue(std::move(boosterStr)));
}

// Negative counts use the asset up, others add to it: -3 becomes amount 3, is checked as -3, then
// used and reported as 3. An asset that is not found or is of type ByTime is left alone without an
// error. Zero takes the adding branch and is reported as 0.
void ActionCollection::change_asset_by_count(AssetEnum assetEnum, std::int32_t count, std::string reason) {
    const std::int64_t amount = count < 0 ? -std::int64_t{count} : std::int64_t{count};
    auto asset = Helper::AssetHelper::GetAsset(assetEnum, 0);
    if (!asset || asset->Type == AssetType::ByTime) return;
    if (count < 0) {
        Steps::CheckCountChange(assetEnum, -amount);  // first: |INT32_MIN| does not fit a value
        asset->Value = static_cast<std::int32_t>(amount);
        Steps::UseAsset(*asset, reason);
        Steps::ReportUse(assetEnum, amount, reason);
    } else {
        asset->Value = count;
        Steps::AddAsset(*asset, reason);
        Steps::ReportGet(assetEnum, count, reason);
    }
}

// Spend comes first, so an exception there leaves the use unreported.
void ActionCollection::expense_coin(std::int32_t coin, std::string reason) {
    Steps::Spend(AssetEnum::coin, coin, reason);
    Steps::ReportUse(AssetEnum::coin, coin, reason);
}

// The prop's action comes from ActionCostMap; a prop without an entry passes an empty name, for
// which use_prop_3 triggers nothing.
void ActionCollection::use_prop(AssetEnum type, std::string source) {
    const auto& costs = ActionCostMap();
    auto found = costs.find(type);
    use_prop_3(ToInt(type), std::move(source), found == costs.end() ? std::string() : found->second);
}

// An unknown id throws before anything changes. The action, the per-level mark and the report
// follow for timed boosters as well as counted ones, and an exception in one step keeps the later
// ones from running.
void ActionCollection::use_prop_3(std::int32_t assetId, std::string source, std::string actionName) {
    const auto id = static_cast<AssetEnum>(assetId);
    auto booster = Helper::AssetHelper::GetAssetById(id);
    if (!booster) throw std::invalid_argument("use_prop: no asset row for " + std::to_string(assetId));
    booster->Value = 1;
    // A timed booster runs on its clock and is not consumed.
    if (booster->Type == AssetType::ByCount) Steps::UseAsset(*booster, source);
    if (!actionName.empty()) trigger_action_(actionName);
    SetPerLevelPropUse();
    Steps::ReportUse(id, 1, source);
}

// Records first and pays last. The count and time are kept even for a product that is not found,
// which is logged and gets no record, revenue or reward. If the count is refused for overflow, the
// time is not added either.
void ActionCollection::product_iap_purchased(std::string productId, std::string transactionId) {
    RecordBuyCount(productId);
    RecordBuyTimes(productId);
    auto product = DurnelProductController::FindDurnelProduct(productId);
    if (!product) {
        LogDurnel("IAP-Error: productId " + productId + " not found", Log::Interface::FatalLevel::P1);
        return;
    }
    const DurnelProduct& bought = *product;
    try {
        // Any exception here is logged and goes no further, so the purchase record, the revenue
        // and the reward still follow.
        IActivityUpdates::Instance().UpdateByBuyProduct(bought);
    } catch (...) {
        Log::LogManager::LogFatal("Durnel activities UpdateByBuyProduct failed", std::current_exception(),
                                  Log::Interface::LogModules::Durnel, Log::Interface::FatalLevel::P2);
    }
    auto& iap = *Steps::Root().mutable_iap();
    Attributes::iap_buy_record record;
    record.set_productid(productId);
    record.set_price(bought.BuyPrice);
    record.set_datetimestring(LocalTimeText());
    record.set_groupid(bought.GroupId);
    if (!transactionId.empty()) record.set_transactionid(transactionId);
    Attr::AddItem(iap, "iap_buy_records", *iap.mutable_iap_buy_records(), std::move(record));
    // A running total of prices, for example 10 + 5 = 15, which update_user_group later compares
    // with each row's IAPRevenue.
    Attr::SetLeaf(iap, "iap_ltv", Attr::AttrValue(iap.iap_ltv() + bought.BuyPrice));
    // Other product types end here, with the purchase recorded but no reward paid by this action.
    if (bought.Type != DurnelProduct::IapType::GiveReward) return;
    if (!bought.Reward2 || bought.Reward2->Content.empty()) {
        LogDurnel("product reward null: " + productId, Log::Interface::FatalLevel::P1);
        return;
    }
    Steps::AddReward(*bought.Reward2, "product_iap_purchased");
    Steps::ReportAddReward(*bought.Reward2, productId);
}

// The first row with this id counts, and null rows are skipped. A missing row is reported as an
// invalid argument, too few coins as a refused action.
void ActionCollection::buy_product_with_coin(std::string productId, std::string source) {
    auto rows = Config::ServerConfig::GetRawMetas<Config::ConfigServerCoinRawMeta>();
    std::shared_ptr<const Config::ConfigServerCoinRawMeta> row;
    if (rows) {
        auto found = std::find_if(rows->begin(), rows->end(),
                                  [&](const auto& r) { return r && r->CoinProductId == productId; });
        if (found != rows->end()) row = *found;
    }
    if (!row) throw std::invalid_argument("buy_product_with_coin: no coin product " + productId);
    // A balance equal to the price is enough: 100 coins buy a product that costs 100, 99 do not.
    if (UserAsset::GetAssetCount(AssetEnum::coin) < row->BuyPrice) throw ActionRefusedException("金币不足");
    Steps::Spend(AssetEnum::coin, row->BuyPrice, "buy_product_with_coin");
    Steps::ReportUse(AssetEnum::coin, row->BuyPrice, source);
    const Model::Reward2 reward = GrantedReward(row->AssetListStr);
    Steps::AddReward(reward, source);
    Steps::ReportAddReward(reward, source);
}

// Stores the text in progressV2 and empties progress, so that after a save only one of the two
// leaves holds the progress.
void ActionCollection::save_story_progress(std::string progress) {
    auto& story = *Steps::Root().mutable_story();
    Attr::SetLeaf(story, "progressV2", Attr::AttrValue(std::move(progress)));
    Attr::SetLeaf(story, "progress", Attr::AttrValue(std::string()));
}

// Cuts the group tag from the end of the name: "spring_u1_0" gives "u1_0" and "spring_U2" gives
// "U2", letter case kept. "af_initializing" is returned as it is. Anything else, such as "u1_0"
// without an underscore before it, gives "all".
std::string ActionCollection::ModifyCampain(const std::string& campain) {
    const std::string trimmed(core::Trim(campain));
    if (trimmed == "af_initializing") return trimmed;
    // The first group is greedy, so of two tags, as in "a_u1_u2", the last one is taken.
    static const core::Regex pattern(R"((.*)_([uU](\d+)(_\d+)?)$)");
    core::RegexMatch match = pattern.Match(trimmed);
    return match ? match.Group(2) : std::string("all");
}

// Compares exactly, so the caller has to pass lower case, as update_user_group does. An unknown
// name is logged and falls back to u0_0.
ActionCollection::UserGroupEnum ActionCollection::GetUserGroupEnum(const std::string& name) {
    static const std::pair<const char*, UserGroupEnum> kNames[] = {
        {"u0_0", UserGroupEnum::u0_0},
        {"u1_0", UserGroupEnum::u1_0},
        {"u2_0", UserGroupEnum::u2_0},
        {"u0_2", UserGroupEnum::u0_2},
    };
    for (const auto& [text, group] : kNames)
        if (name == text) return group;
    LogDurnel("无法解析 " + name + " 到枚举", Log::Interface::FatalLevel::P3);
    return UserGroupEnum::u0_0;
}

// Among the rows the user qualifies for, the one with the highest ID wins. Say row 3 asks for LT 7
// and revenue 10, row 1 for 0 and 0, both tagged "all": a user with lt 8 and revenue 5 fails row 3
// and gets the group of row 1.
void ActionCollection::update_user_group(std::string campain, std::int32_t lt) {
    const std::string tag = ModifyCampain(campain);
    auto rows = Config::ServerConfig::GetRawMetas<Config::ConfigServerUserGroupRawMeta>();
    std::vector<std::shared_ptr<const Config::ConfigServerUserGroupRawMeta>> ordered;
    if (rows) {
        for (const auto& row : *rows)
            if (row) ordered.push_back(row);
    }
    // Descending by ID, so that find_if meets the highest first; stable, so that rows with equal
    // IDs keep their table order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->ID > b->ID; });
    auto& root = Steps::Root();
    const float ltv = root.iap().iap_ltv();
    UserGroupEnum group = UserGroupEnum::u0_0;
    auto qualifying = std::find_if(ordered.begin(), ordered.end(), [&](const auto& row) {
        // "all" is recognised in any letter case and with blanks around it; other tags have to
        // equal `tag` character for character.
        const bool campaign =
            Lower(std::string(core::Trim(row->CampaignTag))) == "all" || row->CampaignTag == tag;
        return campaign && lt >= row->LT && ltv >= row->IAPRevenue;
    });
    if (qualifying != ordered.end()) {
        group = GetUserGroupEnum(Lower((*qualifying)->UserGroupTag));
    } else {
        // With no qualifying row the group keeps its starting value u0_0, which is still written
        // below.
        LogDurnel("未找到用户分组, " + tag, Log::Interface::FatalLevel::P3);
    }
    Steps::SetIntLeaf(*root.mutable_usergroup(), "tag", static_cast<std::int32_t>(group));
}

}  // namespace Corvane::ServerData::Actions
