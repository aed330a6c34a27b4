/*
 * Turns the players of a race into track items and flies a marker on each track from an old count
 * to a new one. `Items` works out the start and end counts, a list hands them to its rows through
 * `ISpaceRaceRow`, and the track animation clamps them, places the rocket and picks a flight. A
 * flight is a routine that plays animator states around one move. `Update` advances that move, and
 * the two meet only in `_moving`, which the routine polls. The goal at a row's top waits for the
 * rocket's trigger body and reports back through the row.
 */
#include "activities/races/space_race/space_race_tracks.h"

#include <algorithm>
#include <cstdlib>

#include "activities/entrance/activity_helpers.h"
#include "activities/races/space_race/space_race_system.h"
#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/trigger_box.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_kit/animation/animator_extend.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/layout/layout_control.h"

namespace ActivitySpaceRace {

LOGIC_REGISTER(SpaceItem);

namespace {

using ArtView::Animation::AnimatorExtend;
using engine::ui::Vector2;

// Null for a null object and also for one whose transform is not a `RectTransform`, so callers
// test the result before they use it.
engine::ui::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

// A height in layout units above the centre of the object's parent, as a height in the parent's
// space (the canvas's world space is screen pixels).
float LayoutYInParent(engine::GameObject* object, float layoutY) {
    using Infrastructure::Layout::LayoutControl;
    // The standard width stands in while the screen size has no width, which also keeps the
    // division below away from zero.
    const float units = LayoutControl::GetScreenSize().x > 0 ? LayoutControl::GetScreenSize().x
                                                             : LayoutControl::GetStandardWidth();
    // Layout units become pixels by the width ratio, for heights too: on a screen 1080 pixels and
    // 10.8 units wide, a height of 3 units is 3 * 1080 / 10.8 = 300 pixels.
    const float pixels = layoutY * static_cast<float>(engine::ui::Screen::Width()) / units;
    auto* parent = object ? RectOf(object->Parent()) : nullptr;
    if (!parent) return pixels;
    // The offset is added in world space and then brought back, so the parent's own scale and
    // position are accounted for. Without a parent rect the plain pixel height is returned.
    const Vector2 origin = parent->TransformPoint({0, 0});
    return parent->InverseTransformPoint({origin.x, origin.y + pixels}).y;
}

// Where an object stands in its parent, whatever its anchors: the markers of a track may hang
// from the screen's top or bottom while the runner moves between them.
Vector2 PlaceOf(engine::GameObject* object) {
    auto* rect = RectOf(object);
    return rect ? rect->LocalPosition() : Vector2{};
}

// A curve field: [time, value, time, value], a straight line between the two keys.
void ReadCurve(const engine::view::ComponentFields& f, const char* name,
               engine::anim::AnimationCurve& curve) {
    // Exactly two keys are accepted: [0, 0, 1, 1] is a straight ramp. With another number of
    // values the curve keeps what it had, which is the default from the header on a new component.
    const auto keys = f.Numbers(name);
    if (keys.size() != 4) return;
    curve = engine::anim::AnimationCurve::Linear(static_cast<float>(keys[0]), static_cast<float>(keys[1]),
                                                 static_cast<float>(keys[2]), static_cast<float>(keys[3]));
}

}  // namespace

// ---- SpaceFlight ----

std::int32_t SpaceFlight::GetIndexRange(std::int32_t index, std::int32_t max, std::int32_t min) {
    // The lower bound is applied last, so it wins if `max` is below `min`. With bounds 0 and 10,
    // 12 becomes 10 and -1 becomes 0.
    return std::max(min, std::min(index, max));
}

// Expects clamped counts. With a max of 10, 3 to 7 is Up, 3 to 10 is Rush, 10 to 4 is Down and 10
// to 10 is None, so a rocket already at the top does not rush again. The tests for a fall and for
// no change must come before the one against `max`.
SpaceAnimType SpaceFlight::GetAnimType(std::int32_t start, std::int32_t end, std::int32_t max) {
    if (end < start) return SpaceAnimType::Down;
    if (end == start) return SpaceAnimType::None;
    return end < max ? SpaceAnimType::Up : SpaceAnimType::Rush;
}

// With markers at -100 and 400 and a max of 10, count 4 stands at -100 + 500 / 10 * 4 = 100. The
// single step for a small max also avoids dividing by zero.
float SpaceFlight::GetIndexPosition(float startY, float endY, std::int32_t now, std::int32_t max) {
    const float steps = max >= 2 ? static_cast<float>(max) : 1.0f;
    return startY + (endY - startY) / steps * static_cast<float>(now);
}

// ---- SpaceRaceTrackCounts ----

std::pair<std::int32_t, std::int32_t> SpaceRaceTrackCounts::CreateSpaceItems(
    ActivityCore::PVP::IPvpPlayer& player, bool isDown) {
    // With 5 last shown and 2 now, the down flag gives (5, 2), a fall; without it the pair is (0,
    // 2), a climb from the bottom. A Down flight therefore needs the flag.
    const std::int32_t end = player.GetCupCount();
    const std::int32_t last = player.LastCupCount();
    if (isDown) return {last, end};
    return {end < last ? 0 : last, end};
}

std::pair<std::int32_t, std::int32_t> SpaceRaceTrackCounts::CreateSpaceItemsWithCompletedTask(
    ActivityCore::PVP::IPvpPlayer& player, bool isDown) {
    // Everyone but the leader gets equal start and end counts, which `GetAnimType` turns into
    // None: they stand at their count while the winner flies.
    if (player.GetRank() == 1) return CreateSpaceItems(player, isDown);
    return {player.GetCupCount(), player.GetCupCount()};
}

std::vector<SpaceItem> SpaceRaceTrackCounts::Items(SpaceRaceSystem& race) {
    const std::int32_t requirement = race.GetRequirement();
    const auto& players = race.GetAllPlayers();
    // One player must be both first in rank and at the requirement. A requirement below 1 never
    // counts as finished, since otherwise a count of 0 would already meet it.
    const bool finished = std::any_of(players.begin(), players.end(), [requirement](const auto& player) {
        return player && player->GetRank() == 1 && requirement >= 1 && player->GetCupCount() >= requirement;
    });
    std::vector<SpaceItem> items;
    // The current user first, the others in list order.
    std::vector<std::shared_ptr<ActivityCore::PVP::IPvpPlayer>> ordered;
    // Two passes over the list put the current user in front and keep the order of the others;
    // null entries drop out here, so the loop below can dereference freely.
    for (const auto& player : players)
        if (player && player->IsCurrentUser()) ordered.push_back(player);
    for (const auto& player : players)
        if (player && !player->IsCurrentUser()) ordered.push_back(player);
    for (const auto& player : ordered) {
        const auto counts = finished ? CreateSpaceItemsWithCompletedTask(*player, race.IsDown())
                                     : CreateSpaceItems(*player, race.IsDown());
        SpaceItem item;
        item.IsSelf = player->IsCurrentUser();
        item.Name = Corvane::Activity::ActivityCommonHelper::GetNameLimit10(player->GetName());
        item.TeamId = player->GetTeamId();
        item.TeamLogo = player->GetTeamLogo();
        item.IsFirstRank = player->GetRank() == 1;
        item.AniStartCount = counts.first;
        item.AniEndCount = counts.second;
        item.MaxCount = requirement;
        items.push_back(std::move(item));
    }
    // This must follow the loop, because the start counts above come from the counts last shown.
    // In a finished race they are left alone here, so the winner's flight keeps its starting
    // point.
    if (!finished) race.RefreshLastShowCount();
    // Cleared only after the loop has read it for every player, so one lost level does not make
    // later calls show a fall again.
    race.SetIsDown(false);
    return items;
}

// ---- ArtSpaceRaceRocketAnim ----

engine::GameObject* ArtSpaceRaceRocketAnim::Rocket() {
    return rocket ? rocket.Get() : GetGameObject();
}

Vector2 ArtSpaceRaceRocketAnim::RocketPosition() const {
    return PlaceOf(rocket ? rocket.Get() : GetGameObject());
}

// Only the markers' heights matter; x is 0 for every count. The heights are local positions, so
// the markers and the rocket must share one parent space. A marker that is not set counts as
// height 0.
Vector2 ArtSpaceRaceRocketAnim::GetIndexPosition(std::int32_t now, std::int32_t max) const {
    const float startY = PlaceOf(rocketStartPosition.Get()).y;
    const float endY = PlaceOf(rocketEndPosition.Get()).y;
    return {0, SpaceFlight::GetIndexPosition(startY, endY, now, max)};
}

// The goal's `TriggerBox2D` reacts to this body. One already on the object is kept, so the rocket
// never gets a second from here.
void ArtSpaceRaceRocketAnim::Awake() {
    // The rocket is what enters its row's goal.
    if (auto* moved = Rocket(); moved && !moved->GetComponent<engine::ui::TriggerBody2D>())
        moved->AddComponent<engine::ui::TriggerBody2D>();
}

void ArtSpaceRaceRocketAnim::PlaceRocket(Vector2 at) {
    if (auto* rect = RectOf(Rocket())) rect->SetLocalPosition(at);
}

// The rocket is put at the start count before the flight begins, because the move later takes its
// origin from where the rocket stands. With equal clamped counts that placement is the whole
// effect. Counts 12 and 3 with a max of 10 become a fall from 10 to 3; a negative max is taken as
// 0, which leaves both counts at 0.
void ArtSpaceRaceRocketAnim::PlayRocketAnim(std::int32_t startIndex, std::int32_t endIndex,
                                            std::int32_t maxIndex) {
    const std::int32_t max = std::max(maxIndex, 0);
    const std::int32_t start = SpaceFlight::GetIndexRange(startIndex, max, 0);
    PlaceRocket(GetIndexPosition(start, max));
    const std::int32_t end = SpaceFlight::GetIndexRange(endIndex, max, 0);
    _lastType = SpaceFlight::GetAnimType(start, end, max);
    StartFlight(_lastType, {start, end, max});
}

// Finishes without waiting: the flight runs as a routine of its own, so a caller that yields on
// this one is not held until the rocket lands.
engine::Routine ArtSpaceRaceRocketAnim::PlayShowAnim(std::int32_t start, std::int32_t end, std::int32_t max) {
    PlayRocketAnim(start, end, max);
    co_return;
}

void ArtSpaceRaceRocketAnim::StartFlight(SpaceAnimType type, SpaceAnimParam param) {
    switch (type) {
        case SpaceAnimType::Up:
            StartRoutine(PlayUpAnim(param));
            break;
        case SpaceAnimType::Down:
            StartRoutine(PlayDownAnim(param));
            break;
        case SpaceAnimType::Rush:
            StartRoutine(PlayRushAnim(param));
            break;
        case SpaceAnimType::None:
            break;
    }
}

// Up and Down take their time per step: 3 to 7 with a move time of 1 lasts 4 seconds. Rush takes
// one total time, scaled by a curve read at the start's share of the track: from 4 of 10 the curve
// is read at 0.4, and a value of 0.5 there halves the time. Rush also aims at its own marker, x
// included, not at a count's place. `_curve` points at a field of this component, so it lives as
// long as the move.
void ArtSpaceRaceRocketAnim::SetDoTweenInfo(std::int32_t start, std::int32_t end, std::int32_t max) {
    const auto type = SpaceFlight::GetAnimType(start, end, max);
    const float steps = static_cast<float>(std::min(std::abs(end - start), max));
    switch (type) {
        case SpaceAnimType::Up:
            _duration = rocketMoveUpTime * steps;
            _curve = &rocketMoveUpCurve;
            _to = GetIndexPosition(end, max);
            break;
        case SpaceAnimType::Down:
            _duration = rocketMoveDownTime * steps;
            _curve = &rocketMoveDownCurve;
            _to = GetIndexPosition(end, max);
            break;
        case SpaceAnimType::Rush:
            _duration =
                rocketMoveEndTime * rocketRushTimeCurve.Evaluate(
                                        max > 0 ? static_cast<float>(start) / static_cast<float>(max) : 0.0f);
            _curve = &rocketMoveEndCurve;
            _to = PlaceOf(rocketRushPosition.Get());
            break;
        case SpaceAnimType::None:
            return;
    }
    // The new move replaces any earlier one.
    _from = RocketPosition();
    _elapsed = 0;
    _moving = true;
}

// At 1 second of a 4 second move f is 0.25, and a straight curve puts the rocket a quarter of the
// way along. A duration of 0 or less finishes in a single update. The last placement uses `_to`
// itself because a curve need not end at 1.
void ArtSpaceRaceRocketAnim::Update() {
    if (!_moving) return;
    _elapsed += static_cast<float>(engine::Time::DeltaTime());
    const float f = _duration > 0 ? std::min(_elapsed / _duration, 1.0f) : 1.0f;
    const float eased = _curve ? _curve->Evaluate(f) : f;
    PlaceRocket(_from + (_to - _from) * eased);
    if (f >= 1.0f) {
        PlaceRocket(_to);
        _moving = false;
    }
}

// The setup runs first and raises `_moving`; `Update` lowers it at the end of the move. For a None
// flight the setup leaves the flag as it is.
engine::Routine ArtSpaceRaceRocketAnim::PlayRocketAnimToMove(SpaceAnimParam param) {
    SetDoTweenInfo(param.StartIndex, param.EndIndex, param.MaxIndex);
    while (_moving) co_yield engine::NextFrame;
}

// The parameter is taken by value because the routine outlives the call that started it; a
// reference to the caller's counts would dangle after the first yield. The move starts only once
// "Launch" has played out.
engine::Routine ArtSpaceRaceRocketAnim::PlayUpAnim(SpaceAnimParam param) {
    co_yield AnimatorExtend::PlayWaitForComplete(rocketAnimator.Get(), "Launch");
    co_yield PlayRocketAnimToMove(param);
    co_yield AnimatorExtend::PlayWaitForComplete(rocketAnimator.Get(), "Arrive");
}

// The fall has no lead-in: "Fail" is started without waiting, so it plays while the rocket moves
// down.
engine::Routine ArtSpaceRaceRocketAnim::PlayDownAnim(SpaceAnimParam param) {
    if (rocketAnimator) rocketAnimator->Play("Fail");
    co_yield PlayRocketAnimToMove(param);
    if (rocketAnimator) rocketAnimator->Play("IdleTransition");
}

engine::Routine ArtSpaceRaceRocketAnim::PlayRushAnim(SpaceAnimParam param) {
    co_yield AnimatorExtend::PlayWaitForComplete(rocketAnimator.Get(), "Launch");
    co_yield PlayRocketAnimToMove(param);
    if (rocketAnimator) rocketAnimator->Play("Idle");
}

// Stopping the routines alone would not end a move, since `Update` drives it; with the flag still
// set it would go on after the object is enabled again. The rocket stays where it was.
void ArtSpaceRaceRocketAnim::OnDisable() {
    StopAllRoutines();
    _moving = false;
}

// ---- ArtShoppingRaceTrackAnim ----

bool ArtShoppingRaceTrackAnim::TrailOn() const {
    return trailTransform && trailTransform->ActiveSelf();
}

void ArtShoppingRaceTrackAnim::SetTrail(bool on) {
    if (trailTransform) trailTransform->SetActive(on);
}

// On the standard height this gives 3.66; a screen 2 units taller gives 4.66, so the distance to
// the screen's top stays the same.
float ArtShoppingRaceTrackAnim::RushTargetY(float screenHeight) {
    const float standard = Infrastructure::Layout::LayoutControl::GetStandardHeight();
    return screenHeight / 2 - (standard / 2 - 3.66f);
}

// On a screen 2 units taller than the standard one this gives -10.773, one unit lower, which keeps
// the distance to the bottom edge.
float ArtShoppingRaceTrackAnim::ShowEndY(float screenHeight) {
    const float standard = Infrastructure::Layout::LayoutControl::GetStandardHeight();
    return standard / 2 - 9.773f - screenHeight / 2;
}

// Moves the rush marker itself. `SetDoTweenInfo` reads that marker when a rush begins, so a flight
// started after this aims at the adjusted height.
void ArtShoppingRaceTrackAnim::Start() {
    auto* rush = RectOf(rocketRushPosition.Get());
    if (!rush) return;
    const float y = LayoutYInParent(rocketRushPosition.Get(),
                                    RushTargetY(Infrastructure::Layout::LayoutControl::GetScreenSize().y));
    rush->SetLocalPosition({0, y});
}

// The base update has to run first, or the trail would lag one frame behind the runner. The trail
// copies a local position, so it needs the same parent space as the runner.
void ArtShoppingRaceTrackAnim::Update() {
    ArtSpaceRaceRocketAnim::Update();
    // The trail follows the runner.
    if (auto* trail = RectOf(trailTransform.Get())) trail->SetLocalPosition(RocketPosition());
}

// The trail is moved to the runner, already placed at the start count, before it is switched on;
// otherwise it could appear at its old place first. None leaves the trail on or off as it was.
void ArtShoppingRaceTrackAnim::StartFlight(SpaceAnimType type, SpaceAnimParam param) {
    if (auto* trail = RectOf(trailTransform.Get())) trail->SetLocalPosition(RocketPosition());
    switch (type) {
        case SpaceAnimType::Rush:
            SetTrail(true);
            StartRoutine(PlayRushAnim(param));
            break;
        case SpaceAnimType::Down:
            SetTrail(false);
            StartRoutine(PlayDownAnim(param));
            break;
        case SpaceAnimType::Up:
            SetTrail(true);
            StartRoutine(PlayUpAnim(param));
            break;
        case SpaceAnimType::None:
            break;
    }
}

engine::Routine ArtShoppingRaceTrackAnim::PlayUpAnim(SpaceAnimParam param) {
    co_yield AnimatorExtend::PlayWaitForComplete(rocketAnimator.Get(), "ready");
    co_yield engine::NextFrame;
    if (rocketAnimator) rocketAnimator->Play("go");
    co_yield PlayRocketAnimToMove(param);
    SetTrail(false);
}

engine::Routine ArtShoppingRaceTrackAnim::PlayDownAnim(SpaceAnimParam param) {
    if (rocketAnimator) rocketAnimator->Play("idle");
    co_yield PlayRocketAnimToMove(param);
}

// The trail stays on through the move and goes off once "win" has been started, so it does not
// remain on a runner at rest.
engine::Routine ArtShoppingRaceTrackAnim::PlayRushAnim(SpaceAnimParam param) {
    co_yield AnimatorExtend::PlayWaitForComplete(rocketAnimator.Get(), "Win_ReadyGo");
    co_yield PlayRocketAnimToMove(param);
    if (rocketAnimator) rocketAnimator->Play("win");
    SetTrail(false);
}

// The counts are kept in fields because `PlayRocketShowAnim` reads them after its wait. That
// routine is started on its own, so this one ends after the interval alone and the list can go on
// to the next track: at 0.08 seconds the third track begins about 0.16 seconds after the first.
engine::Routine ArtShoppingRaceTrackAnim::PlayShowAnim(std::int32_t start, std::int32_t end,
                                                       std::int32_t max) {
    startIndex = start;
    endIndex = end;
    maxIndex = max;
    SetTrail(true);
    if (auto* tween = showAnim.Get()) {
        // In line with the runner, at the show's height for this screen.
        auto* runner = Rocket();
        auto* rect = RectOf(runner);
        const float x = rect ? rect->LocalPosition().x : runner->GetTransform()->localPosition.x;
        const float y = LayoutYInParent(tween->GetGameObject(),
                                        ShowEndY(Infrastructure::Layout::LayoutControl::GetScreenSize().y));
        // The end value is set before the tween is played, so that this showing heads for the
        // runner's x and the height worked out for this screen.
        tween->endValueV3 = {x, y, runner->GetTransform()->localPosition.z};
        Infrastructure::Animation::DoTween::DoTweenAnimationExtension::Play(tween, true);
    } else {
        // Without a show the runner waits at its start count.
        PlaceAtStart();
    }
    StartRoutine(PlayRocketShowAnim());
    co_yield engine::WaitSeconds(showInterval);
}

void ArtShoppingRaceTrackAnim::PlaceAtStart() {
    const std::int32_t top = std::max(maxIndex, 0);
    PlaceRocket(GetIndexPosition(SpaceFlight::GetIndexRange(startIndex, top, 0), top));
}

// Compares the counts as given, before clamping. Counts 12 and 15 with a max of 10 differ, so the
// trail goes off and `PlayRocketAnim` places the runner at 10 without a flight. For an Up or Rush
// flight `StartFlight` switches the trail on again after the runner has been placed.
engine::Routine ArtShoppingRaceTrackAnim::PlayRocketShowAnim() {
    co_yield AnimatorExtend::PlayWaitForComplete(rocketAnimator.Get(), "show");
    // A track whose count did not change keeps its trail and does not fly; it stands at its count,
    // which the show's height is only for a count of 0.
    if (startIndex == endIndex) {
        PlaceAtStart();
        co_return;
    }
    SetTrail(false);
    PlayRocketAnim(startIndex, endIndex, maxIndex);
}

// ---- ArtSpaceRaceList ----

ISpaceRaceRow* RowOf(const engine::Ref<engine::Component>& ref) {
    auto* component = ref.Get();
    if (!component) return nullptr;
    // `ISpaceRaceRow` is not derived from `Component`, so this casts across to another base of the
    // same object and needs the dynamic cast.
    if (auto* row = dynamic_cast<ISpaceRaceRow*>(component)) return row;
    // An asset names a row by its view's definition, beside which the view is made.
    auto* object = component->GetGameObject();
    return object ? object->GetComponent<ISpaceRaceRow>() : nullptr;
}

namespace {

// One context serves all rows of a bind. Without a boot instance a plain context with a new id is
// made, so the rows can still be bound.
std::shared_ptr<Logic::Pb::IContext> SetItemContext() {
    static constexpr const char* Name = "ArtSpaceRaceItemView.SetItem";
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(Name);
    return std::make_shared<Logic::Context>(Name, Logic::Context::NewID(), "");
}

}  // namespace

// Item i belongs to row i: a reference that names no row uses up its item and does not shift the
// later ones. The item is set before its flight starts, so the row already shows the right player.
void ArtSpaceRaceList::BindViewListData(const std::vector<SpaceItem>& items) {
    const std::size_t n = std::min(spaceViewList.size(), items.size());
    const auto context = SetItemContext();
    for (std::size_t i = 0; i < n; ++i) {
        auto* row = RowOf(spaceViewList[i]);
        if (!row) continue;
        row->SetItem(items[i], context);
        row->PlayRocketAnim(items[i]);
    }
}

// All rows get their items before the first show starts, so tracks still waiting for their turn
// already show their player. The search upward stops at the nearest object with a `UiLogic`, even
// if that has no data or no such bool; `isFirstShowInRace` then keeps its earlier value.
void ArtShoppingRaceList::BindViewListData(const std::vector<SpaceItem>& items) {
    const std::size_t n = std::min(spaceViewList.size(), items.size());
    const auto context = SetItemContext();
    for (std::size_t i = 0; i < n; ++i)
        if (auto* row = RowOf(spaceViewList[i])) row->SetItem(items[i], context);
    // The enclosing view's "isFirstShowInRace" as it is now; a later change does not reach the
    // running show.
    for (auto* at = GetGameObject(); at; at = at->Parent())
        if (at->GetComponent<Logic::Ui::UiLogic>()) {
            if (auto data = Logic::Ui::UiLogic::GetData(at)) {
                const Logic::Object value = data->Get({"isFirstShowInRace"});
                if (const auto* first = value.As<bool>()) isFirstShowInRace = *first;
            }
            break;
        }
    StartRoutine(PlayAnim(isFirstShowInRace));
}

engine::Routine ArtShoppingRaceList::PlayAnim(bool firstShow) {
    // The list is copied because this routine can be suspended between rows, and a change to
    // `spaceViewList` meanwhile would invalidate the loop. Each row is looked up only when its
    // turn comes.
    const auto rows = spaceViewList;
    for (const auto& ref : rows) {
        auto* row = RowOf(ref);
        if (!row || !row->RowItem()) continue;
        // A copy, since the row may be given another item while its show is waited for.
        const SpaceItem item = *row->RowItem();
        if (firstShow) {
            co_yield row->PlayShowAnim(item);
        } else {
            // Nothing is yielded on this path, so all rows start within the same step.
            row->PlayRocketAnim(item);
        }
    }
}

// ---- ArtSpaceRaceFirstAnim ----

void ArtSpaceRaceFirstAnim::Awake() {
    auto* box = GetGameObject()->GetComponent<engine::ui::TriggerBox2D>();
    if (!box) box = GetGameObject()->AddComponent<engine::ui::TriggerBox2D>();
    // The callback is stored on the box, which is a separate component, so it holds a `Ref` and
    // tests it before use instead of keeping a bare `this`.
    engine::Ref<ArtSpaceRaceFirstAnim> self(this);
    // Every entry starts a new report.
    box->onEnter = [self](engine::GameObject&) {
        if (self) self->StartRoutine(self->PlayHide());
    };
}

// The row is looked up after both waits, so a reference that no longer resolves by then simply
// sends no report.
engine::Routine ArtSpaceRaceFirstAnim::PlayHide() {
    co_yield AnimatorExtend::PlayWaitForComplete(firstAnimator.Get(), hideState);
    co_yield engine::WaitSeconds(ReportDelay);
    if (auto* row = RowOf(view)) row->SendActionOnRushEnd();
}

// Drops a report still waiting in `PlayHide`: a goal disabled before the delay is over does not
// report that rush.
void ArtSpaceRaceFirstAnim::OnDisable() {
    StopAllRoutines();
}

// Ties the component names used in assets to these classes and their field readers, so it has to
// run before a view naming one of them is built.
void RegisterSpaceRaceTracks() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    // Shared by both track components. The registered readers capture it by value because they are
    // called after this function has returned.
    const auto readRocket = [](ArtSpaceRaceRocketAnim& anim, const ComponentFields& f) {
        anim.rocket = engine::Ref<engine::GameObject>(f.RefObject("rocket"));
        anim.rocketAnimator =
            engine::Ref<engine::anim::Animator>(f.RefAs<engine::anim::Animator>("rocketAnimator"));
        anim.rocketStartPosition = engine::Ref<engine::GameObject>(f.RefObject("rocketStartPosition"));
        anim.rocketEndPosition = engine::Ref<engine::GameObject>(f.RefObject("rocketEndPosition"));
        anim.rocketRushPosition = engine::Ref<engine::GameObject>(f.RefObject("rocketRushPosition"));
        // The current value is passed as the fallback, so a number the asset leaves out keeps the
        // default from the header.
        anim.rocketMoveUpTime = static_cast<float>(f.Number("rocketMoveUpTime", anim.rocketMoveUpTime));
        anim.rocketMoveDownTime = static_cast<float>(f.Number("rocketMoveDownTime", anim.rocketMoveDownTime));
        anim.rocketMoveEndTime = static_cast<float>(f.Number("rocketMoveEndTime", anim.rocketMoveEndTime));
        ReadCurve(f, "rocketMoveUpCurve", anim.rocketMoveUpCurve);
        ReadCurve(f, "rocketMoveDownCurve", anim.rocketMoveDownCurve);
        ReadCurve(f, "rocketMoveEndCurve", anim.rocketMoveEndCurve);
        ReadCurve(f, "rocketRushTimeCurve", anim.rocketRushTimeCurve);
    };
    ComponentRegistry::Register<ArtSpaceRaceRocketAnim>(
        "ArtSpaceRaceRocketAnim", [readRocket](engine::Component& c, const ComponentFields& f) {
            readRocket(static_cast<ArtSpaceRaceRocketAnim&>(c), f);
        });
    ComponentRegistry::Register<ArtShoppingRaceTrackAnim>(
        "ArtShoppingRaceTrackAnim", [readRocket](engine::Component& c, const ComponentFields& f) {
            auto& anim = static_cast<ArtShoppingRaceTrackAnim&>(c);
            readRocket(anim, f);
            anim.trailTransform = engine::Ref<engine::GameObject>(f.RefObject("trailTransform"));
            anim.showAnim = engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation>(
                f.RefAs<Infrastructure::Animation::DoTween::DoTweenAnimation>("showAnim"));
            anim.showInterval = static_cast<float>(f.Number("showInterval", anim.showInterval));
        });
    // One reader serves both lists, since the shopping list derives from `ArtSpaceRaceList`. Rows
    // are appended in the asset's order, and that order decides which item each row gets.
    const auto readList = [](engine::Component& c, const ComponentFields& f) {
        auto& list = static_cast<ArtSpaceRaceList&>(c);
        for (auto* row : f.Refs("spaceViewList")) list.spaceViewList.emplace_back(row);
    };
    ComponentRegistry::Register<ArtSpaceRaceList>("ArtSpaceRaceList", readList);
    ComponentRegistry::Register<ArtShoppingRaceList>("ArtShoppingRaceList", readList);
    ComponentRegistry::Register<ArtSpaceRaceFirstAnim>(
        "ArtSpaceRaceFirstAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& goal = static_cast<ArtSpaceRaceFirstAnim&>(c);
            goal.firstAnimator =
                engine::Ref<engine::anim::Animator>(f.RefAs<engine::anim::Animator>("firstAnimator"));
            // Read as a plain `Component`, because the asset may name something beside the row;
            // `RowOf` finds the row from it when the report is due.
            goal.view = engine::Ref<engine::Component>(f.RefAs<engine::Component>("view"));
            goal.hideState = f.String("hideState", goal.hideState);
        });
}

}  // namespace ActivitySpaceRace
