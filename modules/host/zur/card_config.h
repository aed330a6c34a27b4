#pragma once
// The game's config of the card module, from the client tables and game values and the server
// asset table. The blue-star exchange is read from "card_collection_exchange_reward": a count,
// "#", then a reward text whose first id is the card pack.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/i_card_config.h"
#include "engine/component.h"

namespace Corvane::Launch::Modules::Zur {

class CardConfig final : public engine::Component, public ZurCard::IConfig {
public:
    static const std::vector<std::int32_t>& AllCardPackIdList();

    Rows<Config::ConfigCardRawMeta> CardRawMetas() const override;
    Rows<Config::ConfigCardBookRawMeta> CardBookRawMetas() const override;
    Rows<Config::ConfigCardDropWeightRawMeta> CardDropWeightRawMetas() const override;
    bool CardCollectionSwitch() const override;
    std::int32_t CardCollectionStartLevel() const override;
    std::string CardCollectionExchangeReward() const override;
    std::int32_t BlueStarExchangeCount() const override;
    std::string BlueStarExchangeRewardStr() const override;
    std::int32_t BlueStarExchangeCardPackId() const override;
    std::int32_t CardPackTargetCount(std::int32_t cardPackId) const override;
    std::shared_ptr<const Config::ConfigCardRawMeta> CardRawMeta(std::int32_t cardId) const override;
    std::shared_ptr<const Config::ConfigCardBookRawMeta> CardBookRawMeta(
        std::int32_t cardBookId) const override;
    Rows<Config::ConfigCardRawMeta> CardRawMetasWithBookId(std::int32_t cardBookId) const override;
    const std::vector<std::int32_t>& AllCardPackIds() const override { return AllCardPackIdList(); }

    // The parts of an exchange text (tests).
    static std::int32_t ExchangeCount(const std::string& text);
    static std::string ExchangeRewardStr(const std::string& text);
    static std::int32_t ExchangeCardPackId(const std::string& text);
};

}  // namespace Corvane::Launch::Modules::Zur
