/*
 * Each request carries content from the code that opens a bubble to the view that shows it.
 * BubbleName() picks the view, and its string has to be one of the keys
 * DefaultPrefabBubbleProvider registers, or PathOf throws. The base class answers for anchor and
 * trigger, while the public fields hold what differs from view to view.
 */
#pragma once
// The typed show requests of the shared bubble views; each names its bubble.
#include <string>

#include "ui_kit/widgets/bubble/i_bubble.h"

namespace ArtCore {

using Infrastructure::Bubble::BubbleParam;
using Infrastructure::Bubble::IBubbleParam;

// Fields common to the typed requests: the anchor and the opening control.
class ArtBubbleParamBase : public IBubbleParam {
public:
    // The pointer is fetched through the Ref on each call, so an anchor destroyed after the
    // request was built comes back as null. Check the result at each use instead of keeping it.
    engine::Transform* BubbleParent() const override { return bubbleParent_.Get(); }
    engine::ui::RectTransform* TriggerCollider() const override { return triggerCollider_.Get(); }

protected:
    // Protected, and BubbleName() stays pure here, so only a derived request that names its bubble
    // can be built.
    ArtBubbleParamBase(engine::Transform* bubbleParent, engine::ui::RectTransform* triggerCollider)
        : bubbleParent_(bubbleParent), triggerCollider_(triggerCollider) {}

private:
    engine::Ref<engine::Transform> bubbleParent_;
    engine::Ref<engine::ui::RectTransform> triggerCollider_;
};

class ArtTextBubbleParam : public ArtBubbleParamBase {
public:
    // sortingOrder and minPosY stand side by side and convert into each other silently, so swapped
    // arguments still compile.
    ArtTextBubbleParam(std::string text, int sortingOrder, float minPosY, engine::Transform* bubbleParent,
                       engine::ui::RectTransform* triggerCollider, float minEdgeDistance)
        : ArtBubbleParamBase(bubbleParent, triggerCollider),
          Text(std::move(text)),
          sortingOrder(sortingOrder),
          minPosY(minPosY),
          minEdgeDistance(minEdgeDistance) {}
    std::string BubbleName() const override { return "ArtTextBubble"; }

    std::string Text;
    int sortingOrder;
    float minPosY;
    float minEdgeDistance;
};

class ArtAssetRewardTipsParam : public ArtBubbleParamBase {
public:
    ArtAssetRewardTipsParam(std::string reward, int sortingOrder, engine::Transform* bubbleParent,
                            engine::ui::RectTransform* triggerCollider)
        : ArtBubbleParamBase(bubbleParent, triggerCollider),
          Reward(std::move(reward)),
          sortingOrder(sortingOrder) {}
    std::string BubbleName() const override { return "ArtAssetRewardTips"; }

    std::string Reward;
    int sortingOrder;
};

class ArtAssetBubbleParam : public ArtBubbleParamBase {
public:
    // One float comes before the two pointers and one after them: minPosY first,
    // centerDistanceOffset last.
    ArtAssetBubbleParam(std::string reward, int sortingOrder, float minPosY, engine::Transform* bubbleParent,
                        engine::ui::RectTransform* triggerCollider, float centerDistanceOffset)
        : ArtBubbleParamBase(bubbleParent, triggerCollider),
          Reward(std::move(reward)),
          sortingOrder(sortingOrder),
          minPosY(minPosY),
          centerDistanceOffset(centerDistanceOffset) {}
    std::string BubbleName() const override { return "ArtAssetBubble"; }

    std::string Reward;
    int sortingOrder;
    float minPosY;
    float centerDistanceOffset;
};

// A team card: the team's id as data.
class ArtTeamBubbleParam : public BubbleParam<std::string> {
public:
    // Builds on the generic BubbleParam, so the team id is read from Data and the name is stored
    // as a string instead of coming from an override.
    ArtTeamBubbleParam(std::string teamId, engine::Transform* bubbleParent,
                       engine::ui::RectTransform* triggerCollider)
        : BubbleParam<std::string>("BubbleViewTeam", bubbleParent, triggerCollider, std::move(teamId)) {}
};

}  // namespace ArtCore
