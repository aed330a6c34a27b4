#pragma once
// The server game values of the lives, read in one place. A table without a value would leave
// the lives at 0, the recovery without an interval or refills for nothing, so a missing value
// counts as the packaged table's (5 lives, 30 minutes a life, 900 coins a refill) and is
// reported once ("Durnel", P0). A value the table does give is taken as it is.
//
//   std::int32_t cap = LifeValues::MaxLife();
#include <cstdint>

namespace Corvane::ServerData {

class LifeValues {
public:
    LifeValues() = delete;

    static constexpr std::int32_t DefaultMaxLife = 5;
    static constexpr std::int32_t DefaultRecoverMinute = 30;
    static constexpr std::int32_t DefaultRefillCoinCount = 900;

    // "life_max_count".
    static std::int32_t MaxLife();
    // "life_recover_minute".
    static std::int32_t RecoverMinute();
    // "life_refill_coin_count".
    static std::int32_t RefillCoinCount();

    // Tests: reports the missing values again.
    static void ResetReportsForTests();
};

}  // namespace Corvane::ServerData
