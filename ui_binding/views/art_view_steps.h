#pragma once
// The steps a screen takes with a view it opens by interface: open it in a context of its
// own, keep what the open answered, watch its actions one at a time, close it.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "core/logic/pb/boot.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtCore::Steps {

// What an open answered; `object` reads null once the view's object is gone.
template <class View>
struct Opened {
    View* view = nullptr;
    engine::Ref<engine::GameObject> object;
    std::exception_ptr error;
};

// Disposes the watch when the routine holding it ends, unless it was disposed before.
struct DisposeObserver {
    std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
    ~DisposeObserver() {
        if (observer) observer->Dispose();
    }
};

// A context under the boot; null without one.
inline std::shared_ptr<ArtCore::IArtOpenContext> OpenContext(const char* name) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    return boot ? ArtCore::ArtOpenContext::Make(boot->NewContext(name, "")) : nullptr;
}

inline void CloseView(const engine::Ref<engine::GameObject>& object) {
    if (!object) return;
    if (auto* view = ArtCore::IArtPrefab::Get(object.Get()); view && !view->IsDestroyed()) view->OnClose();
}

// The next action of the watch into `arrived`; null once the view is gone.
inline engine::Routine NextAction(const std::shared_ptr<ArtCore::IArtPrefabObserver>& observer,
                                  std::shared_ptr<const ArtCore::IArtKey<>*> arrived) {
    *arrived = nullptr;
    engine::Routine next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
    co_yield std::move(next);
}

// Runs a one-shot callback and forgets it.
inline void RunOnce(std::function<void()>& callback) {
    if (!callback) return;
    auto run = std::move(callback);
    callback = nullptr;
    run();
}

}  // namespace ArtCore::Steps
