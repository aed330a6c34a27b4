#pragma once
// The running card module's card-pack service: a pack opens through the module's user events at
// the player's level, and opened packs are shown by the pack-show script of
// "Packages/zur.card/Assets/Prefab/ShowCardPackOpen.prefab", card by card. Once the module is
// gone it opens nothing and shows nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "cards/card_pack_service.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace ZurCard {
class IDataSystemEntry;
}

namespace ZurCard::LogicSystem {

class CardPackService final : public Corvane::Cards::ICardPackService {
public:
    static constexpr const char* ShowCardPackOpenPath =
        "Packages/zur.card/Assets/Prefab/ShowCardPackOpen.prefab";

    // `module` is the component whose life the entry shares.
    CardPackService(IDataSystemEntry& entry, engine::Component* module);

    Corvane::Cards::CardPackReward OpenCardPack(std::int32_t packId, const std::string& source) override;
    // Posted to the main-thread queue; `finish` after the last pack, also when the script cannot
    // open (logged) or there is nothing to show.
    void ShowCardPackOpen(Corvane::Cards::CardPackRewardQueue packs, std::function<void()> finish) override;

private:
    static engine::Routine ShowRoutine(IDataSystemEntry* entry, Corvane::Cards::CardPackRewardQueue packs,
                                       std::function<void()> finish);

    IDataSystemEntry& _entry;
    engine::Ref<engine::Component> _module;
};

}  // namespace ZurCard::LogicSystem
