#pragma once
// The logic script of the pack presentation asset "Packages/zur.card/Assets/Prefab/
// ShowCardPackOpen.prefab": opened with a config holding the card module's data entry and the
// packs just opened, it shows them one after another and ends after the last.
#include <deque>

#include "cards/card_records.h"
#include "cards/i_data_system_entry.h"
#include "modules/app/open/zur_logic_script.h"

namespace ZurCard {

class ICardPackShowLogicScriptConfig {
public:
    virtual ~ICardPackShowLogicScriptConfig() = default;
    virtual IDataSystemEntry* DataSystemEntry() = 0;
    virtual std::deque<Meta::OtherMeta::CardPackReward>& CardPackRewardQueue() = 0;
};

class ICardPackShowLogicScript : public virtual Zur::IZurLogicScript<> {};

}  // namespace ZurCard
