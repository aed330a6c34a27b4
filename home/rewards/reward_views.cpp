/*
 * Drives the reward popups' animation steps: texts that rise and hide, an item's way in and out,
 * and the box with its flight. Steps are chained by callbacks. Tweened steps go through PlayTween,
 * which calls back at once when there is nothing to play, so a callback can run before the call
 * that was given it returns. An item needs Init first, since later steps read the asset type and
 * end position it stores. The flight is a routine spread over frames, and it takes its points and
 * scale from setters called before it starts.
 */
#include "home/rewards/reward_views.h"

#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/waits.h"
#include "launch/language/language_manager.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtReward::View {

namespace {

using ArtCore::WorldSpace;
using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;

// Accepts an empty reference or a component without an object and then does nothing, so callers
// can pass optional asset parts unchecked.
template <class C>
void ActivateOwner(const engine::Ref<C>& component, bool active) {
    if (auto* c = component.Get())
        if (auto* o = c->GetGameObject()) o->SetActive(active);
}

// A move tween's end for a world point: as it is for a world move, else in the parent's space.
engine::Vector3 TweenTarget(const Tween& tween, engine::Transform* moved, engine::Vector3 world) {
    // A Move tween takes its end in world space; the other types get it converted through the
    // moved object's parent, so the item lands on the same spot under a scaled or shifted parent.
    if (tween.animationType == Infrastructure::Animation::DoTween::DoTweenAnimationType::Move) return world;
    return WorldSpace::ToParentSpace(moved, world);
}

std::string Text(std::int32_t textId, const std::string& fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(textId, fallback);
}

}  // namespace

void PlayTween(const engine::Ref<Tween>& tween, std::function<void()> done, bool recreate) {
    Tween* t = tween.Get();
    // A tween on an inactive object counts as missing and `done` runs right here. Callers that
    // want to see the animation must activate the object first, as AppearAni does.
    if (!t || !t->GetGameObject() || !t->GetGameObject()->ActiveInHierarchy()) {
        if (done) done();
        return;
    }
    t->hasOnComplete = true;
    // The callback belongs to this play only.
    t->onComplete.clear();
    if (done) t->onComplete.push_back(std::move(done));
    DoTweenAnimationExtension::Play(t, recreate);
}

void PlayParticle(const engine::Ref<engine::fx::ParticleSystem>& particle) {
    if (auto* p = particle.Get()) {
        // The owner may be switched off in the asset, so it is activated before the particle
        // plays.
        p->GetGameObject()->SetActive(true);
        p->Play();
    }
}

// ---- texts ----

void RewardTitleView::Awake() {
    auto* pos = posGo ? posGo->GetTransform() : nullptr;
    // Height of the screen in layout units; zero or less means there is no layout to measure
    // against, and the title stays put.
    const float units = Infrastructure::Layout::LayoutControl::GetScreenSize().y;
    if (!pos || units <= 0) return;
    // The canvas lays out in screen pixels; the limit is set in the layout's units.
    const float top = Infrastructure::Layout::LayoutControl::LayoutToScreen({0, units / 2 - topSize, 0}).y;
    engine::Vector3 at = ArtCore::WorldSpace::Position(pos);
    // Screen y grows upwards, so a title at or under the limit is already low enough. With 700
    // pixels for 7 units and topSize 2.4 the limit is 3.5 - 2.4 = 1.1 units above the centre,
    // which is 350 + 110 = 460 pixels; a title at 680 moves down to 460.
    if (at.y <= top) return;
    at.y = top;
    ArtCore::WorldSpace::SetPosition(pos, at);
}

void RewardTitleView::UpdateText(std::int32_t textId) {
    if (auto* label = titleText.Get()) label->SetText(Text(textId, DefaultText));
}

void RewardTitleView::ResetArise() {
    if (auto* t = textArise.Get()) DoTweenAnimationExtension::Stop(t, true);
}

void RewardTitleView::ResetScale() {
    if (auto* o = posGo.Get()) o->GetTransform()->localScale = {1, 1, 1};
}

void RewardTitleView::PlayCurveAriseAni(std::function<void()> onFinish) {
    (void)onFinish;  // the rise runs on; nobody waits for it
    // The plain rise is stopped before the curved one starts, so the two do not run on the title
    // together.
    ResetArise();
    ResetScale();
    PlayTween(textCurveArise, nullptr);
}

void RewardTitleView::PlayHideAni() {
    PlayTween(hideAni, nullptr);
}

void RewardTipView::UpdateText(std::int32_t textId) {
    // Default() is virtual, so the details view brings its own fallback without overriding this
    // method.
    SetText(Text(textId, Default()));
}

void RewardTipView::SetText(const std::string& text) {
    if (auto* label = tipText.Get()) label->SetText(text);
}

void RewardTipView::PlayShowAni() {
    PlayTween(showAni, nullptr);
}

void RewardTipView::PlayHideAni(std::function<void()> onFinish) {
    PlayTween(hideAni, std::move(onFinish));
}

// ---- one reward item ----

void RewardItemView::Init(const Def::RewardData& rewardData, engine::Vector3 appearEndPos) {
    _rewardData = rewardData;
    _appearEndPos = appearEndPos;
    auto* view = currencyView.Get();
    if (!view) return;
    // The service is set before the type and info, so it is in place when those two setters run.
    view->viewService = ArtCurrency::View::IArtCurrencyViewService::Get("NormalInfo");
    view->SetCurrencyType(rewardData.Type);
    view->SetInfo(rewardData.Info);
}

void RewardItemView::AppearAni(std::function<void()> completed) {
    // Activated first, because PlayTween would take a tween on an inactive item as finished and
    // skip the rise.
    GetGameObject()->SetActive(true);
    ActivateOwner(idlePropParticle, true);
    PlayTween(ariseAni, std::move(completed), true);
}

void RewardItemView::AppearAniFromBox(engine::Vector3 startPos) {
    GetGameObject()->SetActive(true);
    ActivateOwner(idlePropParticle, true);
    // The item is put at the box before the tween is made afresh, so that the new tween starts
    // from there.
    WorldSpace::SetPosition(GetTransform(), startPos);
    engine::Ref<RewardItemView> self = this;
    auto idle = [self] {
        // The item may be gone when the tween ends, so the reference is tested again inside the
        // callback.
        if (self && self->idleAni) self->idleAni->SetTrigger(PlayFromAs);
    };
    if (auto* t = appearAni.Get()) {
        t->endValueV3 = TweenTarget(*t, GetTransform(), _appearEndPos);
        PlayTween(appearAni, idle, true);
        return;
    }
    // Without a tween the item jumps to its place and idles at once.
    WorldSpace::SetPosition(GetTransform(), _appearEndPos);
    idle();
}

void RewardItemView::EndAni(engine::Vector3 endPos, bool useCoinMoveAni, std::function<void()> aniFinished) {
    ActivateOwner(idlePropParticle, false);
    engine::Ref<RewardItemView> self = this;
    // Builds the closing callback for the branch chosen below: burst, then the event for a double
    // buff, then `aniFinished`. The callback is copied into each result.
    auto burst = [self, aniFinished = std::move(aniFinished)](
                     engine::Ref<engine::fx::ParticleSystem> particle, bool doubleBuff) {
        return [self, particle, doubleBuff, aniFinished] {
            PlayParticle(particle);
            if (doubleBuff)
                Basic::EventBus::EventBus::Trigger(AssetCollectAnimEnd, Basic::EventBus::EventParam{});
            if (aniFinished) aniFinished();
        };
    };
    // Card packs, and coins without a move, fade in place with no burst. So type 1002 fades, type
    // 100 flies only when useCoinMoveAni is set, and 810 reaches the last line and also triggers
    // the event.
    if (IsCardPack() || (IsCoin() && !useCoinMoveAni)) {
        EndHideAni(burst(nullptr, false));
        return;
    }
    if (IsCoin()) {
        EndMoveAni(endPos, burst(endCoinParticle, false));
        return;
    }
    if (IsLife()) {
        EndMoveAni(endPos, burst(endLifeParticle, false));
        return;
    }
    EndMoveAni(endPos, burst(endPropParticle, IsDoubleBuff()));
}

void RewardItemView::EndMoveAni(engine::Vector3 endPos, std::function<void()> done) {
    engine::Ref<RewardItemView> self = this;
    auto finish = [self, done = std::move(done)] {
        // `done` starts the burst before the icon is hidden. It may also destroy the item, hence
        // the check on the next line.
        if (done) done();
        if (self) self->HideCurrency();
    };
    if (auto* t = endAni.Get()) {
        t->endValueV3 = TweenTarget(*t, GetTransform(), endPos);
        PlayTween(endAni, std::move(finish), true);
        return;
    }
    WorldSpace::SetPosition(GetTransform(), endPos);
    finish();
}

void RewardItemView::EndHideAni(std::function<void()> done) {
    engine::Ref<RewardItemView> self = this;
    PlayTween(hideAni, [self, done = std::move(done)] {
        if (done) done();
        if (self) self->HideCurrency();
    });
}

void RewardItemView::HideCurrency() {
    if (auto* view = currencyView.Get()) view->GetGameObject()->SetActive(false);
}

bool RewardItemView::IsCoin() const {
    return _rewardData.Type == 100;
}

bool RewardItemView::IsLife() const {
    // Three single values, not a range: 202 would be treated as a prop by EndAni.
    return _rewardData.Type == 200 || _rewardData.Type == 201 || _rewardData.Type == 300;
}

bool RewardItemView::IsCardPack() const {
    // Both ends belong to the range.
    return _rewardData.Type >= 1001 && _rewardData.Type <= 1003;
}

bool RewardItemView::IsDoubleBuff() const {
    return _rewardData.Type == 810;
}

// ---- the box ----

void RewardBoxView::Init() {
    GetGameObject()->SetActive(true);
}

// The UpdateBox setters only store paths; the images change when this is called, so call it after
// them.
void RewardBoxView::UpdateIcon() {
    if (auto* v = boxBodySprite.Get()) v->SetSrc(_boxBodyPath);
    if (auto* v = boxLidOpenSprite.Get()) v->SetSrc(_boxOpenPath);
    if (auto* v = boxLidCloseSprite.Get()) v->SetSrc(_boxClosePath);
}

void RewardBoxView::PlayIdleAni() {
    if (auto* a = animator.Get()) a->SetTrigger(IdleTrigger);
    // The idle clip's start is the box's appearance.
    ArtCore::IArtActService::Act(ArtConst::ActType::CommonTreasureAppear, {}, ArtCore::ActSource(this));
}

void RewardBoxView::PlayOpenAni() {
    if (auto* a = animator.Get()) {
        // An idle trigger that has not been used yet would otherwise stay pending beside the open
        // one.
        a->ResetTrigger(IdleTrigger);
        a->SetTrigger(OpenTrigger);
    }
    // Without an open clip the lids swap here.
    if (!animator) {
        ActivateOwner(boxLidCloseSprite, false);
        ActivateOwner(boxLidOpenSprite, true);
    }
}

void RewardBoxView::PlayOpenParticle() {
    PlayParticle(openParticle);
    PlayParticle(openedParticle);
}

void RewardBoxView::Release() {
    // Destroys the whole box object, not just this component.
    engine::Object::Destroy(GetGameObject());
}

// ---- the box flight ----

void RewardBoxFlyAnimation::SetStartPosition(engine::Vector3 position) {
    if (auto* marker = startMarker.Get()) WorldSpace::SetPosition(marker->GetTransform(), position);
}

void RewardBoxFlyAnimation::Play(std::function<void()> onComplete, engine::Vector3 start,
                                 engine::Vector3 control, engine::Vector3 end) {
    auto pick = [](const engine::Ref<engine::GameObject>& marker, engine::Vector3 given) {
        // Only a point with three zero coordinates counts as not given: {0, 5, 0} is used as it
        // is, while {0, 0, 0} takes the marker's position if there is one.
        const bool zero = given.x == 0 && given.y == 0 && given.z == 0;
        if (!zero || !marker) return given;
        return WorldSpace::Position(marker->GetTransform());
    };
    start = pick(startMarker, start);
    control = pick(controlMarker, control);
    end = pick(endMarker, end);
    PlayTween(fullScreeFadeAnimation, nullptr);
    PlayTween(scaleAnimation, nullptr, true);
    // The routine outlives this call, so it gets its points by value and a reference it can test
    // for a destroyed box.
    StartRoutine(Fly(this, start, control, end, std::move(onComplete)));
}

engine::Routine RewardBoxFlyAnimation::Fly(engine::Ref<RewardBoxFlyAnimation> self, engine::Vector3 start,
                                           engine::Vector3 control, engine::Vector3 end,
                                           std::function<void()> onComplete) {
    // Read once, so changing the field in mid-flight does not affect this flight. At zero the loop
    // is skipped and the box lands immediately.
    const float duration = self->duration;
    float t = 0;
    auto place = [&](float s) {
        // The weights add up to 1. Halfway they are 0.25, 0.5 and 0.25, so with y at 0, 8 and 0
        // the box is at 4: it is drawn towards the control point without reaching it.
        const float a = (1 - s) * (1 - s), b = 2 * (1 - s) * s, c = s * s;
        WorldSpace::SetPosition(self->GetTransform(), {a * start.x + b * control.x + c * end.x,
                                                       a * start.y + b * control.y + c * end.y,
                                                       a * start.z + b * control.z + c * end.z});
    };
    while (t < duration) {
        place(t / duration);
        co_yield engine::NextFrame;
        // The box can be destroyed between frames; the flight then ends without calling
        // `onComplete`.
        if (!self) co_return;
        t += static_cast<float>(engine::Time::DeltaTime());
    }
    // The last step usually passes the duration, so the end point is set exactly here.
    place(1);
    // The box ends at its own scale.
    self->GetTransform()->localScale = {1, 1, 1};
    // Comes last, as the callback may destroy the box and nothing after it touches `self`.
    if (onComplete) onComplete();
}

void FlyRewardBoxView::PlayFlyBoxAnimation(std::function<void()> onEndFlyBox) {
    if (auto* cover = fullCover.Get()) {
        cover->GetGameObject()->SetActive(true);
        // Starts with zero alpha, so that switching the cover on does not flash.
        cover->SetColor({0, 0, 0, 0});
    }
    auto* fly = flyAnimation.Get();
    if (!fly) {
        // Without a flight the caller still gets its callback and can go on to the next step.
        if (onEndFlyBox) onEndFlyBox();
        return;
    }
    fly->GetGameObject()->SetActive(true);
    fly->SetStartPosition(_startPosition);
    // Set before Play, which starts the scale tween; the flight puts the scale back to 1 when it
    // lands.
    fly->GetTransform()->localScale = _startScale;
    fly->Play(std::move(onEndFlyBox), _startPosition, _controlPosition, _endPosition);
}

}  // namespace ArtReward::View
