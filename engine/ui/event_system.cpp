/*
 * Queues input and turns it into calls on handler interfaces. Inject fills queue_, and Process
 * drains it at most once a frame through ProcessQueuedInput, sending pointer events to what the
 * raycast finds and text and keys to the selected object. The state of a pointer lives in
 * pointers_ from its press on and stays there after the release, so the next press can count
 * clicks. Handlers may disable the system, inject input or change the selection in the middle of
 * an event, so the code works on copies and checks its state again after calling them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycaster.h"

namespace engine::ui {

namespace {
// The last entry is the current system; when it is disabled, the one enabled before it takes over.
std::vector<EventSystem*> g_systems;  // enabled, in order of enabling
constexpr double kDoubleClickSeconds = 0.3;

bool IsPointerEvent(const InputEvent& e) {
    return e.type != InputEventType::Text && e.type != InputEventType::Key;
}
}  // namespace

EventSystem* EventSystem::Current() {
    return g_systems.empty() ? nullptr : g_systems.back();
}

void EventSystem::ProcessQueuedInput() {
    // Process records the frame before it does anything else, so a second call in the same frame
    // stops here even if the queue was empty the first time.
    if (auto* es = Current(); es && es->processedFrame_ != Time::FrameCount()) es->Process();
}

void EventSystem::OnEnable() {
    g_systems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(g_systems, this);
    // Handlers are not called here: the objects around may be going away.
    pointers_.clear();
    queue_.clear();
    selected_ = nullptr;
}

// Does nothing when the queue was already drained at the start of the frame.
void EventSystem::Update() {
    if (Current() == this) ProcessQueuedInput();
}

namespace {
bool multiTouchEnabled = true;
}  // namespace

bool EventSystem::MultiTouchEnabled() {
    return multiTouchEnabled;
}

void EventSystem::SetMultiTouchEnabled(bool enabled) {
    multiTouchEnabled = enabled;
}

void EventSystem::Inject(InputEvent event) {
    const bool pointer = event.type == InputEventType::PointerDown ||
                         event.type == InputEventType::PointerMove || event.type == InputEventType::PointerUp;
    // Only presses, moves and releases are filtered by pointer id; scroll, text and key events
    // pass whatever the setting.
    if (pointer && event.pointerId != 0 && !multiTouchEnabled) return;
    // A dormant event system would replay stale input when it wakes.
    if (IsActiveAndEnabled()) queue_.push_back(std::move(event));
}

void EventSystem::InjectPointerDown(Vector2 position, int pointerId) {
    Inject({InputEventType::PointerDown, pointerId, position, {}, {}, Key::Return});
}
void EventSystem::InjectPointerMove(Vector2 position, int pointerId) {
    Inject({InputEventType::PointerMove, pointerId, position, {}, {}, Key::Return});
}
void EventSystem::InjectPointerUp(Vector2 position, int pointerId) {
    Inject({InputEventType::PointerUp, pointerId, position, {}, {}, Key::Return});
}
void EventSystem::InjectScroll(Vector2 position, Vector2 delta) {
    Inject({InputEventType::Scroll, 0, position, delta, {}, Key::Return});
}
void EventSystem::InjectText(std::string utf8) {
    Inject({InputEventType::Text, 0, {}, {}, std::move(utf8), Key::Return});
}
void EventSystem::InjectKey(Key key) {
    Inject({InputEventType::Key, 0, {}, {}, {}, key});
}

void EventSystem::Process() {
    processedFrame_ = Time::FrameCount();
    if (processing_ || queue_.empty()) return;  // a handler's own input waits for the next frame
    processing_ = true;
    // Its destructor clears the batch and the processing flag even when a handler throws;
    // otherwise the flag would stay set and block later calls.
    struct Done {
        EventSystem& es;
        ~Done() {
            es.batch_.clear();
            es.processing_ = false;
        }
    } done{*this};
    // After the swap, input injected by a handler lands in queue_ and leaves batch_ alone, so the
    // reference held in the loop stays valid.
    batch_.swap(queue_);
    // Hits are tested against what this frame will draw, including objects made since the last.
    if (std::any_of(batch_.begin(), batch_.end(), IsPointerEvent)) Canvas::ForceUpdateCanvases();
    // If a handler disables the system, the loop ends and the rest of the batch is discarded.
    for (std::size_t i = 0; i < batch_.size() && IsActiveAndEnabled(); ++i) {
        const InputEvent& e = batch_[i];
        NotePrimaryEdge(e);
        switch (e.type) {
            case InputEventType::PointerDown:
                HandlePress(e);
                break;
            case InputEventType::PointerMove:
                HandleMove(e);
                break;
            case InputEventType::PointerUp:
                HandleRelease(e);
                break;
            case InputEventType::Scroll:
                HandleScroll(e);
                break;
            case InputEventType::Text:
            case InputEventType::Key:
                NoteKey(e.key);
                if (!IsLetterKey(e.key)) HandleText(e);
                break;
        }
    }
}

// Keeps the first press and the first release of a frame: with presses at A and then B in one
// batch, primaryDown_ stays at A.
void EventSystem::NotePrimaryEdge(const InputEvent& e) {
    if (e.pointerId != 0) return;
    const std::int64_t frame = Time::FrameCount();
    if (e.type == InputEventType::PointerDown && primaryDownFrame_ != frame) {
        primaryDownFrame_ = frame;
        primaryDown_ = e.position;
    } else if (e.type == InputEventType::PointerUp && primaryUpFrame_ != frame) {
        primaryUpFrame_ = frame;
        primaryUp_ = e.position;
    }
}

// The list is emptied only when the first key of a later frame arrives, so it can hold old keys
// until then. KeyDownThisFrame therefore compares the frame as well.
void EventSystem::NoteKey(Key key) {
    const std::int64_t frame = Time::FrameCount();
    if (keysFrame_ != frame) {
        keysFrame_ = frame;
        keysThisFrame_.clear();
    }
    keysThisFrame_.push_back(key);
}

bool EventSystem::KeyDownThisFrame(Key key) const {
    return keysFrame_ == Time::FrameCount() &&
           std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

const Vector2* EventSystem::PrimaryDownThisFrame() const {
    return primaryDownFrame_ == Time::FrameCount() ? &primaryDown_ : nullptr;
}

const Vector2* EventSystem::PrimaryUpThisFrame() const {
    return primaryUpFrame_ == Time::FrameCount() ? &primaryUp_ : nullptr;
}

// Only clears the selection, and only when the select handler found from the hit object is not the
// selected one. Selecting the new object is left to the handlers of the press.
void EventSystem::DeselectIfSelectionChanged(GameObject* hit) {
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.Get())
        SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Calls made from within OnDeselect or OnSelect are ignored, which keeps the two callbacks
    // from recursing.
    if (selecting_ || go == selected_.Get()) return;
    selecting_ = true;
    // OnDeselect runs while selected_ still names the old object; OnSelect already sees the new
    // one.
    ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = go;
    ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::HandlePress(const InputEvent& e) {
    if (auto it = pointers_.find(e.pointerId); it != pointers_.end() && it->second.pressed) {
        // A lost release: end the old press where it was, with no click (the finger's lift was
        // never seen), before starting the new one.
        it->second.data.eligibleForClick = false;
        InputEvent release = e;
        release.type = InputEventType::PointerUp;
        release.position = it->second.data.position;
        HandleRelease(release);
        if (!IsActiveAndEnabled()) return;
    }
    // Handlers run on a copy, which goes back only if the event system is still live: a handler
    // may switch it off.
    PointerEventData previous = pointers_[e.pointerId].data;
    PointerEventData data;
    data.pointerId = e.pointerId;
    data.position = data.pressPosition = e.position;
    data.eligibleForClick = true;
    data.pointerCurrentRaycast = data.pointerPressRaycast = RaycastTopMost(e.position);
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();

    DeselectIfSelectionChanged(hit);
    // Handlers get data by reference, and what they change in it, such as useDragThreshold, is
    // stored with the press and read by later moves.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a press handler, the object that would take the click counts as pressed, so an
    // object that handles only clicks still gets them.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    double now = Time::UnscaledTime();
    // Counts quick presses on the same object. Presses at 1.0, 1.2 and 1.4 seconds give counts 1,
    // 2 and 3; one at 1.8 comes 0.4 seconds later and starts again at 1.
    if (pressed && pressed == previous.lastPress.Get() && now - previous.clickTime < kDoubleClickSeconds)
        data.clickCount = previous.clickCount + 1;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.lastPress = pressed;

    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    // Disabling has emptied pointers_, and storing the press then would leave a pointer held down
    // when the system is enabled again.
    if (IsActiveAndEnabled()) pointers_[e.pointerId] = {data, true};
}

// Moves of a pointer that is not pressed are dropped, so handlers get no hover events from here.
// The entry is looked up again after the handlers have run, since they may have removed it.
void EventSystem::HandleMove(const InputEvent& e) {
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end() || !it->second.pressed) return;
    PointerEventData data = it->second.data;
    MoveAndDrag(data, e.position);
    if (!IsActiveAndEnabled()) return;
    if (auto now = pointers_.find(e.pointerId); now != pointers_.end() && now->second.pressed)
        now->second.data = data;
}

void EventSystem::MoveAndDrag(PointerEventData& data, Vector2 position) {
    data.delta = position - data.position;
    data.position = position;
    if (!data.IsPointerMoving()) return;
    data.pointerCurrentRaycast = RaycastTopMost(position);
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        Vector2 moved = data.pressPosition - position;
        float threshold = static_cast<float>(pixelDragThreshold_);
        // Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6,
        // 7) gives 85 against 100 and is no drag yet; (8, 7) gives 113 and starts one. The
        // distance counts from the press, not from the last move.
        if (data.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // When a parent is dragged by a press on its child, the child gets its pointer-up now and
    // loses the click. Clearing pointerPress also keeps HandleRelease from sending it a second
    // one.
    if (GameObject* press = data.pointerPress.Get(); press != drag) {
        if (press)
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Ends a press in a fixed order: a last move if the position changed, pointer-up, click, then end
// of drag.
void EventSystem::HandleRelease(const InputEvent& e) {
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end() || !it->second.pressed) return;  // a release without a press
    // Marked before any handler runs, so a nested or repeated release of this pointer is ignored.
    it->second.pressed = false;
    PointerEventData data = it->second.data;
    // A release at a new position first counts as a move, so it can still start a drag and cancel
    // the click, and the drag ends where the pointer lifted.
    if (e.position != data.position) MoveAndDrag(data, e.position);
    data.delta = {};
    data.pointerCurrentRaycast = RaycastTopMost(e.position);
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();

    GameObject* press = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click needs the pointer to come up over the same click handler that was pressed; sliding
    // off before the release cancels it.
    if (press && data.eligibleForClick && press == ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit))
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;

    // The dragging flag and pointerDrag are cleared only after OnEndDrag, so the handler still
    // sees them set.
    if (data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
    // Kept (released) for the click count of the next press.
    if (auto now = pointers_.find(e.pointerId);
        IsActiveAndEnabled() && now != pointers_.end() && !now->second.pressed)
        now->second.data = data;
}

// Uses fresh pointer data and leaves pointers_ alone, so scrolling in the middle of a press does
// not disturb the press or its drag.
void EventSystem::HandleScroll(const InputEvent& e) {
    PointerEventData data;
    data.pointerId = e.pointerId;
    data.position = e.position;
    data.scrollDelta = e.scrollDelta;
    data.pointerCurrentRaycast = RaycastTopMost(e.position);
    if (!data.IsScrolling()) return;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

// Goes to the selected object alone and does not climb to its parents.
void EventSystem::HandleText(const InputEvent& e) {
    ExecuteEvents::Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) {
        if (e.type == InputEventType::Text)
            h.OnTextInput(e.text);
        else
            h.OnKey(e.key);
    });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Released pointers stay in the map for click counting, so the pressed flag has to be checked
    // too.
    for (auto& [id, state] : pointers_)
        if (state.pressed && (pointerId < 0 || id == pointerId) && state.data.pointerCurrentRaycast.IsValid())
            return true;
    return false;
}

// The result points into pointers_, so it must not be kept past a disable, which empties the map.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() || !it->second.pressed ? nullptr : &it->second.data;
}

}  // namespace engine::ui
