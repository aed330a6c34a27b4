#pragma once
// A book's cards in a popup and, on a tap, one card in a second popup whose button leads to the
// shop's card packs. The routine keeps the controller alive while its popup lives; once the card
// module is gone it stops. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "cards/i_card_list_controller.h"
#include "cards/logic/adapters/card_ui_data.h"
#include "cards/logic/card_abstract_controller.h"
#include "engine/ref.h"

namespace ZurCard::LogicSystem::Controllers {

class CardListController final : public CardAbstractController,
                                 public ICardListController,
                                 public std::enable_shared_from_this<CardListController> {
public:
    static constexpr const char* ArtCardListUIPrefabUri =
        "Packages/art.card.collection/Assets/Art/ArtCardListUIPrefab.prefab";
    static constexpr const char* ArtOneCardPopupPrefabUri =
        "Packages/art.card.collection/Assets/Art/ArtOneCardPopupPrefab.prefab";
    static constexpr std::int32_t RewardTextId = 800009;

    explicit CardListController(IDataSystemEntry& entry);

    // Posted to the main-thread queue. `openFinish` once the list is filled; `closeFinish` only
    // when the close button ends it.
    void OpenCardListPopup(std::int32_t cardBookId, std::function<void()> openFinish,
                           std::function<void()> closeFinish) override;

private:
    engine::Routine ListRoutine(std::int32_t cardBookId, std::function<void()> openFinish,
                                std::function<void()> closeFinish);
    engine::Routine OpenCardDetailPopup(ArtCardCollection::Def::CardItemUiData itemUiData,
                                        ArtCore::IArtPrefab* list);
    bool ModuleAlive() const { return static_cast<bool>(_module); }

    engine::Ref<engine::Component> _module;
};

}  // namespace ZurCard::LogicSystem::Controllers
