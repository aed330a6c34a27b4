/*
 * Sizes a popup frame from a height type and a bottom type, and animates a popup's cover and
 * content when it is enabled. In ArtCommonPopupView the setters store a value and push it to the
 * parts that exist; SetBottomType rebuilds the bottom area and then runs SetPopupHeight, which
 * ends in SetCenterByBottom. In ArtPopupAniView, PlayShow fades the cover in and posts the
 * Entrance routine, which scales the content in two chained tweens. The tweens are held in
 * members, so that a new entrance or the view's destruction can kill them.
 */
#include "ui_kit/views/art_popup.h"

#include <utility>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/tween/tweener.h"
#include "ui_binding/assets/art_coroutine.h"
#include "ui_kit/views/art_tweening.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

namespace {

struct HeightRow {
    float bgHeight, bgHeightOffset, centerHeight, centerOffset, bottomOffset, upOffset, bgCircleHeight;
};

// By PopupHeightType: Low, Middle, High.
constexpr HeightRow kHeights[3] = {
    {10.7f, 0, 5.8f, 0.8f, -3.75f, 4.45f, 4.9f},
    {12.7f, 0, 7.8f, 0.8f, -4.75f, 5.4f, 5.9f},
    {15.4f, 0, 10.4f, 0.8f, -6.1f, 6.8f, 7.25f},
};
constexpr float kTextCenterHeights[3] = {7.45f, 9.4f, 11.9f};
constexpr float kNoBottomCenterHeights[3] = {8.67f, 10.7f, 13.38f};

// Gives -1 for a value outside the tables, which callers must test before indexing.
int RowOf(PopupHeightType type) {
    const int row = static_cast<int>(type);
    return row >= 0 && row < 3 ? row : -1;
}

// Only the height changes; the width stays as set in the asset.
void SetDrawnHeight(engine::ui::Image* half, float height) {
    if (!half || !half->GetRectTransform()) return;
    auto* rect = half->GetRectTransform();
    rect->SetSizeDelta({rect->SizeDelta().x, height});
}

void SetHalfY(engine::ui::Image* half, float y) {
    if (half) ArtViewExtend::SetLocalY(half->GetTransform(), y);
}

}  // namespace

void ArtCommonPopupView::Start() {
    UiBehaviour::Start();
    UpdateView();
}

void ArtCommonPopupView::TitContent(int textId) {
    mTitleContent = textId;
    // Only the id: the title renders it when it next applies its id (it may not exist yet).
    if (titleText) titleText->LanguageKey(textId);
}

// Replaces the bottom area even when the type is unchanged, and reapplies the heights.
void ArtCommonPopupView::popupBottomType(PopupBottomType type) {
    mPopupBottomType = type;
    SetBottomType();
}

void ArtCommonPopupView::popupHeightType(PopupHeightType type) {
    mPopupHeightType = type;
    SetPopupHeight();
    if (bgCircle) bgCircle->localRotation = 0;
}

void ArtCommonPopupView::CenterBgActive(bool active) {
    mCenterBgActive = active;
    if (centerBgObj) centerBgObj->SetActive(active);
}

// Left and right halves always get the same height and offset, so they stay aligned.
void ArtCommonPopupView::ApplyBg() {
    SetDrawnHeight(bgLeft, mBgHeight);
    SetDrawnHeight(bgRight, mBgHeight);
    SetHalfY(bgLeft, mBgHeightOffset);
    SetHalfY(bgRight, mBgHeightOffset);
}

void ArtCommonPopupView::ApplyCenter() {
    SetDrawnHeight(centerBgLeft, mCenterHeight);
    SetDrawnHeight(centerBgRight, mCenterHeight);
    SetHalfY(centerBgLeft, mCenterOffset);
    SetHalfY(centerBgRight, mCenterOffset);
}

void ArtCommonPopupView::BgHeight(float height) {
    mBgHeight = height;
    ApplyBg();
}

void ArtCommonPopupView::BgHeightOffset(float offset) {
    mBgHeightOffset = offset;
    ApplyBg();
}

void ArtCommonPopupView::CenterHeight(float height) {
    mCenterHeight = height;
    ApplyCenter();
}

void ArtCommonPopupView::CenterOffset(float offset) {
    mCenterOffset = offset;
    ApplyCenter();
}

void ArtCommonPopupView::BottomOffset(float offset) {
    mBottomOffset = offset;
    ArtViewExtend::SetLocalY(bottomNodeTrans, offset);
}

void ArtCommonPopupView::UpOffset(float offset) {
    mUpOffset = offset;
    ArtViewExtend::SetLocalY(upNodeTrans, offset);
}

void ArtCommonPopupView::BgCircleHeight(float height) {
    mBgCircleHeight = height;
    ArtViewExtend::SetLocalY(bgCircle, height);
}

// The row overwrites sizes set one by one earlier; an unknown type keeps them. The bottom type
// comes last because it corrects some of the row's values.
void ArtCommonPopupView::SetPopupHeight() {
    if (const int row = RowOf(mPopupHeightType); row >= 0) {
        const HeightRow& r = kHeights[row];
        BgHeight(r.bgHeight);
        BgHeightOffset(r.bgHeightOffset);
        CenterHeight(r.centerHeight);
        CenterOffset(r.centerOffset);
        BottomOffset(r.bottomOffset);
        UpOffset(r.upOffset);
        BgCircleHeight(r.bgCircleHeight);
    }
    SetCenterByBottom();
}

void ArtCommonPopupView::SetCenterByBottom() {
    const int row = RowOf(mPopupHeightType);
    switch (mPopupBottomType) {
        case PopupBottomType::Text:
            CenterOffset(0);
            // Measured from the background's centre: for Middle, 12.7 * -0.5 + 1.05 = -5.3
            // replaces the row's -4.75. mBgHeight must therefore be set before this runs.
            BottomOffset(mBgHeight * -0.5f + 1.05f);
            if (row >= 0) CenterHeight(kTextCenterHeights[row]);
            break;
        case PopupBottomType::None:
            CenterOffset(-0.7f);
            if (row >= 0) CenterHeight(kNoBottomCenterHeights[row]);
            break;
        // Other bottom types keep the row's centre and bottom values.
        default:
            break;
    }
}

void ArtCommonPopupView::SetBottomType() {
    if (bottomNodeTrans && bottomNodeTrans->GetGameObject()) {
        // Detached first, so the node holds only the new area from now on, although the old
        // one is destroyed at the end of the frame.
        engine::GameObject* node = bottomNodeTrans->GetGameObject();
        // Walks backwards because detaching a child shortens the list; the indices still to visit
        // stay valid.
        for (std::size_t i = node->ChildCount(); i-- > 0;) {
            engine::GameObject* child = node->Child(i);
            child->SetParent(nullptr);
            engine::Object::Destroy(child);
        }
    }
    if (mPopupBottomType != PopupBottomType::None && bottomNodeTrans) {
        // Entry 0 serves every type other than TwoButton and Text; None never gets here and leaves
        // the node empty.
        const std::size_t index = mPopupBottomType == PopupBottomType::TwoButton ? 1
                                  : mPopupBottomType == PopupBottomType::Text    ? 2
                                                                                 : 0;
        if (const auto& area = bottomTypePrefabs[index]) {
            if (auto* made = area->Instantiate(bottomNodeTrans->GetGameObject())) {
                auto* transform = made->GetTransform();
                if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform))
                    rect->SetLocalPosition({0, 0});
                transform->localPosition = {0, 0, 0};
            }
        }
    }
    // Heights depend on the bottom type, so they are worked out again after each change.
    SetPopupHeight();
}

// Takes effect once. Values set before Start were stored even where a part was missing, and are
// applied now.
void ArtCommonPopupView::UpdateView() {
    if (hasInit) return;
    hasInit = true;
    // The title's own id wins here over the stored one.
    if (titleText) mTitleContent = titleText->LanguageKey();
    if (centerBgObj) centerBgObj->SetActive(mCenterBgActive);
    ApplyBg();
    ApplyCenter();
    ArtViewExtend::SetLocalY(upNodeTrans, mUpOffset);
    ArtViewExtend::SetLocalY(bottomNodeTrans, mBottomOffset);
    // Runs last, since it ends in SetPopupHeight, whose table values replace the background height
    // applied above for a known height type.
    SetBottomType();
}

void ArtPopupAniView::OnEnable() {
    PlayShow();
}

void ArtPopupAniView::OnDisable() {
    HandleCover(false, isShowAnimated);
}

// Both are killed because either stage may be running when the view goes away.
void ArtPopupAniView::OnDestroy() {
    if (tween) tween->Kill();
    if (tween1) tween1->Kill();
}

// Cover and content run independently; neither waits for the other.
void ArtPopupAniView::PlayShow() {
    HandleCover(true, isShowAnimated);
    ArtCoroutine::PostCoroutine(ShowContent(isShowAnimated, nullptr));
}

void ArtPopupAniView::HandleCover(bool visible, bool animated) {
    if (!cover) return;
    // The cover object is made active even for hiding, which works through alpha 0 alone.
    cover->GetGameObject()->SetActive(true);
    if (visible)
        ShowCover(animated);
    else
        HideCover(animated);
}

void ArtPopupAniView::ShowCover(bool animated) {
    if (!cover) return;
    if (!animated) {
        ArtTweening::SetAlpha(cover, coverAlpha);
        return;
    }
    ArtTweening::SetAlpha(cover, 0);
    // A routine can only be started on an active view; otherwise the cover stays at the alpha 0
    // set above.
    if (IsActiveAndEnabled()) StartRoutine(ArtTweening::ArtFade(cover, coverAlpha, CoverSeconds));
}

void ArtPopupAniView::HideCover(bool) {
    if (cover) ArtTweening::SetAlpha(cover, 0);
}

void ArtPopupAniView::HandleContent(bool visible, bool animated, std::function<void()> finish) {
    if (visible) {
        ArtCoroutine::PostCoroutine(ShowContent(animated, std::move(finish)));
        return;
    }
    // Hiding has no content animation, so the callback runs at once.
    if (finish) finish();
}

void ArtPopupAniView::HideContent(bool, std::function<void()> finish) {
    if (finish) finish();
}

void ArtPopupAniView::InitScale() {
    if (contentTransform) contentTransform->localScale = {PopScale, PopScale, 1};
}

// Wraps the view and content in Refs, so the routine can notice when either is destroyed between
// frames.
engine::Routine ArtPopupAniView::ShowContent(bool animated, std::function<void()> finish) {
    return Entrance(engine::Ref<ArtPopupAniView>(this), engine::Ref<engine::Transform>(contentTransform),
                    animated, std::move(finish));
}

// Runs on the shared routine host, so hiding the popup does not stop it: it waits for the
// content to be shown again.
engine::Routine ArtPopupAniView::Entrance(engine::Ref<ArtPopupAniView> self,
                                          engine::Ref<engine::Transform> content, bool animated,
                                          std::function<void()> finish) {
    if (!content || !self) {
        // With nothing to animate, the callback still runs, so a caller waiting on it can go on.
        if (finish) finish();
        co_return;
    }
    if (!animated) {
        content->localScale = self->GetContentScale();
        if (finish) finish();
        co_return;
    }
    // Tweens left from an earlier entrance would otherwise write the same scale as the new ones.
    if (self->tween) self->tween->Kill();
    if (self->tween1) self->tween1->Kill();
    const engine::Vector3 pop{PopScale, PopScale, 1};
    content->localScale = pop;
    // Waits at least one frame, even if the content is already visible, and checks both Refs again
    // after each wait.
    do {
        co_yield engine::NextFrame;
        if (!content || !self) co_return;
    } while (!content->GetGameObject()->ActiveSelf() || !content->GetGameObject()->ActiveInHierarchy());
    // Set again because the scale may have been changed during the wait.
    content->localScale = pop;
    auto* target = content.Get();
    self->tween = engine::tween::DOScale(target, {UndershootScale, UndershootScale, 1}, PopSeconds);
    self->tween->SetLink([content] { return content.Get() != nullptr; });
    // The first tween goes to UndershootScale, and its completion starts the second, which settles
    // at GetContentScale. The callback runs only when that second tween completes.
    self->tween->OnComplete([self, content, finish] {
        if (!self || !content) return;
        self->tween1 = engine::tween::DOScale(content.Get(), self->GetContentScale(), SettleSeconds);
        self->tween1->SetLink([content] { return content.Get() != nullptr; });
        self->tween1->OnComplete([finish] {
            if (finish) finish();
        });
    });
}

}  // namespace ArtCore
