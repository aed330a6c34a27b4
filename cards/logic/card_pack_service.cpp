#include "cards/logic/card_pack_service.h"

#include "cards/i_data_system_entry.h"
#include "cards/logic/card_user_event_system.h"

namespace ZurCard::LogicSystem {

CardPackService::CardPackService(IDataSystemEntry& entry, engine::Component* module)
    : _entry(entry), _module(module) {}

Corvane::Cards::CardPackReward CardPackService::OpenCardPack(std::int32_t packId, const std::string& source) {
    if (!_module || !_entry.UserEventSystem()) return Corvane::Cards::CardPackReward(packId, 0, 0);
    return _entry.UserEventSystem()->OnOpenCardPack(packId, source);
}

void CardPackService::ShowCardPackOpen(Corvane::Cards::CardPackRewardQueue, std::function<void()> finish) {
    if (finish) finish();
}

}  // namespace ZurCard::LogicSystem
