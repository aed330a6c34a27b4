#pragma once
// What the card module reads of the game's configuration: the card, book and drop tables, the
// switch and start level, the blue-star exchange and the card packs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/config/client_tables.h"

namespace ZurCard {

class IConfig {
public:
    template <class T>
    using Rows = std::vector<std::shared_ptr<const T>>;

    virtual ~IConfig() = default;
    virtual Rows<Corvane::Config::ConfigCardRawMeta> CardRawMetas() const = 0;
    virtual Rows<Corvane::Config::ConfigCardBookRawMeta> CardBookRawMetas() const = 0;
    virtual Rows<Corvane::Config::ConfigCardDropWeightRawMeta> CardDropWeightRawMetas() const = 0;
    virtual bool CardCollectionSwitch() const = 0;
    virtual std::int32_t CardCollectionStartLevel() const = 0;
    virtual std::string CardCollectionExchangeReward() const = 0;
    virtual std::int32_t BlueStarExchangeCount() const = 0;
    virtual std::string BlueStarExchangeRewardStr() const = 0;
    virtual std::int32_t BlueStarExchangeCardPackId() const = 0;
    virtual std::int32_t CardPackTargetCount(std::int32_t cardPackId) const = 0;
    virtual std::shared_ptr<const Corvane::Config::ConfigCardRawMeta> CardRawMeta(
        std::int32_t cardId) const = 0;
    virtual std::shared_ptr<const Corvane::Config::ConfigCardBookRawMeta> CardBookRawMeta(
        std::int32_t cardBookId) const = 0;
    virtual Rows<Corvane::Config::ConfigCardRawMeta> CardRawMetasWithBookId(
        std::int32_t cardBookId) const = 0;
    virtual const std::vector<std::int32_t>& AllCardPackIds() const = 0;
};

}  // namespace ZurCard
