#pragma once
// The logic script the card module's asset carries; the launch opens the module expecting it, and
// everyone else reaches the running module's two entries through it.
#include "cards/i_data_system_entry.h"
#include "cards/i_logic_system_entry.h"
#include "modules/app/open/zur_logic_script.h"

namespace Corvane::Cards {

class ICardLogicScript : public virtual Zur::IZurLogicScript<> {
public:
    // Null until the module has opened.
    virtual ZurCard::IDataSystemEntry* DataSystemEntry() = 0;
    virtual ZurCard::ILogicSystemEntry* LogicSystemEntry() = 0;
};

}  // namespace Corvane::Cards
