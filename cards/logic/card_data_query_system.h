#pragma once
// Reads of the card data for the screens, and their change observers. Lookups make missing
// records, as every lookup of the record does. Main thread only.
#include <cstdint>

#include "cards/logic/card_data_manage_system.h"
#include "cards/logic/data_abstract_system.h"

namespace engine {
class Component;
}

namespace ZurCard::DataSystem {

class CardDataQuerySystem final : public DataAbstractSystem {
public:
    Meta::UserMeta::ICardBookGetter& GetCardBook(std::int32_t cardBookId);
    // In the book of the card's row; std::invalid_argument for a card without a row.
    const Meta::UserMeta::ICardGetter& GetCard(std::int32_t cardId);
    std::int32_t GetBlueStarCount();
    std::int32_t GetPreBlueStarProgress();

    // An observer with an owner is dropped once the owner is gone.
    void AddCardBookObserver(BookChangeObserver observer, engine::Component* owner = nullptr);
    void RemoveCardBookObserver(const BookChangeObserver& observer);
    void AddDataChangeObserver(DataChangeObserver observer, engine::Component* owner = nullptr);
    void RemoveDataChangeObserve(const DataChangeObserver& observer);
};

}  // namespace ZurCard::DataSystem
