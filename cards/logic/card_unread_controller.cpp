/*
 * Computes the tab's mark afresh from the config and the record at each call, and passes observers
 * to the shared CardUnreadObservers list.
 */
#include "cards/logic/card_unread_controller.h"

#include <utility>

#include "cards/i_card_config.h"
#include "cards/i_data_system_entry.h"
#include "cards/logic/card_data_query_system.h"

namespace ZurCard::LogicSystem::Controllers {

// Stops at the first new card; the star count is compared only when no book has one. With a count
// of 100, 100 stars mark the tab and 99 do not.
bool CardUnreadController::IsTabUnread() {
    IConfig* config = _dataSystem.Config();
    auto* query = _dataSystem.QuerySystem();
    if (!config || !query) return false;
    for (const auto& book : config->CardBookRawMetas()) {
        if (!book) continue;
        for (const auto* card : query->GetCardBook(book->CardBookId).Cards())
            if (card && card->IsNew()) return true;
    }
    return query->GetBlueStarCount() >= config->BlueStarExchangeCount();
}

void CardUnreadController::AddObserver(std::function<void()> observer) {
    Corvane::Cards::CardUnreadObservers::Add(std::move(observer));
}

}  // namespace ZurCard::LogicSystem::Controllers
