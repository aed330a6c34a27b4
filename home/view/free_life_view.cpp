/*
 * Keeps a badge in step with the team's free-life list and, on an event, flies a copied heart into
 * it. The badge view holds its list subscription from Start to OnDestroy, but its event listener
 * only from OnEnable to OnDisable, so while disabled it still follows the list yet starts no
 * hearts. For each event it copies the template, calls Play on the copy and starts a timed
 * removal. Play ends in Land, through the path's callback or directly when there is no path.
 */
#include "home/view/free_life_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_bus_const.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/waits.h"
#include "teams/team_services.h"
#include "ui_kit/animation/transform_space.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Home::View {

namespace {

constexpr float ArcPixels = 60;

void Place(engine::Transform* transform, engine::Vector3 at) {
    if (transform) ArtCore::WorldSpace::SetPosition(transform, at);
}

// A screen point in the plain world a path step moves `moving` in.
engine::Vector3 StepWorld(engine::Transform* moving, engine::Vector3 pixel) {
    // Reads the point by moving the transform there for a moment, so the local position must be
    // put back before returning or the heart would jump.
    const engine::Vector3 saved = moving->localPosition;
    moving->localPosition = ArtCore::WorldSpace::ToParentSpace(moving, pixel);
    const engine::Vector3 world = AnimationScript::WorldPosition(moving);
    moving->localPosition = saved;
    return world;
}

}  // namespace

// ---- the flying heart ----

void FlyFreeLifeView::Play(engine::Vector3 startPos, engine::Vector3 endPos) {
    landed_ = false;
    Place(startTransform.Get(), startPos);
    if (startParticle) Place(startParticle->GetTransform(), startPos);
    if (iconGo) {
        Place(iconGo->GetTransform(), startPos);
        iconGo->SetActive(true);
    }
    Place(endTransform.Get(), endPos);
    if (endParticle) Place(endParticle->GetTransform(), endPos);
    if (startParticle) startParticle->Play();
    // The path may finish after the heart is gone, so its callback tests this reference before
    // landing.
    engine::Ref<FlyFreeLifeView> self = this;
    auto* path = bezierPath.Get();
    if (!path) {
        Land();
        return;
    }
    // The path counts plain positions; the heart arcs over a point above the middle.
    auto* moving = path->GetTransform();
    // From (100, 200) to (300, 500) the control point is (200, 560): the middle in x, and 60 above
    // the higher end in y.
    const engine::Vector3 control{(startPos.x + endPos.x) / 2, std::max(startPos.y, endPos.y) + ArcPixels,
                                  startPos.z};
    if (bezierController) Place(bezierController->GetTransform(), control);
    path->startGo = nullptr;
    path->endGo = nullptr;
    path->controlGo = nullptr;
    path->startPos = StepWorld(moving, startPos);
    path->endPos = StepWorld(moving, endPos);
    path->controlPos = StepWorld(moving, control);
    path->PlayMoveAni([self] {
        if (self) self->Land();
    });
}

void FlyFreeLifeView::Land() {
    // Land acts once per Play, which clears the flag; a second call changes nothing.
    if (landed_) return;
    landed_ = true;
    if (iconGo) iconGo->SetActive(false);
    if (endParticle) endParticle->Play();
    if (scaleAnimator && GetGameObject()->ActiveInHierarchy()) scaleAnimator->Play("Scale");
}

void FlyFreeLifeView::OnDisable() {
    engine::Object::Destroy(GetGameObject());
}

// ---- the badge ----

void FreeLifeView::Start() {
    freeLives_ = Teams::TeamServices::FreeLife();
    engine::Ref<FreeLifeView> self = this;
    if (freeLives_)
        freeLivesToken_ = freeLives_->Subscribe([self] {
            if (self) self->Refresh();
        });
    Refresh();
}

void FreeLifeView::OnDestroy() {
    // A token of 0 stands for no subscription. The service is kept from Start so the token goes
    // back to the one that issued it.
    if (freeLives_ && freeLivesToken_) freeLives_->Unsubscribe(freeLivesToken_);
    freeLives_.reset();
    freeLivesToken_ = 0;
}

void FreeLifeView::OnEnable() {
    // The flag pairs one AddListener with one RemoveListener, however often the view is switched
    // on and off.
    if (!listening_) {
        Basic::EventBus::EventBus::AddListener(Basic::EventBus::EventBusConst::TeamFlyFreeLifeAnimation,
                                               {this, &FreeLifeView::ShowFlyAnimation});
        listening_ = true;
    }
    Refresh();
}

void FreeLifeView::OnDisable() {
    if (!listening_) return;
    Basic::EventBus::EventBus::RemoveListener(Basic::EventBus::EventBusConst::TeamFlyFreeLifeAnimation,
                                              {this, &FreeLifeView::ShowFlyAnimation});
    listening_ = false;
}

void FreeLifeView::Refresh() {
    const auto count = Teams::TeamServices::FreeLife()->GetFreeLifeInfo().size();
    if (freeLifeView) freeLifeView->SetActive(count > 0);
    // At 0 the text keeps its last number, since the badge object is switched off instead.
    if (freeLifeNum && count > 0) freeLifeNum->SetText(std::to_string(count));
}

void FreeLifeView::ShowFlyAnimation(Basic::EventBus::EventParam* param) {
    if (!flyFreeLifeView || !flyTarget) return;
    engine::GameObject* made = flyFreeLifeView.Instantiate(GetGameObject());
    auto* fly = made ? made->GetComponent<FlyFreeLifeView>() : nullptr;
    if (!fly) {
        if (made) engine::Object::Destroy(made);
        return;
    }
    // Active before Play, because without a path Play lands at once and Land runs the scale
    // animation only on an active object.
    made->SetActive(true);
    const engine::Vector3 end = ArtCore::WorldSpace::Position(flyTarget.Get());
    // Without a point in the event, start and end are the same and only the control point, 60
    // higher, gives the path any height.
    engine::Vector3 start = end;
    if (auto* from = dynamic_cast<Basic::EventBus::GenericEventParam<engine::Vector3>*>(param))
        start = from->P1;
    fly->Play(start, end);
    // The time counts from the start of the flight, not from the landing, so a path that never
    // ends is still cleaned up.
    QxFramework::CoroutineUtil::StartCoroutine(DestroyAfter(made, FlySeconds));
}

engine::Routine FreeLifeView::DestroyAfter(engine::Ref<engine::GameObject> object, float seconds) {
    co_yield engine::WaitSeconds(seconds);
    // The heart may already be gone, as being disabled destroys it.
    if (object) engine::Object::Destroy(object.Get());
}

}  // namespace Corvane::Home::View
