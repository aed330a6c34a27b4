#pragma once
// The running card module's card-pack service: a pack opens through the module's user events at
// the player's level. The pack presentation comes with the card screens; until then the screen
// finishes at once. Once the module is gone it opens nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "cards/card_pack_service.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace ZurCard {
class IDataSystemEntry;
}

namespace ZurCard::LogicSystem {

class CardPackService final : public Corvane::Cards::ICardPackService {
public:
    // `module` is the component whose life the entry shares.
    CardPackService(IDataSystemEntry& entry, engine::Component* module);

    Corvane::Cards::CardPackReward OpenCardPack(std::int32_t packId, const std::string& source) override;
    void ShowCardPackOpen(Corvane::Cards::CardPackRewardQueue packs, std::function<void()> finish) override;

private:
    IDataSystemEntry& _entry;
    engine::Ref<engine::Component> _module;
};

}  // namespace ZurCard::LogicSystem
