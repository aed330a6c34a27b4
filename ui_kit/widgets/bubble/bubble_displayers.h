/*
 * Holds the settings of four kinds of bubble, one displayer type for each, with a single show
 * method that takes what the bubble should present. The types share no displayer base, so a field
 * common to them all has to be changed in each.
 */
#pragma once
// Behaviours a view asset puts beside a control that opens a bubble: one call copies their
// fields into the bubble's request and shows it.
//
//   displayer->ShowArtAssetBubble("101_5;102_1");
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class ArtTextBubbleDisPlayer : public ArtView {
public:
    // A rectangle, not a physics collider, despite its name. The param gets null when it is unset
    // or destroyed.
    engine::Ref<engine::ui::RectTransform> triggerBoxCollider2D;
    // Passed on as the bubble's parent. The controller hides a showing bubble whose param reports
    // no parent.
    engine::Ref<engine::Transform> bubbleParent;
    int baseSortingOrderIndex = 0;
    float minPosY = 0;
    float minEdgeDistance = 0.35f;

    void ShowArtAssetBubble(const std::string& text);
};

class ArtTeamBubbleDisPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> triggerBoxCollider2D;
    engine::Ref<engine::Transform> bubbleParent;

    void ShowArtTeamBubble(const std::string& teamId);
};

class ArtAssetRewardTipsDisPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> triggerBoxCollider2D;
    engine::Ref<engine::Transform> bubbleParent;
    int baseSortingOrderIndex = 0;

    void ShowArtAssetBubble(const std::string& reward);
};

class ArtAssetBubbleDisPlayer : public ArtView {
public:
    engine::Ref<engine::ui::RectTransform> triggerBoxCollider2D;
    engine::Ref<engine::Transform> bubbleParent;
    int baseSortingOrderIndex = 0;
    float minPosY = 0;
    float centerDistanceOffset = 0;

    // The reward string goes into the param as it is; nothing here parses it.
    void ShowArtAssetBubble(const std::string& reward);
};

}  // namespace ArtCore
