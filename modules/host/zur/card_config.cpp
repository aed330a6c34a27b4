/*
 * Answers the card module's config questions by reading client tables, game values and one server
 * table at each call, keeping nothing of its own but the fixed list of pack ids. The three
 * blue-star getters fetch the same exchange text and hand it to static parsers, which therefore
 * work on any text without a config. Text that cannot be parsed gives a fallback value rather than
 * an error.
 */
#include "modules/host/zur/card_config.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "state/config/client_config.h"
#include "state/config/server_config.h"

namespace Corvane::Launch::Modules::Zur {

namespace {

constexpr std::int32_t NoExchange = 99999;
constexpr std::int32_t DefaultCardPack = 1003;

// Accepts a text only if the whole of it is one decimal integer that fits 32 bits: "12" gives 12,
// while "12a", " 12", "+12", an empty text and an overflowing number give nothing. A minus sign is
// accepted.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

template <class T>
ZurCard::IConfig::Rows<T> AllRows() {
    // A missing table becomes an empty list, so callers can loop over the result without a check.
    auto rows = Config::ClientConfig::GetRawMetas<T>();
    return rows ? *rows : ZurCard::IConfig::Rows<T>{};
}

}  // namespace

const std::vector<std::int32_t>& CardConfig::AllCardPackIdList() {
    static const std::vector<std::int32_t> ids{1001, 1002, 1003};
    return ids;
}

ZurCard::IConfig::Rows<Config::ConfigCardRawMeta> CardConfig::CardRawMetas() const {
    return AllRows<Config::ConfigCardRawMeta>();
}

ZurCard::IConfig::Rows<Config::ConfigCardBookRawMeta> CardConfig::CardBookRawMetas() const {
    return AllRows<Config::ConfigCardBookRawMeta>();
}

ZurCard::IConfig::Rows<Config::ConfigCardDropWeightRawMeta> CardConfig::CardDropWeightRawMetas() const {
    return AllRows<Config::ConfigCardDropWeightRawMeta>();
}

bool CardConfig::CardCollectionSwitch() const {
    return Config::ClientConfig::GameBoolValue("card_collection_switch", false);
}

std::int32_t CardConfig::CardCollectionStartLevel() const {
    return Config::ClientConfig::GameIntValue("card_collection_start_level", 100);
}

std::string CardConfig::CardCollectionExchangeReward() const {
    return Config::ClientConfig::GameStringValue("card_collection_exchange_reward", "");
}

std::int32_t CardConfig::BlueStarExchangeCount() const {
    return ExchangeCount(CardCollectionExchangeReward());
}

std::string CardConfig::BlueStarExchangeRewardStr() const {
    return ExchangeRewardStr(CardCollectionExchangeReward());
}

std::int32_t CardConfig::BlueStarExchangeCardPackId() const {
    return ExchangeCardPackId(CardCollectionExchangeReward());
}

// Reads the part before the first '#': "5#1001_1" gives 5. Without a '#', or with a count that is
// not a plain integer, the result is 99999.
std::int32_t CardConfig::ExchangeCount(const std::string& text) {
    const auto hash = text.find('#');
    if (hash == std::string::npos) return NoExchange;
    return ParseInt(std::string_view(text).substr(0, hash)).value_or(NoExchange);
}

// Everything after the first '#' is returned as it stands, including any further '#'; "5#1001_1"
// gives "1001_1".
std::string CardConfig::ExchangeRewardStr(const std::string& text) {
    const auto hash = text.find('#');
    if (hash == std::string::npos) return "";
    return text.substr(hash + 1);
}

// Reads the id before the first underscore of the reward part. "5#1001_1" gives 1001; "5#1001" has
// no underscore and gives the default 1003.
std::int32_t CardConfig::ExchangeCardPackId(const std::string& text) {
    const std::string reward = ExchangeRewardStr(text);
    const auto underscore = reward.find('_');
    if (reward.empty() || underscore == std::string::npos) return DefaultCardPack;
    const auto id = ParseInt(std::string_view(reward).substr(0, underscore));
    const auto& packs = AllCardPackIdList();
    // Only ids in AllCardPackIdList are let through, so "5#7_1" also gives 1003. A new pack id
    // must be added to that list before an exchange text can name it.
    if (!id || std::find(packs.begin(), packs.end(), *id) == packs.end()) return DefaultCardPack;
    return *id;
}

std::int32_t CardConfig::CardPackTargetCount(std::int32_t cardPackId) const {
    auto row =
        Config::ServerConfig::GetRawMeta<Config::ConfigServerAssetRawMeta>(Config::PrimaryKey{cardPackId});
    return row ? row->TargetCount : 0;
}

std::shared_ptr<const Config::ConfigCardRawMeta> CardConfig::CardRawMeta(std::int32_t cardId) const {
    return Config::ClientConfig::GetRawMeta<Config::ConfigCardRawMeta>(Config::PrimaryKey{cardId});
}

std::shared_ptr<const Config::ConfigCardBookRawMeta> CardConfig::CardBookRawMeta(
    std::int32_t cardBookId) const {
    return Config::ClientConfig::GetRawMeta<Config::ConfigCardBookRawMeta>(Config::PrimaryKey{cardBookId});
}

// Scans the whole card table on each call and keeps table order; null rows are dropped, and a book
// without cards gives an empty list.
ZurCard::IConfig::Rows<Config::ConfigCardRawMeta> CardConfig::CardRawMetasWithBookId(
    std::int32_t cardBookId) const {
    Rows<Config::ConfigCardRawMeta> rows;
    for (const auto& row : CardRawMetas())
        if (row && row->CardBookId == cardBookId) rows.push_back(row);
    return rows;
}

}  // namespace Corvane::Launch::Modules::Zur
