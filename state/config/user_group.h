#pragma once
// The player's user group, as the player-state tree keeps it in `usergroup.tag`. Game values and
// the shop and difficulty-parameter tables differ by group.
#include <cstdint>

#include "core/logic/fields.h"

namespace Corvane::ServerData::Actions {

// Any other number may come from a saved tag; readers treat it as no defined group.
enum class UserGroupEnum : std::int32_t { u0_0 = 0, u1_0 = 1, u2_0 = 2, u0_2 = 3 };
LOGIC_ENUM(UserGroupEnum, {"u0_0", UserGroupEnum::u0_0}, {"u1_0", UserGroupEnum::u1_0},
           {"u2_0", UserGroupEnum::u2_0}, {"u0_2", UserGroupEnum::u0_2});

}  // namespace Corvane::ServerData::Actions
