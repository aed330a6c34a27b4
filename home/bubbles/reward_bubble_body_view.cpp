/*
 * Lays out a reward body around a stored anchor point and fills it with item copies.
 * SetClickPointPosition records the anchor, which every later position is worked out from, so it
 * has to come before the layout calls. SetReward chooses the grid, runs UpdateAll for size,
 * position and arrow, then places the items. SetRewardAndText first measures a line of text over
 * several frames and then goes through SetReward as well. The _withText flag decides which of the
 * two layout helpers all of these steps read and write.
 */
#include "home/bubbles/reward_bubble_body_view.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/waits.h"
#include "home/currency/art_currency_view.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtTile::ArtBubble::Bubble {

using ArtCore::WorldSpace;
using engine::Vector3;
using engine::ui::Vector2;

namespace {

// Frame space: the root canvas's own space, or screen pixels moved to the centre without one.
Vector2 ToFrame(const engine::ui::RectTransform* frame, Vector3 world) {
    if (frame) return frame->InverseTransformPoint({world.x, world.y});
    return {world.x - static_cast<float>(engine::ui::Screen::Width()) / 2,
            world.y - static_cast<float>(engine::ui::Screen::Height()) / 2};
}

Vector3 FromFrame(const engine::ui::RectTransform* frame, Vector2 local, float z) {
    if (frame) {
        const Vector2 p = frame->TransformPoint(local);
        return {p.x, p.y, z};
    }
    return {local.x + static_cast<float>(engine::ui::Screen::Width()) / 2,
            local.y + static_cast<float>(engine::ui::Screen::Height()) / 2, z};
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// The label lays itself out in the frames of this wait.
constexpr double TextMeasureSeconds = 0.1;

}  // namespace

// The walk does not stop at the first canvas: each match overwrites the last, so the outermost one
// with a RectTransform wins. It starts at the parent, so a canvas on the body itself does not
// count. A null result makes ToFrame and FromFrame fall back to screen pixels.
const engine::ui::RectTransform* RewardBubbleBodyView::Frame() const {
    const engine::ui::RectTransform* frame = nullptr;
    for (auto* go = GetGameObject()->Parent(); go; go = go->Parent())
        if (go->GetComponent<engine::ui::Canvas>())
            if (auto* rect = dynamic_cast<const engine::ui::RectTransform*>(go->GetTransform())) frame = rect;
    return frame;
}

float RewardBubbleBodyView::HalfScreenWidth() const {
    if (const auto* frame = Frame()) return frame->GetRect().width / 2;
    return static_cast<float>(engine::ui::Screen::Width()) / 2;
}

Vector2 RewardBubbleBodyView::ClickPointInFrame() const {
    return ToFrame(Frame(), _clickPoint);
}

// May return null when the chosen helper is unset, so callers check it. Changing _withText
// switches the helper at once, which is why it has to be settled before a layout pass.
ListLayoutHelper* RewardBubbleBodyView::GetLayoutHelper() const {
    return _withText ? textAndRewardLayoutHelper.Get() : layoutHelper.Get();
}

// Only the height of the body moves here; its x stays until UpdateBodyPos sets both coordinates
// from the stored point.
void RewardBubbleBodyView::SetClickPointPosition(Vector3 pos) {
    _clickPoint = pos;
    auto* own = GetTransform();
    Vector3 at = WorldSpace::Position(own);
    at.y = pos.y;
    WorldSpace::SetPosition(own, at);
}

// Up to four items share one row; from five on there are two rows, the first taking the odd item.
// So 4 gives 1 x 4, 5 gives 2 x 3 and 7 gives 2 x 4. The clamp keeps at least one column for an
// empty reward.
void RewardBubbleBodyView::AutoSetRewardLayout(int maxNum) {
    const int m = std::clamp(maxNum, 1, 10);
    if (m < 5) {
        _maxRow = 1;
        _maxColumn = m;
    } else {
        _maxRow = 2;
        _maxColumn = (m + 1) / 2;
    }
    if (auto* layout = GetLayoutHelper()) {
        layout->maxRowsNum = _maxRow;
        layout->maxColumnNum = _maxColumn;
    }
}

// Maps the body's origin and its unit point on the x axis into the frame and takes the distance
// between them, so rotation does not matter, but the x scale stands for both axes. A zero scale
// yields 1, because GetArrowPosX divides by the result.
float RewardBubbleBodyView::FrameUnitsPerUnit() const {
    const auto* frame = Frame();
    const auto toWorld = WorldSpace::LocalToWorld(GetTransform());
    const Vector3 o = {toWorld.Apply({0, 0}).x, toWorld.Apply({0, 0}).y, 0};
    const Vector3 e = {toWorld.Apply({1, 0}).x, toWorld.Apply({1, 0}).y, 0};
    const Vector2 a = ToFrame(frame, o), b = ToFrame(frame, e);
    const float k = std::hypot(b.x - a.x, b.y - a.y);
    return k > 0 ? k : 1;
}

// The body stays centred on the screen while the anchor lies between its outermost item columns,
// and otherwise moves just far enough for the nearest one to reach it. With columns at -2 and 2
// and an anchor at 5, the body goes to 3, before the screen clamp.
float RewardBubbleBodyView::GetBodyNewPosX() const {
    const auto* layout = GetLayoutHelper();
    if (!layout) return 0;
    const float k = FrameUnitsPerUnit();
    const float x = ClickPointInFrame().x;
    const float left = layout->GetLeftOneItemX() * k;
    const float right = layout->GetRightOneItemX() * k;
    float newX = 0;
    if (x > right)
        newX = x - right;
    else if (x < left)
        newX = x - left;
    return BodyPosXAutoPos(newX);
}

float RewardBubbleBodyView::BodyPosXAutoPos(float newX) const {
    const auto* layout = GetLayoutHelper();
    const float half = layout ? layout->GetWidth() * FrameUnitsPerUnit() / 2 : 0;
    const float s = HalfScreenWidth();
    // A body wider than the screen stays centred rather than flipping between the edges.
    if (half >= s) return 0;
    // The return above guarantees half < s, so the lower bound is below the upper one, as
    // std::clamp requires. With half 2 and s 5 the centre stays within -3 to 3.
    return std::clamp(newX, half - s, s - half);
}

// The gap runs from the anchor to the body's centre, so it includes half the height, all scaled to
// frame units. Height 4, arrow 1, offset 0.5 and scale 1 give 3.5: with midPointY 0, an anchor at
// 2 puts the centre at -1.5.
float RewardBubbleBodyView::GetBodyNewPosY() const {
    const auto* layout = GetLayoutHelper();
    const float k = FrameUnitsPerUnit();
    const float gap = (layout ? layout->GetHeight() / 2 : 0) * k + (arrowHeight + centerDistanceYOffset) * k;
    const float y = ClickPointInFrame().y;
    return y >= midPointY ? y - gap : y + gap;
}

// Converts the anchor back into the body's own units, relative to the centre that UpdateBodyPos
// stored in bodyX_. With the body at 3, an anchor at 5 and scale 1, the arrow sits at 2 if the
// last column reaches that far.
float RewardBubbleBodyView::GetArrowPosX() const {
    const auto* layout = GetLayoutHelper();
    if (!layout) return 0;
    const float local = (ClickPointInFrame().x - bodyX_) / FrameUnitsPerUnit();
    return std::clamp(local, layout->GetLeftOneItemX(), layout->GetRightOneItemX());
}

void RewardBubbleBodyView::UpdateBodySize() {
    const auto* layout = GetLayoutHelper();
    if (!layout || !body) return;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(body->GetTransform()))
        rect->SetSizeDelta({layout->GetWidth(), layout->GetHeight()});
}

void RewardBubbleBodyView::UpdateBodyPos() {
    bodyX_ = GetBodyNewPosX();
    const float y = GetBodyNewPosY();
    WorldSpace::SetPosition(GetTransform(), FromFrame(Frame(), {bodyX_, y}, 0));
}

// Both arrows are switched off first, since an earlier layout may have used the other one. The
// side test must match the one in GetBodyNewPosY: a body below its anchor needs the up arrow on
// its top edge.
void RewardBubbleBodyView::UpdateAllowPos() {
    SetActive(upArrow.Get(), false);
    SetActive(downArrow.Get(), false);
    const auto* layout = GetLayoutHelper();
    const float half = layout ? layout->GetHeight() / 2 : 0;
    const bool below = ClickPointInFrame().y >= midPointY;
    auto* arrow = below ? upArrow.Get() : downArrow.Get();
    if (!arrow) return;
    WorldSpace::SetLocalPosition(arrow->GetTransform(), {GetArrowPosX(), below ? half : -half, 0});
    arrow->SetActive(true);
}

// The position has to come before the arrow, which reads the bodyX_ written there.
void RewardBubbleBodyView::UpdateAll() {
    UpdateBodySize();
    UpdateBodyPos();
    UpdateAllowPos();
}

// Expects the anchor and _withText to be set already. The copies are added to items_ without
// clearing it; Release does that.
void RewardBubbleBodyView::SetReward(const BubbleData& reward, const ArtCore::ObjectTemplate& itemView) {
    if (showText) showText->GetGameObject()->SetActive(_withText);
    const int n = static_cast<int>(reward.Assets.size());
    AutoSetRewardLayout(n);
    UpdateAll();
    const auto* layout = GetLayoutHelper();
    auto* parent = rewardListTrans ? rewardListTrans->GetGameObject() : GetGameObject();
    if (!layout) return;
    auto* service = ArtCurrency::View::IArtCurrencyViewService::Get(ItemViewService);
    int row = 0, column = 0;
    float previousX = 0;
    for (int i = 0; i < n; ++i) {
        const auto& item = reward.Assets[static_cast<std::size_t>(i)];
        auto* copy = itemView.Instantiate(parent);
        // A failed copy ends the filling, and the items placed so far stay.
        if (!copy) break;
        copy->SetActive(true);
        // The second row holds what the first left over, so GetItemX can align it by its real
        // count: five items in three columns give rows of 3 and 2.
        const int inRow = i < _maxColumn ? _maxColumn : n - _maxColumn;
        const float x = layout->GetItemX(column, inRow);
        const float y = layout->GetItemY(row, _maxRow);
        WorldSpace::SetLocalPosition(copy->GetTransform(), {x, y, 0});
        if (auto* currency = copy->GetComponentInChildren<ArtCurrency::View::ArtCurrencyView>(true)) {
            if (service) currency->viewService = service;
            currency->SetCurrencyType(item.Type);
            currency->SetInfo(item.Info);
        }
        items_.emplace_back(copy);
        // A plus goes halfway between an item and its left neighbour. The first column has none,
        // so previousX is never used across a row change.
        if (column > 0)
            if (auto* plus = addIcon.Instantiate(parent)) {
                WorldSpace::SetLocalPosition(plus->GetTransform(), {(previousX + x) / 2, y, 0});
                plus->SetActive(true);
            }
        previousX = x;
        ++column;
        if (column >= _maxColumn) {
            column = 0;
            ++row;
        }
    }
}

// Static, with arguments taken by value, because the routine outlives the call that starts it:
// self can become empty during the wait, and references to the caller's data could dangle.
engine::Routine RewardBubbleBodyView::SetRewardAndText(engine::Ref<RewardBubbleBodyView> self,
                                                       BubbleData reward, ArtCore::ObjectTemplate itemView,
                                                       std::string desc) {
    if (!self) co_return;
    engine::Ref<engine::Transform> parked(self->autoPosition ? self->autoPosition.Get()
                                                             : self->GetTransform());
    const Vector3 home = WorldSpace::Position(parked.Get());
    {
        // Far outside any screen, so the unlaid body never shows.
        const float away =
            4.0f * static_cast<float>(std::max(engine::ui::Screen::Width(), engine::ui::Screen::Height()));
        WorldSpace::SetPosition(parked.Get(), {away, away, 0});
    }
    // Measuring starts with the plain layout, so AutoSetRewardLayout writes the column count into
    // that helper and GetWidth below reflects this reward.
    self->_withText = false;
    self->AutoSetRewardLayout(static_cast<int>(reward.Assets.size()));
    auto* plain = self->layoutHelper.Get();
    auto* withText = self->textAndRewardLayoutHelper.Get();
    if (plain && withText) {
        const float w = plain->GetWidth();
        const float minWidth = self->textLayoutHelper ? self->textLayoutHelper->minWidth : 0;
        // A plain width of 3 and a minimum of 5 add 1 on each side. The margins are built from the
        // plain helper's values, so repeated calls do not add up.
        const float extra = w < minWidth ? (minWidth - w) / 2 : 0;
        withText->leftMargin = plain->leftMargin + extra;
        withText->rightMargin = plain->rightMargin + extra;
    }
    if (self->showText) {
        self->showText->GetGameObject()->SetActive(true);
        self->showText->SetText(desc);
    }
    co_yield engine::WaitSeconds(TextMeasureSeconds);
    // The body may have been destroyed during the wait. The helper is fetched again below for the
    // same reason, as the raw pointer from before the wait may be stale.
    if (!self) co_return;
    withText = self->textAndRewardLayoutHelper.Get();
    if (withText) {
        withText->topMargin = self->textLayoutHelper ? self->textLayoutHelper->GetHeight() : 0;
        if (auto* p = self->layoutHelper.Get()) withText->bottomMargin = p->bottomMargin;
    }
    // Set before SetReward, so that the rows, columns and body size go to the helper whose margins
    // were just prepared.
    self->_withText = true;
    // A holder other than the body goes back; the body itself is placed by the layout.
    if (parked && parked.Get() != self->GetTransform()) WorldSpace::SetPosition(parked.Get(), home);
    self->SetReward(reward, itemView);
    if (self->showText && withText) {
        const float top = self->textLayoutHelper ? self->textLayoutHelper->GetTopHeight() : 0;
        // Placed last, since the height depends on the row count SetReward has just chosen.
        WorldSpace::SetLocalPosition(self->showText->GetTransform(), {0, withText->GetHeight() / 2 - top, 0});
    }
}

// Release comes first because it drops _withText, which puts the message in the plain layout, and
// hides the label, which is then shown again.
void RewardBubbleBodyView::SetError(const std::string& message) {
    Release();
    AutoSetRewardLayout(ErrorColumns);
    UpdateAll();
    if (showText) {
        showText->GetGameObject()->SetActive(true);
        showText->SetText(message);
        WorldSpace::SetLocalPosition(showText->GetTransform(), {0, 0, 0});
    }
}

// Walks the list's children instead of items_, because the plus icons are not recorded there.
void RewardBubbleBodyView::Release() {
    if (auto* list = rewardListTrans.Get()) {
        auto* parent = list->GetGameObject();
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) engine::Object::Destroy(parent->Child(i));
    }
    items_.clear();
    _withText = false;
    if (showText) showText->GetGameObject()->SetActive(false);
}

}  // namespace ArtTile::ArtBubble::Bubble
