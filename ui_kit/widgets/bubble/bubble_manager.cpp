/*
 * Finds or makes the bubble for a name and passes it to the controller. A lookup tries the kept
 * bubbles first and then the name's provider. Controller() builds the host object when there is
 * none and then empties the kept bubbles, so methods call it before they touch that map. Providers
 * and listeners are held by the manager itself and outlast the host object.
 */
#include "ui_kit/widgets/bubble/bubble_manager.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/layout/layout_control.h"

namespace Infrastructure::Bubble {

BubbleController& BubbleManager::Controller() {
    if (auto* controller = _bubbleController.Get()) return *controller;
    // A full-screen canvas of its own, so bubbles draw above the screens whatever opens them; it
    // measures in layout units (the standard width across the screen) like the screens do.
    auto* rect = engine::ui::RectTransform::Create(ObjectName);
    auto* go = rect->GetGameObject();
    go->DontDestroyOnLoad();
    go->AddComponent<engine::ui::Canvas>()->SetSortingOrder(SortingOrder);
    auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(
        {Layout::LayoutControl::GetStandardWidth(), Layout::LayoutControl::GetStandardHeight()});
    scaler->SetMatchWidthOrHeight(0);
    auto* controller = go->AddComponent<BubbleController>();
    // A rebuilt controller starts with no listeners, so it gets those registered so far.
    controller->OnBubbleWillShow = listeners_;
    _bubbleController = controller;
    _bubbleMap.clear();  // bubbles made under an earlier object went with it
    return *controller;
}

void BubbleManager::Initialize(std::function<void()> onBubbleWillShow) {
    // Must come before listeners_ grows. A controller created here copies that list, so adding the
    // callback first would make it run twice for each show.
    BubbleController& controller = Controller();
    listeners_.push_back(onBubbleWillShow);
    controller.OnBubbleWillShow.push_back(std::move(onBubbleWillShow));
}

void BubbleManager::RegisterPrefabPath(const std::string& bubbleName,
                                       std::shared_ptr<IBubbleViewProvider> provider) {
    _bubbleProviderMap[bubbleName] = std::move(provider);
}

void BubbleManager::RegisterBubble(const std::string& bubbleName, IBubble* bubble) {
    // Called for its side effect: a rebuild clears _bubbleMap, and coming later it would wipe the
    // entry stored below.
    Controller();
    // A null bubble removes the name, so the next show goes to the provider.
    if (!bubble) {
        _bubbleMap.erase(bubbleName);
        return;
    }
    _bubbleMap[bubbleName] = {bubble, engine::Ref<engine::Transform>(bubble->GetTransform())};
}

void BubbleManager::ShowBubble(const BubbleParamPtr& param) {
    if (!param) return;
    IBubble* bubble = _GetBubble(param->BubbleName());
    if (bubble && bubble->CanShow()) Controller().ShowBubble(bubble, param);
}

IBubble* BubbleManager::_GetBubble(const std::string& bubbleName) {
    // Any rebuild has to happen before the search, since clearing the map would invalidate the
    // iterator.
    Controller();
    if (auto it = _bubbleMap.find(bubbleName); it != _bubbleMap.end()) {
        if (it->second.root) return it->second.bubble;
        // The root is gone and the bubble with it, so the entry is dropped and a new bubble is
        // made.
        _bubbleMap.erase(it);
    }
    IBubble* bubble = _GetBubbleFromCreate(bubbleName);
    // A bubble that declines reuse isn't kept, so each request for its name makes another.
    if (bubble && bubble->Reuse())
        _bubbleMap[bubbleName] = {bubble, engine::Ref<engine::Transform>(bubble->GetTransform())};
    return bubble;
}

IBubble* BubbleManager::_GetBubbleFromCreate(const std::string& bubbleName) {
    auto it = _bubbleProviderMap.find(bubbleName);
    // A name registered with a null provider counts as missing too.
    if (it == _bubbleProviderMap.end() || !it->second)
        throw BubbleProviderMissing("no bubble provider registered for the bubble name '" + bubbleName + "'");
    return it->second->CreateBubbleByName(bubbleName, Controller().GetGameObject());
}

}  // namespace Infrastructure::Bubble
