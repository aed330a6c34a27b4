/*
 * Drives the home icon by comparing what it last showed (_lastRank, _lastTipNum) with what the
 * race says now (_nowRank, _nowTipNum). UpdateNowSystemData reads the present values, the collect
 * methods decide from the difference whether something has to play, and UpdateUiRank and
 * ShowLostTip play it and level the pair. Anything that overwrites the last values before those
 * two have run loses the effect. The skin is handled apart from this, in InitPrefab, which swaps
 * the base's icon, collect view and particle between two captured sets.
 */
#include "activities/races/space_race/space_race_icon.h"

#include "activities/entrance/activity_collect_anim_views.h"
#include "activities/pvp/pvp_icon_system.h"
#include "activities/races/space_race/space_race_icon_view.h"
#include "activities/races/space_race/space_race_popups.h"
#include "activities/races/space_race/space_race_remain_plugin.h"
#include "activities/races/space_race/space_race_system.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"
#include "home/tile_art/art_activity_icon.h"
#include "modules/configs/app_bootstrap_launch_module.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/animation_script_creator.h"
#include "ui_kit/animation/animation_script_group_builder.h"

namespace ActivitySpaceRace {

namespace {

using Corvane::Activities::ActivityState;
using Corvane::AnimationScript::Base::AnimationScriptBase;
using Corvane::AnimationScript::Base::AnimationScriptCreator;
using Corvane::AnimationScript::Base::AnimationScriptGroup;
using Corvane::AnimationScript::Base::AnimationScriptGroupBuilder;

// The race as the entrance's race icon reads it, with its skin.
class SpaceRaceIconSystem final : public ActivityCore::PVP::PvpIconSystem<SpaceRaceSystem>,
                                  public Corvane::Activities::ISpaceRaceSystem {
public:
    SpaceRaceIconSystem() : PvpIconSystem(SpaceRaceConst::ActivityId) {}
    ActivityState GetState() const override { return PvpIconSystem::GetState(); }
    std::string GetUiType() const override {
        auto race = OpenRace(ActivityId());
        return race ? race->GetUiType() : std::string();
    }
};

template <class T>
void SetActive(const engine::Ref<T>& view, bool active) {
    if (view) view->GetGameObject()->SetActive(active);
}

}  // namespace

void ActivitySpaceRaceIconView::Init() {
    using ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab;
    // A view that is already set is kept. Both are resolved ahead of the base's Init so that they
    // are there when InitPrefab captures and switches the looks.
    if (!uiPrefab && uiPrefabObject) uiPrefab = uiPrefabObject->GetComponent<ArtActivityIconUIPrefab>();
    if (!uiShoppingRacePrefab && uiShoppingRacePrefabObject)
        uiShoppingRacePrefab = uiShoppingRacePrefabObject->GetComponent<ArtActivityIconUIPrefab>();
    ActivityPvpIconViewReporter::Init();
}

void ActivitySpaceRaceIconView::InitSystem() {
    ActivityPvpIconViewReporter::InitSystem();
    // A system the base has already provided is kept. With no race open System stays null, which
    // the readers below allow for.
    if (System) return;
    if (SpaceRaceIconSystem::OpenRace(SpaceRaceConst::ActivityId))
        System = std::make_shared<SpaceRaceIconSystem>();
}

void ActivitySpaceRaceIconView::InitPrefab(const std::shared_ptr<const Corvane::Activities::IInfo>& info,
                                           const std::shared_ptr<Corvane::Activities::IPvpSystem>& system) {
    ActivityPvpIconViewReporter::InitPrefab(info, system);
    std::string skin;
    // A system of another kind leaves the skin empty. Whatever differs from ShoppingRaceUiType
    // gets the Space Race look.
    if (auto race = std::dynamic_pointer_cast<Corvane::Activities::ISpaceRaceSystem>(system))
        skin = race->GetUiType();
    if (_looksCaptured && skin == _uiType) return;
    // Has to come before the assignments below, which overwrite uiPrefab and the flyIn fields. A
    // later capture would take the Shopping Race parts for the default ones, and the Space Race
    // look could not be restored.
    if (!_looksCaptured) InitUiTypeGos();
    const bool shopping = skin == SpaceRaceConst::ShoppingRaceUiType;
    SetActive(_shoppingIcon, shopping);
    SetActive(_shoppingCollectView, shopping);
    SetActive(_defaultIcon, !shopping);
    SetActive(_defaultCollectView, !shopping);
    // The base works through these fields, so pointing them at the chosen set is enough for the
    // cups to fly to the visible look.
    uiPrefab = shopping ? _shoppingIcon : _defaultIcon;
    flyIn.collectMultiView = shopping ? _shoppingCollectView : _defaultCollectView;
    flyIn.onCollectParticle = shopping ? _shoppingAnimParticle : _defaultAnimParticle;
    _uiType = skin;
    // The effect layers go with the look.
    if (iconViewEx) iconViewEx->InitPrefab(skin);
}

void ActivitySpaceRaceIconView::InitUiTypeGos() {
    _defaultIcon = uiPrefab;
    _shoppingIcon = uiShoppingRacePrefab;
    _defaultCollectView = flyIn.collectMultiView;
    _shoppingCollectView = shoppingRaceCollectMultiView;
    _defaultAnimParticle = flyIn.onCollectParticle;
    _shoppingAnimParticle = onCollectParticleShoppingRace;
    _looksCaptured = true;
}

void ActivitySpaceRaceIconView::UpdateNowSystemData() {
    ActivityPvpIconViewReporter::UpdateNowSystemData();
    auto player = System ? System->GetCurrentPlayer() : nullptr;
    // Without a player the rank and cups read as 0, and a rank of 0 counts as not leading.
    _nowRank = player ? player->GetRank() : 0;
    _nowTipNum = player ? player->GetCupCount() : 0;
}

void ActivitySpaceRaceIconView::UpdateLastShowData() {
    ActivityPvpIconViewReporter::UpdateLastShowData();
    // Once the pairs are equal NeedShowAnimation answers false until a new reading differs.
    _lastRank = _nowRank;
    _lastTipNum = _nowTipNum;
}

bool ActivitySpaceRaceIconView::NeedShowAnimation() const {
    // The starting value -1 on either side never counts as a change, so a freshly made icon plays
    // nothing for its first reading.
    const auto change = SpaceRaceIconChange::Of(_lastRank, _nowRank, _lastTipNum, _nowTipNum);
    return change.up || change.down || change.lostTip;
}

std::int32_t ActivitySpaceRaceIconView::GetCollectNum() {
    UpdateNowSystemData();
    // A lead change or lost progress counts as 1 whatever the item difference is. After a lost
    // level that difference can be 0 or negative, which would leave the change without a collect
    // step.
    return NeedShowAnimation() ? 1 : NowItemCount() - LastItemCount();
}

AnimationScriptGroup* ActivitySpaceRaceIconView::GetPlayAsg(std::int32_t collectNum) {
    UpdateNowSystemData();
    // New items go through the base's fly-in, where OnCollect shows the rank and tip. The wait
    // below covers a change that brings no items.
    if (NowItemCount() - LastItemCount() >= 1 || !NeedShowAnimation())
        return ActivityPvpIconViewReporter::GetPlayAsg(collectNum);
    // No cups to fly in: the change shows as the wait starts, and the sequence goes on after it.
    auto* object = GetGameObject();
    engine::Ref<ActivitySpaceRaceIconView> self(this);
    return AnimationScriptGroupBuilder(object)
        .AddAs(AnimationScriptCreator::CreateWaite(object, ChangeWaitSeconds))
        .OnStart([self] {
            if (!self) return;
            // These two compare last with now, so they must run before UpdateLastShowData makes
            // the pairs equal.
            self->UpdateUiRank();
            self->ShowLostTip();
            self->UpdateLastShowData();
            self->UpdateUi();
        })
        .BuildComplete();
}

engine::Routine ActivitySpaceRaceIconView::OnCollect() {
    // Rank and tip are shown as the collect begins, before the base's own part runs.
    UpdateUiRank();
    ShowLostTip();
    co_yield ActivityPvpIconViewReporter::OnCollect();
}

void ActivitySpaceRaceIconView::PlayAnimationFromBackToForeground() {
    // Both calls level their pair after showing it, so calling them again without a new reading
    // plays nothing twice.
    UpdateUiRank();
    ShowLostTip();
}

void ActivitySpaceRaceIconView::UpdateUiAnimation() {
    UpdateUiRank();
    ShowLostTip();
}

void ActivitySpaceRaceIconView::UpdateUiRank() {
    if (State() < static_cast<std::int32_t>(ActivityState::Active)) {
        // Forgetting the rank outside the active states keeps an old lead from playing an effect
        // later: from -1, a first rank of 1 is no rise and a first rank of 3 is no fall.
        _lastRank = -1;
        return;
    }
    // The cups go in as 0 because the tip is ShowLostTip's concern. At most one of the two flags
    // can be set, since a rise needs rank 1 now and a fall needs any other.
    const auto change = SpaceRaceIconChange::Of(_lastRank, _nowRank, 0, 0);
    if (iconViewEx) {
        if (change.down) iconViewEx->ShowDownAnimation();
        if (change.up) iconViewEx->ShowUpAnimation();
    }
    // Levelled even without an effect view, so the change is not held back for later.
    _lastRank = _nowRank;
}

void ActivitySpaceRaceIconView::ShowLostTip() {
    if (State() < static_cast<std::int32_t>(ActivityState::Active)) return;
    // Going from 4 cups to 0 shows the tip; from 4 to 2, or from the starting -1 to 0, does not.
    if (_lastTipNum > 0 && _nowTipNum == 0 && iconViewEx) {
        auto race = std::dynamic_pointer_cast<Corvane::Activities::ISpaceRaceSystem>(System);
        iconViewEx->ShowIconTips(
            SpaceRaceTexts::LostProgress(race && race->GetUiType() == SpaceRaceConst::ShoppingRaceUiType));
    }
    _lastTipNum = _nowTipNum;
}

void RegisterSpaceRaceIcon() {
    RegisterSpaceRaceIconView();
    using Corvane::Activity::Entrance::Ui::ActivityCollectMultiAnimView;
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<ActivitySpaceRaceIconView>(
        "ActivitySpaceRaceIconView", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<ActivitySpaceRaceIconView&>(c);
            // A field absent from the asset falls back to the race's own id here, and to the
            // member's default for the delay.
            icon.activityType =
                static_cast<std::int32_t>(f.Number("activityType", SpaceRaceConst::ActivityId));
            icon.playDelay = static_cast<float>(f.Number("playDelay", icon.playDelay));
            if (auto* look = f.Ref("uiPrefab"))
                icon.uiPrefabObject = engine::Ref<engine::GameObject>(look->GetGameObject());
            if (auto* look = f.Ref("uiShoppingRacePrefab"))
                icon.uiShoppingRacePrefabObject = engine::Ref<engine::GameObject>(look->GetGameObject());
            // The plain flyIn fields receive the Space Race set, which InitUiTypeGos later
            // captures as the default look.
            icon.flyIn.collectMultiView = f.RefAs<ActivityCollectMultiAnimView>("collectMultiView");
            icon.shoppingRaceCollectMultiView =
                f.RefAs<ActivityCollectMultiAnimView>("shoppingRaceCollectMultiView");
            icon.flyIn.onCollectParticle = f.RefAs<AnimationScriptBase>("onCollectParticle");
            icon.onCollectParticleShoppingRace =
                f.RefAs<AnimationScriptBase>("onCollectParticleShoppingRace");
            icon.iconViewEx = f.RefAs<SpaceRaceIconViewEx>("iconViewEx");
            if (auto* button = f.RefAs<engine::ui::Button>("button")) {
                // The button's handler holds a Ref and checks it, so a press after the icon is
                // gone does nothing.
                engine::Ref<ActivitySpaceRaceIconView> self(&icon);
                button->onClick.Add([self] {
                    if (self) self->IconPressed();
                });
            }
        });
    Corvane::Activity::Icons::ActivityIconViewHelper::RegisterClickPopups(
        SpaceRaceConst::ActivityId, [] { SpaceRaceArtHelper::StartStart(true, {}); },
        [] { SpaceRaceArtHelper::StartPopup(true, {}); });
    // The quit-level offer finds its plug-ins under the bootstrap root.
    Corvane::AppBootstrap::AppBootstrapLaunchModule::SetModuleObjectMaker(
        ActivitySpaceRaceIconView::ModuleObjectName, [](engine::GameObject& root) {
            // A root that already has the module is left alone, so a repeated run adds no second
            // plug-in.
            if (root.FindChild(ActivitySpaceRaceIconView::ModuleObjectName)) return;
            auto* module = engine::GameObject::Create(ActivitySpaceRaceIconView::ModuleObjectName, &root);
            module->AddComponent<ZurActivitySpaceRacePlugin>();
        });
}

}  // namespace ActivitySpaceRace
