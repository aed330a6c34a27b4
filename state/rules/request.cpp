/*
 * Gives game code one front for reading player state, table values, products and activities, and
 * for writing small key-value records. Activity calls go to an installed queries object and
 * product calls to DurnelProductController. Reads of the player state fall back to a default when
 * there is none, while key-value writes throw and otherwise ask for a save after the change. Two
 * methods do more: one waits a limited time for a script to pick a product, the other turns old
 * purchase counts into records before listing them.
 */
#include "state/rules/request.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/component/router.h"
#include "core/component/router_context.h"
#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/logic/value.h"
#include "core/pattern/singleton.h"
#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "state/rules/request_activities.h"
#include "state/rules/time_helper.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_loop_thread.h"
#include "state/store/life_values.h"
#include "state/store/user_asset.h"

namespace Corvane::ServerData {

namespace Requests::ActivityRelated {

namespace {

// A singleton, so that tests start with the silent one again.
class InstalledQueries : public QxLib::Basic::Pattern::Singleton<InstalledQueries> {
public:
    // Starts with a plain IActivityQueries and is not null afterwards either, which Instance
    // relies on when it dereferences without a check.
    std::shared_ptr<IActivityQueries> Queries = std::make_shared<IActivityQueries>();
};

}  // namespace

IActivityQueries& IActivityQueries::Instance() {
    return *InstalledQueries::Instance().Queries;
}

// Null puts a fresh default object back instead of clearing the pointer. A reference taken from
// Instance before the swap may be invalid after it, so fetch it again for each use.
void IActivityQueries::SetInstance(std::shared_ptr<IActivityQueries> queries) {
    InstalledQueries::Instance().Queries =
        queries ? std::move(queries) : std::make_shared<IActivityQueries>();
}

}  // namespace Requests::ActivityRelated

namespace Requests {

namespace {

using Actions::AssetEnum;
using Basic::Log::LogManager;
using Config::ServerConfig;
using ProductRelated::DurnelProductController;
namespace FatalLevel = Basic::Log::Interface::FatalLevel;
namespace LogModules = Basic::Log::Interface::LogModules;

constexpr const char* kIapModule = "IAP";

// The run-time free-revive flag; a singleton so that every test (and every process) starts
// without it.
class RuntimeFlags : public QxLib::Basic::Pattern::Singleton<RuntimeFlags> {
public:
    bool IsFreeRecover = false;
};

// The const result keeps read paths away from the mutable accessors, so a lookup cannot change the
// state by accident.
const Attributes::RootAttr* ReadRoot() {
    return Durnel::RootAttr();
}

// Throws rather than dropping the write, since a lost record would go unnoticed. The key appears
// in the message alone; the caller picks the string, integer or byte map itself.
Attributes::kvpairs& WritablePairs(const std::string& key) {
    Attributes::RootAttr* root = Durnel::RootAttr();
    if (!root)
        throw std::logic_error("Request: key-value record " + key +
                               " written before the attribute store started");
    return *root->mutable_kvpairs();
}

// The key-value setters change the state directly and not through a named action, so they have to
// ask for the save themselves.
void MarkForSave(const char* reason) {
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync(reason, false);
}

std::int32_t CurrentLevel() {
    const Attributes::RootAttr* root = ReadRoot();
    return root ? root->level().current_level() : 1;
}

// Holds a value at the limits instead of letting it wrap: 3,000,000,000 becomes 2,147,483,647 and
// not a negative number.
std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string MessageOf(const std::exception_ptr& error) {
    return engine::ExceptionMessage(error, "unknown error");
}

}  // namespace

// --- activities ---

void Request::LaunchActivitySystems(std::shared_ptr<ActivityRelated::IActivityPvpBotDDA> pvpBotDDA,
                                    ActivityRelated::ActivityConfig config) {
    ActivityRelated::IActivityQueries::Instance().LaunchActivitySystems(std::move(pvpBotDDA),
                                                                        std::move(config));
}

std::optional<ActivityRelated::Data::LoopInfo> Request::GetBiWeeklyWeekInfo() {
    return ActivityRelated::IActivityQueries::Instance().GetBiWeeklyWeekInfo();
}

void Request::AddActivityAllUpdateCallback(const ActivityRelated::ActivityUpdateCallback& callback) {
    ActivityRelated::IActivityQueries::Instance().AddActivityAllUpdateCallback(callback);
}

void Request::RemoveActivityAllUpdateCallback(const ActivityRelated::ActivityUpdateCallback& callback) {
    ActivityRelated::IActivityQueries::Instance().RemoveActivityAllUpdateCallback(callback);
}

std::vector<ActivityRelated::ActivityType> Request::GetAllActivityTypes() {
    return ActivityRelated::IActivityQueries::Instance().GetAllActivityTypes();
}

void Request::LogWrongActivityObject(ActivityRelated::ActivityType type, const char* what) {
    // A caller asking for the wrong interface gets nothing rather than a bad cast.
    LogManager::LogFatal(std::string("activity ") + what + " of " +
                             std::to_string(static_cast<std::int32_t>(type)) + " is not of the asked type",
                         nullptr, "Activity", "P1");
}

void Request::RegisterActivityCanBuyCheck(const std::string& productId, std::function<bool()> check) {
    ActivityRelated::IActivityQueries::Instance().RegisterActivityCanBuyCheck(productId, std::move(check));
}

std::string Request::GetPvpActivitySelfDefaultName() {
    std::string name = ActivityRelated::IActivityQueries::Instance().GetSelfName();
    // An empty name becomes "You", so callers have a text to show.
    return name.empty() ? "You" : name;
}

// --- player state and values ---

std::int32_t Request::GetRewardAdBuyTimes(AssetEnum assetEnum) {
    const Attributes::RootAttr* root = ReadRoot();
    if (!root) return 0;
    const auto& times = root->asset().reward_ad_buy_times_dict();
    // Uses find rather than the index operator, so asking about an asset without an entry adds
    // none; a missing entry means 0 purchases.
    auto found = times.find(Actions::ToInt(assetEnum));
    return found == times.end() ? 0 : found->second;
}

// Adds up what the player owns at the table's value per piece or per minute. Three pieces valued
// at 20 add 60, and a timed asset valued at 20 with 90 seconds left adds 1.5 * 20 = 30. Without
// the table or a player state the worth is 0.
float Request::GetAllAssetWorth() {
    auto rows = ServerConfig::GetRawMetas<Config::ConfigServerAssetRawMeta>();
    if (!rows || !ReadRoot()) return 0;
    float worth = 0;
    for (const auto& row : *rows) {
        // Rows without a positive value add nothing, and the id check has to come before the cast
        // to the enum below, as the table may hold numbers the enum does not name.
        if (row->DDAAssetValue <= 0 || !Actions::IsDefinedAssetEnum(row->AssetId)) continue;
        const auto id = static_cast<AssetEnum>(row->AssetId);
        if (row->Type == Config::AssetType::ByCount) {
            // The count is widened to 64 bits before the multiplication, so a large count times a
            // large value does not overflow on the way to float.
            worth += static_cast<float>(std::int64_t{UserAsset::GetAssetCount(id)} * row->DDAAssetValue);
        } else if (row->Type == Config::AssetType::ByTime) {
            const float minutes = static_cast<float>(UserAsset::GetUnlimitedAssetRemainingTime(id)) / 60.0f;
            // Time that has run out must not lower the sum, so zero and negative remainders are
            // left out.
            if (minutes > 0) worth += minutes * static_cast<float>(row->DDAAssetValue);
        }
    }
    return worth;
}

Config::RawMetaList<Config::ConfigServerUserGroupRawMeta> Request::GetUserGroupRawMetas() {
    return ServerConfig::GetRawMetas<Config::ConfigServerUserGroupRawMeta>();
}

// The stored tag is cast as it stands; without a player state it is 0.
Actions::UserGroupEnum Request::GetUserGroupEnum() {
    const Attributes::RootAttr* root = ReadRoot();
    return static_cast<Actions::UserGroupEnum>(root ? root->usergroup().tag() : 0);
}

std::int32_t Request::GetMaxLife() {
    return LifeValues::MaxLife();
}
std::int32_t Request::GetLifeRecoverMinute() {
    return LifeValues::RecoverMinute();
}
std::int32_t Request::GetLifeRefillCoinCount() {
    return LifeValues::RefillCoinCount();
}
// This setting and the sound and vibration ones below count as off when the table gives no value.
bool Request::GetMusicInitStatus() {
    return ServerConfig::GameBoolValue("setting_music_init_status", false);
}
bool Request::GetSoundInitStatus() {
    return ServerConfig::GameBoolValue("setting_sound_init_status", false);
}
bool Request::GetVibrationInitStatus() {
    return ServerConfig::GameBoolValue("setting_vibration_init_status", false);
}
std::int32_t Request::GetContinuesWinStartLevel() {
    return ServerConfig::GameIntValue("win_on_first_try_unlocklevel", 0);
}

// Returns the total cost and the average per level. The average divides by the current level, not
// by the number of levels with a cost: costs of 30 and 20 at level 4 give {50, 12}, as 12.5 loses
// its fraction.
std::pair<std::int32_t, std::int32_t> Request::GetAllLevelCost() {
    const Attributes::RootAttr* root = ReadRoot();
    if (!root || root->level().per_level_cost().empty()) return {0, 0};
    std::int64_t total = 0;
    for (const auto& [level, cost] : root->level().per_level_cost()) total += cost;
    // Works on the 64-bit total, before it is clamped for the result. The lower bound of 1
    // prevents a division by zero at level 0.
    const float average =
        static_cast<float>(total) / static_cast<float>(std::max(root->level().current_level(), 1));
    return {ClampToInt32(total), static_cast<std::int32_t>(average)};
}

std::map<std::int32_t, std::int32_t> Request::GetLevelCostInfo() {
    const Attributes::RootAttr* root = ReadRoot();
    if (!root) return {};
    const auto& costs = root->level().per_level_cost();
    // Copies the entries into an ordered map, so the caller gets the levels in rising order and
    // can change the result without touching the state.
    return {costs.begin(), costs.end()};
}

// The plain bag_spring has the flat price; other boosters take a step of the gradient list, or the
// flat price when that list is empty. With a gradient of 10, 20, 30, bag_spring_2 costs 20, while
// bag_spring_4 starts at index 3, is cut to index 2 and costs 30.
std::int32_t Request::GetRecoverPrice(AssetEnum assetEnum) {
    // Free only while the flag is set and the level is within the table's limit. With the default
    // limit of 0 the flag has no effect from level 1 on.
    if (IsFreeRecover() && CurrentLevel() <= ServerConfig::GameIntValue("free_bag_spring_level", 0)) return 0;
    if (assetEnum != AssetEnum::bag_spring) {
        const std::vector<std::int32_t> gradient =
            ServerConfig::GameIntArrayValue("prop_bagspring_gradient_coin_count");
        if (!gradient.empty()) {
            std::size_t index = 3;
            if (assetEnum == AssetEnum::bag_spring_1) index = 0;
            if (assetEnum == AssetEnum::bag_spring_2) index = 1;
            if (assetEnum == AssetEnum::bag_spring_3) index = 2;
            // The cut to the last index keeps short lists in range. It relies on the emptiness
            // check above, since size() - 1 would wrap around for an empty list.
            return gradient[std::min(index, gradient.size() - 1)];
        }
    }
    return ServerConfig::GameIntValue("prop_bagspring_coin_count", 0);
}

void Request::SetFreeRecover(bool isFree) {
    RuntimeFlags::Instance().IsFreeRecover = isFree;
}

bool Request::IsFreeRecover() {
    return RuntimeFlags::Instance().IsFreeRecover;
}

// --- key-value records ---

void Request::SetString(const std::string& key, const std::string& value) {
    (*WritablePairs(key).mutable_strings())[key] = value;
    // Comes after the assignment, so the new value is already in the state when the save is asked
    // for.
    MarkForSave("SetString");
}

// The default covers both a missing state and a missing key, so a caller cannot tell the two
// apart.
std::string Request::GetString(const std::string& key, const std::string& defaultValue) {
    const Attributes::RootAttr* root = ReadRoot();
    if (!root) return defaultValue;
    const auto& strings = root->kvpairs().strings();
    auto found = strings.find(key);
    return found == strings.end() ? defaultValue : found->second;
}

// Strings, integers and bytes live in separate maps, so the same key can hold one value of each
// kind, and a read with another type's getter does not find it.
void Request::SetInt(const std::string& key, std::int32_t value) {
    (*WritablePairs(key).mutable_ints())[key] = value;
    MarkForSave("SetInt");
}

std::int32_t Request::GetInt(const std::string& key, std::int32_t defaultValue) {
    const Attributes::RootAttr* root = ReadRoot();
    if (!root) return defaultValue;
    const auto& ints = root->kvpairs().ints();
    auto found = ints.find(key);
    return found == ints.end() ? defaultValue : found->second;
}

void Request::SetBytes(const std::string& key, const std::string& bytes) {
    (*WritablePairs(key).mutable_bytes())[key] = bytes;
    MarkForSave("SetBytes");
}

// Returns an optional instead of taking a default, so a stored but empty byte text differs from a
// key that was not written.
std::optional<std::string> Request::GetBytes(const std::string& key) {
    const Attributes::RootAttr* root = ReadRoot();
    if (!root) return std::nullopt;
    const auto& bytes = root->kvpairs().bytes();
    auto found = bytes.find(key);
    if (found == bytes.end()) return std::nullopt;
    return found->second;
}

// --- products ---

std::vector<std::shared_ptr<const ProductRelated::DurnelProduct>> Request::GetAllDurnelProducts() {
    return DurnelProductController::GetAllDurnelProducts();
}

std::vector<std::shared_ptr<ProductRelated::DurnelProductLimitConfig>> Request::GetAllProductLimitConfigs() {
    return DurnelProductController::GetDurnelProductLimitConfigs();
}

void Request::RefreshAllLimitConfigTimeSwitch() {
    DurnelProductController::RefreshAllGroupLimitTimeSwitch();
}

// Two separate gates: the shop rules judge the group, the activities judge the single product. The
// activities are not asked once the group is refused.
bool Request::CanBuyPurchaseProduct(std::string_view groupId, const std::string& productId) {
    return DurnelProductController::CanBuyProduct(groupId) &&
           ActivityRelated::IActivityQueries::Instance().CanBuy(productId);
}

// An id without a row is logged and answered with price 0 and an empty asset text. Callers should
// look at the text too, because 0 alone reads like a free product.
std::pair<std::int32_t, std::string> Request::GetCoinProductInfo(std::string_view propCoinProductId) {
    if (auto rows = ServerConfig::GetRawMetas<Config::ConfigServerCoinRawMeta>())
        for (const auto& row : *rows)
            if (row->CoinProductId == propCoinProductId) return {row->BuyPrice, row->AssetListStr};
    LogManager::LogFatal("No this coin productId  : " + std::string(propCoinProductId), nullptr,
                         LogModules::Log, FatalLevel::P1);
    return {0, {}};
}

// Blocks the caller, despite its name, until the script answers or the time is up. The script's
// candidate wins if the table confirms it; otherwise the first product of the group is taken,
// provided the group may be sold. The result is empty when neither applies.
std::string Request::GetProductIdFromGroupIdAsync(const std::string& groupId, float timeout) {
    // A negative timeout becomes a tenth of a second; 0 is kept.
    if (timeout < 0) timeout = 0.1f;
    // The script may answer after the time is up; the answer then lands here unread.
    struct Answer {
        bool finished = false;
        std::string candidate;
    };
    // The callback holds its own share of the answer, so one that arrives after this method has
    // returned still writes to living memory.
    auto answer = std::make_shared<Answer>();
    auto logFailure = [](const std::string& message) {
        LogManager::LogFatal("Expect an String: " + message, nullptr, kIapModule, FatalLevel::P0);
    };
    try {
        auto ctx = std::make_shared<RouterCore::RouterContext>();
        Logic::Object data(Logic::Dictionary{{"groupId", Logic::Object(groupId)}});
        engine::Routine exchange = RouterCore::Router::Root().Send(
            ctx, KIapPickRulesRoute, std::move(data),
            [answer, logFailure](const Logic::Object& result, std::exception_ptr ex) {
                // On failure both fields keep their defaults, so the empty candidate leads to the
                // fallback below.
                if (ex) {
                    logFailure(MessageOf(ex));
                    return;
                }
                // A result that is not a string becomes the empty candidate but still counts as
                // finished. The log below can thus tell an unusable answer from one that did not
                // come in time.
                answer->candidate = Logic::Value::StringValue(result).value_or("");
                answer->finished = true;
            });
        ::RuvelCoroutine::WaitBlockForSeconds(std::move(exchange), timeout, nullptr);
    } catch (const std::exception& e) {
        // An exception from sending or waiting is logged and goes no further, so the caller still
        // gets the fallback product.
        logFailure(e.what());
    }
    // Copied once, so the checks and the log below work on one value.
    const std::string candidate = answer->candidate;
    auto rows = ServerConfig::GetRawMetas<Config::ConfigServerIapRawMeta>();
    if (!rows) return {};
    // The candidate has to match a table row in both product and group, so an unknown id or a
    // product of another group is not passed on.
    if (!candidate.empty())
        for (const auto& row : *rows)
            if (row->ProductId == candidate && row->GroupId == groupId) return candidate;
    for (const auto& row : *rows) {
        // The sale rules depend on the group alone: when they refuse, no row passes and the empty
        // text is returned without the log below.
        if (row->GroupId != groupId || !DurnelProductController::CanBuyProduct(groupId)) continue;
        LogManager::LogFatal("no_productId_from_lua groupId:" + groupId + " productId:" + row->ProductId +
                                 " luaProductId:" + candidate +
                                 " isFinish:" + (answer->finished ? "true" : "false"),
                             nullptr, kIapModule, FatalLevel::P0);
        return row->ProductId;
    }
    return {};
}

// Not a plain read: the first call on an unconverted player state also writes the converted
// records and the flag into it. Later calls just copy the stored records out.
std::vector<ProductRelated::DurnelProductRecord> Request::GetPurchasedProductRecords() {
    Attributes::RootAttr* root = Durnel::RootAttr();
    if (!root) return {};
    auto& iap = *root->mutable_iap();
    if (!iap.has_convert_to_record()) {
        // Purchases from before the record list: one record per product, at the time of the
        // conversion.
        std::vector<std::string> productIds;
        for (const auto& entry : iap.products_count()) productIds.push_back(entry.first);
        // Sorted because the stored counts need not come in a fixed order; the converted records
        // then follow the product id.
        std::sort(productIds.begin(), productIds.end());
        // Taken once before the loop, so the converted records carry the same time.
        const std::string now = Helper::TimeHelper::DateTimeToString(QxFramework::DateTime::Now());
        for (const std::string& productId : productIds) {
            auto product = DurnelProductController::FindDurnelProduct(productId);
            // A product missing from the table has no price or group to copy, so it is logged and
            // gets no record.
            if (!product) {
                LogManager::LogFatal("IAP-Error: productId " + productId + " not found", nullptr,
                                     LogModules::Durnel, FatalLevel::P1);
                continue;
            }
            Attributes::iap_buy_record record;
            record.set_productid(productId);
            record.set_price(product->BuyPrice);
            record.set_datetimestring(now);
            record.set_groupid(product->GroupId);
            Infrastructure::Durnel::Attr::AddItem(iap, "iap_buy_records", *iap.mutable_iap_buy_records(),
                                                  std::move(record));
        }
        // Set after the loop, and also when there was nothing to convert, so later calls go
        // straight to the stored records.
        Infrastructure::Durnel::Attr::SetLeaf(iap, "has_convert_to_record", true);
    }
    std::vector<ProductRelated::DurnelProductRecord> records;
    records.reserve(static_cast<std::size_t>(iap.iap_buy_records_size()));
    for (const auto& stored : iap.iap_buy_records()) {
        ProductRelated::DurnelProductRecord record;
        record.ProductId = stored.productid();
        record.BuyPrice = stored.price();
        record.GroupId = stored.groupid();
        // The parse is guarded for each record on its own, so one unreadable time does not cost
        // the rest of the list.
        try {
            record.DateTime = Helper::TimeHelper::DateTimeFromString(stored.datetimestring());
        } catch (const std::exception&) {
            // kept with the default time: the purchase happened all the same
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Sums the stored counts without looking the products up, so purchases of products no longer in
// the table count as well. A product bought three times adds 3 here, though its conversion made a
// single record.
std::int64_t Request::GetHistoryUserIapCount() {
    const Attributes::RootAttr* root = ReadRoot();
    if (!root) return 0;
    std::int64_t count = 0;
    for (const auto& [productId, times] : root->iap().products_count()) count += times;
    return count;
}

}  // namespace Requests

}  // namespace Corvane::ServerData
