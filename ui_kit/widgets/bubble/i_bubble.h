#pragma once
// The contract between the bubble machinery and the bubble views: what a show asks for
// (IBubbleParam), what a bubble view does (IBubble) and who makes one (IBubbleViewProvider).
// The trigger collider is the opening control's rectangle.
#include <memory>
#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

namespace Infrastructure::Bubble {

class IBubbleParam {
public:
    virtual ~IBubbleParam() = default;
    virtual std::string BubbleName() const = 0;
    // The anchor; null once it is gone.
    virtual engine::Transform* BubbleParent() const = 0;
    virtual engine::ui::RectTransform* TriggerCollider() const = 0;
};

using BubbleParamPtr = std::shared_ptr<const IBubbleParam>;

template <class T>
class BubbleParam : public IBubbleParam {
public:
    BubbleParam(std::string bubbleName, engine::Transform* bubbleParent,
                engine::ui::RectTransform* triggerCollider, T data)
        : bubbleName_(std::move(bubbleName)),
          bubbleParent_(bubbleParent),
          triggerCollider_(triggerCollider),
          Data(std::move(data)) {}

    std::string BubbleName() const override { return bubbleName_; }
    engine::Transform* BubbleParent() const override { return bubbleParent_.Get(); }
    engine::ui::RectTransform* TriggerCollider() const override { return triggerCollider_.Get(); }

private:
    std::string bubbleName_;
    engine::Ref<engine::Transform> bubbleParent_;
    engine::Ref<engine::ui::RectTransform> triggerCollider_;

public:
    T Data;
};

class IBubble {
public:
    virtual ~IBubble() = default;
    virtual bool IsWorldPointInBubble(engine::ui::Vector2 worldPoint) const = 0;
    virtual float GetAutoHideSeconds() const = 0;
    // The bubble's root; null once it is gone.
    virtual engine::Transform* GetTransform() const = 0;
    virtual BubbleParamPtr GetParam() const = 0;
    virtual bool CanShow() const = 0;
    virtual void DoShow(const BubbleParamPtr& param) = 0;
    virtual void DoHide() = 0;
    // True: kept under its name and shown again for later requests.
    virtual bool Reuse() const = 0;
};

class IBubbleViewProvider {
public:
    virtual ~IBubbleViewProvider() = default;
    // A new bubble whose root is under `parent`; throws when the name cannot be made.
    virtual IBubble* CreateBubbleByName(const std::string& bubbleName, engine::GameObject* parent) = 0;
};

}  // namespace Infrastructure::Bubble
