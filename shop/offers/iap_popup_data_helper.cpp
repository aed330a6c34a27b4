/*
 * Turns a product group's popup row in the client config into texts and badge flags, flattens
 * server rewards into display items, and records that a popup was shown. Each text or flag getter
 * scans the config table again through GetIapPopupRawMeta, so nothing is cached, and a group
 * without a row yields an empty text or false. The recording side checks its two name segments,
 * builds dotted keys from them and passes each key to Save, which picks the place of storage.
 */
#include "shop/offers/iap_popup_data_helper.h"

#include <cstdio>

#include "core/log/log_manager.h"
#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "level/session/level_manager.h"
#include "modules/context/i_zur_context.h"
#include "modules/strategy/i_strategy_data_service.h"
#include "state/config/client_config.h"
#include "state/store/corvane_durnel.h"
#include "state/store/root_attr.pb.h"

namespace Corvane::Activity::Systems::IapPopup {

namespace {

// Compared with RewardData::Type, which Reward2ListToRewardDataList fills from the asset id.
constexpr std::int32_t CoinAssetId = 100;

std::string Text(std::int32_t id, const std::string& fallback = {}) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// Cuts a dotted key into path segments: "ab.c" finds the dot at 2, pushes "ab", restarts at 3 and
// pushes "c". Empty segments are kept, so the caller must supply a well-formed key.
RuvelData::KeyPath Split(const std::string& key) {
    RuvelData::KeyPath keys;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        keys.push_back(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return keys;
}

std::string LocalTimeText() {
    const auto now = QxFramework::DateTime::Now();
    char text[32];
    // Zero-padded fields from year down to second, 19 characters for a four-digit year, so
    // comparing two such texts also compares their times.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return text;
}

}  // namespace

// A linear scan in table order: null rows are skipped and the first row wins if a group is listed
// twice. Callers must expect null, both for a missing table and for an unknown group.
std::shared_ptr<const Config::ConfigClientIapPopupRawMeta> IapPopupDataHelper::GetIapPopupRawMeta(
    const std::string& groupId) {
    auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigClientIapPopupRawMeta>();
    if (!rows) return nullptr;
    for (const auto& row : *rows)
        if (row && row->GroupId == groupId) return row;
    return nullptr;
}

std::string IapPopupDataHelper::GetIapPopupTitle(const std::string& groupId) {
    auto row = GetIapPopupRawMeta(groupId);
    return row ? Text(row->Title) : std::string();
}

std::string IapPopupDataHelper::GetIapPopupDesc(const std::string& groupId) {
    auto row = GetIapPopupRawMeta(groupId);
    return row ? Text(row->DescriptionId) : std::string();
}

std::string IapPopupDataHelper::GetOneTimeOffer() {
    return Text(301111, "One Time Offer");
}

bool IapPopupDataHelper::GetOneTimeOfferState(const std::string& groupId) {
    auto row = GetIapPopupRawMeta(groupId);
    return row && row->DisposableSign != 0;
}

bool IapPopupDataHelper::GetMultiplyState(const std::string& groupId) {
    auto row = GetIapPopupRawMeta(groupId);
    return row && row->TagType != 0;
}

// TagType is both the badge switch and the text id. Ask GetMultiplyState first, because a row with
// TagType 0 still leads to a lookup of text 0 here.
std::string IapPopupDataHelper::GetMultiply(const std::string& groupId) {
    auto row = GetIapPopupRawMeta(groupId);
    return row ? Text(row->TagType) : std::string();
}

std::string IapPopupDataHelper::GetFree() {
    return Text(301105, "Free");
}

// Counts entries, not coins: one coin entry of 500 qualifies, two coin entries do not. The size
// test comes first, so an empty list is never indexed.
bool IapPopupDataHelper::RewardIsSingleCoin(const std::vector<RewardData>& list) {
    return list.size() == 1 && list[0].Type == CoinAssetId;
}

// Assets of the same kind are not merged: rewards with two and one assets give three items, each
// with its own CurrencyInfo.
std::vector<RewardData> Reward2ListToRewardDataList(const std::vector<ServerData::Model::Reward2>& rewards) {
    std::vector<RewardData> items;
    for (const auto& reward : rewards) {
        for (const auto& asset : reward.Content) {
            RewardData item;
            item.Type = static_cast<std::int32_t>(asset.AssetId);
            item.Info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
            item.Info->Count = asset.Value;
            items.push_back(std::move(item));
        }
    }
    return items;
}

bool IapPopupShowRecord::IsPlainSegment(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

bool IapPopupShowRecord::SavePopupShowInfo(const std::string& action, const std::string& rule) {
    // Both segments are checked before the first write, so a refusal cannot leave half a record. A
    // dot inside either one would become an extra path level in Split.
    if (!IsPlainSegment(action) || !IsPlainSegment(rule)) {
        Basic::Log::LogManager::LogFatal(
            "IapPopup show record refused: action [" + action + "] rule [" + rule + "]", nullptr, "IapPopup",
            "P1");
        return false;
    }
    const auto* root = ServerData::Durnel::RootAttr();
    const std::int32_t level = root ? root->level().current_level() : 0;
    const std::int32_t playCount = Home::Level::LevelManager::Instance().GetPlayCount();
    const std::string stem = std::string(ShownRoot) + "." + action + "." + rule;
    // Action "A", rule "r1", level 12 and play count 3 give the key
    // "user.data.iap.popup.shown.A.r1.12.3". The ".predate" key below has no level or count, so
    // each later show replaces its time.
    Save(stem + "." + std::to_string(level) + "." + std::to_string(playCount), Logic::Object(true));
    Save(stem + ".predate", Logic::Object(LocalTimeText()));
    return true;
}

void IapPopupShowRecord::Save(const std::string& key, const Logic::Object& value) {
    // The first service that accepts the key ends the search, so a value goes to one service or to
    // the store, not both.
    for (auto* service : Assets::Bootstrap::GetComponentsInChildren<ZurStrategy::IStrategyDataService>(false))
        if (service->TrySetData(key, value)) return;
    RuvelData::DataContextPtr context = RuvelCoroutine::GetContext<Zur::IZurContext>();
    // Outside a routine that carries a context, the store write gets a fresh one.
    if (!context) context = std::make_shared<RuvelData::DataContext>();
    RuvelStorage::Storage::Default().Data()->Set(context, Split(key), value);
}

}  // namespace Corvane::Activity::Systems::IapPopup
