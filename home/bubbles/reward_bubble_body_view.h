#pragma once
// RewardBubbleBodyView: the body of a reward bubble. It lays its items out as a grid with a plus
// sign between neighbours, sizes its background to the grid, opens below an anchor at or above
// `midPointY` (above it otherwise), keeps inside the screen and points its arrow at the anchor,
// clamped to the outermost item. Body positions and `midPointY` are in the root canvas's units
// (x = 0 at the screen's centre); sizes, margins and `arrowHeight` in the body's own units; the
// anchor is a world point. `centerDistanceYOffset` widens the gap between the anchor and the body.
//
//   body->StartRoutine(RewardBubbleBodyView::SetRewardAndText(body, data, item, "A chest of boosters"));
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/bubbles/reward_parser.h"
#include "home/bubbles/text_bubble.h"
#include "ui_kit/pools/list_layout_helper.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtTile::ArtBubble::Bubble {

using Infrastructure::Component::ListLayoutHelper;

class RewardBubbleBodyView : public engine::Behaviour {
public:
    // The currency view service the items ask for.
    static constexpr const char* ItemViewService = "bubbleReward";
    // Columns the error message spans.
    static constexpr int ErrorColumns = 3;

    engine::Ref<ListLayoutHelper> layoutHelper;
    engine::Ref<ListLayoutHelper> textAndRewardLayoutHelper;
    engine::Ref<engine::Transform> rewardListTrans;
    engine::Ref<engine::ui::Image> body;
    engine::Ref<engine::GameObject> upArrow;
    engine::Ref<engine::GameObject> downArrow;
    ArtCore::ObjectTemplate addIcon;
    engine::Ref<engine::ui::Text> showText;
    // Measures the text line.
    engine::Ref<TextBubbleLayoutHelper> textLayoutHelper;
    // Moved off screen while the text line measures itself; the body's own object when unset.
    engine::Ref<engine::Transform> autoPosition;
    float midPointY = 0;
    float arrowHeight = 1;
    float centerDistanceYOffset = 0;
    bool _withText = false;

    void SetClickPointPosition(engine::Vector3 pos);
    void SetReward(const BubbleData& reward, const ArtCore::ObjectTemplate& itemView);
    // The items under a line of text: the line is set and measured off screen (0.1 seconds),
    // then the grid's margins make room for it and the body is laid out. A grid narrower than
    // the text's minimum width gets equal extra side margins.
    static engine::Routine SetRewardAndText(engine::Ref<RewardBubbleBodyView> self, BubbleData reward,
                                            ArtCore::ObjectTemplate itemView, std::string desc);
    // No items: the message alone, in a body as wide as a few items.
    void SetError(const std::string& message);
    void Release();

    ListLayoutHelper* GetLayoutHelper() const;
    void AutoSetRewardLayout(int maxNum);
    void UpdateAll();
    float GetBodyNewPosX() const;
    float GetBodyNewPosY() const;
    float BodyPosXAutoPos(float newX) const;
    float GetArrowPosX() const;

    int MaxRow() const { return _maxRow; }
    int MaxColumn() const { return _maxColumn; }
    // The item copies shown, in reward order.
    const std::vector<engine::Ref<engine::GameObject>>& Items() const { return items_; }
    // The half width of the screen in the bubble canvas's units.
    float HalfScreenWidth() const;
    // The anchor in the bubble canvas's units.
    engine::ui::Vector2 ClickPointInFrame() const;
    // Root canvas units per unit of the body's own space.
    float FrameUnitsPerUnit() const;

private:
    void UpdateBodySize();
    void UpdateBodyPos();
    void UpdateAllowPos();
    const engine::ui::RectTransform* Frame() const;

    int _maxRow = 1;
    int _maxColumn = 1;
    engine::Vector3 _clickPoint{};
    float bodyX_ = 0;
    std::vector<engine::Ref<engine::GameObject>> items_;
};

}  // namespace ArtTile::ArtBubble::Bubble
