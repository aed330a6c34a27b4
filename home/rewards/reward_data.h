#pragma once
// The records of the art reward view: one reward item (an asset id and its numbers), a world
// point, and what the claim reports about the coin item. The opener writes them as loose values
// under the view's keys; the readers here take dictionaries, records and JSON alike.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "home/currency/currency_info.h"

namespace ArtReward::Def {

struct RewardData {
    std::int32_t Type = 0;  // asset id
    ArtCurrency::Def::CurrencyInfoPtr Info;
};

struct Point {
    float X = 0, Y = 0, Z = 0;
};

struct CoinData {
    float X = 0, Y = 0, Z = 0;
    std::int32_t V = -1;  // the coin count, -1 without a coin item
};

// Entries without an asset id are skipped.
std::vector<RewardData> ReadRewardList(const Logic::Object& value);
// None for a null value.
std::optional<Point> ReadPoint(const Logic::Object& value);

}  // namespace ArtReward::Def
