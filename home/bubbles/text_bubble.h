#pragma once
// ArtTextBubble: the bubble "ArtTextBubble", a few lines of text in a body that grows with them,
// opened below an anchor at or above `midPointY` (above it otherwise) with its arrow at the
// anchor's exact x, and kept `minEdgeDistance` from the screen's side edges (from both: a wide
// body that would pass the far edge is pulled back, one wider than the screen is centred). The label is
// measured a frame after the text is set; until then the body is hidden (scale 0).
//
// Positions are in the bubble canvas's units, x = 0 at the screen's centre; the anchor is a
// world point. Main thread only.
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui_kit/views/art_view.h"
#include "ui_kit/widgets/bubble/bubble_params.h"
#include "ui_kit/widgets/bubble/i_bubble.h"

namespace ArtTile::ArtBubble::Bubble {

// Where the tile bubbles measure: the space of the outermost canvas above a view (x = 0 at the
// screen's centre, y up), or screen pixels moved to the centre without a canvas.
class BubbleFrame {
public:
    static const engine::ui::RectTransform* Of(const engine::Component* view);
    static float HalfScreenWidth(const engine::Component* view);
    static engine::ui::Vector2 ToFrame(const engine::Component* view, engine::Vector3 world);
    static engine::Vector3 FromFrame(const engine::Component* view, engine::ui::Vector2 local, float z);
};

// The body's size from its label and the margins around it.
class TextBubbleLayoutHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;
    float minWidth = 0;
    float minHeight = 0;
    float topMargin = 0;
    float bottomMargin = 0;
    float leftMargin = 0;
    float rightMargin = 0;

    float GetWidth() const;
    float GetHeight() const;
    float GetMidPositionX() const;
    float GetMidPositionY() const;
    float GetTopHeight() const;
    // The label's rectangle as its parent measures it (its own scale applied).
    engine::ui::Vector2 LabelSize() const;
};

class TextBubbleBodyView : public engine::Behaviour {
public:
    engine::Ref<TextBubbleLayoutHelper> layoutHelper;
    engine::Ref<engine::ui::Text> showText;
    // The background, on this object.
    engine::Ref<engine::ui::Image> body;
    engine::Ref<engine::GameObject> upArrow;
    engine::Ref<engine::GameObject> downArrow;
    float minEdgeDistance = 0.35f;
    float midPointY = 0;
    float arrowHeight = 1;
    float arrowBodyWight = 1;

    // Hides the body, sets the text and the anchor, waits a frame for the label to measure and
    // lays the body out.
    static engine::Routine SetTextAndPos(engine::Ref<TextBubbleBodyView> self, std::string text,
                                         engine::Vector3 pos);
    void SetText(const std::string& text);
    void SetClickPointPosition(engine::Vector3 pos);
    void SetMinEdgeDistance(float distance) { minEdgeDistance = distance; }
    void AutoSetLayout();
    float GetBodyNewPosX() const;
    float GetBodyNewPosY() const;

    // Half the screen's width and the anchor, in the bubble canvas's units.
    float HalfScreenWidth() const;
    engine::ui::Vector2 ClickPointInFrame() const;

private:
    void UpdateBodySize();
    void UpdateTextPos();
    void UpdateBodyPos();
    void UpdateAllowPos();
    float Width() const;
    float Height() const;

    engine::Vector3 _clickPoint{};
};

class ArtTextBubble : public ArtCore::ArtView, public Infrastructure::Bubble::IBubble {
public:
    static constexpr const char* BubbleName = "ArtTextBubble";

    engine::Ref<TextBubbleBodyView> bubble;
    float autoDismissSecond = 3;
    // The bubble's own drawing order inside the bubbles' canvas.
    engine::Ref<engine::ui::Canvas> SortingGroup;

    bool IsWorldPointInBubble(engine::ui::Vector2 worldPoint) const override;
    float GetAutoHideSeconds() const override { return autoDismissSecond; }
    engine::Transform* GetTransform() const override { return engine::Component::GetTransform(); }
    Infrastructure::Bubble::BubbleParamPtr GetParam() const override { return _param; }
    bool CanShow() const override { return true; }
    // Anything but an ArtTextBubbleParam is ignored.
    void DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) override;
    void DoHide() override;
    bool Reuse() const override { return true; }

    void SetMinEdgeDistance(float distance);
    void SetBubbleArrowHeight(float arrowHeight);

private:
    std::shared_ptr<const ArtCore::ArtTextBubbleParam> _param;
    engine::RoutineHandle layout_;
};

}  // namespace ArtTile::ArtBubble::Bubble
