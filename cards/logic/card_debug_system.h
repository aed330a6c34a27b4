#pragma once
// The card module's developer operations; none yet, the debug tools come with the card screens.
#include "cards/logic/data_abstract_system.h"

namespace ZurCard::DataSystem {

class CardDebugSystem final : public DataAbstractSystem {};

}  // namespace ZurCard::DataSystem
