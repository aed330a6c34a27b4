/*
 * Gives the duel's icon its look, its race system and its tap. RegisterBumperDuelIcon fills a new
 * icon from the asset's fields and ties the button to IconPressed; the same popup opener is
 * registered for the duel's taps. Init and InitSystem later supply what the asset could not: the
 * view component and a system for an open race.
 */
#include "activities/races/bumper_duel/bumper_duel_icon.h"

#include "activities/entrance/activity_collect_anim_views.h"
#include "activities/pvp/pvp_icon_system.h"
#include "activities/races/bumper_duel/bumper_duel_screens.h"
#include "activities/races/bumper_duel/bumper_duel_system.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"
#include "home/tile_art/art_activity_icon.h"
#include "ui_kit/animation/animation_script_base.h"

namespace ActivityBumperDuel {

namespace {

using DuelIconSystem = ActivityCore::PVP::PvpIconSystem<BumperDuelSystem>;

}  // namespace

void ActivityBumperDuelIconView::Init() {
    // An icon whose view is already set skips the lookup. It stands before the base Init so that
    // the base starts with the view in place.
    if (!uiPrefab && uiPrefabObject)
        uiPrefab = uiPrefabObject->GetComponent<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab>();
    ActivityPvpIconViewReporter::Init();
}

void ActivityBumperDuelIconView::InitSystem() {
    ActivityPvpIconViewReporter::InitSystem();
    // Without an open race System stays null, and a later call tries again.
    if (!System && DuelIconSystem::OpenRace(BumperDuelConst::ActivityId))
        System = std::make_shared<DuelIconSystem>(BumperDuelConst::ActivityId);
}

void RefreshBumperDuelIcon() {
    Corvane::Activity::Icons::ActivityIconViewHelper::UpdateIconView(BumperDuelConst::ActivityId);
}

void RegisterBumperDuelIcon() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<ActivityBumperDuelIconView>(
        "ActivityBumperDuelIconView", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<ActivityBumperDuelIconView&>(c);
            icon.activityType =
                static_cast<std::int32_t>(f.Number("activityType", BumperDuelConst::ActivityId));
            // The icon's own playDelay is the fallback, so the class default holds when the asset
            // gives no number.
            icon.playDelay = static_cast<float>(f.Number("playDelay", icon.playDelay));
            // The icon's view is made after the asset's other components: it is found at the
            // first initialisation.
            if (auto* look = f.Ref("uiPrefab")) {
                engine::Ref<engine::GameObject> object(look->GetGameObject());
                icon.uiPrefabObject = object;
            }
            icon.flyIn.collectMultiView =
                f.RefAs<Corvane::Activity::Entrance::Ui::ActivityCollectMultiAnimView>("collectMultiView");
            icon.flyIn.onCollectParticle =
                f.RefAs<Corvane::AnimationScript::Base::AnimationScriptBase>("onCollectParticle");
            if (auto* button = f.RefAs<engine::ui::Button>("button")) {
                // The handler keeps a Ref and tests it, since the click can come after the icon is
                // gone.
                engine::Ref<ActivityBumperDuelIconView> self(&icon);
                button->onClick.Add([self] {
                    if (self) self->IconPressed();
                });
            }
        });
    // Opened as a user click; the icon is refreshed when the popup's flow ends, as a join or claim
    // may have changed it.
    const auto open = [] { BumperDuelArtHelper::StartPopup(true, [] { RefreshBumperDuelIcon(); }); };
    Corvane::Activity::Icons::ActivityIconViewHelper::RegisterClickPopups(BumperDuelConst::ActivityId, open,
                                                                          open);
}

}  // namespace ActivityBumperDuel
