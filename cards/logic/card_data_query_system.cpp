/*
 * Answers the screens' reads from the card record, the card table and the host's asset holdings,
 * keeping no copy of its own. Observers are handed on to the sibling CardDataManageSystem, which
 * owns both lists. They are therefore called from that system's Update, not at the moment of a
 * write.
 */
#include "cards/logic/card_data_query_system.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "cards/logic/card_const.h"

namespace ZurCard::DataSystem {

Meta::UserMeta::ICardBookGetter& CardDataQuerySystem::GetCardBook(std::int32_t cardBookId) {
    return UserMeta().CardBook(cardBookId);
}

const Meta::UserMeta::ICardGetter& CardDataQuerySystem::GetCard(std::int32_t cardId) {
    // Cards are stored under their book, so the table row must supply the book id first. Checking
    // the row before touching the record means an unknown card id creates nothing.
    const auto row = Config->CardRawMeta(cardId);
    if (!row) throw std::invalid_argument("no card row for card " + std::to_string(cardId));
    return UserMeta().CardBook(row->CardBookId).Card(cardId);
}

std::int32_t CardDataQuerySystem::GetBlueStarCount() {
    return TileDurnel->GetAssetCount(ZurTile::AssetEnum::card_blue_star);
}

std::int32_t CardDataQuerySystem::GetPreBlueStarProgress() {
    return UserMeta().GetPreBlueStarProgress();
}

void CardDataQuerySystem::AddCardBookObserver(BookChangeObserver observer, engine::Component* owner) {
    Sibling<CardDataManageSystem>().BookChangeObservers.Add(std::move(observer), owner);
}

void CardDataQuerySystem::RemoveCardBookObserver(const BookChangeObserver& observer) {
    Sibling<CardDataManageSystem>().BookChangeObservers.RemoveFirst(observer);
}

void CardDataQuerySystem::AddDataChangeObserver(DataChangeObserver observer, engine::Component* owner) {
    Sibling<CardDataManageSystem>().DataChangeObservers.Add(std::move(observer), owner);
}

void CardDataQuerySystem::RemoveDataChangeObserve(const DataChangeObserver& observer) {
    Sibling<CardDataManageSystem>().DataChangeObservers.RemoveFirst(observer);
}

}  // namespace ZurCard::DataSystem
