/*
 * Drives a popup from Init through showing and hiding to Finish, announcing each stage with
 * CallLifeFunction. Showing and hiding each have two halves: the first stores the caller's
 * callback and starts the content, the second announces the end stage and runs the callback.
 * Without an animation both halves run inside one call. The cover fades on its own, and no stage
 * waits for it.
 */
#include "home/popup/popup_base.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/tween/tweener.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup/popup_manager.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"

namespace Corvane::Home::Popup {

namespace {

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
    engine::ui::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace

void PopupBase::ApplyTemplateFields(const engine::view::ComponentFields& fields) {
    // A component that is not a Graphic leaves the cover null, and HandleCover then does nothing.
    if (auto* c = fields.Ref("cover")) cover = dynamic_cast<engine::ui::Graphic*>(c);
    if (auto* c = fields.Ref("content")) contentTransform = c->GetTransform();
    isShowAnimated = fields.Bool("isShowAnimated", isShowAnimated);
}

void PopupBase::Init(const PopupParam& param, std::function<void()> closeAction) {
    // The close action and parameter are stored before OnInit is announced, so code reacting to
    // that stage can already use them.
    PopupCloseAction = std::move(closeAction);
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
    showViewFinishAction_ = std::move(finishAction);
    GetGameObject()->SetActive(true);
    CallLifeFunction(ViewStatus::WillAppear);
    HandleCover(true, coverAnimated);
    // The animation can end after the popup is gone; the reference then gives null and the
    // completion is dropped.
    engine::Ref<PopupBase> self(this);
    ShowContent(animated, [self] {
        if (auto* popup = self.Get()) popup->ShowViewFinished();
    });
    // Unanimated content finishes inside ShowContent, so the caller's callback may already have
    // destroyed the popup here.
    if (!DestroyPending()) ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::CommonPopupShow, {});
}

void PopupBase::ShowViewFinished() {
    // Lets the end of a show count once: after HideView has completed it early, a late animation
    // callback finds another status and returns.
    if (viewStatus != ViewStatus::WillAppear) return;
    CallLifeFunction(ViewStatus::DidAppear);
    // Moved out and cleared before the call, so a callback that shows the popup again does not
    // have its new callback wiped.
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
    // The cover disappears at once, whatever the caller asked for.
    HandleCover(false, false);
    engine::Ref<PopupBase> self(this);
    HideContent(animated, [self] {
        if (auto* popup = self.Get()) popup->HideViewFinished();
    });
}

void PopupBase::HideViewFinished() {
    if (auto* go = GetGameObject()) go->SetActive(false);
    CallLifeFunction(ViewStatus::DidDisAppear);
    auto done = std::move(hideViewFinishAction_);
    hideViewFinishAction_ = nullptr;
    if (done) done();
}

void PopupBase::HandleCover(bool visible, bool animated) {
    if (!cover) return;
    // A fade still running would go on overwriting the alpha set below.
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

void PopupBase::ShowContent(bool animated, std::function<void()> finishAction) {
    // With nothing to animate the show still has to complete, so the callback runs at once.
    if (!contentTransform) {
        if (finishAction) finishAction();
        return;
    }
    engine::tween::Tweens::Kill(contentTransform);
    if (!animated) {
        contentTransform->localScale = GetContentScale();
        if (finishAction) finishAction();
        return;
    }
    // The content starts at 1.03, shrinks to 0.98 in 0.15 seconds, then settles at its own scale
    // in 0.07, so the callback comes after about 0.22 seconds.
    contentTransform->localScale = {1.03f, 1.03f, 1};
    engine::Ref<PopupBase> self(this);
    auto settle = engine::tween::DOScale(contentTransform, engine::Vector3{0.98f, 0.98f, 1}, 0.15f);
    settle->OnComplete([self, finishAction = std::move(finishAction)]() mutable {
        auto* popup = self.Get();
        if (!popup || !popup->contentTransform) return;
        auto back = engine::tween::DOScale(popup->contentTransform, popup->GetContentScale(), 0.07f);
        back->OnComplete(std::move(finishAction));
    });
}

void PopupBase::HideContent(bool, std::function<void()> finishAction) {
    // Finishes within the call, so HideView has already run HideViewFinished when it returns.
    if (finishAction) finishAction();
}

void PopupBase::Popup() {
    PopupManager::Instance().Pop(*this);
}

void PopupBase::OnDestroy() {
    // The tweens target the transform and the cover, not the popup, so they are stopped here
    // explicitly.
    if (contentTransform) engine::tween::Tweens::Kill(contentTransform);
    if (cover) engine::tween::Tweens::Kill(cover);
}

}  // namespace Corvane::Home::Popup
