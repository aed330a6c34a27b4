/*
 * Decides which banner offers the player may see from the rule text of their rows. The text is cut
 * at "&", its coin parts become filter objects, and an offer stays only when no filter rejects it,
 * so a missing row, an empty rule or a rule giving no filters keeps the offer. Filters read the
 * coin balance when they are tested, so a result is good for that moment and has to be worked out
 * again after the balance changes.
 */
#include "shop/banner/iap_banner_rule_handler.h"

#include <cctype>
#include <charconv>

#include "core/log/log_manager.h"
#include "state/store/asset_enum.h"
#include "state/store/user_asset.h"

namespace Corvane::Shop {

namespace {

using Op = IAPBannerRuleHandler::IAPBannerOperator;

// Keeps empty pieces, so the result has one piece more than there are signs: "coin>500" cut at '>'
// gives "coin" and "500", and "coin>" gives "coin" and "".
std::vector<std::string> Split(const std::string& text, char sign) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sign, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

// Takes the number only if it fills the whole text once outer spaces are gone: " 500 " gives 500,
// while "500a", an empty text and the too large "3000000000" give none.
std::optional<std::int32_t> ParseInt(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (begin < end && text[begin] == '+') ++begin;
    std::int32_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    if (first == last) return std::nullopt;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::shared_ptr<IAPBannerMeta>> IAPBannerRuleHandler::HandleMetasByRule(
    const std::vector<std::shared_ptr<IAPBannerMeta>>& metas) {
    std::vector<std::shared_ptr<IAPBannerMeta>> kept;
    for (const auto& meta : metas)
        if (meta && MeetingRules(*meta)) kept.push_back(meta);
    return kept;
}

bool IAPBannerRuleHandler::MeetingRules(const IAPBannerMeta& meta) {
    if (!meta.RawMeta || meta.RawMeta->Rule.empty()) return true;
    for (const auto& filter : GetFilters(meta.RawMeta->Rule))
        if (!filter->BannerMetaValid(meta)) return false;
    return true;
}

std::vector<std::unique_ptr<IIAPBannerFilter>> IAPBannerRuleHandler::GetFilters(const std::string& rule) {
    std::vector<std::unique_ptr<IIAPBannerFilter>> filters;
    for (const std::string& part : Split(rule, '&')) {
        if (part.find("coin") == std::string::npos) continue;
        const auto [op, value] = ParseRuleParam(part);
        // A coin part with neither sign adds no condition, unlike a part with a sign and an
        // unreadable value, which rejects below.
        if (op == Op::UnKnown) continue;
        if (!value) {
            // A rule we cannot read must not show the offer to everyone (or to no one) by accident.
            Basic::Log::LogManager::LogFatal("IAPBanner rule value is not an integer: " + rule, nullptr,
                                             "IAP", "P2");
            filters.push_back(std::make_unique<IAPBannerCoinFilter>(Op::UnKnown, 0));
            continue;
        }
        filters.push_back(std::make_unique<IAPBannerCoinFilter>(op, *value));
    }
    return filters;
}

// The value is whatever follows the sign up to the next same sign. "coin>=500" therefore leaves
// "=500", which does not parse, and the offer is rejected.
IAPBannerRuleHandler::RuleParam IAPBannerRuleHandler::ParseRuleParam(const std::string& part) {
    if (part.find('>') != std::string::npos)
        return {Op::BiggerAndEqual, ParseOperatorValue(Split(part, '>'))};
    if (part.find('<') != std::string::npos) return {Op::Smaller, ParseOperatorValue(Split(part, '<'))};
    return {Op::UnKnown, 0};
}

std::optional<std::int32_t> IAPBannerRuleHandler::ParseOperatorValue(const std::vector<std::string>& pieces) {
    if (pieces.size() < 2) return std::nullopt;
    return ParseInt(pieces[1]);
}

bool IAPBannerCoinFilter::BannerMetaValid(const IAPBannerMeta&) const {
    const std::int32_t coins = ServerData::UserAsset::GetAssetCount(ServerData::Actions::AssetEnum::coin);
    switch (_operator) {
        case Op::BiggerAndEqual:
            return coins >= _operatorValue;
        case Op::Smaller:
            return coins < _operatorValue;
        // UnKnown lands here, which is how the filter made for an unreadable value hides its offer
        // whatever the balance.
        default:
            return false;
    }
}

}  // namespace Corvane::Shop
