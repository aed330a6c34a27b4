/*
 * Answers questions about the player and the game's configuration with generic Logic values,
 * looked up by key or by table name. TryGetData picks a section: protobuf state is turned into
 * dictionaries by reflection, where FieldValue and MessageToObject call each other for nested
 * messages, while purchases and activities are put together field by field. The activity facts
 * come from source functions that other code sets through SetSource; until then Create gives
 * default values. TryGetConfig reads a table's rows through its column descriptions. Writing is
 * refused, so data flows only from the game to the caller.
 */
#include "modules/strategy/tile_strategy_data_service.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/logic/convert.h"
#include "core/platform/qx_f_app_info.h"
#include "level/session/level_manager.h"
#include "remote_config/brindex/qx_brindex.h"
#include "state/config/raw_meta.h"
#include "state/rules/durnel_product.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::AppBootstrap {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Declared ahead because FieldValue needs it for nested messages, while its own body calls
// FieldValue.
Logic::Object MessageToObject(const Message& message);

// An index of -1 reads a single field, and 0 or more reads that element of a repeated one. The two
// must not be mixed up: protobuf reflection treats a Get call on a repeated field, or a
// GetRepeated call on a single one, as a fatal error.
Logic::Object FieldValue(const Message& message, const FieldDescriptor* field, int index) {
    const Reflection* r = message.GetReflection();
    const bool repeated = index >= 0;
    // Each of protobuf's C++ field types has its case, so the empty value after the switch is
    // reached only by a value outside the enumeration.
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return repeated ? r->GetRepeatedInt32(message, field, index) : r->GetInt32(message, field);
        case FieldDescriptor::CPPTYPE_INT64:
            return repeated ? r->GetRepeatedInt64(message, field, index) : r->GetInt64(message, field);
        case FieldDescriptor::CPPTYPE_UINT32:
            return repeated ? r->GetRepeatedUInt32(message, field, index) : r->GetUInt32(message, field);
        case FieldDescriptor::CPPTYPE_UINT64:
            return repeated ? r->GetRepeatedUInt64(message, field, index) : r->GetUInt64(message, field);
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return repeated ? r->GetRepeatedDouble(message, field, index) : r->GetDouble(message, field);
        case FieldDescriptor::CPPTYPE_FLOAT:
            return repeated ? r->GetRepeatedFloat(message, field, index) : r->GetFloat(message, field);
        case FieldDescriptor::CPPTYPE_BOOL:
            return repeated ? r->GetRepeatedBool(message, field, index) : r->GetBool(message, field);
        case FieldDescriptor::CPPTYPE_ENUM:
            // Enumeration values as their names.
            return (repeated ? r->GetRepeatedEnum(message, field, index) : r->GetEnum(message, field))
                ->name();
        case FieldDescriptor::CPPTYPE_STRING:
            return repeated ? r->GetRepeatedString(message, field, index) : r->GetString(message, field);
        case FieldDescriptor::CPPTYPE_MESSAGE:
            // A nested message that is not set is read as its default instance, so it appears as a
            // dictionary of default values and not as null.
            return MessageToObject(repeated ? r->GetRepeatedMessage(message, field, index)
                                            : r->GetMessage(message, field));
    }
    return {};
}

// Keys of maps in their text form.
std::string KeyText(const Logic::Object& key) {
    // A key without a text form becomes "", and entries with such keys would overwrite each other.
    return RuvelConvert::Convert::StringValue(key).value_or("");
}

// A section of the player state as a dictionary by field name; maps keyed by the keys' texts.
Logic::Object MessageToObject(const Message& message) {
    Logic::Dictionary out;
    const auto* descriptor = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    // Goes through the declared fields and not only the set ones, so the dictionary has an entry
    // for each field name, with the default value where nothing was stored.
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        // Maps have to be tested before repeated fields, because protobuf counts a map field as
        // repeated too. In the other order a map would come out as a list of key and value
        // entries.
        if (field->is_map()) {
            Logic::Dictionary map;
            const FieldDescriptor* keyField = field->message_type()->map_key();
            const FieldDescriptor* valueField = field->message_type()->map_value();
            for (int j = 0; j < r->FieldSize(message, field); ++j) {
                const Message& entry = r->GetRepeatedMessage(message, field, j);
                // A map entry is itself a small message with one key and one value, which is why
                // both are read as single fields with -1.
                map.Set(KeyText(FieldValue(entry, keyField, -1)), FieldValue(entry, valueField, -1));
            }
            out.Set(field->name(), Logic::Object(std::move(map)));
        } else if (field->is_repeated()) {
            Logic::List list;
            for (int j = 0; j < r->FieldSize(message, field); ++j)
                list.push_back(FieldValue(message, field, j));
            out.Set(field->name(), Logic::Object(std::move(list)));
        } else {
            out.Set(field->name(), FieldValue(message, field, -1));
        }
    }
    return Logic::Object(std::move(out));
}

// Zero-padded from year down to second, for example "2026-03-14 10:00:58", so comparing two of
// these texts also compares the times. The 19 characters and the closing zero fit well within the
// buffer.
std::string FormatTime(const QxFramework::DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

// The key names are what scripts look up, and they begin in lower case here ("groupId"), unlike
// the source's own field names. Renaming one breaks its readers without a compile error.
Logic::Object PurchaseRecords() {
    Logic::List records;
    for (const auto& record : ServerData::Requests::Request::GetPurchasedProductRecords()) {
        records.push_back(
            Logic::Object(Logic::Dictionary{{"productId", Logic::Object(record.ProductId)},
                                            {"buyPrice", Logic::Object(record.BuyPrice)},
                                            {"dateTime", Logic::Object(FormatTime(record.DateTime))},
                                            {"groupId", Logic::Object(record.GroupId)}}));
    }
    return Logic::Object(std::move(records));
}

// The product the running weekend deal chose (activity type 40's record); "" once it is bought.
std::string WeekendDealProductId() {
    const auto* root = ServerData::Durnel::RootAttr();
    if (!root) return {};
    const auto& records = root->activity().activity_records();
    const auto found = records.find(40);
    // The record under a type number can hold another kind of activity, so its content is checked
    // before it is read as a weekend deal. No state, no record and another kind all give "", just
    // like a deal already bought.
    if (found == records.end() || !found->second.has_weekend_deal()) return {};
    const auto& buy = found->second.weekend_deal().buyrecord();
    return buy.havebought() ? std::string() : buy.showproductid();
}

// Each Create is called once and its result kept, so the facts about one activity all come from
// the same moment. Scripts find these values by the exact key texts, which do not share one naming
// style.
Logic::Object ActivityFacts() {
    const auto pass = TileStrategyDataService::DuzeVezuData::Create();
    const auto piggy = TileStrategyDataService::PiggyBankData::Create();
    const auto removeAd = TileStrategyDataService::RemoveAdData::Create();
    Logic::List rules;
    for (const std::string& rule : pass.ShowedRules) rules.push_back(Logic::Object(rule));
    return Logic::Object(Logic::Dictionary{
        {"duzeVezuIsActive", Logic::Object(pass.IsActive)},
        {"duzeVezuIsPurchased", Logic::Object(pass.IsPurchased)},
        {"duzeVezuExpireTime", Logic::Object(pass.ExpirationLeftTime)},
        {"duzeVezuFinishedTaskCount", Logic::Object(pass.FinishedTaskCount)},
        {"duzeVezuShowedRules", Logic::Object(std::move(rules))},
        {"piggyBankCanBuy", Logic::Object(piggy.CanBuy)},
        {"piggyBankFull", Logic::Object(piggy.IsFull)},
        {"RemoveAd_SwitchOn", Logic::Object(removeAd.IsSwitchOn)},
        {"RemoveAd_HasRemovedAd", Logic::Object(removeAd.HasRemovedAd)},
        {"RemoveAd_ShowChanceKey", Logic::Object(removeAd.ShowChanceKey)},
        {"RemoveAd_InterstitialShowed", Logic::Object(removeAd.IsInterstitialShowed)},
        {"WeekendDeal_ProductId", Logic::Object(WeekendDealProductId())},
    });
}

// The parameter is an unsigned char because toupper is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

namespace {

// Created on first use, so a source can be set during static initialisation whatever the order of
// the files. The object is never deleted, so it can still be used while the program shuts down.
std::function<TileStrategyDataService::DuzeVezuData()>& DuzeVezuSource() {
    static auto* source = new std::function<TileStrategyDataService::DuzeVezuData()>();
    return *source;
}

}  // namespace

TileStrategyDataService::DuzeVezuData TileStrategyDataService::DuzeVezuData::Create() {
    // Without the pass's own source the activity counts as missing.
    const auto& source = DuzeVezuSource();
    return source ? source() : DuzeVezuData{};
}

// The source is called again at each Create, so whatever it captures has to stay valid until
// another source, or an empty one, replaces it.
void TileStrategyDataService::DuzeVezuData::SetSource(std::function<DuzeVezuData()> source) {
    DuzeVezuSource() = std::move(source);
}

// BuyCount selects the step whose two thresholds apply. With OpenCounts {100, 200}, FullCounts
// {300, 600}, LoopSwitch on and BuyCount 2, n is 2 and the index stays at the last step, 1: at 450
// coins the bank can be bought (200 <= 450 < 600), and at 600 it is full.
TileStrategyDataService::PiggyBankData TileStrategyDataService::PiggyBankData::Compute(const Inputs& in) {
    // The shorter list sets the limit, so an index below n is valid in both.
    const std::int32_t n = static_cast<std::int32_t>(std::min(in.OpenCounts.size(), in.FullCounts.size()));
    const std::int32_t index = in.LoopSwitch && in.BuyCount >= n ? n - 1 : in.BuyCount;
    std::int32_t open = 0;
    std::int32_t full = 0;
    // Keeps an index outside the lists from being used, such as the -1 that looping over empty
    // lists gives.
    if (index >= 0 && index < n) {
        open = in.OpenCounts[index];
        full = in.FullCounts[index];
    }
    PiggyBankData out;
    // A rule's name found anywhere in NeedShowFlowRule turns its flag off. The two flags cannot
    // both be true, because CanBuy needs fewer coins than `full` and IsFull needs at least that
    // many.
    out.CanBuy = in.Enabled && in.NeedShowFlowRule.find("piggy_bank_can_buy") == std::string::npos &&
                 open <= in.NowCoinCount && in.NowCoinCount < full;
    out.IsFull = in.Enabled && in.NeedShowFlowRule.find("piggy_bank_full") == std::string::npos &&
                 in.NowCoinCount >= full;
    return out;
}

namespace {
std::function<TileStrategyDataService::PiggyBankData::Inputs()>& PiggyBankSource() {
    static std::function<TileStrategyDataService::PiggyBankData::Inputs()> source;
    return source;
}
std::function<TileStrategyDataService::RemoveAdData()>& RemoveAdSource() {
    static std::function<TileStrategyDataService::RemoveAdData()> source;
    return source;
}
}  // namespace

// The flags are computed anew from the source's current inputs at each call and are not kept, so a
// change in coins shows at the next request.
TileStrategyDataService::PiggyBankData TileStrategyDataService::PiggyBankData::Create() {
    // The module's data service sets the source while it is loaded.
    return PiggyBankSource() ? Compute(PiggyBankSource()()) : PiggyBankData{};
}

void TileStrategyDataService::PiggyBankData::SetSource(std::function<Inputs()> source) {
    PiggyBankSource() = std::move(source);
}

TileStrategyDataService::RemoveAdData TileStrategyDataService::RemoveAdData::Create() {
    return RemoveAdSource() ? RemoveAdSource()() : RemoveAdData{};
}

void TileStrategyDataService::RemoveAdData::SetSource(std::function<RemoveAdData()> source) {
    RemoveAdSource() = std::move(source);
}

// The player's group is given as upper-case text, so "u0_0", which also stands in when the group
// has no text form, reaches scripts as "U0_0". Comparisons in scripts have to use upper case.
bool TileStrategyDataService::TryGetEnv(Logic::Object& env) {
    std::string group =
        RuvelConvert::Convert::StringValue(Logic::Object::Make<ServerData::Actions::UserGroupEnum>(
                                               ServerData::Requests::Request::GetUserGroupEnum()))
            .value_or("u0_0");
    env = Logic::Object(Logic::Dictionary{{"userGroupKey", Logic::Object(UpperCase(group))}});
    return true;
}

// Keys are matched whole: "user.data.level" gives the entire section, while a longer path such as
// "user.data.level.current_level" is not known here. For an unknown key the answer is false and
// `value` is left as it was.
bool TileStrategyDataService::TryGetData(const std::string& key, Logic::Object& value) {
    if (key == "user.data.iap.records") {
        value = PurchaseRecords();
        return true;
    }
    if (key == "user.data.currency" || key == "user.data.level") {
        const ServerData::Attributes::RootAttr* root = ServerData::Durnel::RootAttr();
        // Without player state the answer is still true, with an empty dictionary: the key is
        // known and merely has no content yet.
        if (!root) {
            value = Logic::Object(Logic::Dictionary{});
        } else if (key == "user.data.currency") {
            value = MessageToObject(root->asset());
        } else {
            value = MessageToObject(root->level());
        }
        return true;
    }
    if (key == "user.data.activity") {
        value = ActivityFacts();
        return true;
    }
    if (key == "user.data.play") {
        value = Logic::Object(Logic::Dictionary{
            {"DaysPassedSinceLastLogin",
             Logic::Object(QxFramework::QxFAppInfo::GetDaysPassedSinceLastLogin())},
            {"ReplayTime", Logic::Object(Corvane::Home::Level::LevelManager::Instance().GetPlayCount())},
        });
        return true;
    }
    return false;
}

// Refuses each write, whatever the key, so scripts cannot change the player state through this
// service.
bool TileStrategyDataService::TrySetData(const std::string&, const Logic::Object&) {
    return false;
}

// Finds the table's row type by name, then turns each row into a dictionary from column name to
// value. An unknown table gives false before either output is touched.
bool TileStrategyDataService::TryGetConfig(const std::string& tableName, Logic::Object& config,
                                           std::string& primaryKey) {
    using Infrastructure::Brindex::ArchCode::Brindex::QxBrindex;
    const Corvane::Config::RawMetaType* type = nullptr;
    // The CMS tables are searched first, so they win when both maps know the name. What is kept is
    // the pointer stored in the map, which does not depend on the map still being there after the
    // loop.
    for (const auto& mapper : {QxBrindex::FacadeCmsMapper(), QxBrindex::FacadeConfigMapper()}) {
        if (auto found = mapper.find(tableName); found != mapper.end()) {
            type = found->second;
            break;
        }
    }
    if (!type) return false;
    auto rows = QxBrindex::GetRawMetasNoneGeneric(*type, tableName);
    Logic::List list;
    // The key column is filled in from the first row present, so a known table without rows gives
    // true with an empty list and an empty primaryKey.
    primaryKey.clear();
    if (rows) {
        for (const auto& row : *rows) {
            if (!row) continue;
            if (primaryKey.empty()) primaryKey = type->KeyColumn().ColumnName();
            // Casting to a void pointer this way gives the start of the complete object, even if
            // the row is held through a base class that sits elsewhere in it. It has to match
            // typeid(*row) below, which names the complete type as well.
            auto* address = dynamic_cast<const void*>(row.get());
            // Wraps the row where it lies, without a copy, so the columns can read their fields
            // from it. The row has to outlive the record, which `rows` sees to during the loop.
            Logic::Object record = Logic::Object::Make<Logic::InPlaceRecord>(
                Logic::InPlaceRecord{const_cast<void*>(address), &typeid(*row)});
            Logic::Dictionary entry;
            for (const auto& column : type->Columns())
                entry.Set(column.ColumnName(), column.Field().Get(record));
            list.push_back(Logic::Object(std::move(entry)));
        }
    }
    config = Logic::Object(std::move(list));
    return true;
}

}  // namespace Corvane::AppBootstrap
