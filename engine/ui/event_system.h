#pragma once
// The event system: the window backend or a test queues pointer, text and key input; the queue is
// drained once a frame (ProcessQueuedInput, at the start of the frame's updates) and each pointer
// event goes to the top-most raycast target under it, then up to the first object that handles
// it. A press becomes a drag once the pointer has moved PixelDragThreshold pixels; a drag of
// another object than the pressed one takes the press away (no click follows).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

enum class InputEventType { PointerDown, PointerMove, PointerUp, Scroll, Text, Key };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int pointerId = 0;
    Vector2 position{};
    Vector2 scrollDelta{};
    std::string text;  // UTF-8, for Text
    Key key = Key::Return;
};

class EventSystem : public Behaviour {
public:
    // The most recently enabled live event system, or null.
    static EventSystem* Current();
    // Drains the current event system's queue (once a frame; later calls in the same frame do
    // nothing).
    static void ProcessQueuedInput();

    // Whether pointers other than the primary one (id 0) are taken; on for each new engine.
    // While off, their input is dropped as it arrives.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Ignored while the event system is not live.
    void Inject(InputEvent event);
    void InjectPointerDown(Vector2 position, int pointerId = 0);
    void InjectPointerMove(Vector2 position, int pointerId = 0);
    void InjectPointerUp(Vector2 position, int pointerId = 0);
    void InjectScroll(Vector2 position, Vector2 delta);
    void InjectText(std::string utf8);
    void InjectKey(Key key);
    std::size_t QueuedCount() const { return queue_.size(); }
    // Handles everything queued now, in order.
    void Process();

    int PixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the previous object, then selects this one (null: none).
    void SetSelectedGameObject(GameObject* go);
    bool AlreadySelecting() const { return selecting_; }

    // Whether the pointer (any pointer, for -1) is pressed over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The live data of a pressed pointer, or null.
    const PointerEventData* GetPointerData(int pointerId) const;
    // Where the primary pointer (id 0) first went down, or came up, in the input handled this
    // frame, whatever it hit; null when it did not. For tap-anywhere checks of tooltips.
    const Vector2* PrimaryDownThisFrame() const;
    const Vector2* PrimaryUpThisFrame() const;
    // Whether the key went down in the input handled this frame.
    bool KeyDownThisFrame(Key key) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };
    void NotePrimaryEdge(const InputEvent& e);
    void NoteKey(Key key);
    void HandlePress(const InputEvent& e);
    void HandleMove(const InputEvent& e);
    void MoveAndDrag(PointerEventData& data, Vector2 position);
    void HandleRelease(const InputEvent& e);
    void HandleScroll(const InputEvent& e);
    void HandleText(const InputEvent& e);
    void DeselectIfSelectionChanged(GameObject* hit);

    std::vector<InputEvent> queue_, batch_;
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool processing_ = false;
    int pixelDragThreshold_ = 10;
    std::int64_t processedFrame_ = -1;
    std::int64_t primaryDownFrame_ = -1, primaryUpFrame_ = -1;
    std::int64_t keysFrame_ = -1;
    std::vector<Key> keysThisFrame_;
    Vector2 primaryDown_{}, primaryUp_{};
};

}  // namespace engine::ui
