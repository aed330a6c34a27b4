/*
 * Lays out a text bubble around a world-space anchor. A show request stores its parameter, copies
 * the edge distance and dividing height to the body view, and starts a routine that sets the text,
 * waits a frame and then sizes and places everything. Placement is worked out in the outermost
 * canvas's space and converted back to world space at the end. The body is sized first and moved
 * next, and its arrow comes last because its x is set in world space.
 */
#include "home/bubbles/text_bubble.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/waits.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtTile::ArtBubble::Bubble {

using ArtCore::WorldSpace;
using engine::Vector3;
using engine::ui::Vector2;

namespace {

// Null both for a null component and for one whose transform is not a RectTransform, so callers
// need one check.
engine::ui::RectTransform* RectOf(engine::Component* component) {
    return component ? dynamic_cast<engine::ui::RectTransform*>(component->GetTransform()) : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* go = object.Get()) go->SetActive(active);
}

// Converted before dividing so that an odd size keeps its half: 1081 gives 540.5.
float ScreenHalf(int pixels) {
    return static_cast<float>(pixels) / 2;
}

}  // namespace

// ---- BubbleFrame

const engine::ui::RectTransform* BubbleFrame::Of(const engine::Component* view) {
    const engine::ui::RectTransform* frame = nullptr;
    if (!view) return frame;
    // The walk does not stop at the first canvas, so each one found higher up replaces the last. A
    // bubble with its own sorting canvas is therefore still measured in the outer one.
    for (auto* go = view->GetGameObject(); go; go = go->Parent())
        if (go->GetComponent<engine::ui::Canvas>())
            if (auto* rect = dynamic_cast<const engine::ui::RectTransform*>(go->GetTransform())) frame = rect;
    return frame;
}

float BubbleFrame::HalfScreenWidth(const engine::Component* view) {
    if (const auto* frame = Of(view)) return frame->GetRect().width / 2;
    return ScreenHalf(engine::ui::Screen::Width());
}

// Without a canvas, world units are taken as pixels: on a screen 1080 wide, world x 540 becomes 0.
Vector2 BubbleFrame::ToFrame(const engine::Component* view, Vector3 world) {
    if (const auto* frame = Of(view)) return frame->InverseTransformPoint({world.x, world.y});
    return {world.x - ScreenHalf(engine::ui::Screen::Width()),
            world.y - ScreenHalf(engine::ui::Screen::Height())};
}

// The inverse of ToFrame. The frame is flat, so the caller supplies z and it passes through
// unchanged.
Vector3 BubbleFrame::FromFrame(const engine::Component* view, Vector2 local, float z) {
    if (const auto* frame = Of(view)) {
        const Vector2 p = frame->TransformPoint(local);
        return {p.x, p.y, z};
    }
    return {local.x + ScreenHalf(engine::ui::Screen::Width()),
            local.y + ScreenHalf(engine::ui::Screen::Height()), z};
}

// ---- TextBubbleLayoutHelper

Vector2 TextBubbleLayoutHelper::LabelSize() const {
    auto* rect = RectOf(text.Get());
    if (!rect) return {};
    // The label's own scale counts: a width of 200 at scale 0.5 takes up 100 in the body.
    const Vector2 size = rect->Size();
    return {size.x * rect->localScale.x, size.y * rect->localScale.y};
}

float TextBubbleLayoutHelper::GetWidth() const {
    return std::max(LabelSize().x + leftMargin + rightMargin, minWidth);
}

float TextBubbleLayoutHelper::GetHeight() const {
    return std::max(LabelSize().y + topMargin + bottomMargin, minHeight);
}

float TextBubbleLayoutHelper::GetMidPositionX() const {
    return (rightMargin - leftMargin) / 2;
}

// Shifts the label so that unequal margins hold: with 20 above and 10 below it moves down by 5.
// Any height added by minHeight is shared equally between both sides.
float TextBubbleLayoutHelper::GetMidPositionY() const {
    return (bottomMargin - topMargin) / 2;
}

float TextBubbleLayoutHelper::GetTopHeight() const {
    return LabelSize().y / 2 + topMargin;
}

// ---- TextBubbleBodyView

engine::Routine TextBubbleBodyView::SetTextAndPos(engine::Ref<TextBubbleBodyView> self, std::string text,
                                                  Vector3 pos) {
    // The routine holds a Ref instead of a plain pointer because the view may be destroyed during
    // the wait; it is tested again after the yield.
    if (!self) co_return;
    self->GetTransform()->localScale = {0, 0, 1};
    self->SetText(text);
    self->SetClickPointPosition(pos);
    // The label measures the new text in the next frame's layout.
    co_yield engine::NextFrame;
    if (!self) co_return;
    // The scale returns before the layout runs, because UpdateAllowPos places the arrow by world
    // position and a zero scale on a parent could not be converted back to a local one.
    self->GetTransform()->localScale = {1, 1, 1};
    self->AutoSetLayout();
}

void TextBubbleBodyView::SetText(const std::string& text) {
    if (showText) showText->SetText(text);
}

void TextBubbleBodyView::SetClickPointPosition(Vector3 pos) {
    _clickPoint = pos;
    auto* own = GetTransform();
    // Only y moves here; x and z keep their values until UpdateBodyPos sets the final place.
    Vector3 at = WorldSpace::Position(own);
    at.y = pos.y;
    WorldSpace::SetPosition(own, at);
}

float TextBubbleBodyView::HalfScreenWidth() const {
    return BubbleFrame::HalfScreenWidth(this);
}

Vector2 TextBubbleBodyView::ClickPointInFrame() const {
    return BubbleFrame::ToFrame(this, _clickPoint);
}

float TextBubbleBodyView::Width() const {
    return layoutHelper ? layoutHelper->GetWidth() : 0;
}

float TextBubbleBodyView::Height() const {
    return layoutHelper ? layoutHelper->GetHeight() : 0;
}

// The order matters: moving the body would carry a child arrow along, so the arrow's world x is
// set after the body has its final place.
void TextBubbleBodyView::AutoSetLayout() {
    UpdateBodySize();
    UpdateTextPos();
    UpdateBodyPos();
    UpdateAllowPos();
}

void TextBubbleBodyView::UpdateBodySize() {
    if (auto* rect = RectOf(body.Get())) rect->SetSizeDelta({Width(), Height()});
}

void TextBubbleBodyView::UpdateTextPos() {
    if (!layoutHelper || !showText) return;
    WorldSpace::SetLocalPosition(showText->GetTransform(),
                                 {layoutHelper->GetMidPositionX(), layoutHelper->GetMidPositionY(), 0});
}

// Puts the body's near edge arrowBodyWight beyond the anchor, but no further than s. With s = 520,
// a width of 400 and arrowBodyWight 60, an anchor at 100 gives a right edge of 160 and a centre of
// -40; an anchor at 500 gives 520 and 320.
float TextBubbleBodyView::GetBodyNewPosX() const {
    const float s = HalfScreenWidth() - minEdgeDistance;
    const float w = Width();
    const float x = ClickPointInFrame().x;
    float newX = 0;
    if (x > 0) {
        const float right = std::min(x + arrowBodyWight, s);
        newX = right - w / 2;
    } else {
        const float left = std::max(x - arrowBodyWight, -s);
        newX = left + w / 2;
    }
    // A body wide enough to pass the far edge is pulled back in; one wider than the screen
    // stays centred.
    if (w / 2 >= s) return 0;
    // std::clamp needs its lower bound not to exceed the upper one, which the return above
    // ensures. With s = 520 and a width of 1000, the centre stays within -20 and 20.
    return std::clamp(newX, w / 2 - s, s - w / 2);
}

// Leaves arrowHeight between anchor and body: an anchor at 300, a height of 200 and arrowHeight 30
// put the centre at 170 and the top edge at 270.
float TextBubbleBodyView::GetBodyNewPosY() const {
    const float h = Height();
    const float y = ClickPointInFrame().y;
    if (y >= midPointY) return y - h / 2 - arrowHeight;
    return y + h / 2 + arrowHeight;
}

void TextBubbleBodyView::UpdateBodyPos() {
    WorldSpace::SetPosition(GetTransform(),
                            BubbleFrame::FromFrame(this, {GetBodyNewPosX(), GetBodyNewPosY()}, 0));
}

void TextBubbleBodyView::UpdateAllowPos() {
    // Both go off first, since a reused bubble may have shown the other arrow last time.
    SetActive(upArrow, false);
    SetActive(downArrow, false);
    const bool below = ClickPointInFrame().y >= midPointY;
    auto* arrow = below ? upArrow.Get() : downArrow.Get();
    if (!arrow) return;
    const float h = Height();
    auto* t = arrow->GetTransform();
    // The local y puts the arrow on the body's edge. The world position is then read back and only
    // its x replaced, so that edge position survives.
    WorldSpace::SetLocalPosition(t, {WorldSpace::LocalPosition(t).x, below ? h / 2 : -h / 2, 0});
    Vector3 at = WorldSpace::Position(t);
    at.x = _clickPoint.x;
    WorldSpace::SetPosition(t, at);
    arrow->SetActive(true);
}

// ---- ArtTextBubble

bool ArtTextBubble::IsWorldPointInBubble(Vector2 worldPoint) const {
    auto* view = bubble.Get();
    if (!view || !view->GetGameObject()->ActiveInHierarchy()) return false;
    // Tests the background's rectangle when there is one and the view's own otherwise.
    auto* rect = RectOf(view->body ? static_cast<engine::Component*>(view->body.Get()) : view);
    return rect && rect->ContainsScreenPoint(worldPoint);
}

void ArtTextBubble::DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) {
    auto text = std::dynamic_pointer_cast<const ArtCore::ArtTextBubbleParam>(param);
    // Returning before any change leaves the current parameter and visibility as they were.
    if (!text) return;
    _param = text;
    GetGameObject()->SetActive(true);
    if (SortingGroup) SortingGroup->SetSortingOrder(text->sortingOrder + 1);
    auto* view = bubble.Get();
    if (!view) return;
    // Set before the routine starts, because its layout step reads both values.
    view->minEdgeDistance = text->minEdgeDistance;
    view->midPointY = text->minPosY;
    Vector3 anchor{};
    // Without a parent transform the anchor stays at the world origin.
    if (auto* parent = text->BubbleParent()) anchor = WorldSpace::Position(parent);
    // A show that comes before the last one laid out replaces it.
    if (layout_.Running()) StopRoutine(layout_);
    layout_ = StartRoutine(
        TextBubbleBodyView::SetTextAndPos(engine::Ref<TextBubbleBodyView>(view), text->Text, anchor));
}

void ArtTextBubble::DoHide() {
    // The object and its last parameter are kept, so GetParam still returns that parameter after a
    // hide.
    GetGameObject()->SetActive(false);
}

void ArtTextBubble::SetMinEdgeDistance(float distance) {
    if (bubble) bubble->SetMinEdgeDistance(distance);
}

void ArtTextBubble::SetBubbleArrowHeight(float arrowHeight) {
    if (bubble) bubble->arrowHeight = arrowHeight;
}

}  // namespace ArtTile::ArtBubble::Bubble
