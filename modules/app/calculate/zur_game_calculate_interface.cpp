// The descriptors of the records in zur_game_calculate_interface.h, made once here.
#include "modules/app/calculate/zur_game_calculate_interface.h"

namespace ZurGameCalculateInterface::Gen {
LOGIC_REGISTER(ZurGameCalculateContextBase);
}  // namespace ZurGameCalculateInterface::Gen
