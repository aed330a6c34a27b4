/*
 * Turns engine pointer and select events into the relay's callbacks, passing the relay's own
 * object. A press stops the scroll views above it and stores their speed in scrollVelocity; the
 * later click reads that value, since the lists are at rest by then. The probe reference and the
 * last accepted click sit in one function-local static used by all relays.
 */
#include "ui_kit/layout/mgr_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/time.h"
#include "engine/ui/scroll_rect.h"

namespace Infrastructure::Layout {

namespace {

struct Shared {
    engine::Ref<FrameDetecter> frameDetecter;
    bool hasClick = false;
    std::int64_t lastClickableTimestamp = 0;
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}

}  // namespace

void FrameDetecter::Update() {
    const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // Seconds to milliseconds: from 10.000 to 10.016 gives about 16.
    timeCostThisFrame = (now - lastFrameTime) * 1000;
    lastFrameTime = now;
}

FrameDetecter* MgrInput::Detecter() {
    return TheShared().frameDetecter.Get();
}

MgrInput* MgrInput::Get(engine::GameObject* go) {
    if (!go) return nullptr;
    auto& shared = TheShared();
    if (!shared.frameDetecter.Get()) {
        auto* host = engine::GameObject::Create("FrameDetecter");
        host->DontDestroyOnLoad();
        shared.frameDetecter = engine::Ref<FrameDetecter>(host->AddComponent<FrameDetecter>());
    }
    if (auto* relay = go->GetComponent<MgrInput>()) return relay;
    return go->AddComponent<MgrInput>();
}

void MgrInput::OnPointerDown(engine::ui::PointerEventData&) {
    scrollVelocity = 0;
    // Starts at the object itself and goes up to the root, so nested lists are stopped too.
    // Velocity is read before StopMovement; speeds (0, -350) and (0, 0) leave 350.
    for (auto* at = GetGameObject(); at; at = at->Parent())
        for (auto* scroll : at->GetComponents<engine::ui::ScrollRect>()) {
            const auto v = scroll->Velocity();
            scrollVelocity = std::max({scrollVelocity, std::fabs(v.x), std::fabs(v.y)});
            scroll->StopMovement();
        }
    if (scrollVelocity <= MovingScrollVelocity && onDown) onDown(GetGameObject());
}

void MgrInput::OnPointerUp(engine::ui::PointerEventData&) {
    if (onUp) onUp(GetGameObject());
}

void MgrInput::OnPointerClick(engine::ui::PointerEventData& eventData) {
    if (!onClick || scrollVelocity > MovingScrollVelocity || !GetGameObject()) return;
    // The press's own time stamp, not the time of the frame that handles it: a slow frame
    // before the tap must not drop it, and two taps keep their real distance.
    const auto now = static_cast<std::int64_t>(std::llround(eventData.clickTime * 1000.0));
    auto& shared = TheShared();
    // A dropped click does not move the stamp: after one accepted at 1000, 1060 is dropped and
    // 1100 passes, being exactly 100 away. hasClick lets the first click through even when its
    // time is near 0.
    if (shared.hasClick && std::llabs(now - shared.lastClickableTimestamp) < ClickIntervalMs) return;
    shared.hasClick = true;
    shared.lastClickableTimestamp = now;
    onClick(GetGameObject());
}

void MgrInput::OnSelect() {
    if (onSelect) onSelect(GetGameObject());
}

void MgrInput::ResetForTests() {
    TheShared() = {};
}

}  // namespace Infrastructure::Layout
