#pragma once
// BubbleViewTeam: the bubble "BubbleViewTeam", a team card opened beside a player's team mark. It
// only picks which of four card variants shows, so the card stays on screen whichever quadrant
// the anchor is in: anchors below `minY` get an upper variant, anchors right of `minX` a right
// one. What a variant shows is laid out in the view asset; the team id is not read here.
//
// `minX` and `minY` are in the bubble canvas's units, x = 0 at the screen's centre. Main thread
// only.
#include <array>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/widgets/bubble/i_bubble.h"

namespace ArtTile::ArtBubble::Bubble {

class BubbleViewTeam : public engine::Behaviour, public Infrastructure::Bubble::IBubble {
public:
    static constexpr const char* BubbleName = "BubbleViewTeam";

    float waitSeconds = 3;
    float minY = 0;
    float minX = 0;
    engine::Ref<engine::GameObject> downTipView;
    engine::Ref<engine::ui::RectTransform> downBoxCollider2D;
    engine::Ref<engine::GameObject> upTipView;
    engine::Ref<engine::ui::RectTransform> upBoxCollider2D;
    engine::Ref<engine::GameObject> downRightTipView;
    engine::Ref<engine::ui::RectTransform> downRightBoxCollider2D;
    engine::Ref<engine::GameObject> upRightTipView;
    engine::Ref<engine::ui::RectTransform> upRightBoxCollider2D;

    bool IsWorldPointInBubble(engine::ui::Vector2 worldPoint) const override;
    float GetAutoHideSeconds() const override { return waitSeconds; }
    engine::Transform* GetTransform() const override { return engine::Component::GetTransform(); }
    Infrastructure::Bubble::BubbleParamPtr GetParam() const override { return _param; }
    bool CanShow() const override { return true; }
    void DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) override;
    void DoHide() override;
    bool Reuse() const override { return true; }

    void OnClickTipView();

protected:
    void Awake() override;

private:
    struct Variant {
        const engine::Ref<engine::GameObject>* view;
        const engine::Ref<engine::ui::RectTransform>* area;
    };
    // Down, up, down-right, up-right: the order hit tests try them in.
    std::array<Variant, 4> Variants() const;

    Infrastructure::Bubble::BubbleParamPtr _param;
};

}  // namespace ArtTile::ArtBubble::Bubble
