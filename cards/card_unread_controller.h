#pragma once
// Whether the card tab deserves its "!" marks, and a call when the card data changed. The running
// card module fills the slot; without it the stand-in answers: nothing new. Observers are kept
// here, not by the controller, so a tab that asked before the module opened, or before an
// account sync relaunched it, is still told.
//
//   bool marks = Corvane::Cards::ICardUnreadController::Instance().IsTabUnread();
//
// Main thread only.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/log.h"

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

// The observers of every controller that has filled the slot.
class CardUnreadObservers {
public:
    static void Add(std::function<void()> observer) {
        if (observer) List().push_back(std::move(observer));
    }
    // One that throws is logged and the others still run.
    static void Notify() {
        const std::vector<std::function<void()>> now = List();
        for (const auto& observer : now) {
            try {
                observer();
            } catch (...) {
                engine::Debug::LogException(std::current_exception(), "card tab mark observer");
            }
        }
    }
    static std::size_t Count() { return List().size(); }
    static void ResetForTests() { List().clear(); }

private:
    static std::vector<std::function<void()>>& List() {
        // Left alive at exit, like the slot.
        static auto* list = new std::vector<std::function<void()>>();
        return *list;
    }
};

class CardUnreadControllerStandIn final : public ICardUnreadController {
public:
    bool IsTabUnread() override { return false; }
    void AddObserver(std::function<void()> observer) override {
        CardUnreadObservers::Add(std::move(observer));
    }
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
