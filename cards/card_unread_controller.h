#pragma once
// Whether the card tab deserves its "!" marks, and a call when the card data changed. Until the
// card collection is built the stand-in answers: nothing new, and the data never changes.
//
//   bool marks = Corvane::Cards::ICardUnreadController::Instance().IsTabUnread();
//
// Main thread only.
#include <functional>
#include <memory>
#include <utility>

namespace Corvane::Cards {

class ICardUnreadController {
public:
    virtual ~ICardUnreadController() = default;

    // A card marked new, or enough blue stars for an exchange.
    virtual bool IsTabUnread() = 0;
    // Called after card, blue-star or pack data changed, at most once a frame.
    virtual void AddObserver(std::function<void()> observer) = 0;

    static ICardUnreadController& Instance() { return *Slot(); }
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<ICardUnreadController> controller);

private:
    static std::shared_ptr<ICardUnreadController>& Slot();
};

class CardUnreadControllerStandIn final : public ICardUnreadController {
public:
    bool IsTabUnread() override { return false; }
    void AddObserver(std::function<void()>) override {}
};

inline std::shared_ptr<ICardUnreadController>& ICardUnreadController::Slot() {
    // Left alive at exit: the tab may still ask while the engine goes down.
    static auto* slot =
        new std::shared_ptr<ICardUnreadController>(std::make_shared<CardUnreadControllerStandIn>());
    return *slot;
}

inline void ICardUnreadController::SetInstance(std::shared_ptr<ICardUnreadController> controller) {
    Slot() = controller ? std::move(controller) : std::make_shared<CardUnreadControllerStandIn>();
}

}  // namespace Corvane::Cards
