/*
 * Runs the life of the one visible bubble. A request waits a frame, ShowNow replaces whatever is
 * showing, Update keeps the bubble at its parent and watches for taps, and timer, tap or lost
 * parent all end in _HideBubble. ShowNow sets the showing state as a group and _HideBubble clears
 * it as a group. _bubble is a raw pointer that counts as valid only while bubbleRoot_ is alive, so
 * the root is checked before the pointer is used.
 */
#include "ui_kit/widgets/bubble/bubble_controller.h"

#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "engine/waits.h"
#include "ui_kit/widgets/world_space.h"

namespace Infrastructure::Bubble {

using ArtCore::WorldSpace;

void BubbleController::ShowBubble(IBubble* bubble, BubbleParamPtr param) {
    if (!bubble) return;
    engine::Transform* root = bubble->GetTransform();
    // Hidden at once, so the bubble isn't seen at its old place during the frame of waiting.
    if (root) root->GetGameObject()->SetActive(false);
    StartRoutine(_ShowBubble(engine::Ref<BubbleController>(this), bubble,
                             engine::Ref<engine::Transform>(root), std::move(param)));
}

engine::Routine BubbleController::_ShowBubble(engine::Ref<BubbleController> self, IBubble* bubble,
                                              engine::Ref<engine::Transform> root, BubbleParamPtr param) {
    // The controller or the root may be destroyed during this wait. The routine is therefore
    // static and holds both by Ref, and it touches the raw bubble pointer only once the root
    // proves alive.
    co_yield engine::NextFrame;
    auto* controller = self.Get();
    auto* rootNow = root.Get();
    if (!controller || !rootNow || !param) co_return;
    controller->ShowNow(bubble, rootNow, param);
}

void BubbleController::ShowNow(IBubble* bubble, engine::Transform* root, const BubbleParamPtr& param) {
    const std::string name = param->BubbleName();
    // Both name and parent must match the note left by _TryHideByClick. Clearing it makes it work
    // once: a tap on the opening control hides the bubble and has its own request dropped, and the
    // next tap shows the bubble again.
    if (auto pre = _bubblePreParentMap.find(name);
        pre != _bubblePreParentMap.end() && pre->second && pre->second.Get() == param->BubbleParent()) {
        pre->second = nullptr;  // the tap that hid this bubble asked for it again
        return;
    }
    // One bubble at a time: the showing one goes, with its timer.
    _HideBubble();
    _bubble = bubble;
    bubbleRoot_ = root;
    param_ = param;
    _isShowing = true;
    root->GetGameObject()->SetActive(true);
    // Walks a copy, so a listener may add or remove listeners while it runs.
    for (auto listeners = OnBubbleWillShow; auto& listener : listeners)
        if (listener) listener();
    // A listener may have destroyed the root or hidden the bubble. In the second case the state is
    // already clear and this _HideBubble does nothing more.
    if (!bubbleRoot_) {
        _HideBubble();
        return;
    }
    if (auto* anchor = param->BubbleParent()) WorldSpace::SetPosition(root, WorldSpace::Position(anchor));
    bubble->DoShow(param);
    const float seconds = bubble->GetAutoHideSeconds();
    engine::Ref<BubbleController> self(this);
    delayAction = StartRoutine(DelayAction(seconds, [self] {
        if (auto* controller = self.Get()) {
            // Cleared first so that _HideBubble doesn't try to stop the routine it is being called
            // from.
            controller->delayAction = {};
            controller->_HideBubble();
        }
    }));
}

// May be called when nothing is showing; DoHide then isn't called.
void BubbleController::_HideBubble() {
    if (delayAction.Running()) StopRoutine(delayAction);
    delayAction = {};
    if (_isShowing) {
        // The pointer is saved and the state cleared before DoHide, so a call back into the
        // controller from there finds nothing showing.
        IBubble* bubble = bubbleRoot_ ? _bubble : nullptr;
        _isShowing = false;
        _bubble = nullptr;
        bubbleRoot_ = nullptr;
        param_ = nullptr;
        if (bubble) bubble->DoHide();
    }
}

// The action is taken by value because the routine outlives the call that started it.
engine::Routine BubbleController::DelayAction(float second, std::function<void()> action) {
    co_yield engine::WaitSeconds(second);
    if (action) action();
}

void BubbleController::Update() {
    try {
        HandleWhenUpdate();
    } catch (...) {
        ReportFailure(std::current_exception());
    }
}

void BubbleController::ReportFailure(const std::exception_ptr& error) {
    // The flag is never reset, so a controller logs its first failure only, not one for each frame
    // that fails.
    if (_errorReported) return;
    _errorReported = true;
    IBubble* bubble = bubbleRoot_ ? _bubble : nullptr;
    std::string name;
    if (param_)
        name = param_->BubbleName();
    else if (bubble)
        name = typeid(*bubble).name();
    auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    // The flags build on each other: with no bubble, transformNull and paramNull read true as
    // well, whatever param_ holds.
    Basic::Log::LogManager::LogFatal("bubbleName:" + name + " bubbleNull:" + flag(!bubble) +
                                         " transformNull:" + flag(!bubble || !bubble->GetTransform()) +
                                         " paramNull:" + flag(!bubble || !param_) +
                                         " parentNull:" + flag(!param_ || !param_->BubbleParent()),
                                     error, "Bubble", "P2");
}

void BubbleController::HandleWhenUpdate() {
    if (!_isShowing) return;
    if (!bubbleRoot_ || !param_ || !param_->BubbleParent()) {
        _HideBubble();
        return;
    }
    WorldSpace::SetPosition(bubbleRoot_.Get(), WorldSpace::Position(param_->BubbleParent()));
    // The screen is the world: screen points need no camera to turn into world points.
    auto* events = engine::ui::EventSystem::Current();
    if (!events) return;
    // A press and a release in the same frame count as the press alone.
    if (const auto* down = events->PrimaryDownThisFrame())
        _TryHideByClick(*down, false);
    else if (const auto* up = events->PrimaryUpThisFrame())
        _TryHideByClick(*up, true);
}

void BubbleController::_TryHideByClick(engine::ui::Vector2 screenPosition, bool needInBubble) {
    IBubble* bubble = bubbleRoot_ ? _bubble : nullptr;
    if (!bubble) return;
    const bool inBubble = bubble->IsWorldPointInBubble(screenPosition);
    if (inBubble != needInBubble) return;  // a press on the bubble, a release beside it
    if (!inBubble && param_) {
        auto* trigger = param_->TriggerCollider();
        if (trigger && trigger->ContainsScreenPoint(screenPosition) && engine::ui::EventSystem::Current()) {
            auto hits = engine::ui::RaycastAll(screenPosition);
            // The trigger must be the first object hit. If something else covers it, the tap won't
            // reach it to ask for a show, and a note left here would swallow a later request.
            if (!hits.empty() && hits.front().gameObject.Get() == trigger->GetGameObject())
                _bubblePreParentMap[param_->BubbleName()] = param_->BubbleParent();
        }
    }
    // Comes after the note is written, because hiding clears param_.
    _HideBubble();
}

}  // namespace Infrastructure::Bubble
