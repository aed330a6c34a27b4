#pragma once
// The pass's fixed numbers and names.
#include <cstdint>

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

struct DuzeVezuConst {
    // The life rules while the bought pass is valid.
    static constexpr std::int32_t LifeMaxCount = 8;
    static constexpr std::int32_t LifeRecoverMinute = 20;
    // The auto-show rule an icon click and a purchase use; old records gain it at start-up.
    static constexpr const char* LuaRuleActivityRefresh = "activity_refresh";
    static constexpr const char* ProductGroup = "duze_vezu";
    static constexpr const char* KeyGetCount = "duze_vezu_key_get_count";
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
