#pragma once
// The pieces the pass's screen routines share: what an opening brought, the action key heard
// next, and the close callback run once however the routine ends.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "core/routines/ruvel_coroutine.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "ui_binding/views/art_open_context.h"

namespace Corvane::Activity::Systems::DuzeVezu::ViewRoutine {

template <class V>
struct Opened {
    V* view = nullptr;
    engine::Ref<engine::Component> alive;
    std::exception_ptr error;
};

struct Arrived {
    const ArtCore::IArtKey<>* key = nullptr;
};

inline engine::Routine RunNextFrame(std::function<void()> action) {
    co_yield engine::NextFrame;
    if (action) action();
}

// A screen opened over a popup (the shop's pass cell) goes above it on the popups' layer; a
// popup pushed afterwards (the store's answers) still draws over the screen.
inline void RaiseAbovePopups(engine::GameObject* view) {
    auto& popups = Home::Popup::PopupManager::Instance();
    if (!view || popups.PopupCount() == 0) return;
    auto* canvas = view->GetComponent<engine::ui::Canvas>();
    if (!canvas) return;
    canvas->SetSortingLayerName(Home::Popup::PopupManager::UiSortingLayer);
    canvas->SetSortingOrder(popups.GetTopLayerOrder() + 1);
}

// Runs the close callback once however the routine ends, and ends the view's observer; a routine
// stopped early (an error, or the engine stopping it) leaves the callback to the next frame, so a
// stopping engine never runs it.
struct Closing {
    std::function<void()> onClose;
    std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
    void Run() {
        if (auto close = std::exchange(onClose, nullptr)) close();
    }
    ~Closing() {
        if (observer) observer->Dispose();
        if (auto close = std::exchange(onClose, nullptr))
            RuvelCoroutine::StartCoroutine(RunNextFrame(std::move(close)));
    }
};

}  // namespace Corvane::Activity::Systems::DuzeVezu::ViewRoutine
