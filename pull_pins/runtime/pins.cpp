/*
 * A touch goes from TouchArea through `clicked`, bound in DefaultPin::Start, to the pin's
 * OnPinClicked, which marks the pin operated before deciding whether to slide, shake or do
 * nothing. State carries the outcome from one touch to the next, and a pin reads the State of the
 * pin it depends on. Slides and shakes start from a killed slate: the tweens already running on
 * the transform go first. ArrowGuide hooks into the operate callbacks of the pins under its root,
 * while HighlightGuide calls ShowGuide on them. Positions are measured from DefaultLocalPosition,
 * which Awake takes while the pin is closed.
 */
#include "pull_pins/runtime/pins.h"

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/time.h"
#include "engine/ui/screen.h"
#include "engine/ui/tween/tweener.h"
#include "engine/waits.h"
#include "pull_pins/runtime/pull_pins_game.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/layout/layout_control.h"

namespace ArtPullPins::Raw {

namespace {

using engine::Vector3;

Vector3 Plus(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Getter and setter test the handle at each use, because the tween can outlive the sprite. The
// target is what lets StopBlink find the fade by sprite, and the link ties the tween to the
// sprite's existence.
std::shared_ptr<engine::tween::Tween> FadeTo(engine::ui::SpriteRenderer* sprite, float alpha, float seconds) {
    engine::Ref<engine::ui::SpriteRenderer> handle = sprite;
    auto fade = engine::tween::To([handle] { return handle ? handle->Alpha() : 0.0f; },
                                  [handle](const float& a) {
                                      if (handle) handle->SetAlpha(a);
                                  },
                                  alpha, seconds);
    fade->SetTarget(sprite);
    fade->SetLink([handle] { return static_cast<bool>(handle); });
    return fade;
}

}  // namespace

std::shared_ptr<engine::tween::Sequence> BlinkSequence(engine::ui::SpriteRenderer* sprite) {
    const auto& params = PullPinsGame::Params();
    const float t = params.highlightGuideTime;
    auto sequence = engine::tween::MakeSequence();
    // The play count is a float, so a fraction adds a whole blink: 2.5 runs k = 0, 1 and 2. With
    // highlightGuideTime at 0.6 a blink takes 0.4 seconds up and 0.6 down.
    for (int k = 0; static_cast<float>(k) < params.highlightGuidePlayCount; ++k) {
        sequence->Append(FadeTo(sprite, 1, t * 2 / 3));
        sequence->Append(FadeTo(sprite, 0, t));
    }
    return sequence;
}

void StopBlink(engine::ui::SpriteRenderer* sprite) {
    // Kill first, so that no running fade writes its alpha over the cleared colour.
    engine::tween::Tweens::Kill(sprite);
    sprite->SetColor({1, 1, 1, 0});
}

float TouchArea::AngleBetween(float direction, float pullDirection) {
    // Shifting by 180 before the remainder makes the wrap take the short way round: 350 against 10
    // gives 520, then 160, then -20. fmod keeps the sign of its input, so 10 against 350 gives
    // -160, which the next line lifts to 200, for a result of 20.
    float difference = std::fmod(direction - pullDirection + 180.0f, 360.0f);
    if (difference < 0) difference += 360.0f;
    return difference - 180.0f;
}

bool TouchArea::Swipe(engine::ui::Vector2 position, float time, float screenHeight) {
    // Scales the movement to the standard layout height, so a swipe counts alike on different
    // screens. The minus sign turns the vector round, and the 180 added to the angle below turns
    // it back, so `d` is the finger's own direction in degrees.
    const float k = -0.5f * (screenHeight / Infrastructure::Layout::LayoutControl::GetStandardHeight());
    const engine::ui::Vector2 v{(position.x - dragPosition.x) / k, (position.y - dragPosition.y) / k};
    const float dt = time - dragTime;
    const float d = std::fmod(std::atan2(v.y, v.x) * 57.29578f + 180.0f, 360.0f);
    const float c = std::fmod(degreeZ, 360.0f);
    const float off = AngleBetween(d, c);
    // Two events at the same game time give dt = 0; testing that first keeps the division out. The
    // value held against kMinSpeed is the squared length over the seconds.
    const bool fire = dt != 0 && (v.x * v.x + v.y * v.y) / dt >= kMinSpeed && off >= -kMaxAngle &&
                      off <= kMaxAngle && !hasTriggered;
    // Stored whether or not the swipe fires, so the next event is measured from this one and not
    // from the start of the drag.
    dragTime = time;
    dragPosition = position;
    if (fire) hasTriggered = true;
    return fire;
}

void TouchArea::OnPointerClick(engine::ui::PointerEventData&) {
    if (clicked) clicked();
}

void TouchArea::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    hasTriggered = false;
    dragPosition = eventData.position;
}

void TouchArea::OnDrag(engine::ui::PointerEventData& eventData) {
    // Swipe stands before the `clicked` test because it also records the position and time, which
    // must happen even with no callback bound.
    if (Swipe(eventData.position, static_cast<float>(engine::Time::GameTime()),
              static_cast<float>(engine::ui::Screen::Height())) &&
        clicked)
        clicked();
}

void PinGuide::Start() {
    if (!pin) return;
    // Only widths follow the pin: a pin 3 wide with backAddLength 0.4 gets a back 3.4 wide at its
    // old height.
    const float width = pin->Size().x;
    if (back) back->SetSize({width + backAddLength, back->Size().y});
    if (front) front->SetSize({width + frontAddLenght, front->Size().y});
}

void PinGuide::ShowGuide() {
    if (back) backSequence_ = BlinkSequence(back.Get());
    if (front) frontSequence_ = BlinkSequence(front.Get());
}

void PinGuide::HideGuide() {
    // The sequences are given no target of their own, so they are killed through the stored
    // pointers; StopBlink then deals with the tweens that target the sprites.
    for (auto* sequence : {&backSequence_, &frontSequence_}) {
        if (*sequence) (*sequence)->Kill();
        sequence->reset();
    }
    if (back) StopBlink(back.Get());
    if (front) StopBlink(front.Get());
}

void DefaultPin::Awake() {
    DefaultLocalPosition = GetTransform()->localPosition;
    State = PinState::Close;
    if (touchArea) touchArea->degreeZ = GetTransform()->localRotation;
}

void DefaultPin::Start() {
    // An empty id would leave the action sent to the scene view without a value; it reads
    // "id=null" instead.
    if (pinId.empty()) pinId = "null";
    if (touchArea)
        touchArea->clicked = [self = engine::Ref<DefaultPin>(this)] {
            if (self) self->OnPinClicked();
        };
}

// The pull direction is the pin's own local rotation, in degrees: at 90 a length of 2 gives about
// (0, 2, 0). The result is added to a local position, so the length is in the parent's units.
Vector3 DefaultPin::GetMoveDelta(float length) const {
    const float a = GetTransform()->localRotation / 360.0f * 2 * 3.1415927f;
    return {std::cos(a) * length, std::sin(a) * length, 0};
}

bool DefaultPin::DependencyStateFulfill() const {
    // No dependency counts as fulfilled. The match is exact, so a dependency that is still
    // Animating satisfies neither Open nor Close.
    return !dependencyPin || dependencyPin->State == dependencyPinState;
}

void DefaultPin::Operated() {
    if (operateCallback_) operateCallback_();
    hasOperated_ = true;
}

void DefaultPin::RaisePullAct() {
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileMinigamePullpins, Logic::Object{});
}

void DefaultPin::SetColliderEnabled(bool enabled) {
    if (auto* collider = GetComponent<engine::physics::Collider2D>()) collider->SetEnabled(enabled);
}

std::shared_ptr<engine::tween::Tween> DefaultPin::Slide(Vector3 to) {
    const auto& params = PullPinsGame::Params();
    // Without this an earlier slide or shake would go on writing the same position. The new slide
    // starts from wherever the pin is now.
    engine::tween::Tweens::Kill(GetTransform());
    auto move = engine::tween::DOLocalMove(GetTransform(), to, params.pinMoveTime);
    move->SetEase(params.pinMoveEase);
    return move;
}

// Two strokes toward the pull direction and back, each 0.7t out and t back, 3.4t in all: a
// pinShakeTime of 0.1 lasts 0.34 seconds. Both ends are computed from the closed position, so
// repeated shakes do not make the pin drift.
void DefaultPin::ShakeAnimation() {
    const auto& params = PullPinsGame::Params();
    const float t = params.pinShakeTime;
    const Vector3 shake = Plus(DefaultLocalPosition, GetMoveDelta(params.pinShakeLength));
    engine::tween::Tweens::Kill(GetTransform());
    auto* transform = GetTransform();
    auto sequence = engine::tween::MakeSequence();
    sequence->Append(engine::tween::DOLocalMove(transform, shake, 0.7f * t));
    sequence->Append(engine::tween::DOLocalMove(transform, DefaultLocalPosition, t));
    sequence->Append(engine::tween::DOLocalMove(transform, shake, 0.7f * t));
    sequence->Append(engine::tween::DOLocalMove(transform, DefaultLocalPosition, t));
    // Lets a later slide or shake find and kill the whole sequence through the transform.
    sequence->SetTarget(transform);
    // A shake cuts a slide short and leaves the pin in: it ends closed, blocking again.
    if (State == PinState::Animating)
        sequence->OnComplete([self = engine::Ref<DefaultPin>(this)] {
            if (!self) return;
            self->State = PinState::Close;
            self->SetColliderEnabled(true);
            if (self->touchArea) self->touchArea->degreeZ = self->GetTransform()->localRotation;
        });
}

void DefaultPin::RecordPinClicked() {
    // Without a scene view, before Set or once it is gone, the pull is simply not reported.
    if (auto* view = ppScenePrefab_.Get()) view->OnAction("actionOnPullOnePin?id=" + pinId);
}

void DefaultPin::Set(ArtCore::ArtPrefab* ppScenePrefab) {
    ppScenePrefab_ = ppScenePrefab;
}

void DefaultPin::ShowGuide() {
    if (pinGuide) pinGuide->ShowGuide();
}

void DefaultPin::HideGuide() {
    if (pinGuide) pinGuide->HideGuide();
}

void RemovablePin::OnPinClicked() {
    // Comes before the tests, so a refused touch also counts as the player having operated and
    // hides the arrow.
    Operated();
    if (State != PinState::Close) return;
    if (!DependencyStateFulfill()) {
        HideGuide();
        ShakeAnimation();
        return;
    }
    const auto& params = PullPinsGame::Params();
    RaisePullAct();
    HideGuide();
    // Set at once, not when the slide ends: further touches return early, and pins waiting for
    // this one to be Open can be pulled straight away.
    State = PinState::Open;
    Slide(Plus(DefaultLocalPosition, GetMoveDelta(params.pinMoveLength)));
    // What the pin holds back is released as the slide begins.
    SetColliderEnabled(false);
    if (auto* sprite = GetComponent<engine::ui::SpriteRenderer>()) {
        // The fade lasts as long as the slide, so the object is switched off only when the pin has
        // moved out. Without a sprite there is no fade to wait for and the object goes at once.
        FadeTo(sprite, 0, params.pinMoveTime)
            ->OnComplete([go = engine::Ref<engine::GameObject>(GetGameObject())] {
                if (go) go->SetActive(false);
            });
    } else {
        GetGameObject()->SetActive(false);
    }
    RecordPinClicked();
}

void OpenClosePin::Awake() {
    // Must run before the offset below, since it records the closed position; afterwards it would
    // record the open one as the rest position.
    DefaultPin::Awake();
    if (!defaultOpen) return;
    // An open pin is swiped back the opposite way: a rotation of 30 gives 210.
    if (touchArea) touchArea->degreeZ = GetTransform()->localRotation + 180;
    GetTransform()->localPosition = Plus(GetTransform()->localPosition, GetMoveDelta(moveLength));
    State = PinState::Open;
}

void OpenClosePin::OnPinClicked() {
    Operated();
    const bool fulfilled = DependencyStateFulfill();
    engine::Ref<OpenClosePin> self = this;
    // Closing ignores the dependency; only opening asks for it.
    if (State == PinState::Open) {
        RaisePullAct();
        HideGuide();
        State = PinState::Animating;
        // The pin blocks again from the start of its way back, while State and the swipe direction
        // change only on arrival.
        SetColliderEnabled(true);
        Slide(DefaultLocalPosition)->OnComplete([self] {
            if (!self) return;
            if (self->touchArea) self->touchArea->degreeZ = self->GetTransform()->localRotation;
            self->State = PinState::Close;
        });
        RecordPinClicked();
        return;
    }
    // Stands before the sliding test, so a touch during a slide with the dependency unmet shakes
    // the pin, which then ends closed.
    if (!fulfilled) {
        HideGuide();
        ShakeAnimation();
        return;
    }
    if (State != PinState::Close) return;  // sliding: nothing
    RaisePullAct();
    HideGuide();
    State = PinState::Animating;
    SetColliderEnabled(false);
    Slide(Plus(DefaultLocalPosition, GetMoveDelta(moveLength)))->OnComplete([self] {
        if (!self) return;
        if (self->touchArea) self->touchArea->degreeZ = self->GetTransform()->localRotation + 180;
        self->State = PinState::Open;
    });
    RecordPinClicked();
}

void ArrowGuide::Start() {
    if (iconArrow)
        if (auto* sprite = iconArrow->GetComponent<engine::ui::SpriteRenderer>())
            sprite->SetColor({1, 1, 1, 0});
    operational_.clear();
    if (root) {
        std::vector<IOperationalObject*> found;
        CollectActive(root.Get(), found);
        for (auto* object : found) {
            // Only a Behaviour can be held by the Ref list, so other implementers are neither
            // watched nor hooked.
            auto* behaviour = dynamic_cast<engine::Behaviour*>(object);
            if (!behaviour) continue;
            operational_.push_back(behaviour);
            // The callback already there is kept and run first, so several listeners can share one
            // pin.
            auto before = object->OperateCallback();
            object->OperateCallback() = [before, self = engine::Ref<ArrowGuide>(this)] {
                if (before) before();
                if (self) self->Operated();
            };
        }
    }
    StartRoutine(ShowLater(this));
}

engine::Routine ArrowGuide::ShowLater(engine::Ref<ArrowGuide> self) {
    co_yield engine::WaitSeconds(PullPinsGame::Params().arrowGuideDelay);
    self->ShowGuide();
}

void ArrowGuide::ShowGuide() {
    // A pulled removable pin is switched off, not destroyed, by its own code, so its flag can
    // still be read here.
    for (const auto& object : operational_)
        if (auto* o = dynamic_cast<IOperationalObject*>(object.Get()); o && o->HasOperated()) return;
    if (animator) animator->SetEnabled(true);
}

void ArrowGuide::Operated() {
    if (iconArrow) iconArrow->SetActive(false);
}

void HighlightGuide::Start() {
    guidables_.clear();
    std::vector<IGuidable*> found;
    // A null root yields an empty list, and the routine then blinks nothing.
    CollectActive(root.Get(), found);
    for (auto* guidable : found)
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(guidable)) guidables_.push_back(behaviour);
    StartRoutine(ShowLater(this));
}

engine::Routine HighlightGuide::ShowLater(engine::Ref<HighlightGuide> self) {
    co_yield engine::WaitSeconds(kDelay);
    for (const auto& guidable : self->guidables_)
        if (auto* g = dynamic_cast<IGuidable*>(guidable.Get())) g->ShowGuide();
}

}  // namespace ArtPullPins::Raw
