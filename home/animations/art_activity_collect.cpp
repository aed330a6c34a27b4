/*
 * Runs the presentation in which tokens fly to an entrance icon and a count text appears there,
 * with an optional doubled count over it. The view's InitData stores the data in
 * ArtActivityCollect, so it must come before PlayCollectAnim, which resets the count label, starts
 * the overlay if needed and then the flights. A flight destroys its own token, and the one marked
 * last reports through the view to the caller's finish action. Meanwhile the overlay's clip events
 * attach a follower to the count label and detach it again. Routines hold engine::Ref handles and
 * test them after a wait, because objects may go in between.
 */
#include "home/animations/art_activity_collect.h"

#include <algorithm>
#include <utility>

#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/waits.h"
#include "ui_kit/animation/animator_extend.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Home::Animations {

namespace {

using ArtCore::WorldSpace;
using ArtView::Animation::AnimatorExtend;

constexpr int kClipsPerRound = 5;

}  // namespace

// ---- follower ----

void ArtFollowCountText::SetFollowTarget(engine::ui::Text* label) {
    followText = GetGameObject()->GetComponent<engine::ui::Text>();
    // Only the first call stores the scale and colour. By a later call the label may still carry
    // what an earlier follow copied onto it, and storing that would spoil ResetText.
    if (!_hasInit) {
        _hasInit = true;
        _initialScale = GetTransform()->localScale;
        if (auto* own = followText.Get()) _initialColor = own->GetColor();
    }
    _followTarget = label;
}

// Ends the copying but leaves the last copied scale and colour on the label; ResetText puts the
// stored ones back.
void ArtFollowCountText::FollowFinish() {
    _followTarget = nullptr;
}

void ArtFollowCountText::ResetText() {
    // Before the first follow nothing has been stored, and the default members would overwrite the
    // label's own look.
    if (!_hasInit) return;
    GetTransform()->localScale = _initialScale;
    if (auto* own = followText.Get()) own->SetColor(_initialColor);
}

void ArtFollowCountText::LateUpdate() {
    auto* target = _followTarget.Get();
    auto* own = followText.Get();
    if (!target || !own) return;
    GetTransform()->localScale = target->GetTransform()->localScale;
    own->SetColor(target->GetColor());
}

// ---- double overlay ----

void ArtActivityCollectDoublePrefab::InitData(const DoubleCollectData& data) {
    _collectData = data;
    Init();
}

void ArtActivityCollectDoublePrefab::Init() {
    if (!IsActiveAndEnabled()) return;
    StartRoutine(Play(this));
}

engine::Routine ArtActivityCollectDoublePrefab::Play(engine::Ref<ArtActivityCollectDoublePrefab> self) {
    // The wait, 0.1 s by default, also gives PlayOneAnim time to hand over the new token's label,
    // which it does after InitData within the same PlayCollectAni call.
    if (self->waitTime > 0) co_yield engine::WaitSeconds(self->waitTime);
    if (!self) co_return;
    const auto& data = self->_collectData;
    // The range check protects the array index below: directions 1 to 3 map to entries 0 to 2, so
    // direction 3 takes animNames[2]. Any other direction ends the routine without the finish
    // action.
    if (data.Direction < 1 || data.Direction > 3) co_return;
    const std::string clip = self->animNames[static_cast<std::size_t>(data.Direction - 1)];
    if (data.AnchorKey == DoubleCollectData::OwnCountText) {
        // Without a count text there is nothing to sit on; the collect animation still ends.
        auto* label = self->collectCountText.Get();
        if (!label) co_return;
        // OnTouchText reads this label through CountText, so it has to be set before the clip
        // starts and raises its events.
        self->_countText = label;
        WorldSpace::SetPosition(self->GetTransform(), WorldSpace::Position(label->GetTransform()));
    } else if (auto* anchor = ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(
                   static_cast<ArtConst::ArtAnchorType>(data.AnchorKey))) {
        // An anchor without a text child keeps the label from before, while the overlay still
        // moves to the anchor.
        if (auto* label = anchor->GetComponentInChildren<engine::ui::Text>(true)) self->_countText = label;
        WorldSpace::SetPosition(self->GetTransform(), WorldSpace::Position(anchor->GetTransform()));
    }
    if (auto* animator = self->doubleAnimator.Get()) {
        auto wait = AnimatorExtend::PlayWaitForComplete(animator, clip);
        co_yield std::move(wait);
    }
    // Reached without an animator too, in which case the action follows at once; the early returns
    // above skip it.
    if (self && self->actionOnDoubleAnimFinish) self->actionOnDoubleAnimFinish();
}

// Repositions the overlay on the count text each late frame, so it keeps up with a label that is
// carried by a flying token. With no count text the overlay stays where it is.
void ArtActivityCollectDoublePrefab::LateUpdate() {
    if (auto* label = collectCountText.Get())
        WorldSpace::SetPosition(GetTransform(), WorldSpace::Position(label->GetTransform()));
}

void ArtCollectTextAnimEvent::Start() {
    // An animator that is not assigned is looked up on this component's own object.
    auto* a = animator ? animator.Get() : GetGameObject()->GetComponent<engine::anim::Animator>();
    if (!a) return;
    // The handlers capture a reference instead of the bare pointer, so an event that arrives after
    // this component is gone does nothing.
    engine::Ref<ArtCollectTextAnimEvent> self = this;
    a->SetEventHandler("OnTouchText", [self](const std::string&) {
        if (self) self->OnTouchText();
    });
    a->SetEventHandler("PlayFinish", [self](const std::string&) {
        if (self) self->PlayFinish();
    });
}

// Relies on the overlay's Play having chosen a label; until then CountText is null and the event
// is ignored. The follower is added to the label on first use and found again afterwards, which
// keeps its stored scale and colour.
void ArtCollectTextAnimEvent::OnTouchText() {
    auto* overlay = _doublePrefab.Get();
    auto* label = overlay ? overlay->CountText() : nullptr;
    if (!label) return;
    auto* follow = label->GetGameObject()->GetComponent<ArtFollowCountText>();
    if (!follow) follow = label->GetGameObject()->AddComponent<ArtFollowCountText>();
    _follow = follow;
    follow->SetFollowTarget(followTarget.Get());
    label->SetText(overlay->CollectData().CollectDoubleString);
}

void ArtCollectTextAnimEvent::PlayFinish() {
    if (auto* follow = _follow.Get()) follow->FollowFinish();
    _follow = nullptr;
}

// ---- collect animation ----

void ArtActivityCollect::Awake() {
    // Taken before a presentation can recolour the label, so that PlayCollectAni can put this
    // colour back at each start.
    if (auto* label = collectCountText.Get()) _initialColor = label->GetColor();
}

void ArtActivityCollect::Init(ArtActivityCollectNormalPrefab* collectPrefab,
                              const ActivityCollectData& data) {
    _collectPrefab = collectPrefab;
    _data = data;
}

std::string ArtActivityCollect::Side(std::int32_t direction) {
    return direction == 3 ? "R" : "L";
}

void ArtActivityCollect::PlayCollectAni() {
    // A double overlay of the last presentation may have recoloured the count.
    if (auto* label = collectCountText.Get()) {
        label->SetColor(_initialColor);
        // Runs after the colour reset, so a follower that has stored a colour has the last word,
        // and it restores the scale as well.
        if (auto* follow = label->GetGameObject()->GetComponent<ArtFollowCountText>()) follow->ResetText();
    }
    auto* overlay = _collectPrefab ? _collectPrefab->DoublePrefab() : nullptr;
    if (_data.HasDouble && overlay) {
        DoubleCollectData doubled;
        doubled.CollectDoubleString = _data.CollectDoubleString;
        doubled.Direction = _data.Direction;
        doubled.AnchorKey = DoubleCollectData::OwnCountText;
        // Started ahead of the tokens; the overlay finds its label only after its own wait.
        overlay->InitData(doubled);
    }
    if (_data.CollectType == ActivityCollectData::CollectType1) {
        StartRoutine(PlayMoreAnim(this));
        if (IsActiveAndEnabled())
            StartRoutine(PlayCollectText(this, "IconCollectionNumber_" + Side(_data.Direction)));
    } else {
        PlayOneAnim();
    }
}

// Creates one token under animatorParent, or under this object if no parent is assigned. Returns
// null when the template yields no copy; otherwise PlayAni takes over the copy and destroys it
// after the flight.
engine::GameObject* ArtActivityCollect::MakeToken() {
    engine::GameObject* parent = animatorParent ? animatorParent.Get() : GetGameObject();
    engine::GameObject* copy = collectAnimator.Instantiate(parent);
    if (!copy) return nullptr;
    // A token made from its own asset cannot name the view it flies for.
    for (auto* event : copy->GetComponentsInChildren<CollectIconAnimEvent>(true))
        if (!event->collectUiLogic) event->collectUiLogic = _collectPrefab;
    // Activated only once the view is linked, so the link is in place when the clip raises
    // OnTouchIcon.
    copy->SetActive(true);
    return copy;
}

// The single token counts as the last one, so its end raises the finish action. Direction 2, for
// example, plays "Collect_Animation_L1".
void ArtActivityCollect::PlayOneAnim() {
    engine::GameObject* copy = MakeToken();
    RuvelCoroutine::StartCoroutine(
        PlayAni(this, copy, "Collect_Animation_" + Side(_data.Direction) + "1", true));
    auto* overlay = _collectPrefab ? _collectPrefab->DoublePrefab() : nullptr;
    // For one token the doubled count rides on the token's own label. If no copy was made, the
    // overlay keeps the text it had.
    if (overlay && copy) overlay->SetCollectCountText(copy->GetComponentInChildren<engine::ui::Text>(true));
}

engine::Routine ArtActivityCollect::PlayMoreAnim(engine::Ref<ArtActivityCollect> self) {
    // The number of tokens is fixed here: a count of 25 gives 10, a count of 3 gives 3.
    const int tokens = std::min(self->_data.CollectCount, MostTokens);
    for (int i = 0; i < tokens; ++i) {
        // The delay falls between tokens, not before the first. With 10 tokens and 0.15 s the last
        // one starts about 1.35 s after the first.
        if (i > 0) co_yield engine::WaitSeconds(self->delayTime);
        if (!self) co_return;
        engine::GameObject* copy = self->MakeToken();
        std::string clip = "Collect_Animation_" + Side(self->_data.Direction);
        // The clip number wraps after five: i = 4 gives 5, i = 5 gives 1 and i = 6 gives 2.
        clip += std::to_string(i % kClipsPerRound + 1);
        RuvelCoroutine::StartCoroutine(PlayAni(self, copy, std::move(clip), i == tokens - 1));
    }
    if (!self) co_return;
    // With several tokens the doubled count belongs on the shared count text, not on a token's
    // label.
    if (auto* overlay = self->_collectPrefab ? self->_collectPrefab->DoublePrefab() : nullptr)
        overlay->SetCollectCountText(self->collectCountText.Get());
}

// Plays one token's flight and cleans up after it. A null copy skips the clip but still reaches
// the end, so a last token that could not be made does not hold back the finish action.
engine::Routine ArtActivityCollect::PlayAni(engine::Ref<ArtActivityCollect> self,
                                            engine::Ref<engine::GameObject> copy, std::string clip,
                                            bool isLast) {
    // The particle's delay, 1 s by default, counts from the start of the last flight, not from the
    // moment the token touches the icon.
    if (isLast && self && self->IsActiveAndEnabled())
        self->StartRoutine(PlayParticle(self->touchIconParticleWaitTime, self->touchIconParticle));
    if (copy) {
        if (auto* animator = copy->GetComponent<engine::anim::Animator>()) {
            auto wait = AnimatorExtend::PlayWaitForComplete(animator, clip);
            co_yield std::move(wait);
        }
    }
    // The token may already have gone during the clip, for instance together with its parent,
    // hence the second test.
    if (copy) engine::Object::Destroy(copy.Get());
    if (isLast && self && self->_collectPrefab) self->_collectPrefab->OnCollectAnimFinish();
}

// The clip name is taken by value because the routine uses it after a wait, when the caller's
// temporary string no longer exists.
engine::Routine ArtActivityCollect::PlayCollectText(engine::Ref<ArtActivityCollect> self, std::string clip) {
    if (self->textDelayTime > 0) co_yield engine::WaitSeconds(self->textDelayTime);
    if (!self) co_return;
    if (auto* animator = self->collectTextAnimator.Get()) animator->Play(clip, 0, 0);
}

engine::Routine ArtActivityCollect::PlayParticle(float wait,
                                                 engine::Ref<engine::fx::ParticleSystem> particle) {
    if (wait > 0) co_yield engine::WaitSeconds(wait);
    if (auto* p = particle.Get()) p->Play();
}

void CollectIconAnimEvent::Start() {
    auto* a = animator ? animator.Get() : GetGameObject()->GetComponent<engine::anim::Animator>();
    if (!a) return;
    engine::Ref<CollectIconAnimEvent> self = this;
    a->SetEventHandler("OnTouchIcon", [self](const std::string&) {
        if (self) self->OnTouchIcon();
    });
    // The flight's clips move and scale the token through the curves "x", "y" and "scale".
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(a->GetTransform())) {
        // Guards the raw rect pointer in the setters below: the transform belongs to this object,
        // so it is touched only while the object exists.
        engine::Ref<engine::GameObject> token(a->GetGameObject());
        a->BindProperty("x", [token, rect](float x) {
            // Each curve writes one axis and reads the other back, so "x" and "y" can be applied
            // in either order.
            if (token) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        });
        a->BindProperty("y", [token, rect](float y) {
            if (token) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        });
        a->BindProperty("scale", [token, rect](float scale) {
            if (token) rect->localScale = {scale, scale, 1};
        });
    }
}

void CollectIconAnimEvent::OnTouchIcon() {
    if (auto* particle = iconParticle.Get()) particle->Play();
    if (auto* view = collectUiLogic.Get()) view->OnCollectTouchIcon();
}

// ---- the view ----

void ArtActivityCollectNormalPrefab::InitData(const ActivityCollectData& data) {
    if (auto* collect = artActivityCollect.Get()) collect->Init(this, data);
    // The two groups are switched on every call, so nothing stays visible from an earlier
    // presentation of the other type. A type that is neither 1 nor 2 hides both.
    for (const auto& go : collectCountObjects)
        if (go) go->SetActive(data.CollectType == ActivityCollectData::CollectType1);
    for (const auto& go : collectCountMoreObjects)
        if (go) go->SetActive(data.CollectType == ActivityCollectData::CollectType2);
    for (const auto& label : collectCountTexts)
        if (label) label->SetText(data.CollectNormalString);
}

void ArtActivityCollectNormalPrefab::PlayCollectAnim(bool state) {
    if (!state) return;
    if (auto* collect = artActivityCollect.Get()) collect->PlayCollectAni();
}

void ArtActivityCollectNormalPrefab::OnCollectTouchIcon() {
    if (actionOnCollectTouchIcon) actionOnCollectTouchIcon();
}

void ArtActivityCollectNormalPrefab::OnCollectAnimFinish() {
    // Calling an empty std::function throws, so a caller that sets no action is passed over.
    if (actionOnCollectAnimFinish) actionOnCollectAnimFinish();
}

}  // namespace Corvane::Home::Animations
