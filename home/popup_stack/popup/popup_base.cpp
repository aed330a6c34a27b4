/*
 * Shows and hides a popup, pairing each lifecycle step with the content and cover animation and
 * shrinking the content to fit the safe area. ShowView leads through ShowContent to
 * ShowViewFinished, and HideView through HideContent to HideViewFinished; the caller's callback
 * waits in a member until the finishing method takes it. Callbacks handed to animations hold the
 * popup by engine::Ref, so they do nothing once it is destroyed.
 */
#include "home/popup_stack/popup/popup_base.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/tween/tweener.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"

namespace Corvane::Home::Popup {

namespace {

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
    engine::ui::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

// Leaves z alone, since the fit concerns only the screen plane.
engine::Vector3 Times(engine::Vector3 v, float f) {
    return {v.x * f, v.y * f, v.z};
}

}  // namespace

// Measures the box around all that is drawn in the content, then takes the smallest ratio of room
// to reach over its four sides. Distances run from the content's pivot, the point that scaling
// leaves in place. A right side reaching 600 units with 540 of room gives 0.9.
float PopupBase::SafeAreaFit() const {
    auto* content = dynamic_cast<engine::ui::RectTransform*>(contentTransform);
    auto* root = dynamic_cast<engine::ui::RectTransform*>(GetTransform());
    if (!content || !root || content == root) return 1;
    // The popup's root covers the screen, but may not be placed on it yet when it shows: measure
    // in the root's own space, its origin at its pivot's point of the screen.
    const auto* canvas = engine::Component::GetGameObject()->GetComponent<engine::ui::Canvas>();
    // Screen pixels per canvas unit, used below to bring the safe area into the root's units.
    const float units = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    const engine::ui::Matrix2D toRoot = root->LocalToWorld().Inverse();
    // At the content's own scale of 1, about its pivot.
    const engine::Vector3 scale = content->localScale;
    // A scale left from an earlier showing would distort the measurement. Nothing may return
    // between here and the line that restores it.
    content->localScale = {1, 1, scale.z};
    const engine::ui::Vector2 pivot = toRoot.Apply(content->TransformPoint({0, 0}));
    // The box starts as the pivot point alone, so content with nothing visible has no reach and
    // keeps a fit of 1.
    float left = pivot.x, right = pivot.x, bottom = pivot.y, top = pivot.y;
    for (auto* graphic : content->GetGameObject()->GetComponentsInChildren<engine::ui::Graphic>(false)) {
        if (!graphic->Enabled() || !graphic->GetGameObject()->ActiveInHierarchy() ||
            graphic->GetColor().a <= 0)
            continue;
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(graphic->GetTransform());
        if (!rect) continue;
        // Only what is drawn counts: a page strip or list reaches far beyond the mask that clips it.
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        bool first = true;
        for (const auto& world : rect->GetWorldCorners()) {
            xMin = first ? world.x : std::min(xMin, world.x);
            xMax = first ? world.x : std::max(xMax, world.x);
            yMin = first ? world.y : std::min(yMin, world.y);
            yMax = first ? world.y : std::max(yMax, world.y);
            first = false;
        }
        if (engine::ui::Rect clip; engine::ui::ClipRectFor(graphic->GetGameObject(), clip)) {
            xMin = std::max(xMin, clip.XMin());
            xMax = std::min(xMax, clip.XMax());
            yMin = std::max(yMin, clip.YMin());
            yMax = std::min(yMax, clip.YMax());
            if (xMin >= xMax || yMin >= yMax) continue;
        }
        // All four corners are converted, because under a rotation two opposite ones would not
        // give the extremes.
        for (const engine::ui::Vector2 world :
             {engine::ui::Vector2{xMin, yMin}, engine::ui::Vector2{xMin, yMax},
              engine::ui::Vector2{xMax, yMin}, engine::ui::Vector2{xMax, yMax}}) {
            const engine::ui::Vector2 corner = toRoot.Apply(world);
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            bottom = std::min(bottom, corner.y);
            top = std::max(top, corner.y);
        }
    }
    content->localScale = scale;
    const engine::ui::Rect safe = engine::ui::Screen::SafeArea();
    // The screen point taken for the root's pivot: a pivot of 0.5 on a width of 1080 gives 540.
    // With a safe area starting at 0 and 2 pixels per unit, safeLeft is (0 + 8 - 540) / 2 = -266.
    const engine::ui::Vector2 origin{root->Pivot().x * static_cast<float>(engine::ui::Screen::Width()),
                                     root->Pivot().y * static_cast<float>(engine::ui::Screen::Height())};
    const float margin = SafeAreaMargin;
    const float safeLeft = (safe.XMin() + margin - origin.x) / units;
    const float safeRight = (safe.XMax() - margin - origin.x) / units;
    const float safeBottom = (safe.YMin() + margin - origin.y) / units;
    const float safeTop = (safe.YMax() - margin - origin.y) / units;
    float fit = 1;
    // Each side that reaches out from the pivot may reach only as far as the safe area allows.
    auto limit = [&fit](float reach, float room) {
        // Skipping tiny reaches also avoids a division by zero. A pivot outside the safe area has
        // negative room, which counts as 0.
        if (reach > 0.5f) fit = std::min(fit, std::max(room, 0.0f) / reach);
    };
    limit(pivot.x - left, pivot.x - safeLeft);
    limit(right - pivot.x, safeRight - pivot.x);
    limit(pivot.y - bottom, pivot.y - safeBottom);
    limit(top - pivot.y, safeTop - pivot.y);
    // The floor keeps the content from vanishing when a side has no room at all.
    return std::isfinite(fit) && fit > 0.1f ? fit : 0.1f;
}

// A field that is absent keeps the current value, but a "cover" that is no Graphic sets cover to
// null, and HandleCover then does nothing.
void PopupBase::ApplyTemplateFields(const engine::view::ComponentFields& fields) {
    if (auto* c = fields.Ref("cover")) cover = dynamic_cast<engine::ui::Graphic*>(c);
    if (auto* c = fields.Ref("content")) contentTransform = c->GetTransform();
    isShowAnimated = fields.Bool("isShowAnimated", isShowAnimated);
}

void PopupBase::Init(const PopupParam& param, std::function<void()> closeAction) {
    PopupCloseAction = std::move(closeAction);
    // Comes before the OnInit step so that the hook can read the parameter. If it throws, the
    // object is not activated and OnInit does not run.
    StoreParam(param);
    GetGameObject()->SetActive(true);
    CallLifeFunction(ViewStatus::OnInit);
}

void PopupBase::Finish() {
    CallLifeFunction(ViewStatus::OnFinish);
}

void PopupBase::InvokeCloseAction() {
    if (PopupCloseAction) PopupCloseAction();
}

void PopupBase::ShowView(bool animated, bool coverAnimated, std::function<void()> finishAction) {
    // Stored before ShowContent, which may finish within this very call when there is no content
    // or no animation.
    showViewFinishAction_ = std::move(finishAction);
    GetGameObject()->SetActive(true);
    CallLifeFunction(ViewStatus::WillAppear);
    HandleCover(true, coverAnimated);
    engine::Ref<PopupBase> self(this);
    ShowContent(animated, [self] {
        if (auto* popup = self.Get()) popup->ShowViewFinished();
    });
    // The finish callback may already have run above and destroyed the popup.
    if (!DestroyPending()) ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::CommonPopupShow, {});
}

void PopupBase::ShowViewFinished() {
    // Lets a show finish only once: after HideView has ended it early, the animation's own call
    // finds a later status and returns.
    if (viewStatus != ViewStatus::WillAppear) return;
    CallLifeFunction(ViewStatus::DidAppear);
    // Emptied before the call, so a callback that shows the popup again can store a new action
    // without losing it here.
    auto done = std::move(showViewFinishAction_);
    showViewFinishAction_ = nullptr;
    if (done) done();
}

void PopupBase::HideView(bool animated, bool coverAnimated, std::function<void()> finishAction) {
    (void)coverAnimated;
    hideViewFinishAction_ = std::move(finishAction);
    // A show still running completes first, with its callback.
    ShowViewFinished();
    CallLifeFunction(ViewStatus::WillDisappear);
    // The cover vanishes at once, even when the content's hiding is animated by an override.
    HandleCover(false, false);
    engine::Ref<PopupBase> self(this);
    HideContent(animated, [self] {
        if (auto* popup = self.Get()) popup->HideViewFinished();
    });
}

void PopupBase::HideViewFinished() {
    // The object is already inactive when the DidDisappear hook and the callback run.
    if (auto* go = GetGameObject()) go->SetActive(false);
    CallLifeFunction(ViewStatus::DidDisAppear);
    auto done = std::move(hideViewFinishAction_);
    hideViewFinishAction_ = nullptr;
    if (done) done();
}

void PopupBase::HandleCover(bool visible, bool animated) {
    if (!cover) return;
    // A fade still running would overwrite the alpha set below.
    engine::tween::Tweens::Kill(cover);
    cover->GetGameObject()->SetActive(true);
    if (!visible) {
        SetAlpha(cover, 0);
    } else if (animated) {
        SetAlpha(cover, 0);
        engine::tween::DOFade(cover, GetCoverAlpha(), CoverFadeSeconds);
    } else {
        SetAlpha(cover, GetCoverAlpha());
    }
}

// An override must call finishAction in the end, or the popup stays in WillAppear until HideView
// completes the show.
void PopupBase::ShowContent(bool animated, std::function<void()> finishAction) {
    if (!contentTransform) {
        if (finishAction) finishAction();
        return;
    }
    engine::tween::Tweens::Kill(contentTransform);
    // Measured once and applied to each stage: with a fit of 0.9 and a content scale of 1, the
    // scale runs 0.927, 0.882, 0.9.
    const float fit = SafeAreaFit();
    if (!animated) {
        contentTransform->localScale = Times(GetContentScale(), fit);
        if (finishAction) finishAction();
        return;
    }
    contentTransform->localScale = Times({1.03f, 1.03f, 1}, fit);
    engine::Ref<PopupBase> self(this);
    auto settle = engine::tween::DOScale(contentTransform, Times({0.98f, 0.98f, 1}, fit), 0.15f);
    // The lambda is mutable because it moves finishAction on to the second tween, whose end is the
    // end of the show.
    settle->OnComplete([self, fit, finishAction = std::move(finishAction)]() mutable {
        auto* popup = self.Get();
        if (!popup || !popup->contentTransform) return;
        auto back =
            engine::tween::DOScale(popup->contentTransform, Times(popup->GetContentScale(), fit), 0.07f);
        back->OnComplete(std::move(finishAction));
    });
}

// Finishes at once here. An override that animates must still call finishAction, or the object
// stays active and HideView's callback never runs.
void PopupBase::HideContent(bool, std::function<void()> finishAction) {
    if (finishAction) finishAction();
}

void PopupBase::Popup() {
    PopupManager::Instance().Pop(*this);
}

// Stops tweens that would otherwise go on writing to the content and cover after the popup is
// gone.
void PopupBase::OnDestroy() {
    if (contentTransform) engine::tween::Tweens::Kill(contentTransform);
    if (cover) engine::tween::Tweens::Kill(cover);
}

}  // namespace Corvane::Home::Popup
