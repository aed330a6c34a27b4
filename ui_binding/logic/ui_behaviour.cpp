/*
 * Queues deferred actions and routines on a component and drains them a frame later in one
 * routine. Both Defer overloads push to their queue and call StartPass, which posts DeferPass
 * unless isDefering_ says a pass is already under way. Disabling clears that flag but keeps the
 * queues, so enabling can start a fresh pass. Destruction empties both queues.
 */
#include "ui_binding/logic/ui_behaviour.h"

#include <exception>
#include <string>
#include <utility>

#include "core/logic/pb/boot.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Logic::Ui {

void UiBehaviour::Defer(std::function<void()> action) {
    deferActionQueue_.push_back(std::move(action));
    StartPass();
}

void UiBehaviour::Defer(engine::Routine routine) {
    deferCoroutineQueue_.push_back(std::move(routine));
    StartPass();
}

void UiBehaviour::PostCoroutine(engine::Routine routine) {
    if (Gone()) return;
    if (IsActiveAndEnabled()) {
        StartRoutine(std::move(routine));
        return;
    }
    // The boot hosts the waiting routine, since an inactive component cannot run one itself.
    // Without a boot the routine is dropped.
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Post(StartWhenActive(engine::Ref<UiBehaviour>(this), std::move(routine)));
}

engine::Routine UiBehaviour::StartWhenActive(engine::Ref<UiBehaviour> self, engine::Routine routine) {
    for (;;) {
        // Looked up again after each frame, because the component may have been destroyed during
        // the yield.
        UiBehaviour* alive = self.Get();
        if (!alive || alive->Gone()) co_return;
        if (alive->IsActiveAndEnabled()) {
            alive->StartRoutine(std::move(routine));
            co_return;
        }
        co_yield engine::NextFrame;
    }
}

bool UiBehaviour::Gone() const {
    if (distoryed_ || DestroyPending()) return true;
    for (const engine::GameObject* object = GetGameObject(); object; object = object->Parent())
        if (object->DestroyPending()) return true;
    return false;
}

void UiBehaviour::Start() {
    Defer([this] { OnLoad(); });
}

// Disabling stops the pass with the component's routines; what it left queued waits for the
// component to come back.
void UiBehaviour::OnEnable() {
    if (!deferActionQueue_.empty() || !deferCoroutineQueue_.empty()) StartPass();
}

void UiBehaviour::OnDisable() {
    // The stopped pass never reaches its last line, so the flag has to be cleared here or
    // StartPass would refuse every later pass.
    isDefering_ = false;
}

void UiBehaviour::OnDestroy() {
    distoryed_ = true;
    deferActionQueue_.clear();
    deferCoroutineQueue_.clear();
}

// A disabled component runs no routines: OnEnable starts the pass then.
void UiBehaviour::StartPass() {
    if (isDefering_ || distoryed_ || !IsActiveAndEnabled()) return;
    isDefering_ = true;
    PostCoroutine(DeferPass());
}

engine::Routine UiBehaviour::DeferPass() {
    co_yield engine::NextFrame;
    while (!deferActionQueue_.empty()) {
        // Taken off the queue before it runs, so an action that defers another action appends
        // behind it and the loop still reaches the new one.
        auto action = std::move(deferActionQueue_.front());
        deferActionQueue_.pop_front();
        try {
            action();
        } catch (...) {
            engine::Debug::LogException(std::current_exception(),
                                        "UiBehaviour deferred action of '" + GetGameObject()->Name() + "'");
        }
    }
    while (!deferCoroutineQueue_.empty()) {
        auto routine = std::move(deferCoroutineQueue_.front());
        deferCoroutineQueue_.pop_front();
        co_yield std::move(routine);
    }
    isDefering_ = false;
}

}  // namespace Logic::Ui
