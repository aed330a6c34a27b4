/*
 * Draws a duel: the bar with both scores and its marker, the main popup's buttons and match
 * animation, and the result popup where won items fly to the bar. The bar first shows the last
 * scores, then moves to the new ones either over time or by the number of items collected. In the
 * result popup a claim starts the flights, each arrival goes through OnCollect, and the last
 * arrival or a timeout starts the hide that closes the popup. Flags make the click, hide and close
 * steps safe to request more than once. Registration at the end fills the views from the asset's
 * fields.
 */
#include "activities/races/bumper_duel/art/art_pk_activity_views.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/logic/value.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/trigger_box.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/waits.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_kit/animation/animator_extend.h"
#include "ui_kit/views/vertex_scaler.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"

namespace ArtPKActivity::Def {
LOGIC_REGISTER(BumperItem);
LOGIC_REGISTER(DuelGroup);
}  // namespace ArtPKActivity::Def

namespace ArtPKActivity::View {

namespace {

using ArtView::Animation::AnimatorExtend;

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& value) {
    if (label) label->SetText(value);
}

// An object already in the wanted state is left alone, so repeated updates do not call into it
// again.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// t is not clamped, so a value outside 0 to 1 lands beyond the two ends; callers keep it in range.
engine::ui::Vector2 Lerp(engine::ui::Vector2 a, engine::ui::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Null for a missing object and for one whose transform is not a RectTransform. PlaceOf then
// answers the origin and Place does nothing.
engine::ui::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

engine::ui::Vector2 PlaceOf(const engine::Ref<engine::GameObject>& object) {
    auto* rect = RectOf(object.Get());
    return rect ? rect->AnchoredPosition() : engine::ui::Vector2{};
}

void Place(engine::GameObject* object, engine::ui::Vector2 at) {
    if (auto* rect = RectOf(object)) rect->SetAnchoredPosition(at);
}

void Play(const engine::Ref<engine::anim::Animator>& animator, const char* state) {
    if (animator) animator->Play(state);
}

engine::Routine PlayAndWait(const engine::Ref<engine::anim::Animator>& animator, const char* state) {
    return AnimatorExtend::PlayWaitForComplete(animator.Get(), state);
}

}  // namespace

// ---- DuelBarMath ----

float DuelBarMath::GetX(float left, float right) {
    // Two zero scores would divide by zero, so an unplayed duel puts the marker in the middle.
    // Otherwise this is the left side's share: 30 to 10 gives 0.75.
    if (left == 0 && right == 0) return 0.5f;
    return left / (left + right);
}

// Moves from last to now as f goes from 0 to 1 and does not pass now: 10 to 20 at 0.5 gives 15. A
// score that drops shows now from the first step, because the smaller value wins.
float DuelBarMath::ScoreAt(float last, float now, float f) {
    return std::min(last + f * (now - last), now);
}

float DuelBarMath::ShareAfterAdd(const Def::DuelGroup& group, std::int32_t added) {
    const auto& self = group.SelfItem;
    const auto& rival = group.RivalItem;
    const float x0 = GetX(static_cast<float>(self.LastScore), static_cast<float>(rival.LastScore));
    const float x1 = GetX(static_cast<float>(self.NowScore), static_cast<float>(rival.NowScore));
    const std::int32_t span = self.NowScore - self.LastScore;
    // Without a gain to share out the marker stays where it was.
    if (span == 0) return x0;
    // The marker moves evenly between the two shares, so the rival's change is spread over the
    // player's items as well. With the player going from 10 to 20 and the rival staying at 10, the
    // shares are 0.5 and about 0.667, and 5 added items give about 0.583.
    return x0 + (x1 - x0) * static_cast<float>(added) / static_cast<float>(span);
}

// ---- ArtDuelInfoView ----

void ArtDuelInfoView::UpdatePositionByX(float x) {
    if (!scoreResult) return;
    // x is the left side's share: 0 is the left margin and 1 the right one, so a leading player
    // pushes the marker to the right. The margins are read on each call and not cached.
    Place(scoreResult.Get(), Lerp(PlaceOf(leftMargin), PlaceOf(rightMargin), x));
}

// Pass false for movePos when the marker is placed separately, as the animation and the item count
// do. The casts cut off fractions, so 14.9 is shown as 14.
void ArtDuelInfoView::UpdateByScore(float left, float right, bool movePos) {
    if (movePos) UpdatePositionByX(DuelBarMath::GetX(left, right));
    SetText(leftScore, std::to_string(static_cast<std::int32_t>(left)));
    SetText(rightScore, std::to_string(static_cast<std::int32_t>(right)));
}

void ArtDuelInfoView::BindViewData(const Def::DuelGroup& group) {
    // Display names come from outside the game: no markup of theirs is read.
    for (const auto* name : {&leftName, &rightName})
        if (*name) (*name)->SetSupportRichText(false);
    SetText(leftName, group.SelfItem.Name);
    SetText(rightName, group.RivalItem.Name);
    // Binding shows the last scores and not the new ones; the step to the new ones is left to
    // PlayScoreAnim or UpdateByAddNum.
    UpdateByScore(static_cast<float>(group.SelfItem.LastScore), static_cast<float>(group.RivalItem.LastScore),
                  true);
    // Kept as a copy for UpdateByAddNum, which ignores calls until a group has been bound.
    _info = group;
}

void ArtDuelInfoView::BindViewDataAndPlay(const Def::DuelGroup& group) {
    BindViewData(group);
    // On an inactive object the routine is not started, and the bar stays at the last scores.
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(PlayScoreAnim(group));
}

// The group is taken by value on purpose: the routine reads it over many frames through the
// references below, when the caller's group may be gone.
engine::Routine ArtDuelInfoView::PlayScoreAnim(Def::DuelGroup group) {
    if (delay > 0) co_yield engine::WaitSeconds(delay);
    const auto& self = group.SelfItem;
    const auto& rival = group.RivalItem;
    const float startX =
        DuelBarMath::GetX(static_cast<float>(self.LastScore), static_cast<float>(rival.LastScore));
    const float endX =
        DuelBarMath::GetX(static_cast<float>(self.NowScore), static_cast<float>(rival.NowScore));
    float t = 0;
    while (t < duration) {
        t += static_cast<float>(engine::Time::DeltaTime());
        // The last step usually overshoots, and the cap makes it end exactly on the new scores:
        // with a duration of 1 and steps of 0.4, f is 0.4, 0.8 and then 1. The loop condition
        // keeps duration above zero here.
        const float f = std::min(t / duration, 1.0f);
        UpdateByScore(
            DuelBarMath::ScoreAt(static_cast<float>(self.LastScore), static_cast<float>(self.NowScore), f),
            DuelBarMath::ScoreAt(static_cast<float>(rival.LastScore), static_cast<float>(rival.NowScore), f),
            false);
        // The marker runs evenly between the two shares. Taking the share of the scores in between
        // would give an uneven path, which is why UpdateByScore is told not to move it.
        UpdatePositionByX(startX + (endX - startX) * f);
        co_yield engine::NextFrame;
    }
}

// added is the total collected so far and not the latest step: a last score of 10 with 3 added
// shows 13. The rival's number stays at its last score.
void ArtDuelInfoView::UpdateByAddNum(std::int32_t added) {
    if (!_info) return;
    UpdateByScore(static_cast<float>(_info->SelfItem.LastScore + added),
                  static_cast<float>(_info->RivalItem.LastScore), false);
    UpdatePositionByX(DuelBarMath::ShareAfterAdd(*_info, added));
}

void ArtDuelInfoView::OnDisable() {
    StopAllRoutines();
    // Dropping the group makes a collect that arrives after disabling a no-op until the next bind.
    _info.reset();
    ArtCore::ArtView::OnDisable();
}

// ---- ArtBumperView ----

void ArtBumperView::UpdateButtonActive(const std::string& state) {
    // The visibility of these objects follows from the state alone, so the calls can come in any
    // order. A state not named here hides all six.
    SetActive(startButton, state == "CanJoin");
    SetActive(playButton, state == "Activity");
    SetActive(finishButton, state == "FinishWin" || state == "FinishLost");
    SetActive(timeGameObject, state == "CanJoin" || state == "Activity");
    SetActive(winKingObject, state == "FinishWin");
    SetActive(lostKingObject, state == "FinishLost");
}

void ArtBumperView::UpdateState(const std::string& state) {
    UpdateButtonActive(state);
    if (state == "CanJoin") {
        Play(stateChangeAnimator, CanJoin);
    } else if (state == "Activity") {
        Play(stateChangeAnimator, Active);
    } else if (state == "FinishWin" || state == "FinishLost") {
        // The finish state plays at once, and the win or lost state follows after
        // finishResultDelay. On an inactive object only the first part happens.
        Play(stateChangeAnimator, Finish);
        if (GetGameObject()->ActiveInHierarchy())
            StartRoutine(PlayFinishResultAnim(state == "FinishWin" ? Win : Lost));
    }
}

// The state name is a string by value, so the routine owns it through the delay.
engine::Routine ArtBumperView::PlayFinishResultAnim(std::string name) {
    if (finishResultDelay > 0) co_yield engine::WaitSeconds(finishResultDelay);
    if (stateChangeAnimator) stateChangeAnimator->Play(name);
}

void ArtBumperView::OnClickStartButton() {
    if (_isClickStart) return;
    // Raised before the routine starts, so a second click cannot start another match animation
    // over the running one.
    _isClickStart = true;
    StartRoutine(PlayMatchAnim());
}

engine::Routine ArtBumperView::PlayMatchAnim() {
    engine::Routine match = PlayAndWait(stateChangeAnimator, Match);
    co_yield std::move(match);
    engine::Routine result = PlayAndWait(stateChangeAnimator, MatchResult);
    co_yield std::move(result);
    // The buttons switch to the running duel here without waiting for a new state from the data.
    // The action follows, and the start reward is read only after the action has gone out.
    UpdateButtonActive("Activity");
    _matchEnded = true;
    if (uiLogic) uiLogic->OnAction("actionOnMatchAnimationEnd");
    ShowStartReward();
}

void ArtBumperView::ShowStartReward() {
    auto data = uiLogic ? uiLogic->Data() : nullptr;
    if (!data || !tipsDisPlayer) return;
    const std::string reward = Logic::Value::GetValue<std::string>(data->Get({"startReward"}));
    // An empty reward means there is nothing to show, so no bubble opens.
    if (!reward.empty()) tipsDisPlayer->ShowArtAssetBubble(reward);
}

// ---- ArtBumperResultAnim ----

void ArtBumperResultAnim::SetAddCount(const std::int32_t& count) {
    _maxCount = count;
    // The count restarts with each new amount. numText shows what is still to be collected, so it
    // begins at the full amount and OnCollect counts it down.
    _nowCount = 0;
    SetText(numText, "+" + std::to_string(count));
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(PlayShowAnim());
}

// The claim button stays hidden until the show animation ends. As OnClickClaimButton requires it
// to be active, this also blocks an early claim.
engine::Routine ArtBumperResultAnim::PlayShowAnim() {
    SetActive(claimButton, false);
    if (delay > 0) co_yield engine::WaitSeconds(delay);
    if (titleAnim) {
        titleAnim->ResetTextMeshVertex();
        titleAnim->PlayAnim();
    }
    engine::Routine show = PlayAndWait(stateAnimator, "Show");
    co_yield std::move(show);
    // A hide may have begun during the animation, and the button must not come back then.
    if (!_hiding) SetActive(claimButton, true);
}

void ArtBumperResultAnim::OnClickClaimButton() {
    // The visible button doubles as the lock for the claim: the next step hides it, so a second
    // click fails this check and the action is sent once.
    if (!claimButton || !claimButton->ActiveSelf() || _hiding) return;
    SetActive(claimButton, false);
    if (uiLogic) uiLogic->OnAction("actionOnClickClaimButton");
    // Nothing to fly: the popup hides at once.
    if (_maxCount < 1 || !flyItem || !catchArea) {
        StartRoutine(PlayHideAnim());
        return;
    }
    StartRoutine(PlayCollectAnim());
    Play(stateAnimator, "Claim");
}

// Makes one copy of the template for each item won and moves the copies until the popup hides. It
// uses flyItem and catchArea unchecked at the start, so it may only be started after the checks in
// OnClickClaimButton.
engine::Routine ArtBumperResultAnim::PlayCollectAnim() {
    auto* parent = flyItem->Parent();
    // start is the flight's launch time in seconds on the routine's own clock, and landed marks a
    // flight that needs no more work. The item is a Ref because the copy can be destroyed while
    // the routine waits.
    struct Flight {
        engine::Ref<engine::GameObject> item;
        float start = 0;
        bool landed = false;
    };
    std::vector<Flight> flights;
    // Both ends are read once, so the flights keep their path even if the objects move later.
    const engine::ui::Vector2 from = PlaceOf(flyFrom), to = PlaceOf(catchArea);
    const engine::ui::Vector2 size =
        RectOf(flyItem.Get()) ? RectOf(flyItem.Get())->SizeDelta() : engine::ui::Vector2{40, 40};
    for (std::int32_t i = 0; i < _maxCount; ++i) {
        auto* copy =
            engine::GameObject::Create("FlyItem" + std::to_string(i), parent ? parent : GetGameObject());
        engine::ui::RectTransform::Ensure(copy)->SetSizeDelta(size);
        // The copy takes the template's look; the template itself stays hidden.
        if (const auto* look = flyItem->GetComponent<engine::ui::Image>()) {
            auto* image = copy->AddComponent<engine::ui::Image>();
            image->SetSprite(look->GetSprite());
            image->SetColor(look->GetColor());
            image->SetRaycastTarget(false);
        }
        // The body is what the catch area's trigger box reacts to when the copy enters it.
        copy->AddComponent<engine::ui::TriggerBody2D>();
        Place(copy, from);
        flights.push_back({engine::Ref<engine::GameObject>(copy), flyGap * static_cast<float>(i)});
    }
    // The launch of the last copy plus its flight time. With 5 items, a gap of 0.1 and a duration
    // of 0.5 this is 0.4 + 0.5 = 0.9 seconds.
    const float end = flyGap * static_cast<float>(std::max(_maxCount - 1, 0)) + flyDuration;
    float t = 0;
    while (!_hiding) {
        t += static_cast<float>(engine::Time::DeltaTime());
        for (auto& flight : flights) {
            if (flight.landed || !flight.item) continue;
            // Before its launch a copy has a negative value, which the clamp turns to 0, so it
            // waits at the start. With a start of 0.2 and a duration of 0.5, t = 0.1 gives 0 and t
            // = 0.45 gives 0.5.
            const float f = std::clamp((t - flight.start) / flyDuration, 0.0f, 1.0f);
            Place(flight.item.Get(), Lerp(from, to, f));
            if (f >= 1.0f) {
                // The catch area hides a copy right after counting it, so a copy that is still
                // active here has not been counted. This keeps each item to one OnCollect.
                flight.landed = true;
                // An item whose path ends outside the catch area still arrives.
                if (flight.item->ActiveSelf()) {
                    flight.item->SetActive(false);
                    OnCollect();
                }
            }
        }
        // Items that never arrive do not hold the level's flow.
        if (t > end + arrivalGrace && !_hiding) StartRoutine(PlayHideAnim());
        co_yield engine::NextFrame;
    }
}

// Reached from the catch area's trigger and from the flight loop. Once the popup is hiding, late
// arrivals no longer change the bar or the number.
void ArtBumperResultAnim::OnCollect() {
    if (_hiding) return;
    if (stateAnimator) stateAnimator->Play("OnCollect", 0, 0);
    ++_nowCount;
    if (infoView) infoView->UpdateByAddNum(_nowCount);
    // Shows the items still to come: 2 of 5 collected gives "+3". The floor at 0 keeps the text
    // from going negative.
    SetText(numText, "+" + std::to_string(std::max(_maxCount - _nowCount, 0)));
    if (_nowCount >= _maxCount) StartRoutine(PlayHideAnim());
}

// Can be asked for by the claim without items, the last collect and the timeout; the first request
// wins. Raising _hiding also ends the flight loop, silences OnCollect and keeps the claim button
// hidden.
engine::Routine ArtBumperResultAnim::PlayHideAnim() {
    if (_hiding) co_return;
    _hiding = true;
    co_yield engine::WaitSeconds(0.3);
    engine::Routine quit = PlayAndWait(stateAnimator, "Quit");
    co_yield std::move(quit);
    // The close action is reported after the quit animation, and Close follows a moment later, so
    // the action reaches the logic before OnClose does.
    if (uiLogic) uiLogic->OnAction("actionOnClickCloseButton");
    co_yield engine::WaitSeconds(0.1);
    Close();
}

// Called at the end of the hide and again from OnDisable; the flag lets OnClose through once.
void ArtBumperResultAnim::Close() {
    if (_closed) return;
    _closed = true;
    if (uiLogic) uiLogic->OnClose();
}

void ArtBumperResultAnim::OnDisable() {
    StopAllRoutines();
    // Stopping the routines may cut off a running hide before its own Close, so the logic is told
    // here instead.
    Close();
    ArtCore::ArtView::OnDisable();
}

// ---- ArtBumperCollectTrigger ----

void ArtBumperCollectTrigger::Awake() {
    ArtCore::ArtView::Awake();
    // A trigger box already on the object is used as it is; one is added only when there is none.
    auto* box = GetGameObject()->GetComponent<engine::ui::TriggerBox2D>();
    if (!box) box = GetGameObject()->AddComponent<engine::ui::TriggerBox2D>();
    box->onEnter = [self = engine::Ref<ArtBumperCollectTrigger>(this)](engine::GameObject& item) {
        if (!self || !self->view) return;
        // Without a view the handler has returned already and left the item active, so the flight
        // loop still counts it on arrival. With a view the item is counted and then hidden, which
        // tells the loop to skip it.
        self->view->OnCollect();
        item.SetActive(false);
        self->PlayCollectParticle();
    };
}

void ArtBumperCollectTrigger::PlayCollectParticle() {
    if (!collectParticle) return;
    // Drops the timer of the burst before, so with quick collects the particle stays on for a full
    // second after the latest one.
    StopAllRoutines();
    collectParticle->SetActive(true);
    // The lambda captures nothing and takes the object as a parameter. The closure is a temporary
    // that is gone when the statement ends, while parameters live in the coroutine's own frame.
    StartRoutine([](engine::Ref<engine::GameObject> burst) -> engine::Routine {
        co_yield engine::WaitSeconds(1.0);
        if (burst) burst->SetActive(false);
    }(collectParticle));
}

void ArtBumperCollectTrigger::OnDisable() {
    StopAllRoutines();
    ArtCore::ArtView::OnDisable();
}

// ---- registration ----

void RegisterArtPKActivityViews() {
    using engine::ui::Text;
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    using engine::view::Float;
    using engine::view::ObjectRef;
    using engine::view::RefOf;
    ComponentRegistry::Register<ArtDuelInfoView>("ArtDuelInfoView",
                                                 [](engine::Component& c, const ComponentFields& f) {
                                                     auto& bar = static_cast<ArtDuelInfoView&>(c);
                                                     bar.scoreResult = ObjectRef(f, "scoreResult");
                                                     bar.leftMargin = ObjectRef(f, "leftMargin");
                                                     bar.rightMargin = ObjectRef(f, "rightMargin");
                                                     bar.leftScore = RefOf<Text>(f, "leftScore");
                                                     bar.rightScore = RefOf<Text>(f, "rightScore");
                                                     bar.leftName = RefOf<Text>(f, "leftName");
                                                     bar.rightName = RefOf<Text>(f, "rightName");
                                                     // The member's present value is passed as the
                                                     // fallback, so an asset without this field keeps the
                                                     // default of the class. The other Float reads work
                                                     // the same way.
                                                     bar.delay = Float(f, "delay", bar.delay);
                                                     bar.duration = Float(f, "duration", bar.duration);
                                                 });
    ComponentRegistry::Register<ArtBumperView>(
        "ArtBumperView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<ArtBumperView&>(c);
            v.stateChangeAnimator = RefOf<engine::anim::Animator>(f, "stateChangeAnimator");
            v.startButton = ObjectRef(f, "startButton");
            v.playButton = ObjectRef(f, "playButton");
            v.finishButton = ObjectRef(f, "finishButton");
            v.timeGameObject = ObjectRef(f, "timeGameObject");
            v.winKingObject = ObjectRef(f, "winKingObject");
            v.lostKingObject = ObjectRef(f, "lostKingObject");
            v.tipsDisPlayer = RefOf<ArtCore::ArtAssetRewardTipsDisPlayer>(f, "tipsDisPlayer");
            v.uiLogic = RefOf<Logic::Ui::UiLogic>(f, "uiLogic");
            v.finishResultDelay = Float(f, "finishResultDelay", v.finishResultDelay);
            // The start button plays the match besides writing its action.
            if (auto* button = f.RefAs<engine::ui::Button>("startClick"))
                button->onClick.Add([self = engine::Ref<ArtBumperView>(&v)] {
                    if (self) self->OnClickStartButton();
                });
        });
    ComponentRegistry::Register<ArtBumperResultAnim>(
        "ArtBumperResultAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<ArtBumperResultAnim&>(c);
            v.stateAnimator = RefOf<engine::anim::Animator>(f, "stateAnimator");
            v.titleAnim = RefOf<ArtCore::VertexScaler>(f, "titleAnim");
            v.numText = RefOf<Text>(f, "numText");
            // claimButton is the object that is shown and hidden, while claimClick below is the
            // Button whose click is listened to; an asset has to set both for a claim to work.
            v.claimButton = ObjectRef(f, "claimButton");
            v.uiLogic = RefOf<Logic::Ui::UiLogic>(f, "uiLogic");
            v.flyItem = ObjectRef(f, "flyItem");
            v.flyFrom = ObjectRef(f, "flyFrom");
            v.catchArea = ObjectRef(f, "catchArea");
            v.infoView = RefOf<ArtDuelInfoView>(f, "infoView");
            v.delay = Float(f, "delay", v.delay);
            v.flyDuration = Float(f, "flyDuration", v.flyDuration);
            v.flyGap = Float(f, "flyGap", v.flyGap);
            v.arrivalGrace = Float(f, "arrivalGrace", v.arrivalGrace);
            if (auto* button = f.RefAs<engine::ui::Button>("claimClick"))
                button->onClick.Add([self = engine::Ref<ArtBumperResultAnim>(&v)] {
                    if (self) self->OnClickClaimButton();
                });
        });
    ComponentRegistry::Register<ArtBumperCollectTrigger>(
        "ArtBumperCollectTrigger", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<ArtBumperCollectTrigger&>(c);
            // Links the catch area to the result popup's counter; without it the trigger ignores
            // the items that enter.
            v.view = RefOf<ArtBumperResultAnim>(f, "view");
            v.collectParticle = ObjectRef(f, "collectParticle");
        });
}

}  // namespace ArtPKActivity::View
