#pragma once
// The logic script the card module's asset carries; the launch opens the module expecting it.
#include "modules/app/open/zur_logic_script.h"

namespace Corvane::Cards {

class ICardLogicScript : public virtual Zur::IZurLogicScript<> {};

}  // namespace Corvane::Cards
