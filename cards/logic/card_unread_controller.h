#pragma once
// The card tab's mark as the running card module answers it: a card marked new in any book of the
// tables, or blue stars enough for an exchange. Book unlock levels and claimable rewards do not
// count. The module tells the observers from its once-a-frame data-change call.
#include <functional>

#include "cards/card_unread_controller.h"

namespace ZurCard {
class IDataSystemEntry;
}

namespace ZurCard::LogicSystem::Controllers {

class CardUnreadController final : public Corvane::Cards::ICardUnreadController {
public:
    explicit CardUnreadController(IDataSystemEntry& entry) : _dataSystem(entry) {}

    bool IsTabUnread() override;
    void AddObserver(std::function<void()> observer) override;

private:
    IDataSystemEntry& _dataSystem;
};

}  // namespace ZurCard::LogicSystem::Controllers
