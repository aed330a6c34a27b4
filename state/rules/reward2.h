#pragma once
// A parsed reward: one asset, several, or a box asset holding several (see RewardHelper for the
// text form). Content keeps the text's order; duplicates stay separate items.
#include <cstdint>
#include <optional>
#include <vector>

#include "state/store/asset2.h"

namespace Corvane::ServerData::Model {

enum class RewardType : std::int32_t {
    Single = 0,
    Multi = 1,
    Box = 2,
    Unknown = 99,
};

struct Reward2 {
    RewardType Type = RewardType::Single;
    // The box asset of a Box reward (Value 0); none otherwise.
    std::optional<Asset2> Head;
    std::vector<Asset2> Content;

    friend bool operator==(const Reward2&, const Reward2&) = default;
};

}  // namespace Corvane::ServerData::Model
