/*
 * Plays the opening of one card pack as routines over animator states, from the pack's entry to
 * the cards' flight to their targets. SetCardList stores the cards and starts StartSequence, which
 * opens the pack, raises the cards one by one and ends in ChangeStep; a skip tap stops that, makes
 * the cards anew at rest and joins at the same ChangeStep. ChangeStep then allows the collect tap,
 * which runs EndSequence and finally tells the logic. The lists of records, objects and animations
 * share one index, and the flags decide which tap counts. A view can go while its routine waits,
 * so the sequences test their reference before using it again.
 */
#include "cards/views/card_pack_get_views.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "cards/views/art_card_item_prefabs.h"
#include "cards/views/card_item_behaviours.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/string_hash.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/waits.h"
#include "ui_kit/animation/animator_extend.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_tweening.h"
#include "ui_kit/widgets/object_template.h"
#include "ui_kit/widgets/path/art_path_anim_followers.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtCardCollection::View {

using ArtCore::WorldSpace;
using engine::Vector3;

namespace {

constexpr float kStandardWidth = 11.7f;
constexpr float kCoverAlpha = 0.8f;
constexpr float kCoverSeconds = 0.625f;
constexpr float kTapTextSeconds = 0.5f;
// How often the sequences look whether all cards have arrived; the next step can come about this
// much after the last arrival.
constexpr double kPollSeconds = 0.1;

// The first and last local positions of the clips each path operation is for.
constexpr Vector3 kShowFrom{0, 0.75f, 0}, kShowTo{0, -10.1f, 0};
// The rises end at 0, so each start is relative to the card's place. The left rise starts at a
// positive x, as a card that ends on the left comes from its right, and the right rise mirrors
// this.
constexpr Vector3 kLeftUpFrom{3.38f, -18.35f, 0}, kMidUpFrom{0, -18.35f, 0}, kRightUpFrom{-3.32f, -18.35f, 0};
constexpr Vector3 kUpTo{0, 0, 0};
// Used for both flights, to the book and to the star target. Unlike the rises, it starts at 0 and
// leads away.
constexpr Vector3 kFlyFrom{0, 0, 0}, kFlyTo{11.46f, -23.76f, 0};

// Plays `state` and waits until it has played through. A path state's follower takes up its path
// once the animator plays the state (it lets go while the state before still shows as finished),
// and the path's last frame lands the object on its end exactly.
engine::Routine PlayAlong(engine::Ref<engine::anim::Animator> animator,
                          engine::Ref<ArtCore::ArtPathAnimFollowerV3> follower, std::string state, bool path,
                          std::function<void()> finish) {
    if (animator) {
        animator->Play(state);
        // A path needs both of its end objects; without them the state still plays, but nothing is
        // followed or moved onto an end.
        const bool following = path && follower && follower->startObject && follower->endObject;
        // The animator, the follower or its objects may be destroyed during a wait, so they are
        // tested again from here on.
        co_yield engine::NextFrame;
        if (following && follower) follower->SetEnabled(true);
        if (animator) {
            ArtView::Animation::AnimatorWaitForComplete wait(animator.Get(), "",
                                                             engine::anim::StringToHash(state), 0);
            co_yield std::move(wait);
        }
        if (following && follower && follower->endObject && follower->targetObject) {
            auto* root = follower->GetTransform();
            const Vector3 end = WorldSpace::Position(follower->endObject->GetTransform());
            const Vector3 item = WorldSpace::Position(follower->targetObject.Get());
            const Vector3 at = WorldSpace::Position(root);
            // Moves the root by the gap between the end and the item the clip moves, keeping the
            // item's offset within the root. With the root at x 2, the item at 5 and the end at 9,
            // the root goes to 6 and the item lands on 9. The root's own z is kept.
            WorldSpace::SetPosition(root, {at.x + end.x - item.x, at.y + end.y - item.y, at.z});
            follower->SetEnabled(false);
        }
    }
    // Reached even without an animator, so a count that waits on it still advances. A routine
    // stopped midway never gets here.
    if (finish) finish();
}

engine::GameObject* Make(const std::string& address, engine::GameObject* parent, const char* what) {
    // No address means that the asset wants no such object, so this gives null without an error.
    if (address.empty()) return nullptr;
    try {
        return ArtCore::ObjectTemplate::InstantiateFromCatalog(address, parent);
    } catch (...) {
        engine::Debug::LogError(std::string(what) +
                                " not made: " + engine::ExceptionMessage(std::current_exception()));
        // Callers must expect null: cards and places fall back to an empty object, and the landing
        // effect is left out.
        return nullptr;
    }
}

// An empty object centred in its parent.
engine::GameObject* Empty(const char* name, engine::GameObject* parent) {
    // Has no size and nothing to draw, but has a transform that can be placed and followed like
    // that of a real card.
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    return rect->GetGameObject();
}

void PlaceLocal(engine::GameObject* object, Vector3 at) {
    if (object) WorldSpace::SetLocalPosition(object->GetTransform(), at);
}

// The clips' "scale" curve scales the object the follower moves the clip on.
void BindScale(engine::anim::Animator* animator,
               const engine::Ref<ArtCore::ArtPathAnimFollowerV3>& follower) {
    if (!animator || !follower) return;
    // The curve's handler stays with the animator and may run after the item has gone, so it holds
    // a reference that can be tested.
    engine::Ref<engine::Transform> item(follower->targetObject);
    animator->BindProperty("scale", [item](float scale) {
        if (item) item->localScale = Vector3{scale, scale, 1};
    });
}

}  // namespace

// ---- ArtCardPackGetAnim

void ArtCardPackGetAnim::Awake() {
    ArtView::Awake();
    BindScale(cardPackAnimator.Get(), animFollower);
}

void ArtCardPackGetAnim::SetShowAnimParam() {
    // Must run before PlayShowAnim, since PlayAlong follows a path only when the follower has both
    // its start and its end object.
    if (!animFollower) return;
    animFollower->startLocalPosition = kShowFrom;
    animFollower->endLocalPosition = kShowTo;
    animFollower->SetStartAndEndGameObject(startShowPos.Get(), endShowPos.Get());
}

engine::Routine ArtCardPackGetAnim::Play(const char* state) {
    // These states play in place: with path false the follower is not turned on and the pack is
    // not moved onto an end.
    return PlayAlong(cardPackAnimator, animFollower, state, false, {});
}

engine::Routine ArtCardPackGetAnim::PlayShowAnim() {
    return PlayAlong(cardPackAnimator, animFollower, Show, true, {});
}
engine::Routine ArtCardPackGetAnim::PlayOpenAnim() {
    return Play(Open);
}
engine::Routine ArtCardPackGetAnim::PlayQuiverAnim() {
    return Play(Quiver);
}
engine::Routine ArtCardPackGetAnim::PlayRemoveAnim() {
    return Play(Remove);
}

void ArtCardPackGetAnim::SkipAll() {
    // Stops only the routines of this object. The opening runs the pack's states as routines of
    // ArtCardPackGetView, so that view has to stop its own before calling this.
    StopAllRoutines();
    // A path cut short never reaches the step in PlayAlong that turns the follower off, so it is
    // done here.
    if (animFollower) animFollower->SetEnabled(false);
    if (cardPackAnimator) cardPackAnimator->Play(End);
}

void ArtCardPackGetAnim::OnDisable() {
    StopAllRoutines();
    ArtView::OnDisable();
}

// ---- ArtCardItemGetAnim

void ArtCardItemGetAnim::Awake() {
    ArtView::Awake();
    // The clips scale the card: it grows as it rises and shrinks away as it lands.
    BindScale(cardItemAnimator.Get(), animFollower);
    if (auto* animator = cardItemAnimator.Get()) {
        engine::Ref<ArtCardItemGetAnim> self(this);
        // The clip's event sets the moment of the duplicate look, so the look changes within the
        // animation and not when PlayChangeAnim starts.
        animator->SetEventHandler(ShowChangeEvent, [self](const std::string&) {
            if (!self) return;
            // The face is looked up at the event because its feeder may make it only in its own
            // Awake.
            if (auto* face = self->GetGameObject()->GetComponentInChildren<Art::ArtCardItemViewPrefab>(true))
                face->ShowChange(true);
        });
    }
}

void ArtCardItemGetAnim::SetPath(engine::GameObject* start, engine::GameObject* end, Vector3 from,
                                 Vector3 to) {
    // One follower serves a card's rise and later its flight. Each call replaces the former path,
    // so it must come just before the matching Play call.
    if (!animFollower) return;
    animFollower->startLocalPosition = from;
    animFollower->endLocalPosition = to;
    animFollower->SetStartAndEndGameObject(start, end);
}

void ArtCardItemGetAnim::SetLeftUpAnimParam(engine::GameObject* start, engine::GameObject* end) {
    SetPath(start, end, kLeftUpFrom, kUpTo);
}
void ArtCardItemGetAnim::SetMidUpAnimParam(engine::GameObject* start, engine::GameObject* end) {
    SetPath(start, end, kMidUpFrom, kUpTo);
}
void ArtCardItemGetAnim::SetRightUpAnimParam(engine::GameObject* start, engine::GameObject* end) {
    SetPath(start, end, kRightUpFrom, kUpTo);
}
void ArtCardItemGetAnim::SetDownAnimParam(engine::GameObject* start, engine::GameObject* end) {
    SetPath(start, end, kFlyFrom, kFlyTo);
}
void ArtCardItemGetAnim::SetFlyStarAnimParam(engine::GameObject* start, engine::GameObject* end) {
    SetPath(start, end, kFlyFrom, kFlyTo);
}

engine::Routine ArtCardItemGetAnim::Play(const char* state, bool path, std::function<void()> finish) {
    // Play is a plain function and not a routine, so the state is noted at the call, even before
    // the returned routine runs.
    played_ = state;
    return PlayAlong(cardItemAnimator, animFollower, state, path, std::move(finish));
}

engine::Routine ArtCardItemGetAnim::PlayShowAnimLeft(std::function<void()> finish) {
    return Play(ShowLeft, true, std::move(finish));
}
engine::Routine ArtCardItemGetAnim::PlayShowAnimMid(std::function<void()> finish) {
    return Play(ShowMid, true, std::move(finish));
}
engine::Routine ArtCardItemGetAnim::PlayShowAnimRight(std::function<void()> finish) {
    return Play(ShowRight, true, std::move(finish));
}
engine::Routine ArtCardItemGetAnim::PlayCollectAnim(std::function<void()> finish) {
    return Play(Collect, true, std::move(finish));
}
engine::Routine ArtCardItemGetAnim::PlayFlyStarAnim(std::function<void()> finish) {
    return Play(FlyStar, true, std::move(finish));
}
engine::Routine ArtCardItemGetAnim::PlayChangeAnim() {
    return Play(Change, false, {});
}

void ArtCardItemGetAnim::SkipAll() {
    StopAllRoutines();
    // Wait is the resting state. A card made by a skip goes straight to it without having risen.
    played_ = Wait;
    if (animFollower) animFollower->SetEnabled(false);
    if (cardItemAnimator) cardItemAnimator->Play(Wait);
}

// ---- ArtCardPackGetView

void ArtCardPackGetView::Awake() {
    ArtView::Awake();
    const float h = Infrastructure::Layout::LayoutControl::GetLayoutY(kStandardWidth);
    // Replaces the asset's steps with steps for this screen. The fields hold scaled values from
    // here on, so doing this twice would scale them twice.
    const CardPackGrid scaled = ScaledForScreen(Grid(), h);
    dirX = scaled.dirX;
    dirY = scaled.dirY;
    offsetY = scaled.offsetY;
}

void ArtCardPackGetView::OnDisable() {
    // This empties the list of records too, so a view that was disabled needs a new SetCardList
    // before it can show a pack.
    ClearAllDic();
    ArtView::OnDisable();
}

void ArtCardPackGetView::SetCardList(const Logic::Object& cards) {
    // The view serves one pack; a second one stops the first's sequence before it clears.
    StopAllRoutines();
    // CurrentState and both taps read these flags, so one left over from the former pack would let
    // a tap through at the wrong time.
    _canClickSkip = false;
    _canClickCollect = false;
    changing_ = false;
    collecting_ = false;
    ClearAllDic();
    // Takes the first 9 cards at most. A value that is not a card list leaves the list empty, and
    // the sequence then plays the pack without cards.
    if (const auto* list = cards.As<std::vector<Def::CardItemUiData>>())
        _cardItemList.assign(list->begin(), list->begin() + std::min<std::size_t>(list->size(), 9));
    // Routines need an active view; for an inactive one the cards are stored and no sequence
    // starts here.
    if (IsActiveAndEnabled()) StartRoutine(StartSequence(engine::Ref<ArtCardPackGetView>(this)));
}

Vector3 ArtCardPackGetView::GetCardWaitPosition(int nowCount, int maxCount) const {
    Vector3 zero{};
    // The cards are children of itemList, so the zero point is converted into its space. Without a
    // zero point or a list, places count from the origin.
    if (cardItemZeroPoint && itemList)
        zero = WorldSpace::InverseTransformPoint(itemList->GetTransform(),
                                                 WorldSpace::Position(cardItemZeroPoint.Get()));
    // View:: selects the free function of the layout; the plain name would find this member, which
    // takes no grid.
    const GridPlace place = View::GetCardWaitPosition(nowCount, maxCount, Grid());
    return {zero.x + place.x, zero.y + place.y, zero.z};
}

void ArtCardPackGetView::ClearAllDic() {
    // The lists share one index and so are emptied together. Objects that are already gone are
    // passed over.
    for (auto& card : _cardGoList)
        if (card) engine::Object::Destroy(card.Get());
    _cardGoList.clear();
    _cardAnimList.clear();
    _cardItemList.clear();
}

bool ArtCardPackGetView::NeedPlayChangeAni() const {
    return View::NeedPlayChangeAni(_cardItemList);
}

void ArtCardPackGetView::PlayAllChange() {
    for (std::size_t i = 0; i < _cardAnimList.size() && i < _cardItemList.size(); ++i) {
        // The same test for a duplicate as in EndSequence. Of a new card, an owned one that is not
        // new and one not owned, only the second plays the change.
        const auto& card = _cardItemList[i];
        if (card.CardHaveGot && !card.CardIsNew && _cardAnimList[i])
            StartRoutine(_cardAnimList[i]->PlayChangeAnim());
    }
}

ArtCardPackGetView::State ArtCardPackGetView::CurrentState() const {
    // The first raised flag wins, so a step must lower its own flag before the next one shows.
    // collecting_ stays up after EndSequence, and the state remains Collecting until the next
    // SetCardList.
    if (_canClickSkip) return State::Revealing;
    if (_canClickCollect) return State::Ready;
    if (collecting_) return State::Collecting;
    if (changing_) return State::Changing;
    return State::Idle;
}

std::vector<engine::GameObject*> ArtCardPackGetView::CardObjects() const {
    std::vector<engine::GameObject*> out;
    // An object whose destruction is only pending can still be reached, so this is tested apart
    // from the reference.
    for (const auto& card : _cardGoList)
        if (card && !card->DestroyPending()) out.push_back(card.Get());
    return out;
}

// Adds exactly one entry to the object list and one to the animation list, even for a card that
// could not be made, whose animation is then null. Callers rely on this: they take the new
// animation with back() and use the same index for the records.
engine::GameObject* ArtCardPackGetView::MakeCard(std::size_t i) {
    auto* holder = itemList ? itemList.Get() : GetGameObject();
    engine::GameObject* card = Make(itemGo, holder, "pack card");
    // A card that cannot be shown still takes its place, so the opening goes on.
    if (!card) card = Empty("Card", holder);
    card->SetName("Card" + std::to_string(i));
    // Comes before the feeder is filled: the feeder makes its face in Awake, and BindData drops a
    // card while there is no face.
    card->SetActive(true);
    if (auto* feeder = card->GetComponentInChildren<ArtCardItemView>(true))
        feeder->BindData(Logic::Object::Make<Def::CardItemUiData>(_cardItemList[i]));
    // Cards come out of the pack.
    if (itemStartPos)
        WorldSpace::SetPosition(card->GetTransform(), WorldSpace::Position(itemStartPos->GetTransform()));
    _cardGoList.emplace_back(card);
    _cardAnimList.emplace_back(card->GetComponentInChildren<ArtCardItemGetAnim>(true));
    return card;
}

engine::GameObject* ArtCardPackGetView::MakeMarker(std::size_t i) {
    auto* holder = itemList ? itemList.Get() : GetGameObject();
    engine::GameObject* marker = Make(itemPosGo, holder, "card place");
    if (!marker) marker = Empty("ItemPos", holder);
    // The place is made as an object because a path needs one at its end. The layout counts cards
    // from 1 and i from 0, so the first of 5 cards asks for place 1 of 5.
    PlaceLocal(marker, GetCardWaitPosition(static_cast<int>(i) + 1, static_cast<int>(_cardItemList.size())));
    return marker;
}

void ArtCardPackGetView::ShowLanding(engine::GameObject* at) {
    engine::GameObject* effect = Make(endParticle, GetGameObject(), "landing effect");
    if (!effect) return;
    // Without a target the effect still plays, at the place where it was made.
    if (at) WorldSpace::SetPosition(effect->GetTransform(), WorldSpace::Position(at->GetTransform()));
    effect->SetActive(true);
}

void ArtCardPackGetView::Fade(engine::ui::Graphic* graphic, float alpha, float seconds) {
    // Runs beside the caller as a routine of this view. StopAllRoutines can therefore cut a fade
    // halfway, which is why a skip sets the alphas itself.
    if (graphic) StartRoutine(ArtCore::ArtTweening::ArtFade(graphic, alpha, seconds));
}

engine::Routine ArtCardPackGetView::StartSequence(engine::Ref<ArtCardPackGetView> self) {
    self->_canClickSkip = true;
    if (self->packAnim) self->packAnim->SetShowAnimParam();
    // Cover and text may still show values from an earlier pack, so both start from invisible.
    ArtCore::ArtTweening::SetAlpha(self->coverSprite.Get(), 0);
    ArtCore::ArtTweening::SetAlpha(self->tapText.Get(), 0);
    self->Fade(self->coverSprite.Get(), kCoverAlpha, kCoverSeconds);
    // Without a pack animation the sequence goes straight to the cards.
    if (self->packAnim) {
        co_yield self->packAnim->PlayShowAnim();
        if (!self || !self->packAnim) co_return;
        co_yield self->packAnim->PlayOpenAnim();
        if (!self) co_return;
    }
    const std::size_t needed = self->_cardItemList.size();
    // Shared with the finish callbacks, which can outlive this routine; a reference to a local
    // count would then dangle.
    auto done = std::make_shared<std::size_t>(0);
    for (std::size_t i = 0; i < needed; ++i) {
        engine::GameObject* card = self->MakeCard(i);
        engine::GameObject* marker = self->MakeMarker(i);
        if (self->packAnim) self->StartRoutine(self->packAnim->PlayQuiverAnim());
        // How far the card's place lies to the side of the reference place. RiseSideOf turns this
        // and dirX into the side the card rises on.
        const float dx =
            WorldSpace::LocalPosition(marker->GetTransform()).x - self->GetCardWaitPosition(0, 0).x;
        auto finish = [done] { ++*done; };
        ArtCardItemGetAnim* anim = self->_cardAnimList.back().Get();
        if (!anim) {
            // Without an animation the card is put in its place and counted at once; otherwise the
            // wait for all cards would never end.
            PlaceLocal(card, WorldSpace::LocalPosition(marker->GetTransform()));
            finish();
        } else {
            // Each case sets the path measured for the clip it plays, so the two calls must be
            // changed together.
            switch (RiseSideOf(dx, self->dirX)) {
                case RiseSide::Right:
                    anim->SetRightUpAnimParam(self->itemStartPos.Get(), marker);
                    self->StartRoutine(anim->PlayShowAnimRight(finish));
                    break;
                case RiseSide::Left:
                    anim->SetLeftUpAnimParam(self->itemStartPos.Get(), marker);
                    self->StartRoutine(anim->PlayShowAnimLeft(finish));
                    break;
                case RiseSide::Mid:
                    anim->SetMidUpAnimParam(self->itemStartPos.Get(), marker);
                    self->StartRoutine(anim->PlayShowAnimMid(finish));
                    break;
            }
        }
        // Spaces the starts and does not wait for arrivals. At 0.2 seconds the fifth card starts
        // about 0.8 seconds after the first, whether or not that one is in place.
        co_yield engine::WaitSeconds(self->nextDelayStart);
        if (!self) co_return;
    }
    if (self->packAnim) self->StartRoutine(self->packAnim->PlayRemoveAnim());
    // The rises overlap, so arrivals are counted. A pack without cards passes at once, as 0 < 0 is
    // false.
    while (*done < needed) {
        co_yield engine::WaitSeconds(kPollSeconds);
        if (!self) co_return;
    }
    // Lowered before the change step, so that a late skip tap cannot destroy the cards while their
    // change plays.
    self->_canClickSkip = false;
    self->Fade(self->tapText.Get(), 1, kTapTextSeconds);
    co_yield ChangeStep(self);
}

engine::Routine ArtCardPackGetView::ChangeStep(engine::Ref<ArtCardPackGetView> self) {
    self->changing_ = true;
    const bool change = self->NeedPlayChangeAni();
    if (change) self->PlayAllChange();
    // The wait follows from the cards themselves and also runs when there is nothing to change.
    co_yield engine::WaitSeconds(ChangeWaitSeconds(self->_cardItemList));
    if (!self) co_return;
    self->changing_ = false;
    // Collecting is allowed only now, so no card flies off in the middle of its change.
    self->_canClickCollect = true;
}

void ArtCardPackGetView::OnClickForSkip() {
    if (!_canClickSkip) return;
    // Ends the sequence, its fades and the rising cards together. Their finish callbacks will not
    // come, so the cards are made anew below instead of being moved on.
    StopAllRoutines();
    for (auto& card : _cardGoList)
        if (card) engine::Object::Destroy(card.Get());
    _cardGoList.clear();
    _cardAnimList.clear();
    // The stopped fades may have left any value, so cover and text jump to the values they were
    // heading for.
    ArtCore::ArtTweening::SetAlpha(coverSprite.Get(), kCoverAlpha);
    ArtCore::ArtTweening::SetAlpha(tapText.Get(), 1);
    if (packAnim) packAnim->SkipAll();
    const int n = static_cast<int>(_cardItemList.size());
    for (std::size_t i = 0; i < _cardItemList.size(); ++i) {
        engine::GameObject* card = MakeCard(i);
        // SkipAll turns the follower off before the card is placed, so no path can pull it away
        // from there.
        if (auto& anim = _cardAnimList.back()) anim->SkipAll();
        PlaceLocal(card, GetCardWaitPosition(static_cast<int>(i) + 1, n));
    }
    _canClickSkip = false;
    StartRoutine(ChangeStep(engine::Ref<ArtCardPackGetView>(this)));
}

void ArtCardPackGetView::OnClickForCollect() {
    if (!_canClickCollect) return;
    // Lowered at once, so that a second tap cannot start a second flight of the same cards.
    _canClickCollect = false;
    collecting_ = true;
    StartRoutine(EndSequence(engine::Ref<ArtCardPackGetView>(this)));
}

engine::Routine ArtCardPackGetView::EndSequence(engine::Ref<ArtCardPackGetView> self) {
    const std::size_t needed = self->_cardItemList.size();
    auto done = std::make_shared<std::size_t>(0);
    self->Fade(self->coverSprite.Get(), 0, kCoverSeconds);
    self->Fade(self->tapText.Get(), 0, kTapTextSeconds);
    for (std::size_t i = 0; i < self->_cardAnimList.size(); ++i) {
        // The card's resting place is made again, as the start of its flight.
        engine::GameObject* marker = self->MakeMarker(i);
        const auto& card = self->_cardItemList[i];
        // New cards and cards not owned go to their book; duplicates become blue stars.
        const bool star = card.CardHaveGot && !card.CardIsNew;
        self->flown_.push_back(star);
        engine::Ref<engine::GameObject> target(star ? self->starEndPos : self->itemEndPos);
        // The count lies outside the view and goes up even if the view has gone; the effect and
        // landed_ need the view.
        auto land = [self, target, done] {
            if (self) {
                self->ShowLanding(target.Get());
                ++self->landed_;
            }
            ++*done;
        };
        ArtCardItemGetAnim* anim = self->_cardAnimList[i].Get();
        // A card without an animation counts as landed at once, which keeps the wait below from
        // hanging on it.
        if (!anim) {
            land();
        } else if (star) {
            anim->SetFlyStarAnimParam(marker, target.Get());
            self->StartRoutine(anim->PlayFlyStarAnim(land));
        } else {
            anim->SetDownAnimParam(marker, target.Get());
            self->StartRoutine(anim->PlayCollectAnim(land));
        }
        co_yield engine::WaitSeconds(self->nextDelayEnd);
        if (!self) co_return;
    }
    while (*done < std::min(needed, self->flown_.size())) {
        co_yield engine::WaitSeconds(kPollSeconds);
        if (!self) co_return;
    }
    co_yield engine::WaitSeconds(1.0);
    if (!self) co_return;
    if (auto* logic = self->uiLogic.Get()) {
        // Comes after the flights and a last second of waiting: first the close, then the action
        // that reports the end of the flights. Without a logic nothing is reported.
        logic->OnClose();
        logic->OnAction("actionOnFlyCardItemEnd");
    }
}

// ---- registration

namespace {

using engine::view::ObjectRef;
using engine::view::RefOf;

engine::Ref<engine::Transform> TransformField(const engine::view::ComponentFields& f, const char* name) {
    // A missing field or object gives an empty reference, which GetCardWaitPosition takes as the
    // origin.
    auto* object = f.Has(name) ? f.RefObject(name) : nullptr;
    return engine::Ref<engine::Transform>(object ? object->GetTransform() : nullptr);
}

}  // namespace

void RegisterCardPackGetViews() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<ArtCardPackGetAnim>(
        "ArtCardPackGetAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& anim = static_cast<ArtCardPackGetAnim&>(c);
            anim.animFollower = RefOf<ArtCore::ArtPathAnimFollowerV3>(f, "animFollower");
            anim.startShowPos = ObjectRef(f, "startShowPos");
            anim.endShowPos = ObjectRef(f, "endShowPos");
            anim.cardPackAnimator = RefOf<engine::anim::Animator>(f, "cardPackAnimator");
        });
    ComponentRegistry::Register<ArtCardItemGetAnim>(
        "ArtCardItemGetAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& anim = static_cast<ArtCardItemGetAnim&>(c);
            anim.animFollower = RefOf<ArtCore::ArtPathAnimFollowerV3>(f, "animFollower");
            anim.cardItemAnimator = RefOf<engine::anim::Animator>(f, "cardItemAnimator");
        });
    ComponentRegistry::Register<ArtCardPackGetView>(
        "ArtCardPackGetView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtCardPackGetView&>(c);
            view.cardItemZeroPoint = TransformField(f, "cardItemZeroPoint");
            view.packAnim = RefOf<ArtCardPackGetAnim>(f, "packAnim");
            // This, itemPosGo and endParticle are addresses and not objects: Make creates a new
            // object from them at each use.
            view.itemGo = f.String("itemGo");
            view.itemList = ObjectRef(f, "itemList");
            view.itemStartPos = ObjectRef(f, "itemStartPos");
            view.itemEndPos = ObjectRef(f, "itemEndPos");
            view.starEndPos = ObjectRef(f, "starEndPos");
            view.itemPosGo = f.String("itemPosGo");
            view.coverSprite = RefOf<engine::ui::Image>(f, "coverSprite");
            view.tapText = RefOf<engine::ui::Text>(f, "tapText");
            view.uiLogic = RefOf<Logic::Ui::UiLogic>(f, "uiLogic");
            view.endParticle = f.String("endParticle");
            // An asset without these delays gets 0, so its cards start with no set gap between
            // them.
            view.nextDelayStart = static_cast<float>(f.Number("nextDelayStart", 0));
            view.nextDelayEnd = static_cast<float>(f.Number("nextDelayEnd", 0));
            // The values here are those before scaling; Awake turns them into the steps for the
            // screen.
            view.dirX = static_cast<float>(f.Number("dirX", 0));
            view.dirY = static_cast<float>(f.Number("dirY", 4.66));
            view.offsetY = static_cast<float>(f.Number("offsetY", 0.06));
        });
}

}  // namespace ArtCardCollection::View
