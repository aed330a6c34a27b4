/*
 * Scrolls the rows and flies the bee with tweens that take their time and curve from one table:
 * seconds a row times the rows crossed, up to a limit. The bee's routine leads: after its opening
 * waits it starts the scroll and the flight together, sees the flight out, then sets the bee to
 * follow and reports the finished move to the page. The rows can also be scrolled alone, with no
 * bee. Each tween is kept in a member, and the one before it is killed before a new one takes its
 * place.
 */
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_move_anim.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_spine.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/tween/tweener.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/waits.h"

namespace ArtDivozAdudoz::Art {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Curve;
using engine::view::Float;
using engine::view::RefOf;

// Takes the member by reference, so the handle is cleared along with the tween; an empty handle is
// fine.
void Kill(engine::tween::TweenPtr& tween) {
    if (tween) tween->Kill();
    tween = nullptr;
}

}  // namespace

// ---- timing table and the rows' scroll

float ArtDivozAdudozTableViewMoveAnim::GetAnimationTime(bool isFirstOpen, bool isUp) const {
    // Seconds for one row, not for the whole move: callers multiply it by `GetOffsetCount`.
    if (isFirstOpen) return isUp ? arrowScrollFirstUpTime : arrowScrollFirstDownTime;
    return isUp ? arrowScrollUpTime : arrowScrollDownTime;
}

const engine::anim::AnimationCurve& ArtDivozAdudozTableViewMoveAnim::GetAnimationCurve(bool isFirstOpen,
                                                                                       bool isUp) const {
    if (isFirstOpen) return isUp ? arrowScrollFirstUpCurve : arrowScrollFirstDownCurve;
    return isUp ? arrowScrollUpCurve : arrowScrollDownCurve;
}

// Rows that count towards the time: with a limit of 30, going from 40 to 35 counts 5 and from 40
// to 0 counts 30. A limit below 0 counts as 0, which makes the move take no time.
int ArtDivozAdudozTableViewMoveAnim::GetOffsetCount(int start, int end) const {
    return std::min(std::abs(end - start), std::max(limitCount, 0));
}

// `startIndex` gives just the direction and the time; the scroll itself sets out from wherever the
// table stands.
void ArtDivozAdudozTableViewMoveAnim::PlayTableMove(bool isFirstOpen, int startIndex, int endIndex,
                                                    ArtDivozAdudozUIPrefab& table) {
    // Smaller indexes lie higher on the track. Equal ones count as down, with a duration of 0.
    const bool up = endIndex < startIndex;
    const float duration =
        GetAnimationTime(isFirstOpen, up) * static_cast<float>(GetOffsetCount(startIndex, endIndex));
    // Two scrolls alive at once would both write the table's scroll top, so the older one goes
    // first.
    Kill(scroll_);
    engine::Ref<ArtDivozAdudozUIPrefab> view = &table;
    // The bee's flight passes its end index through the same `GetTableScrollToIndex`, so the rows
    // and the bee head for the same row.
    const float to = table.ScrollTopFor(GetTableScrollToIndex(endIndex));
    auto tween = engine::tween::To([view] { return view ? view->ScrollTop() : 0.0f; },
                                   [view](const float& at) {
                                       if (view) view->SetScrollTop(at);
                                   },
                                   to, duration);
    tween->SetEase(GetAnimationCurve(isFirstOpen, up));
    // The link asks whether the table still stands, and the getter and setter check it too, since
    // the tween outlives this call.
    tween->SetLink([view] { return static_cast<bool>(view); });
    scroll_ = tween;
}

// The table comes as a Ref by value, because the routine keeps it across a wait.
engine::Routine ArtDivozAdudozTableViewMoveAnim::PlayTableMoveTop(bool isFirstOpen, int startIndex,
                                                                  engine::Ref<ArtDivozAdudozUIPrefab> table) {
    if (!table) co_return;
    const bool up = startIndex > 0;
    PlayTableMove(isFirstOpen, startIndex, 0, *table);
    // Returns 0.2 s before the scroll ends, so the caller goes on during its last stretch: 30 rows
    // at 0.05 s take 1.5 s and the wait is 1.3 s. From row 0 the result is negative and there is
    // no wait.
    const float wait =
        GetAnimationTime(isFirstOpen, up) * static_cast<float>(GetOffsetCount(startIndex, 0)) - 0.2f;
    if (wait > 0) co_yield engine::WaitSeconds(wait);
}

void ArtDivozAdudozTableViewMoveAnim::OnDestroy() {
    // The scroll's link watches the table and not this component, so the component stops it
    // itself.
    Kill(scroll_);
}

// ---- the bee

void ArtDivozAdudozBeeMoveAnim::SetState(int state) {
    if (beeStateHelper) beeStateHelper->SetArtDivozAdudozBeeState(static_cast<ArtDivozAdudozBeeState>(state));
}

// The way down has three parts: a drop-off animation before the flight, a landing one timed to its
// end, then the loop. The way up waits for the flight itself and may go on to the top step.
engine::Routine ArtDivozAdudozBeeMoveAnim::PlayArrowAnimToGo(bool isFirstOpen, int startIndex, int endIndex,
                                                             engine::Ref<ArtDivozAdudozUIPrefab> table) {
    co_yield engine::WaitSeconds(0.4);
    const bool up = endIndex < startIndex;
    if (up) {
        if (upDaley > 0) co_yield engine::WaitSeconds(upDaley);
    } else {
        if (beeSpine) beeSpine->PlayAnimation(ArtDivozAdudozSpine::SpineNameXiaLuo1, false);
        if (downDaley1 > 0) co_yield engine::WaitSeconds(downDaley1);
    }
    // Checked after the waits, as the table may have gone meanwhile.
    if (!table || !tableViewMoveAnim) co_return;
    // Scroll and flight start in the same step with the same arguments, which gives them one
    // duration and one curve and keeps the bee with the rows.
    tableViewMoveAnim->PlayTableMove(isFirstOpen, startIndex, endIndex, *table);
    PlayBeeMoveAnim(isFirstOpen, startIndex, endIndex, *table);
    if (!up) {
        const float duration = tableViewMoveAnim->GetAnimationTime(isFirstOpen, up) *
                               static_cast<float>(tableViewMoveAnim->GetOffsetCount(startIndex, endIndex));
        // The landing starts `downDaley2` before the flight ends: a flight of 2 s and a delay of
        // 0.5 s wait 1.5 s, then 0.5 s. A flight shorter than the delay starts its landing at
        // once.
        co_yield engine::WaitSeconds(std::max(0.0f, duration - downDaley2));
        if (beeSpine) beeSpine->PlayAnimation(ArtDivozAdudozSpine::SpineNameXiaLuo2, false);
        if (downDaley2 > 0) co_yield engine::WaitSeconds(downDaley2);
        if (beeSpine) beeSpine->PlayAnimation(ArtDivozAdudozSpine::SpineNameLoop, true);
    } else {
        // Named, not a temporary of the yield: the compiler destroys such a temporary twice.
        engine::WaitUntil flown([path = path_] { return !path || !path->IsActive() || path->IsComplete(); });
        // The wait holds its own copy of the tween, so it follows this flight even if `path_` is
        // replaced, and it also ends when the tween is no longer active.
        co_yield std::move(flown);
        if (!table) co_return;
        // An end index below 0 means the top step, which is above the table, so the bee has a
        // further stretch after the highest row.
        if (endIndex < 0) PlayBeeMoveTopAnim(isFirstOpen, true, *table);
    }
    // Set after the flight, whose own callbacks put the bee in the animation state.
    SetState(static_cast<int>(ArtDivozAdudozBeeState::Follow));
    if (table) table->FinishMove(startIndex, endIndex);
}

void ArtDivozAdudozBeeMoveAnim::PlayBeeMoveAnim(bool isFirstOpen, int startIndex, int endIndex,
                                                ArtDivozAdudozUIPrefab& table) {
    const bool up = endIndex < startIndex;
    // The same sum as in `PlayTableMove`; without the timing component the flight takes no time.
    const float duration =
        tableViewMoveAnim ? tableViewMoveAnim->GetAnimationTime(isFirstOpen, up) *
                                static_cast<float>(tableViewMoveAnim->GetOffsetCount(startIndex, endIndex))
                          : 0.0f;
    // Both are killed before the top share is reset below; a top stretch still running would write
    // its share over the 0.
    Kill(path_);
    Kill(top_);
    engine::Ref<ArtDivozAdudozUIPrefab> view = &table;
    engine::Ref<ArtDivozAdudozBeeMoveAnim> self = this;
    table.SetBeeTopShare(0);
    // The bee's place is a row number with a fraction, so 7.5 is halfway between rows 7 and 8.
    auto tween = engine::tween::To(
        [view] { return view ? view->BeeRow() : 0.0f; },
        [view](const float& row) {
            if (view) view->SetBeeRow(row);
        },
        static_cast<float>(ArtDivozAdudozTableViewMoveAnim::GetTableScrollToIndex(endIndex)), duration);
    if (tableViewMoveAnim) tween->SetEase(tableViewMoveAnim->GetAnimationCurve(isFirstOpen, up));
    // The callbacks below use this component as well as the table, so the link asks for both.
    tween->SetLink([view, self] { return view && self; });
    tween->OnStart([self, up] {
        if (!self) return;
        // Claim buttons are revealed on the way up only; a flight down leaves the flag false, and
        // `OnUpdate` then does nothing.
        self->_isUpdateVisibleCell = up;
        self->SetState(static_cast<int>(ArtDivozAdudozBeeState::Animation));
    });
    tween->OnUpdate([self, view] {
        if (self && view && self->_isUpdateVisibleCell) view->RevealReachedClaims();
    });
    tween->OnComplete([self, view] {
        if (!self) return;
        // The last step of the flight may land on a row exactly.
        if (view && self->_isUpdateVisibleCell) view->RevealReachedClaims();
        self->_isUpdateVisibleCell = false;
        self->SetState(static_cast<int>(ArtDivozAdudozBeeState::Animation));
    });
    path_ = tween;
}

// Moves the bee's top share from its present value to 1. The time is that of `TopItemCount` rows,
// whatever the length of the flight before it.
void ArtDivozAdudozBeeMoveAnim::PlayBeeMoveTopAnim(bool isFirstOpen, bool isUp,
                                                   ArtDivozAdudozUIPrefab& table) {
    const float duration = tableViewMoveAnim
                               ? tableViewMoveAnim->GetAnimationTime(isFirstOpen, isUp) *
                                     static_cast<float>(ArtDivozAdudozTableViewMoveAnim::TopItemCount)
                               : 0.0f;
    Kill(top_);
    engine::Ref<ArtDivozAdudozUIPrefab> view = &table;
    auto tween = engine::tween::To([view] { return view ? view->BeeTopShare() : 0.0f; },
                                   [view](const float& share) {
                                       if (view) view->SetBeeTopShare(share);
                                   },
                                   1.0f, duration);
    if (tableViewMoveAnim) tween->SetEase(tableViewMoveAnim->GetAnimationCurve(isFirstOpen, isUp));
    tween->SetLink([view] { return static_cast<bool>(view); });
    top_ = tween;
    table.ShowTopClaim();
}

void ArtDivozAdudozBeeMoveAnim::OnDestroy() {
    // The top stretch is linked to the table alone and would not notice this component going, so
    // both tweens are stopped here.
    Kill(path_);
    Kill(top_);
}

void RegisterDivozAdudozMoveAnims() {
    ComponentRegistry::Register<ArtDivozAdudozTableViewMoveAnim>(
        "ArtDivozAdudozTableViewMoveAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& move = static_cast<ArtDivozAdudozTableViewMoveAnim&>(c);
            // Times and curves fall back to the values the component already has when the asset
            // does not give them.
            move.arrowScrollFirstUpTime = Float(f, "arrowScrollFirstUpTime", move.arrowScrollFirstUpTime);
            move.arrowScrollFirstDownTime =
                Float(f, "arrowScrollFirstDownTime", move.arrowScrollFirstDownTime);
            move.arrowScrollUpTime = Float(f, "arrowScrollUpTime", move.arrowScrollUpTime);
            move.arrowScrollDownTime = Float(f, "arrowScrollDownTime", move.arrowScrollDownTime);
            move.arrowScrollFirstUpCurve = Curve(f, "arrowScrollFirstUpCurve", move.arrowScrollFirstUpCurve);
            move.arrowScrollFirstDownCurve =
                Curve(f, "arrowScrollFirstDownCurve", move.arrowScrollFirstDownCurve);
            move.arrowScrollUpCurve = Curve(f, "arrowScrollUpCurve", move.arrowScrollUpCurve);
            move.arrowScrollDownCurve = Curve(f, "arrowScrollDownCurve", move.arrowScrollDownCurve);
            // Read as a number and cut to a whole one: 30.7 becomes 30.
            move.limitCount = static_cast<int>(f.Number("limitCount", move.limitCount));
        });
    ComponentRegistry::Register<ArtDivozAdudozBeeMoveAnim>(
        "ArtDivozAdudozBeeMoveAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& bee = static_cast<ArtDivozAdudozBeeMoveAnim&>(c);
            bee.tableViewMoveAnim = RefOf<ArtDivozAdudozTableViewMoveAnim>(f, "tableViewMoveAnim");
            bee.beeSpine = RefOf<ArtDivozAdudozSpine>(f, "beeSpine");
            bee.beeStateHelper = RefOf<ArtDivozAdudozBeeStateHelper>(f, "beeStateHelper");
            bee.upDaley = Float(f, "upDaley", bee.upDaley);
            bee.downDaley1 = Float(f, "downDaley1", bee.downDaley1);
            bee.downDaley2 = Float(f, "downDaley2", bee.downDaley2);
        });
    ComponentRegistry::Register<ArtDivozAdudozSpine>(
        "ArtDivozAdudozSpine", [](engine::Component& c, const ComponentFields& f) {
            static_cast<ArtDivozAdudozSpine&>(c).skeletonAnimation =
                RefOf<engine::fx::SkeletonAnimation>(f, "skeletonAnimation");
        });
    // It reads no fields, but is registered by name like the others, since the bee's
    // `beeStateHelper` refers to one.
    ComponentRegistry::Register<ArtDivozAdudozBeeStateHelper>(
        "ArtDivozAdudozBeeStateHelper", [](engine::Component&, const ComponentFields&) {});
}

}  // namespace ArtDivozAdudoz::Art
