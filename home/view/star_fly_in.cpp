/*
 * Flies stars to the home bar's star icon and raises the shown count in stages, one for each
 * arrival. In StarView the routine Launch makes the stars; a FlyStarView plays its show, fly and
 * end groups in turn and reports after the flight, which leads to Arrived, the counter step and
 * the icon's collect tween. The finish callback waits until the arrivals match the number
 * launched. ArtStarView does the same bookkeeping for landings reported through UpdateText. Both
 * take a pending callback out of its member before running it, because it may start the next
 * fly-in.
 */
#include "home/view/star_fly_in.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/waits.h"
#include "home/popups/small_home_popups.h"
#include "story/story_view_service.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Home::View {

namespace {

using AnimationScript::Base::AnimationScriptGroup;
using ArtCore::WorldSpace;

constexpr float kStarGap = 0.5f;
constexpr std::int32_t kMostStars = 5;

// Empties the member before the call: the callback may store a new one in the same place, and
// clearing afterwards would lose it. A second call finds nothing and does nothing.
void Finish(std::function<void()>& callback) {
    if (auto done = std::exchange(callback, nullptr)) done();
}

void Place(const engine::Ref<engine::Transform>& transform, engine::Vector3 at) {
    if (auto* t = transform.Get()) WorldSpace::SetPosition(t, at);
}

}  // namespace

// ---- one star ----

void FlyStarView::PlayAnim(std::int32_t /*starAsset*/, engine::Vector3 start, engine::Vector3 end,
                           std::function<void()> cb) {
    WorldSpace::SetPosition(GetTransform(), start);
    Place(flyTransform, start);
    Place(startTransform, start);
    Place(endTransform, end);
    _callBack = std::move(cb);
    if (!IsActiveAndEnabled()) return;
    engine::Ref<FlyStarView> self = this;
    // The chain is show group, fly group, OnFlown. The routines can outlast the star, so each step
    // holds a Ref and checks it before going on.
    StartRoutine(PlayGroup(this, showAsg, [self] {
        if (self)
            self->StartRoutine(PlayGroup(self, self->flyAsg, [self] {
                if (self) self->OnFlown();
            }));
    }));
}

// Waits for the group, then runs `then`. A missing group counts as already played, so the chain
// goes on at once. If the star is gone after the wait, `then` is not called.
engine::Routine FlyStarView::PlayGroup(engine::Ref<FlyStarView> self, engine::Ref<AnimationScriptGroup> group,
                                       std::function<void()> then) {
    if (auto* g = group.Get()) {
        auto play = g->Play();
        co_yield std::move(play);
    }
    if (self && then) then();
}

void FlyStarView::OnFlown() {
    Finish(_callBack);
    engine::Ref<FlyStarView> self = this;
    auto destroy = [self] {
        if (self) engine::Object::Destroy(self->GetGameObject());
    };
    // Checked after the callback, which can have hidden the page: an inactive star goes at once
    // instead of starting the end group.
    if (!IsActiveAndEnabled()) {
        destroy();
        return;
    }
    if (auto* star = starCurrencyView.Get()) star->GetGameObject()->SetActive(false);
    StartRoutine(PlayGroup(this, endAsg, destroy));
}

// Copies the rotation each frame, so whatever turns starTransform turns the star picture as well.
void FlyStarView::Update() {
    auto* star = starCurrencyView.Get();
    auto* follow = starTransform.Get();
    if (star && follow) star->GetTransform()->localRotation = follow->localRotation;
}

// ---- StarView ----

void StarView::FlyStarAnimation(std::int32_t addStarCount, std::function<void()> finishCb) {
    // A fly-in replaced by this one still completes, so whoever waits on it goes on; but only once
    // this one is in place, since that completion may start the next fly-in at once.
    auto replaced = std::exchange(_flyFlowComplete, nullptr);
    // SkipAnimation drops the member's callback without running it, so the old one has to be in
    // `replaced` by now. It also stops the old launches and removes the old stars before the
    // counts below are set again.
    if (replaced) SkipAnimation();
    const bool flies = addStarCount >= 1 && GetGameObject()->ActiveInHierarchy();
    if (flies) {
        _flyFlowComplete = std::move(finishCb);
        // The number of stars can differ from the amount: 1, 2, 3 and 5 fly as they are, while 4
        // and all above 5 fly as five. An amount of 12 gives flying = 5, so the 12 is spread over
        // five stages.
        const std::int32_t flying =
            (addStarCount <= 3 || addStarCount == kMostStars) ? addStarCount : kMostStars;
        _curFinishStarCount = 0;
        _targetFinishStarCount = flying;
        _number.emplace(0, addStarCount, flying);
        // Started only after the counts and _number are set, since the first launch can reach
        // Arrived directly, which uses them.
        StartRoutine(Launch(this, flying));
    } else if (addStarCount >= 1) {
        // The home page is hidden: the counter takes the amount at once.
        StepCounter(addStarCount);
    }
    if (replaced) replaced();
    // finishCb was moved away only if stars fly. For an amount below 1 or a hidden page it is
    // still here and runs now, after the replaced one.
    if (!flies && finishCb) finishCb();
}

// Waits between stars but not after the last: three stars start at 0, 0.5 and 1 s. The view may go
// during a wait, so it is checked before each launch.
engine::Routine StarView::Launch(engine::Ref<StarView> self, std::int32_t stars) {
    for (std::int32_t i = 0; i < stars; ++i) {
        if (!self) co_return;
        self->LaunchOne();
        if (i + 1 < stars) co_yield engine::WaitSeconds(kStarGap);
    }
}

void StarView::LaunchOne() {
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileHomeStarCollect, {});
    if (!flyStarTemplate) flyStarTemplate = ArtCore::ObjectTemplate::FromCatalog(FlyStarAddress);
    auto* parent = GetTransform()->Parent();
    engine::GameObject* made =
        flyStarTemplate.Instantiate(parent ? parent->GetGameObject() : GetGameObject());
    auto* star = made ? made->GetComponent<FlyStarView>() : nullptr;
    engine::Ref<StarView> self = this;
    auto arrived = [self] {
        if (self) self->Arrived();
    };
    // A star that cannot be made still counts as arrived; otherwise the arrivals would stay below
    // the target and the finish callback would not come.
    if (!star) {
        if (made) engine::Object::Destroy(made);
        arrived();
        return;
    }
    made->SetActive(true);
    // Kept so that SkipAnimation and OnDisable can remove stars still in flight.
    _starList.emplace_back(star);
    // 4.5 layout units below the screen's centre; world space is the screen's pixels.
    using Infrastructure::Layout::LayoutControl;
    const engine::Vector3 start = LayoutControl::LayoutToScreen({0, LayoutControl::GetLayoutY(-4.5f), 0});
    const engine::Vector3 end = starAnimationEnd ? WorldSpace::Position(starAnimationEnd.Get()) : start;
    star->PlayAnim(StarAsset(), start, end, arrived);
}

// Steps the counter and counts the arrival before the icon's tween starts, because the tween's
// completion compares that count with the target. Without an icon the comparison is made directly.
void StarView::Arrived() {
    StepCounter(_number ? _number->GetCurStageStep() : 0);
    _curFinishStarCount += 1;
    if (auto* shine = getStarAnimation1.Get())
        Infrastructure::Animation::DoTween::DoTweenAnimationExtension::Play(shine, true);
    if (auto* particle = getParticle.Get()) particle->Play();
    auto* icon = getStarAnimation.Get();
    if (!icon) {
        StarAnimationFinished();
        return;
    }
    // The icon's collect tween ends the fly-in once every star has arrived.
    engine::Ref<StarView> self = this;
    icon->hasOnComplete = true;
    icon->onComplete = {[self] {
        if (self) self->StarAnimationFinished();
    }};
    Infrastructure::Animation::DoTween::DoTweenAnimationExtension::Play(icon, true);
}

// With three stars, a call at count 1 or 2 returns and one at 3 completes the fly-in. State is
// reset before the callback runs, so a fly-in started from it keeps its own counts. A further call
// at 0 of 0 passes the check but finds no callback.
void StarView::StarAnimationFinished() {
    if (_curFinishStarCount < _targetFinishStarCount) return;
    _curFinishStarCount = _targetFinishStarCount = 0;
    _number.reset();
    Finish(_flyFlowComplete);
}

void StarView::SkipAnimation() {
    StopAllRoutines();
    for (const auto& star : _starList)
        if (star) engine::Object::Destroy(star->GetGameObject());
    _starList.clear();
    _flyFlowComplete = nullptr;
    _curFinishStarCount = _targetFinishStarCount = 0;
}

// The stars are made under the view's parent where it has one, so disabling the view would not
// take them along; they are destroyed here.
void StarView::OnDisable() {
    StopAllRoutines();
    for (const auto& star : _starList)
        if (star) engine::Object::Destroy(star->GetGameObject());
    _starList.clear();
}

// Stars that removed themselves leave empty references in the list, so its size alone would be too
// high.
std::size_t StarView::FlyingStarCount() const {
    return static_cast<std::size_t>(std::count_if(_starList.begin(), _starList.end(),
                                                  [](const auto& star) { return static_cast<bool>(star); }));
}

// ---- ArtStarView ----

void ArtStarView::FlyStarAnimation(std::int32_t addStarCount, std::function<void()> finishCb) {
    // A fly-in replaced by this one still completes, once this one is in place (see StarView).
    auto replaced = std::exchange(_finishCb, nullptr);
    _count = 0;
    _addStarCount = addStarCount;
    auto* generator = addStarCount > 1 ? moreStarAni.Get() : oneStarAni.Get();
    const bool flies = addStarCount >= 1 && generator && GetGameObject()->ActiveInHierarchy();
    if (flies) {
        _finishCb = std::move(finishCb);
        generator->PlayFlyAnim(addStarCount);
        _number.emplace(0, addStarCount, addStarCount);
    } else {
        // Covers a hidden page, a missing generator and amounts below 1; a negative amount steps
        // the counter by 0.
        StepCounter(std::max(addStarCount, 0));
    }
    if (replaced) replaced();
    if (!flies && finishCb) finishCb();
}

// For an amount of 3 there are three stages, and the third landing completes the fly-in. _number
// goes before the callback runs, as that may set up the next one. A landing with no fly-in under
// way is ignored.
void ArtStarView::UpdateText() {
    if (!_number) return;
    StepCounter(_number->GetCurStageStep());
    _count += 1;
    if (_count == _addStarCount) {
        _count = 0;
        _number.reset();
        Finish(_finishCb);
    }
}

// Unlike StarView's, this runs the pending callback. The stages not yet landed are not added to
// the counter here.
void ArtStarView::SkipAnimation() {
    if (_finishCb) {
        _count = 0;
        _number.reset();
        Finish(_finishCb);
    }
    if (auto* one = oneStarAni.Get()) one->ClearAllChild();
    if (auto* more = moreStarAni.Get()) more->ClearAllChild();
}

void StarView::StarButtonClicked() {
    if (!TileStory::StoryViewService::StoryIsOpen()) return;
    Popup::NextLevelPopup::ShowNextLevelPopup({}, {}, Popup::NextLevelPopupType::HomeStarBarClick, {},
                                              PreGamePopupSource::home);
}

}  // namespace Corvane::Home::View
