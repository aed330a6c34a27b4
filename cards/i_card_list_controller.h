#pragma once
// The controller of a book's card list popup, made by the card module's logic entry.
#include <cstdint>
#include <functional>

namespace ZurCard::LogicSystem {

class ICardListController {
public:
    virtual ~ICardListController() = default;
    // Either callback may be empty.
    virtual void OpenCardListPopup(std::int32_t cardBookId, std::function<void()> openFinish,
                                   std::function<void()> closeFinish) = 0;
};

}  // namespace ZurCard::LogicSystem
