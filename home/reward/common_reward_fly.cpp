/*
 * Builds and plays the motion of reward items, the title, the tip and the flying box. Registration
 * at the end of the file fills each component from its view asset, and a page's Start publishes a
 * proxy with its collect targets. A popup asks the proxy for a screen point and a landing action,
 * and passes both to the mover, which chains steps into a group for the caller to play. Steps run
 * later than they are built, so callbacks hold an engine::Ref and test it first. A coin item needs
 * its coin view and counts set before its group is built.
 */
#include "home/reward/common_reward_fly.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/view/component_registry.h"
#include "launch/language/language_manager.h"
#include "state/store/asset_enum.h"
#include "state/store/user_asset.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_creator.h"
#include "ui_kit/animation/animation_script_group_builder.h"
#include "ui_kit/animation/bezier_path.h"
#include "ui_kit/animation/transform_space.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Home::View::CommonReward {

namespace {

using AnimationScript::Base::AnimationScriptBase;
using AnimationScript::Base::AnimationScriptCreator;
using AnimationScript::Base::AnimationScriptGroupBuilder;
using Data::ClientAssetType;
using Steps = std::vector<AnimationScriptBase*>;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// A null group is ignored, so a build result can be passed in unchecked.
void Play(AnimationScriptGroup* group) {
    if (group) QxFramework::CoroutineUtil::StartCoroutine(group->Play());
}

// Plays the tween with `onFinish` at its end.
void PlayTween(DoTweenAnimation* tween, std::function<void()> onFinish) {
    // Without a tween the callback runs at once, inside this call, so a chain that waits for it
    // still goes on.
    if (!tween) {
        if (onFinish) onFinish();
        return;
    }
    // The group is built on the tween's own object, which need not be the object of the component
    // that asked for it.
    Play(AnimationScriptGroupBuilder(tween->GetGameObject())
             .AddAs(AnimationScriptCreator::ConvertDoTween(tween))
             .OnEnd(std::move(onFinish))
             .BuildComplete());
}

void Act(engine::Component* on, ArtConst::ActType act) {
    ArtCore::ArtMonoBehaviour::Act(on, act, {});
}

// A screen point in the world the move steps move `moving` in (plain positions up its chain),
// so a step that ends there puts it on that point of the screen.
engine::Vector3 StepWorld(engine::Transform* moving, engine::Vector3 pixel) {
    // The transform is moved only for the length of this call: it is placed at the pixel, its
    // position is read up the chain the way the steps count it, and the old local position is put
    // back.
    const engine::Vector3 saved = moving->localPosition;
    moving->localPosition = ArtCore::WorldSpace::ToParentSpace(moving, pixel);
    const engine::Vector3 world = AnimationScript::WorldPosition(moving);
    moving->localPosition = saved;
    return world;
}

// Screen points become step positions only as the step starts: a popup is put on the screen's
// canvas after its items are built, so a point converted at the build misses by the canvas's
// offset, and the page's targets may have moved meanwhile. Without `from` the step starts where
// the item stands; without `to` it ends there too.
void AimAtStart(AnimationScriptBase* step, std::optional<engine::Vector3> from,
                std::optional<engine::Vector3> to) {
    // The cast gives null for a null step as well as for a step of another kind, so callers may
    // pass whatever a conversion returned.
    auto* move = dynamic_cast<AnimationScript::Component::AnimationScriptMove*>(step);
    if (!move) return;
    engine::Ref<AnimationScript::Component::AnimationScriptMove> self = move;
    // The hook already on the step is kept and runs after the aim. A hook assigned after this call
    // would replace the aim instead, so set OnStart first.
    auto before = std::move(move->OnStart);
    move->OnStart = [self, from, to, before] {
        if (self) {
            auto* moving = self->GetTransform();
            // Where the item stands now serves for whichever end is missing. With both missing,
            // start and end are equal and the item holds its place for the length of the step.
            const engine::Vector3 here = AnimationScript::WorldPosition(moving);
            self->startPos = from ? StepWorld(moving, *from) : here;
            // The start object is cleared so that startPos alone says where the step begins.
            self->startGo = nullptr;
            self->endPos = to ? StepWorld(moving, *to) : here;
        }
        if (before) before();
    };
}

// Counted and timed lives share one target, particle and landing group. The class is the id
// divided by 100, so ids 200 to 299 and 300 to 399 both count as life.
bool IsLife(ClientAssetType type) {
    return type == ClientAssetType::Live || type == ClientAssetType::LiveTime;
}

}  // namespace

// ---- item picture

void CommonRewardItemView::SetData(const Data::CommonRewardItemData& itemData) {
    item_ = itemData;
    // The view asset's reference comes first, then a component already on the object, then a new
    // one. The result is kept, so a later SetData reuses the same view.
    if (!artCurrencyView) {
        artCurrencyView = GetComponent<ArtCurrency::View::ArtCurrencyView>();
        if (!artCurrencyView)
            artCurrencyView = GetGameObject()->AddComponent<ArtCurrency::View::ArtCurrencyView>();
    }
    auto info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
    info->Count = itemData.Num;
    artCurrencyView->SetCurrencyViewType(ViewType);
    artCurrencyView->SetCurrencyType(itemData.AssetId);
    artCurrencyView->SetInfo(std::move(info));
}

// ---- title and tip

void CommonRewardTitleView::Awake() {
    auto* pos = posGo ? posGo->GetTransform() : nullptr;
    if (!pos) return;
    // Local y counts from the middle of the screen, so the top edge is at h / 2. With h = 10 and
    // topSize = 2.4, a title at y = 4 has only 1 above it and moves down to 2.6; one at y = 1 has
    // 4 above it and stays. The title is only ever lowered.
    const float h = Infrastructure::Layout::LayoutControl::GetScreenSize().y;
    if (topSize > h / 2 - pos->localPosition.y) pos->localPosition.y = h / 2 - topSize;
}

void CommonRewardTitleView::UpdateText(std::int32_t languageId) {
    if (titleText) titleText->SetText(Text(languageId, DefaultTitle));
}

void CommonRewardTitleView::PlayCurveAriseAni(std::function<void()> onFinish) {
    PlayArise(curveAriseAni.Get(), std::move(onFinish));
}

void CommonRewardTitleView::PlayNormalAriseAni(std::function<void()> onFinish) {
    PlayArise(normalAriseAni.Get(), std::move(onFinish));
}

void CommonRewardTitleView::PlayArise(DoTweenAnimation* rise, std::function<void()> onFinish) {
    if (normalAriseAni) normalAriseAni->RecreateTween();
    engine::Ref<CommonRewardTitleView> self = this;
    Play(AnimationScriptGroupBuilder(GetGameObject())
             .AddAs(AnimationScriptCreator::ConvertDoTween(rise))
             .OnStart([self] {
                 // Full scale is restored as the rise starts, not at the build, so a scale left by
                 // an earlier animation does not carry into it.
                 if (self) self->ResetScale();
             })
             .OnEnd(std::move(onFinish))
             .BuildComplete());
}

void CommonRewardTitleView::PlayHideAni(std::function<void()> onFinish) {
    PlayTween(hideAni.Get(), std::move(onFinish));
}

// Rebuilds both tweens, whichever of them plays next; either may be missing.
void CommonRewardTitleView::ResetArise() {
    if (curveAriseAni) curveAriseAni->RecreateTween();
    if (normalAriseAni) normalAriseAni->RecreateTween();
}

void CommonRewardTitleView::ResetScale() {
    if (posGo) posGo->GetTransform()->localScale = {1, 1, 1};
}

void CommonRewardTipView::UpdateText(std::int32_t languageId) {
    if (tipText) tipText->SetText(Text(languageId, DefaultTip));
}

void CommonRewardTipView::PlayShowAni(std::function<void()> onFinish) {
    // A hidden parent counts as hidden too. Callers must not make a needed step depend on onFinish
    // here, unlike PlayTween, which calls it even without a tween.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    PlayTween(showAni.Get(), std::move(onFinish));
}

void CommonRewardTipView::PlayHideAni(std::function<void()> onFinish) {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    PlayTween(hideAni.Get(), std::move(onFinish));
}

// ---- item mover

engine::fx::ParticleSystem* CommonRewardItemMoveHelper::EndParticle(ClientAssetType type) {
    if (IsLife(type)) return endLifeParticle.Get();
    if (type == ClientAssetType::Coin) {
        // The burst's object is switched off while the group is being built, not when its step
        // starts. The particle is still returned and converted like the others.
        if (endCoinParticle) endCoinParticle->GetGameObject()->SetActive(false);
        return endCoinParticle.Get();
    }
    // All remaining classes land with the prop burst, card packs and boxes included.
    return endPropParticle.Get();
}

AnimationScriptBase* CommonRewardItemMoveHelper::IdleLoop(const char* trigger, float seconds) {
    // An item without an idle animator still holds (or waits) as long.
    if (!idleAni) return AnimationScriptCreator::CreateWaite(GetGameObject(), seconds);
    // Each build comes through here, so the flag keeps the scale property from being bound again.
    // The binding holds the animator's transform rather than the mover, and does nothing once that
    // transform is gone.
    if (!idleBound_) {
        // The idle clips pulse the animator's own object (the item's picture).
        idleBound_ = true;
        engine::Ref<engine::Transform> pulsed = idleAni->GetTransform();
        idleAni->BindProperty(IdleScaleProperty, [pulsed](float scale) {
            if (pulsed) pulsed->localScale = {scale, scale, 1};
        });
    }
    return AnimationScriptCreator::ConvertAnimator(idleAni.Get(), trigger, seconds);
}

// The last leg shared by the three item builders, always a single step. A card pack waits and
// hides, a coin item stands still while its coins fly, and anything else flies to endPos. In each
// case the shown object is hidden at the end and onMoveEnd follows.
Steps CommonRewardItemMoveHelper::EndMove(engine::GameObject* showItemView, engine::Vector3 endPos,
                                          std::function<void()> onMoveEnd) {
    _showItem = showItemView;
    engine::Ref<CommonRewardItemMoveHelper> self = this;
    // The item is hidden before onMoveEnd runs, so the landing effect does not play over a picture
    // still on show. onMoveEnd runs even if the mover is gone by then, so a popup that counts
    // landings still gets its call.
    auto hideAndEnd = [self, onMoveEnd] {
        if (self && self->_showItem) self->_showItem->SetActive(false);
        if (onMoveEnd) onMoveEnd();
    };
    // This case is tested first: a mover with a card pack view ignores endPos and starts no coin
    // flight, even if a coin view was set.
    if (hasCardPackView) {
        AnimationScriptBase* wait = AnimationScriptCreator::CreateWaite(GetGameObject(), CardPackHideSeconds);
        wait->OnStart = [self] {
            if (self && self->coinHideAni)
                Infrastructure::Animation::DoTween::DoTweenAnimationExtension::Play(self->coinHideAni.Get(),
                                                                                    true);
        };
        wait->OnEnd = hideAndEnd;
        return {wait};
    }
    std::optional<engine::Vector3> to = endPos;
    if (IsFlyCoin()) {
        // The duration is written before the conversion below, so the step is made from a tween of
        // three seconds and the item stays that long for its coins.
        if (endAni) endAni->duration = FlyCoinEndSeconds;
        // The item stays where it is; its coins fly.
        to.reset();
    }
    AnimationScriptBase* move = AnimationScriptCreator::ConvertDoTween(endAni.Get(), {});
    // Without an end tween a plain step on the object takes its place, so the start and end hooks
    // below still have something to run on.
    if (!move) move = AnimationScriptCreator::ConvertGameObject(GetGameObject());
    // The coin view is tested again as the step starts, because it may have gone since the group
    // was built.
    move->OnStart = [self] {
        if (!self || !self->IsFlyCoin()) return;
        if (self->coinHideAni)
            Infrastructure::Animation::DoTween::DoTweenAnimationExtension::Play(self->coinHideAni.Get(),
                                                                                true);
        // The coins' origin is read now rather than at the build, since the item may have
        // travelled to its show position in between.
        if (self->_showItem)
            self->flyCoinView->SetCoinBrithCenterPoint(
                ArtCore::WorldSpace::Position(self->_showItem->GetTransform()));
        // With 500 coins before and 200 added this passes 500 and 700, and the flight is played
        // for the difference of 200.
        self->PlayFlyCoinAnimation(self->_beforeCoinCount, self->_beforeCoinCount + self->_addCoinCount);
    };
    move->OnEnd = hideAndEnd;
    // The aim comes after both hooks are set because it wraps OnStart: the positions are fixed
    // first, then the coin hook runs.
    AimAtStart(move, std::nullopt, to);
    return {move};
}

AnimationScriptGroup* CommonRewardItemMoveHelper::BuildItemAni(
    engine::Vector3 startPos, engine::Vector3 showPos, engine::Vector3 endPos,
    engine::GameObject* showItemView, ClientAssetType type, std::function<void()> onMoveEnd) {
    // The full path: appear while moving from startPos to showPos, idle, last leg, burst. The
    // mover's object is switched on at the start and destroyed at the end, so the group is good
    // for one play and the mover must not be used afterwards.
    AnimationScriptBase* appear = AnimationScriptCreator::ConvertDoTween(creatAni.Get(), {}, {});
    AimAtStart(appear, startPos, showPos);
    Steps steps{appear, IdleLoop(IdleTrigger, -1)};
    for (auto* step : EndMove(showItemView, endPos, std::move(onMoveEnd))) steps.push_back(step);
    steps.push_back(AnimationScriptCreator::ConvertParticle(EndParticle(type)));
    // A step that could not be made is null; it is dropped so the rest of the sequence still plays
    // in order.
    std::erase(steps, nullptr);
    engine::Ref<engine::GameObject> object = GetGameObject();
    return AnimationScriptGroupBuilder(GetGameObject())
        .Sequence(steps)
        .OnStart([object] {
            if (object) object->SetActive(true);
        })
        .OnEnd([object] {
            if (object) engine::Object::Destroy(object.Get());
        })
        .BuildComplete();
}

// For an item already on show: only the last leg and the burst. The object is neither switched on
// nor destroyed here, so both stay with the caller.
AnimationScriptGroup* CommonRewardItemMoveHelper::BuildItemAni(engine::Vector3 endPos,
                                                               engine::GameObject* showItemView,
                                                               ClientAssetType type,
                                                               std::function<void()> onMoveEnd) {
    Steps steps = EndMove(showItemView, endPos, std::move(onMoveEnd));
    steps.push_back(AnimationScriptCreator::ConvertParticle(EndParticle(type)));
    std::erase(steps, nullptr);
    return AnimationScriptGroupBuilder(GetGameObject()).Sequence(steps).BuildComplete();
}

AnimationScriptGroup* CommonRewardItemMoveHelper::BuildItemAniWithArise(engine::Vector3 endPos,
                                                                        engine::GameObject* showItemView,
                                                                        ClientAssetType type,
                                                                        std::function<void()> onMoveEnd) {
    // For an item that rises in its place, so it takes no start or show position. Unlike the first
    // builder, the object is left alive at the end and the caller has to remove it.
    Steps steps{GetAriseAni(), IdleLoop(IdleTrigger, -1)};
    // A coin item skips this step because it does not travel; its coins leave from where it
    // stands.
    if (!IsFlyCoin()) steps.push_back(AnimationScriptCreator::ConvertDoTween(bigAni.Get()));
    for (auto* step : EndMove(showItemView, endPos, std::move(onMoveEnd))) steps.push_back(step);
    steps.push_back(AnimationScriptCreator::ConvertParticle(EndParticle(type)));
    std::erase(steps, nullptr);
    engine::Ref<CommonRewardItemMoveHelper> self = this;
    return AnimationScriptGroupBuilder(GetGameObject())
        .Sequence(steps)
        .OnStart([self] {
            if (!self) return;
            Act(self.Get(), ArtConst::ActType::TileHomeRewardAppear);
            self->GetGameObject()->SetActive(true);
        })
        .BuildComplete();
}

// A tip has no target: it plays one idle clip for TipSeconds and then destroys its own object, so
// the caller must not keep the mover past the end of the group.
AnimationScriptGroup* CommonRewardItemMoveHelper::BuildItemAniForTip() {
    engine::Ref<CommonRewardItemMoveHelper> self = this;
    engine::Ref<engine::GameObject> object = GetGameObject();
    return AnimationScriptGroupBuilder(GetGameObject())
        .AddAs(IdleLoop(PlayTipAni, TipSeconds))
        .OnStart([self] {
            if (!self) return;
            self->GetGameObject()->SetActive(true);
            Act(self.Get(), ArtConst::ActType::CommonRewardGetInActivity);
        })
        .OnEnd([object] {
            if (object) engine::Object::Destroy(object.Get());
        })
        .BuildComplete();
}

AnimationScriptBase* CommonRewardItemMoveHelper::GetAriseAni() {
    auto* rise = AnimationScriptCreator::ConvertDoTween(ariseAni.Get());
    // A growing rise starts from nothing, so the item appears out of its slot.
    if (rise && ariseAni->animationType == Infrastructure::Animation::DoTween::DoTweenAnimationType::Scale) {
        engine::Ref<engine::Transform> grown = ariseAni->GetTransform();
        // The scale drops to zero only when the step starts, so an item built early keeps its look
        // until its turn. Only a rise of the Scale type is treated so, as another type would never
        // bring the scale back.
        rise->OnStart = [grown] {
            if (grown) grown->localScale = {0, 0, 1};
        };
    }
    return rise;
}

// Only the difference of the two counts reaches the coin view. Without a coin view nothing plays.
void CommonRewardItemMoveHelper::PlayFlyCoinAnimation(std::int32_t startCount, std::int32_t endCount) {
    auto* coins = flyCoinView.Get();
    if (!coins) return;
    coins->GetGameObject()->SetActive(true);
    engine::Ref<engine::GameObject> object = coins->GetGameObject();
    coins->PlayCoinChangeAnim(
        endCount - startCount,
        [object] {
            // The copy is destroyed after its flight, so another flight needs a new
            // SetFlyCoinView.
            if (object) engine::Object::Destroy(object.Get());
        },
        FlyCoinStartDelay);
}

// The copy gets the same parent as its source and stays off until the flight starts. Call this
// before building the group, because the builders choose their steps by IsFlyCoin. Passing null
// makes the item fly to its target like any other.
void CommonRewardItemMoveHelper::SetFlyCoinView(const FlyCoinViewBase* coinView) {
    engine::GameObject* parent = coinView ? coinView->GetGameObject()->Parent() : nullptr;
    flyCoinView = coinView ? coinView->Clone(parent) : nullptr;
    if (flyCoinView) flyCoinView->GetGameObject()->SetActive(false);
}

void CommonRewardItemMoveHelper::SetBeforeCoinCount() {
    try {
        // The balance is taken at the time of this call and not read again when the coins fly.
        // Only a logic_error is caught; other exceptions go on to the caller.
        _beforeCoinCount = ServerData::UserAsset::GetAssetCount(ServerData::Actions::AssetEnum::coin);
    } catch (const std::logic_error&) {
        // No player state yet (a reward shown before the store starts): count from nothing.
        _beforeCoinCount = 0;
    }
}

// ---- flying box

void FlyRewardBoxView::SetFullCoverActive(bool active) {
    if (!fullCover) return;
    fullCover->GetGameObject()->SetActive(active);
    // The cover is made fully transparent each time it is switched on, so a colour left from
    // earlier use cannot show.
    if (active) fullCover->SetColor({0, 0, 0, 0});
}

const ArtCore::ObjectTemplate* FlyRewardBoxView::GetFlyBoxAsg(Popup::Assets::BoxFlyType flyType) const {
    // The kind is used directly as an index. A negative value turns into a huge unsigned one and
    // fails the same bounds test as a value that is too large; an empty template also gives null.
    // The pointer goes into asgList and is good only until the list is refilled.
    const auto index = static_cast<std::size_t>(flyType);
    return index < asgList.size() && asgList[index] ? &asgList[index] : nullptr;
}

void FlyRewardBoxView::PlayFlyBoxAnimation(const Popup::Assets::AssetPopupParam& param,
                                           std::function<void()> onEndFlyBox) {
    SetFullCoverActive(true);
    const auto* fly = GetFlyBoxAsg(param.FlyType);
    engine::GameObject* clone = nullptr;
    try {
        // A failed instantiation is logged and then treated like a missing fly group: clone stays
        // null and the box lands at once.
        if (fly) clone = fly->Instantiate(GetGameObject());
    } catch (...) {
        Basic::Log::LogManager::LogFatal("fly box group failed", std::current_exception(), "CommonReward",
                                         "P1");
    }
    auto* group = clone ? clone->GetComponent<AnimationScriptGroup>() : nullptr;
    engine::Ref<FlyRewardBoxView> self = this;
    engine::Ref<engine::GameObject> cloneRef = clone;
    // The callback runs first, so what it shows is up before the flying copy goes, and the cover
    // is lifted last. Every way out of the flight goes through this function, otherwise the cover
    // would stay on.
    auto end = [self, cloneRef, onEndFlyBox] {
        if (onEndFlyBox) onEndFlyBox();
        if (cloneRef) engine::Object::Destroy(cloneRef.Get());
        if (self) self->SetFullCoverActive(false);
    };
    // A kind without a fly group lands at once.
    if (!group) {
        end();
        return;
    }
    // The popup is placed on the screen after it is told to appear: the flight starts next frame.
    clone->SetActive(false);
    // The routine outlives this call, so it gets copies of the position and scale instead of the
    // param reference.
    QxFramework::CoroutineUtil::StartCoroutine(
        Fly(cloneRef, param.InputPosition, param.InputScale, std::move(end)));
}

engine::Routine FlyRewardBoxView::Fly(engine::Ref<engine::GameObject> clone, engine::Vector3 from,
                                      engine::Vector3 scale, std::function<void()> end) {
    co_yield engine::NextFrame;
    // The copy may have been destroyed during the frame waited, so its group is looked up again.
    // If it is gone, end still runs and the caller is not left waiting.
    auto* group = clone ? clone->GetComponent<AnimationScriptGroup>() : nullptr;
    if (!group) {
        if (end) end();
        co_return;
    }
    clone->SetActive(true);
    // A zero scale means none was given and keeps the template's own. It is applied before the
    // start point is converted, because a mover below the clone has this scale in its parent
    // chain.
    if (!(scale == engine::Vector3{})) clone->GetTransform()->localScale = scale;
    // The start is a screen point; zero leaves the group's own start.
    auto* mover =
        clone->GetComponentInChildren<AnimationScript::Curve::AnimationScriptMoveBezierCurves>(true);
    if (mover && !(from == engine::Vector3{})) {
        auto* moving = mover->GetTransform();
        // The same round trip as StepWorld: place the mover at the pixel, read its position up the
        // chain, put it back.
        const engine::Vector3 saved = moving->localPosition;
        moving->localPosition = ArtCore::WorldSpace::ToParentSpace(moving, from);
        const engine::Vector3 start = AnimationScript::WorldPosition(moving);
        moving->localPosition = saved;
        mover->SetStartPosition(start);
    }
    // The end callback is attached before the group is played, as the group came ready-made from
    // the template and not from a builder here.
    AnimationScriptGroupBuilder(group).OnEnd(std::move(end));
    Play(group);
}

// ---- collect targets

engine::Vector3 CommonRewardProxy::GetCollectPosition(const Data::CommonRewardItemData& itemData) const {
    // Props are the default, so packs and boxes land there. The star is told by its id and not its
    // class: 1000 / 100 gives 10, the class of card packs, yet id 1000 goes to the star target
    // while a pack such as 1001 goes to the prop target.
    const engine::Ref<engine::GameObject>* target = &RewardPropCollectGo;
    if (IsLife(itemData.Type))
        target = &RewardLifeCollectGo;
    else if (itemData.Type == ClientAssetType::Coin)
        target = &RewardCoinCollectGo;
    else if (itemData.IsCardStar())
        target = &RewardCardStarCollectGo;
    return *target ? ArtCore::WorldSpace::Position((*target)->GetTransform()) : engine::Vector3{};
}

std::function<void()> CommonRewardProxy::GetAssetFlyEndAction(
    const Data::CommonRewardItemData& itemData) const {
    // The card star, id 1000, has the card pack class and so gets no action either. Callers must
    // test the result before calling it.
    if (itemData.Type == ClientAssetType::Coin || itemData.Type == ClientAssetType::CardPack) return {};
    auto playing = [](engine::Ref<AnimationScriptGroup> group,
                      ArtConst::ActType act) -> std::function<void()> {
        // The group belongs to the page, which may be gone when the item lands, so it is tested at
        // that moment and not only here.
        return [group, act] {
            if (!group) return;
            Act(group.Get(), act);
            Play(group.Get());
        };
    };
    // A life item on a page without a life group falls through to the prop group and its act.
    if (IsLife(itemData.Type) && LifeEndMoveAsg)
        return playing(LifeEndMoveAsg, ArtConst::ActType::TileHomeRewardCollectLife);
    if (PropEndMoveAsg) return playing(PropEndMoveAsg, ArtConst::ActType::TileHomeRewardCollectLevel);
    return {};
}

void CommonRewardHomeProxyType1::Start() {
    // Each start publishes a new proxy in place of the last one for its source. A popup still
    // holding the old pointer keeps the old targets.
    auto proxy = std::make_shared<CommonRewardProxy>();
    proxy->RewardCoinCollectGo = rewardCoinCollectPos;
    proxy->RewardPropCollectGo = rewardPropCollectPos;
    proxy->RewardLifeCollectGo = rewardLifeCollectPos;
    proxy->LifeEndMoveAsg = rewardLifeEndAsg;
    proxy->PropEndMoveAsg = rewardPropEndAsg;
    // The template is handed over before the view is published, so copies taken through the proxy
    // are made from it.
    if (flyCoinView && flyCoinViewGo) flyCoinView->madeFrom = flyCoinViewGo;
    proxy->CoinAnimationView = flyCoinView;
    (source == CommonRewardProxySource::Iap ? SceneCommonRewardProxy::IapProxy()
                                            : SceneCommonRewardProxy::HomeProxy1()) = std::move(proxy);
}

// Returned by reference so that a page can replace the pointer. It is null until one has been
// assigned, so readers have to test it.
std::shared_ptr<CommonRewardProxy>& SceneCommonRewardProxy::HomeProxy1() {
    static auto* proxy = new std::shared_ptr<CommonRewardProxy>();  // never destroyed at exit
    return *proxy;
}

std::shared_ptr<CommonRewardProxy>& SceneCommonRewardProxy::LevelPassProxy() {
    static auto* proxy = new std::shared_ptr<CommonRewardProxy>();
    return *proxy;
}

std::shared_ptr<CommonRewardProxy>& SceneCommonRewardProxy::IapProxy() {
    static auto* proxy = new std::shared_ptr<CommonRewardProxy>();
    return *proxy;
}

// ---- view asset components

void RegisterCommonRewardFlyComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<CommonRewardItemView>(
        "CommonRewardItemView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<CommonRewardItemView&>(c).artCurrencyView =
                f.RefAs<ArtCurrency::View::ArtCurrencyView>("artCurrencyView");
        });
    ComponentRegistry::Register<CommonRewardTitleView>(
        "CommonRewardTitleView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<CommonRewardTitleView&>(c);
            v.titleText = f.RefAs<engine::ui::Text>("titleText");
            v.curveAriseAni = f.RefAs<DoTweenAnimation>("curveAriseAni");
            v.normalAriseAni = f.RefAs<DoTweenAnimation>("normalAriseAni");
            v.hideAni = f.RefAs<DoTweenAnimation>("hideAni");
            v.posGo = f.RefObject("posGo");
            // The member's own default is passed as the fallback, so an asset without this number
            // keeps 2.4.
            v.topSize = static_cast<float>(f.Number("topSize", v.topSize));
        });
    ComponentRegistry::Register<CommonRewardTipView>("CommonRewardTipView",
                                                     [](engine::Component& c, const ComponentFields& f) {
                                                         auto& v = static_cast<CommonRewardTipView&>(c);
                                                         v.tipText = f.RefAs<engine::ui::Text>("tipText");
                                                         v.showAni = f.RefAs<DoTweenAnimation>("showAni");
                                                         v.hideAni = f.RefAs<DoTweenAnimation>("hideAni");
                                                     });
    // The coin view is not among these fields: it is set at run time for each item through
    // SetFlyCoinView.
    ComponentRegistry::Register<CommonRewardItemMoveHelper>(
        "CommonRewardItemMoveHelper", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<CommonRewardItemMoveHelper&>(c);
            v.creatAni = f.RefAs<DoTweenAnimation>("creatAni");
            v.idleAni = f.RefAs<engine::anim::Animator>("idleAni");
            v.endAni = f.RefAs<DoTweenAnimation>("endAni");
            v.endCoinParticle = f.RefAs<engine::fx::ParticleSystem>("endCoinParticle");
            v.endLifeParticle = f.RefAs<engine::fx::ParticleSystem>("endLifeParticle");
            v.endPropParticle = f.RefAs<engine::fx::ParticleSystem>("endPropParticle");
            v.ariseAni = f.RefAs<DoTweenAnimation>("ariseAni");
            v.bigAni = f.RefAs<DoTweenAnimation>("bigAni");
            v.coinHideAni = f.RefAs<DoTweenAnimation>("coinHideAni");
            v.hasCardPackView = f.Bool("hasCardPackView", false);
            v.rootPopup = f.RefObject("rootPopup");
        });
    // View assets refer to this component by the string given here, which differs from the class
    // name; changing either must not touch the other.
    ComponentRegistry::Register<FlyRewardBoxView>(
        "CommonFlyRewardBoxView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<FlyRewardBoxView&>(c);
            v.fullCover = f.RefAs<engine::ui::Image>("fullCover");
            // Cleared first so that filling the same component again does not append a second set
            // and shift the indexes.
            v.asgList.clear();
            // The order must match the numeric values of BoxFlyType, because GetFlyBoxAsg uses the
            // kind as an index. An entry is added for each name, even one the asset lacks, so that
            // the later ones keep their places.
            for (const char* name : {"homeLevelBox", "mainStoryBox", "waterRaceBox1", "waterRaceBox2",
                                     "waterRaceBox3", "levelPassBox"})
                v.asgList.push_back(ArtCore::ObjectTemplate::FromField(f, name));
        });
    ComponentRegistry::Register<CommonRewardHomeProxyType1>(
        "CommonRewardHomeProxyType1", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<CommonRewardHomeProxyType1&>(c);
            v.rewardCoinCollectPos = f.RefObject("rewardCoinCollectPos");
            v.rewardPropCollectPos = f.RefObject("rewardPropCollectPos");
            v.rewardLifeCollectPos = f.RefObject("rewardLifeCollectPos");
            v.rewardLifeEndAsg = f.RefAs<AnimationScriptGroup>("rewardLifeEndAsg");
            v.rewardPropEndAsg = f.RefAs<AnimationScriptGroup>("rewardPropEndAsg");
            v.flyCoinView = f.RefAs<FlyCoinViewBase>("flyCoinView");
            v.flyCoinViewGo = ArtCore::ObjectTemplate::FromField(f, "flyCoinViewGo");
            // An asset without a source gives 0, the home page. Start tests only for Iap, so any
            // value other than 1 registers as home.
            v.source = static_cast<CommonRewardProxySource>(f.Int("source", 0));
        });
}

}  // namespace Corvane::Home::View::CommonReward
