#pragma once
// The debuff rules the tap pass, the tray move and the start of a part call, as a part service
// (tests put rules of their own in its place).
#include <memory>

#include "board/core/action_models.h"
#include "board/core/i_debuff_rules.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data {

namespace Handlers::Debuff {

// The rules of debuff_helper.h.
std::shared_ptr<IServices::Debuff::IDebuffRules> MakeDebuffRules();

}  // namespace Handlers::Debuff
}  // namespace Corvane::GamePlayer::Data
