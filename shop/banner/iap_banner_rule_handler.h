#pragma once
// The rule text of a banner row: parts joined by "&", each a condition on the player's coins
// ("coin>500": at least 500, "coin<500": fewer than 500). Parts without "coin" are ignored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shop/banner/iap_banner_meta.h"

namespace Corvane::Shop {

class IIAPBannerFilter {
public:
    virtual ~IIAPBannerFilter() = default;
    virtual std::string Name() const = 0;
    virtual bool BannerMetaValid(const IAPBannerMeta& meta) const = 0;
};

class IAPBannerRuleHandler {
public:
    enum class IAPBannerOperator { UnKnown = 0, BiggerAndEqual = 1, Smaller = 2 };
    // The operator and the value; a value text that is not an integer gives none.
    using RuleParam = std::pair<IAPBannerOperator, std::optional<std::int32_t>>;

    static std::vector<std::shared_ptr<IAPBannerMeta>> HandleMetasByRule(
        const std::vector<std::shared_ptr<IAPBannerMeta>>& metas);
    static bool MeetingRules(const IAPBannerMeta& meta);
    // A part whose value does not parse gives a filter that rejects.
    static std::vector<std::unique_ptr<IIAPBannerFilter>> GetFilters(const std::string& rule);
    static RuleParam ParseRuleParam(const std::string& part);
    static std::optional<std::int32_t> ParseOperatorValue(const std::vector<std::string>& pieces);
};

class IAPBannerCoinFilter final : public IIAPBannerFilter {
public:
    IAPBannerCoinFilter(IAPBannerRuleHandler::IAPBannerOperator op, std::int32_t value)
        : _operator(op), _operatorValue(value) {}
    std::string Name() const override { return "coin"; }
    bool BannerMetaValid(const IAPBannerMeta& meta) const override;

private:
    IAPBannerRuleHandler::IAPBannerOperator _operator;
    std::int32_t _operatorValue;
};

}  // namespace Corvane::Shop
