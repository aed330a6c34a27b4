/*
 * Connects scene assets to code in two steps. RegisterSceneComponents records, by name, how
 * components are made and bound, and also sets the callbacks and instances through which play,
 * home and level code reach scene changes and popups. RegisterProductScenes then gives the scene
 * manager a builder for each build name, and those builders instantiate assets that rely on the
 * recorded component names. The component step therefore has to come before any scene is built.
 */
#include "launch/scene/product_scenes.h"

#include <memory>

#include "activities/contests/endless_riches/endless_riches_entrance.h"
#include "activities/contests/flower_festival/screens/flower_festival_screens.h"
#include "activities/contests/golden_cup/screens/ranking_popup_flow.h"
#include "activities/contests/star_chest/collect_star_icon.h"
#include "activities/contests/treasure/screens/treasure_popups.h"
#include "activities/contests/treasure_fever/screens/treasure_fever_icon_view.h"
#include "activities/entrance/activity_entrance_components.h"
#include "activities/races/water_race/water_race_icon_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_icon_view.h"
#include "ads/tile_ad_util.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/animations/home_animation_components.h"
#include "home/bubbles/reward_bubble_components.h"
#include "home/bubbles/tile_bubble_provider.h"
#include "home/reward/common_reward_views.h"
#include "home/reward/reward_registration.h"
#include "home/survey/user_survey_popups.h"
#include "home/tile_art/tile_art_components.h"
#include "home/view/home_flow_popups.h"
#include "home/view/home_view_components.h"
#include "home/view/home_view_helper.h"
#include "home/view/top_view_components.h"
#include "launch/scene/event_system_singleton.h"
#include "launch/scene/level_session_install.h"
#include "launch/scene/scene_actions.h"
#include "launch/scene/scene_switch.h"
#include "launch/scene/sync_loading_page.h"
#include "level/popups/level_end_popups.h"
#include "level/popups/level_popups.h"
#include "play/bars/bag_view.h"
#include "play/bars/bottom_view.h"
#include "play/bars/staging_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/board_view/tile_view.h"
#include "play/entry/game_player.h"
#include "play/guides/guide_components.h"
#include "play/top/top_view.h"
#include "play/view/game_player_view.h"
#include "remote_config/ab/config_panel.h"
#include "remote_config/drosk/log_tests.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_icon_view.h"
#include "shop/shop_view/shop_view_components.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/animation/animation_script_components.h"
#include "ui_kit/components/ui_kit_components.h"
#include "ui_kit/pools/pools_components.h"
#include "ui_kit/scroll/scroll_components.h"
#include "ui_kit/theme/theme_components.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"

namespace Corvane::Launch {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

// Scene assets refer to a component, while the switches work on whole objects, so this steps from
// the component to its owner. A field that yields no component gives null instead of failing, and
// that null is passed on to Bind. For example, "mainCamera" may point at any component of the
// camera object and still gives that object.
engine::GameObject* ObjectOf(const ComponentFields& fields, const char* name) {
    engine::Component* component = fields.Ref(name);
    return component ? component->GetGameObject() : nullptr;
}

}  // namespace

// Three kinds of work are mixed here: component registrations, shared instances put in place with
// SetInstance, and callbacks assigned into slots owned by other modules. Dropping a registration
// leaves its component names unknown to the assets, while dropping an instance or a callback
// leaves the module that uses it without its way out.
void RegisterSceneComponents() {
    Logic::Ui::RegisterUiLogicComponents();
    Corvane::UI::RegisterScrollComponents();
    Infrastructure::Component::RegisterUiKitComponents();
    Infrastructure::Component::RegisterPoolComponents();
    ArtCore::RegisterArtViewComponents();
    Corvane::AnimationScript::RegisterAnimationScriptComponents();
    Infrastructure::Theme::RegisterThemeComponents();
    ArtCore::RegisterArtWidgetComponents();
    Corvane::GamePlayer::View::CorePlay::Dori::RegisterTileViewComponents();
    Corvane::GamePlayer::View::CorePlay::Bag::RegisterBagComponents();
    Corvane::GamePlayer::View::CorePlay::CheckerBoard::RegisterCheckerBoardComponents();
    Corvane::GamePlayer::View::CorePlay::Staging::RegisterStagingComponents();
    Corvane::GamePlayer::View::CorePlay::Bottom::RegisterBottomComponents();
    Corvane::GamePlayer::View::RegisterGamePlayerViewComponent();
    Corvane::GamePlayer::Guide::RegisterGuideComponents();
    Corvane::GamePlayer::Popup::RegisterLevelPopupComponents();
    // The play view asks for its popups through an interface, and the implementation is supplied
    // here. The level-end popups below follow the same pattern.
    Corvane::GamePlayer::View::IPlayPopups::SetInstance(
        std::make_shared<Corvane::GamePlayer::Popup::LevelPopups>());
    Corvane::Home::Level::ILevelEndPopups::SetInstance(
        std::make_shared<Corvane::GamePlayer::Popup::LevelEndPopups>());
    Corvane::GamePlayer::Service::RegisterGamePlayerComponent();
    // The accessor returns a reference to a stored callback, so this assignment sets what the play
    // view runs to leave the level.
    Corvane::GamePlayer::View::GamePlayerView::BackToHomeScene() = [] { SceneActions::BackToHomeScene(); };
    InstallLevelSession();
    Corvane::GamePlayer::View::CorePlay::Top::RegisterTopViewComponents();
    Corvane::Home::View::RegisterHomeTopComponents();
    Corvane::IAP::Shop::RegisterShopViewComponents();
    Corvane::Shop::Offers::RegisterWeekendDealIconViews();
    Corvane::Activity::Systems::DuzeVezu::IconView::RegisterDuzeVezuIconViews();
    Corvane::Activity::Systems::WaterRace::RegisterWaterRaceIconViews();
    Corvane::Activity::Icons::RegisterCollectStarIcon();
    Corvane::Activity::Systems::GoldenCup::RegisterGoldenCupScreens();
    Corvane::Activity::Systems::FlowerFestival::RegisterFlowerFestivalScreens();
    Corvane::Activity::Systems::EndlessRiches::RegisterEndlessRichesEntrance();
    Corvane::Activity::Systems::Treasure::RegisterTreasurePopupViews();
    Corvane::Activity::Systems::TreasureFever::RegisterTreasureFeverIconViews();
    Corvane::Home::Animations::RegisterHomeAnimationComponents();
    Corvane::Home::View::CommonReward::RegisterRewardViewComponents();
    Corvane::Home::View::RegisterHomePopupViews();
    ComponentRegistry::Register<HomeSceneSwitch>(
        "HomeSceneSwitch", [](engine::Component& component, const ComponentFields& fields) {
            // The cast is to a reference, so a component of another type throws std::bad_cast
            // instead of being skipped. The field names must match those in the scene asset. The
            // four arguments have the same pointer type, so swapping two of them would still
            // compile and only show up as the wrong object being switched.
            dynamic_cast<HomeSceneSwitch&>(component).Bind(
                ObjectOf(fields, "storyCamera"), ObjectOf(fields, "mainCamera"), ObjectOf(fields, "homeView"),
                ObjectOf(fields, "uiRoot"));
        });
    ComponentRegistry::Register<GameSceneSwitch>(
        "GameSceneSwitch", [](engine::Component& component, const ComponentFields& fields) {
            // The play scene's switch has its own list of three objects and no UI root; the
            // argument order matters here as well.
            dynamic_cast<GameSceneSwitch&>(component).Bind(ObjectOf(fields, "mainCamera"),
                                                           ObjectOf(fields, "coreplayView"),
                                                           ObjectOf(fields, "customGraphy"));
        });
    ComponentRegistry::Register<CorvaneEditorSceneSwitch>(
        "CorvaneEditorSceneSwitch", [](engine::Component& component, const ComponentFields& fields) {
            // Here the bound objects include the launcher as well as the camera and the editor.
            dynamic_cast<CorvaneEditorSceneSwitch&>(component).Bind(ObjectOf(fields, "mainCamera"),
                                                                    ObjectOf(fields, "corvaneEditor"),
                                                                    ObjectOf(fields, "launcher"));
        });
    Corvane::Home::View::RegisterHomeViewComponents();
    Corvane::Activity::Entrance::Ui::RegisterActivityEntranceComponents();
    Corvane::UserSurvey::RegisterUserSurveyPopups();
    Corvane::Home::Popup::RegisterRewardPresentation();
    ArtTile::RegisterTileArtComponents();
    ArtTile::ArtBubble::Bubble::RegisterTileBubbleComponents();
    ArtTile::ArtBubble::Bubble::RegisterRewardBubbleComponents();
    // The home view starts a level through this callback; the level info is moved along, so the
    // shared ownership passes on without an extra reference.
    Corvane::Home::View::HomeViewHelper::GotoGameScene() = [](std::shared_ptr<Home::Level::LevelInfo> level) {
        SceneActions::GotoGameScene(std::move(level));
    };
    // The binder is empty because the component reads no fields from the asset; the registration
    // is still needed so that the name can be resolved.
    ComponentRegistry::Register<EventSystemSingleton>("EventSystemSingleton",
                                                      [](engine::Component&, const ComponentFields&) {});
}

// Each builder receives an existing scene and fills it. The build names used here are the keys
// under which scenes are requested, so they have to agree with the names in the product settings.
void RegisterProductScenes(engine::SceneManager& scenes) {
    // The home scene is the scene asset that the tab-bar home's catalog address names too.
    scenes.Register(HomeSceneBuildName, [](engine::Scene& scene) {
        // The asset constant is a relative path, so it lands beneath the content folder's
        // "Catalog" directory, as Catalog/Packages/art.team/ and so on. Loading happens inside the
        // builder, which means the asset is read when the scene is built and not while
        // registering.
        engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / HomeSceneAsset)
            ->InstantiateInto(scene);
    });
    // The play scene is a scene asset of the packaged catalog.
    scenes.Register(GameSceneBuildName, [](engine::Scene& scene) {
        // Same steps as for the home scene, with the asset taken from the art.addressable.image
        // package.
        engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / GameSceneAsset)
            ->InstantiateInto(scene);
    });
    Corvane::Account::RegisterSyncLoadingScene(scenes);
    // The developer log check screen, loaded by name.
    Basic::Log::RegisterLogTestsScene(scenes);
    Infrastructure::Brindex::ArchCode::Brindex::RegisterConfigPanelScene(scenes);
    // The config panel gets the ad debugger as a callback, so the ad code is entered only when the
    // panel runs it.
    Infrastructure::Brindex::ArchCode::Brindex::ConfigPanel::SetMediationDebugger(
        [] { Ads::TileAdUtil::ShowMediationDebugger(); });
}

}  // namespace Corvane::Launch
