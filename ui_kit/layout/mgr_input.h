#pragma once
// The input relay of a view object: pointer events become plain callbacks taking the object. A
// press that stops a moving list is not a press, and clicks anywhere within 100 ms count once.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/ui/pointer_event.h"

namespace Infrastructure::Layout {

// Measures how long each frame took, in real time.
class FrameDetecter final : public engine::Behaviour {
public:
    float lastFrameTime = 0;
    float timeCostThisFrame = 1000;

protected:
    void Update() override;
};

class MgrInput final : public engine::Behaviour,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IPointerClickHandler,
                       public engine::ui::ISelectHandler {
public:
    using VoidDelegate = std::function<void(engine::GameObject*)>;

    // Clicks closer together than this (on any relay) count once.
    static constexpr std::int64_t ClickIntervalMs = 100;
    static constexpr float MovingScrollVelocity = 0.0001f;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegate onBeginDrag;
    VoidDelegate onEndDrag;
    float scrollVelocity = 0;

    // go's relay, added when missing; the first call also makes the shared frame probe.
    static MgrInput* Get(engine::GameObject* go);
    static FrameDetecter* Detecter();

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnSelect() override;

    // Tests only: forgets the last accepted click and the probe.
    static void ResetForTests();
};

}  // namespace Infrastructure::Layout
