/*
 * Builds the play screen and starts the level. Start runs Enter as a coroutine, which scales the
 * screen root, then loads and instantiates the listed parts one after another. Wire then hands the
 * views found on them to the play view, and only after that is the game made, initialised, stored
 * as the current one and the view started. A part, view or level that is missing goes to Fail,
 * which logs it and leaves for the home scene. Loader, Factory and OnEntered are process-wide
 * hooks that a caller can replace.
 */
#include "play/entry/game_player.h"

#include <stdexcept>
#include <utility>

#include "board/config/tile_config_manager.h"
#include "core/log/log_manager.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/loading/load_asset_path.h"
#include "level/loading/game_sources.h"
#include "level/session/game_player.h"
#include "play/bars/bag_controller.h"
#include "play/bars/bag_view.h"
#include "play/bars/bottom_view.h"
#include "play/bars/staging_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/board_view/tile_view.h"
#include "play/effects/background_view.h"
#include "play/effects/glass_box_view.h"
#include "play/effects/hammer_view.h"
#include "play/effects/magnet_view.h"
#include "play/effects/tile_tips.h"
#include "play/effects/tile_view_particle.h"
#include "play/top/top_view.h"
#include "play/view/current_game.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::Service {

namespace {

using engine::view::ViewAsset;

// What a part's loading left behind.
struct Loaded {
    // Both fields stay null until the load reports. Enter takes a null asset as a failure even
    // when no error came with it.
    std::shared_ptr<const ViewAsset> asset;
    std::exception_ptr error;
};

// Ends the attempt in a fixed order: the log first, then the entered hook, then the way back home.
// Either hook may be empty. The caller has to leave the coroutine itself afterwards.
void Fail(const std::string& what, std::exception_ptr error) {
    Basic::Log::LogManager::LogFatal("the play scene could not start: " + what, error, "CorvaneView", "P0");
    if (auto& entered = GamePlayer::OnEntered()) entered(error);
    if (auto& back = View::GamePlayerView::BackToHomeScene()) back();
}

}  // namespace

// Propellers have no entry here, because PropellerViewHelper instantiates them from their asset
// and destroys them after the flight.
std::vector<Assets::LoadAssetMeta> GamePlayer::PoolAssets() {
    using Assets::LoadAssetPath;
    using Infrastructure::Recyclable::RecyclableType;
    using View::CorePlay::Dori::TileView;
    using View::CorePlay::Dori::TileViewHelper;
    namespace Dori = View::CorePlay::Dori;
    namespace Magnet = View::CorePlay::Prop::Magnet;
    // The largest boards hold a few hundred tiles; a first board's worth is made in advance. A
    // few of each effect run at once at most.
    return {{TileViewHelper::TileViewPrefabPath, RecyclableType::Of<TileView>(), 400, 120, 40},
            {LoadAssetPath::TileViewParticlePrefab, RecyclableType::Of<Dori::TileViewParticle>(), 20, 6, 2},
            {LoadAssetPath::TileTipsPrefab, RecyclableType::Of<Dori::TileAsset::Tips::TileTips>(), 10, 2, 1},
            {LoadAssetPath::BlockerHammerPrefab, RecyclableType::Of<Dori::TileAsset::Hammer::HammerView>(), 6,
             1, 1},
            {LoadAssetPath::BlockerGlassBoxPrefab,
             RecyclableType::Of<Dori::TileAsset::GlassBox::GlassBoxView>(), 6, 1, 1},
            {LoadAssetPath::PropMagnetPrefab, RecyclableType::Of<Magnet::MagnetView>(), 2, 1, 1},
            {LoadAssetPath::PropMagnetTilePrefab, RecyclableType::Of<Magnet::SuperMagnetView>(), 2, 1, 1}};
}

// Returns a reference to the stored function, so assigning to it replaces the way views are
// loaded. Enter asks for it again for each part.
GamePlayer::ViewLoader& GamePlayer::Loader() {
    static ViewLoader loader = [](std::string address, ViewResult result) {
        auto loaded = [result = std::move(result)](std::exception_ptr error,
                                                   std::shared_ptr<ViewAsset> asset) {
            result(std::move(error), std::move(asset));
        };
        return Assets::SnapAddressable::LoadAssetAsync<ViewAsset>(std::move(address), std::move(loaded));
    };
    return loader;
}

// The models, templates and player state sources are fetched when the factory is called, not when
// it is first looked up, so each game gets what is current then.
GamePlayer::GameFactory& GamePlayer::Factory() {
    static GameFactory factory = [] {
        return std::make_shared<Data::Managers::GameManager>(Config::TileConfigManager::Instance().Models(),
                                                             Loading::PackagedTemplates(),
                                                             Loading::PlayerStateSources());
    };
    return factory;
}

// Empty until a caller sets it, which is why Fail and Enter test it before the call.
std::function<void(std::exception_ptr)>& GamePlayer::OnEntered() {
    static std::function<void(std::exception_ptr)> entered;
    return entered;
}

void GamePlayer::Start() {
    // The loads suspend, so the work runs as a routine. It gets a Ref to this component, through
    // which it can tell that the component has gone.
    StartRoutine(Enter(this));
}

engine::Routine GamePlayer::Enter(engine::Ref<GamePlayer> self) {
    ArtCore::ArtMonoBehaviour::Act(self.Get(), ArtCore::ActType::TileGameLevelEnter, {});
    self->FitScreen();
    std::vector<engine::GameObject*> made;
    // A copy in the coroutine's frame: the loop stays valid if the component is destroyed or its
    // list changes while a load is suspended.
    const auto parts = self->parts;
    for (const Part& part : parts) {
        // Shared with the callback, which may still report after this routine has ended.
        auto loaded = std::make_shared<Loaded>();
        auto keep = [loaded](std::exception_ptr error, std::shared_ptr<const ViewAsset> asset) {
            loaded->error = std::move(error);
            loaded->asset = std::move(asset);
        };
        engine::Routine loading = Loader()(part.asset, std::move(keep));
        co_yield std::move(loading);
        // The scene was left during the load. That is no failure, so the routine stops without
        // logging or going home.
        if (!self) co_return;
        if (loaded->error || !loaded->asset) {
            Fail("the view " + part.asset + " did not load",
                 loaded->error ? loaded->error
                               : std::make_exception_ptr(std::runtime_error("no view at " + part.asset)));
            co_return;
        }
        try {
            // Made under the screen root, so the scale set by FitScreen applies to each part.
            auto* object = loaded->asset->Instantiate(self->screen.Get());
            ArtCore::WorldSpace::SetLocalPosition(object->GetTransform(), part.position);
            object->SetActive(true);
            // Each pass either adds one object or leaves the routine, so made[i] belongs to
            // parts[i]; Wire relies on that.
            made.push_back(object);
        } catch (...) {
            Fail("the view " + part.asset + " could not be made", std::current_exception());
            co_return;
        }
    }
    // Has to come before Init, which would otherwise start a view without its parts.
    self->Wire(made);
    auto* view = self->gamePlayerView.Get();
    const auto& levelInfo = Home::Level::GamePlayer::GetLevelInfo();
    if (!view || !levelInfo) {
        Fail(view ? "no level is stored for the play scene" : "the scene has no play view", nullptr);
        co_return;
    }
    try {
        auto game = Factory()();
        // Initialised before it is stored, so a level that throws here does not replace the
        // current game.
        game->InitGame(*levelInfo);
        // Stored before Init, so the game can already be found while the view starts.
        View::CurrentGame::Set(std::move(game));
        view->Init();
    } catch (...) {
        Fail("the level did not start", std::current_exception());
        co_return;
    }
    if (auto& entered = OnEntered()) entered(nullptr);
}

namespace {

// Gives null when the tray has no such child or the child has no animation group; the controller's
// field is then empty.
AnimationScript::Base::AnimationScriptGroup* SlotAddAnimation(engine::GameObject* tray, const char* name) {
    auto* holder = tray->FindChild(name);
    return holder ? holder->GetComponent<AnimationScript::Base::AnimationScriptGroup>() : nullptr;
}

// The top bar's settings button opens the in-level settings of the play view.
void BindSettingsButton(View::CorePlay::Top::TopView& top, View::GamePlayerView& view) {
    auto* settings = top.settingsButton.Get();
    // The button component is looked up on the object of the settingsButton reference, which may
    // be of another type.
    auto* button = settings ? settings->GetGameObject()->GetComponent<engine::ui::Button>() : nullptr;
    // Logged without stopping the start: the level can be played without its settings button.
    if (!button) {
        Basic::Log::LogManager::LogFatal("the top bar has no settings button", nullptr, "CorvaneView", "P1");
        return;
    }
    engine::Ref<View::GamePlayerView> target = &view;
    // The press may come when the view has been destroyed or no game is set; both are tested at
    // the press, not when the button is bound.
    button->onClick.Add([target] {
        if (target && View::CurrentGame::Find()) target->SettingButtonPressed();
    });
}

}  // namespace

// Recognises the parts by their components and not by their place in the list, so their order is
// free. If two parts carry the same view type, the later one is kept, except for the trays, which
// are told apart by asset.
void GamePlayer::Wire(const std::vector<engine::GameObject*>& made) {
    using View::CorePlay::Bag::BagController;
    using View::CorePlay::Bag::BagView;
    auto* view = gamePlayerView.Get();
    if (!view) return;
    for (std::size_t i = 0; i < made.size(); ++i) {
        engine::GameObject* object = made[i];
        if (auto* background = object->GetComponent<View::CorePlay::Background::BackgroundView>())
            view->backgroundView = background;
        if (auto* board = object->GetComponent<View::CorePlay::CheckerBoard::CheckerBoardView>())
            view->checkerBoardView = board;
        if (auto* staging = object->GetComponent<View::CorePlay::Staging::StagingView>())
            view->stagingView = staging;
        if (auto* top = object->GetComponent<View::CorePlay::Top::TopView>()) {
            view->topView = top;
            BindSettingsButton(*top, *view);
        }
        if (auto* bottom = object->GetComponent<View::CorePlay::Bottom::BottomView>())
            view->bottomView = bottom;
        if (auto* bag = object->GetComponent<BagView>()) {
            // The first tray to turn up creates the controller and the other one shares it, so
            // either may come first. A controller that is already set is kept.
            if (!view->bagController)
                view->bagController = view->GetGameObject()->AddComponent<BagController>();
            auto* controller = view->bagController.Get();
            // Both trays carry a BagView, so only the asset path tells which one this is.
            if (parts[i].asset == BagView::BagPlusViewPrefabPath) {
                controller->bagPlusView = bag;
                // The extra slot's button sits on the eight-slot tray.
                controller->bagPropView =
                    object->GetComponentInChildren<View::CorePlay::Bottom::Prop::PropView>(true);
                // So do the animations of the slot it adds.
                controller->inGameBagAddAnimation = SlotAddAnimation(object, "InGameBagAddAnimation");
                controller->inGameTimeBagAddAnimation = SlotAddAnimation(object, "InGameTimeBagAddAnimation");
            } else
                controller->bagView = bag;
        }
    }
}

// Sets up the root for the parts, so Enter calls it before the first one is made. A screen object
// given by the scene is used as it is.
void GamePlayer::FitScreen() {
    if (!screen) {
        auto* made = engine::ui::RectTransform::Create("Screen", GetGameObject());
        // Both anchors at the middle and a size of zero put the origin in the centre of the
        // parent, so part positions count from there.
        made->SetAnchorMin({0.5f, 0.5f});
        made->SetAnchorMax({0.5f, 0.5f});
        made->SetSizeDelta({0, 0});
        screen = made->GetGameObject();
    }
    auto* root = screen.Get();
    using Infrastructure::Layout::LayoutControl;
    float width = LayoutControl::GetScreenSize().x;
    // Without a usable layout width the standard width is taken, which also avoids dividing by
    // zero.
    if (width <= 0) width = LayoutControl::StandardWidth;
    // A screen 1080 pixels wide and a layout 10.8 units wide give a scale of 100. Height takes the
    // same factor, so nothing is stretched.
    const float pixelsPerUnit = static_cast<float>(engine::ui::Screen::Width()) / width;
    root->GetTransform()->localScale = {pixelsPerUnit, pixelsPerUnit, 1};
}

void RegisterGamePlayerComponent() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<GamePlayer>("GamePlayer", [](engine::Component& c,
                                                                           const ComponentFields& f) {
        auto& entry = static_cast<GamePlayer&>(c);
        entry.gamePlayerView = f.RefAs<View::GamePlayerView>("gamePlayerView");
        entry.screen = f.RefObject("screen");
        // Emptied first, so filling the same component twice does not list its parts twice.
        entry.parts.clear();
        for (const ComponentFields& item : f.Items("parts")) {
            GamePlayer::Part part;
            part.asset = item.String("asset");
            const auto at = item.Numbers("position");
            // Rejected while the asset is read, where the error can name the field, and not later
            // as a failed load.
            if (part.asset.empty())
                throw engine::view::ViewAssetError(f.Context() + ", field 'parts': a part without an asset");
            // The position is optional: with fewer than two numbers the part keeps its default,
            // and numbers after the second are ignored.
            if (at.size() >= 2) part.position = {static_cast<float>(at[0]), static_cast<float>(at[1]), 0};
            entry.parts.push_back(std::move(part));
        }
    });
}

}  // namespace Corvane::GamePlayer::Service
