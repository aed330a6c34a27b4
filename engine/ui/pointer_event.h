#pragma once
// Pointer events and the handler interfaces the event system calls. A component receives an event
// by deriving from its handler interface; an event goes to the first object, from the one hit
// upwards, that holds a live (active and enabled) handler for it.
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Graphic;

// The graphic a pointer hit.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int depth = -1;  // position in the draw list; higher is drawn later (on top)
    Vector2 screenPosition{};

    bool IsValid() const { return gameObject.Get() != nullptr; }
};

enum class InputButton { Left, Right, Middle };

// What a handler learns of one pointer (a finger, or the mouse as touch). Positions are screen
// pixels from the bottom-left.
struct PointerEventData {
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position{};
    Vector2 delta{};  // since the previous event of this pointer
    Vector2 pressPosition{};
    Vector2 scrollDelta{};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (its down or click handler); cleared when a drag of
    // another object begins, so no click follows.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // the drag handler found at the press
    bool eligibleForClick = false;
    bool dragging = false;
    // Handlers may switch this off in OnInitializePotentialDrag to drag from the first move.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;  // unscaled time of the last press

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

// Keys the text input of a focused field understands, then the letter keys (developer shortcuts;
// typed letters reach fields as text).
enum class Key {
    Backspace,
    Delete,
    Return,
    Escape,
    Left,
    Right,
    Home,
    End,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z
};

constexpr bool IsLetterKey(Key key) {
    return key >= Key::A && key <= Key::Z;
}

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Told at the press, before any drag, that a drag may follow.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Text and keys reach the selected object only.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(Key key) = 0;
};

namespace ExecuteEvents {

template <class H>
bool IsLive(H* handler) {
    auto* component = dynamic_cast<Component*>(handler);
    if (!component || component->DestroyPending()) return false;
    if (auto* b = dynamic_cast<Behaviour*>(component)) return b->IsActiveAndEnabled();
    auto* go = component->GetGameObject();
    return go && go->ActiveInHierarchy();
}

template <class H>
bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (H* h : go->GetComponents<H>())
        if (IsLive(h)) return true;
    return false;
}

// The first object from `go` upwards with a live handler of type H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (; go; go = go->Parent())
        if (CanHandle<H>(go)) return go;
    return nullptr;
}

// Calls `call(handler)` on every live handler of type H on `go`; a throwing handler is logged
// and the others still run. True when some handler ran.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go) return false;
    bool ran = false;
    for (H* h : go->GetComponents<H>()) {
        if (!IsLive(h)) continue;
        ran = true;
        try {
            call(*h);
        } catch (...) {
            Debug::LogException(std::current_exception(), "UI event handler of " + go->Name());
        }
    }
    return ran;
}

// Executes on the first object from `go` upwards that handles H; returns that object or null.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine::ui
