/*
 * Connects the mini-game's view classes and pages to the names that view assets and the scene
 * manager use. Generated prefabs are registered with their deriving classes, while plain
 * components get a function that copies an asset's fields into their members. Pages are registered
 * as callbacks that load a view file and instantiate it into the scene. The component names
 * therefore have to match those in the assets, and registration has to come before such an asset
 * is instantiated.
 */
#include "pull_pins/views/pull_pins_views.h"

#include <string>

#include "engine/app_paths.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "pull_pins/views/art_pb_scene_view_prefab.h"
#include "pull_pins/views/art_pp_scene_prefab.h"
#include "pull_pins/views/mini_game_popups.h"
#include "pull_pins/views/pp_scene_view.h"
#include "pull_pins/views/progress_view.h"
#include "pull_pins/views/test_scene_list.h"

namespace ArtPullPins {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

// Wraps a typed binder for the registry, which passes a plain Component. The static_cast is
// unchecked and relies on the registry pairing this binder with components of the same T.
template <class T, class F>
void Add(const char* name, F&& apply) {
    ComponentRegistry::Register<T>(
        name, [apply](engine::Component& c, const ComponentFields& f) { apply(static_cast<T&>(c), f); });
}

}  // namespace

static void RegisterMiniGamePopupsAndPreview() {
    Art::RegisterMiniGamePopups();
    // Only the bar is bound here; the preview finds its popup by climbing its parents in
    // PpSceneView::Popup.
    Add<Art::PpSceneView>("PpSceneView", [](Art::PpSceneView& p, const ComponentFields& f) {
        p.progressView = f.RefAs<Art::ProgressView>("progressView");
    });
}

void RegisterPullPinsViews(engine::SceneManager& scenes) {
    Gen::PpScenePrefab::Register<Art::ArtPpScenePrefab>();
    Gen::PbSceneViewPrefab::Register<Art::ArtPbSceneViewPrefab>();
    Add<Art::ProgressView>("ProgressView", [](Art::ProgressView& p, const ComponentFields& f) {
        p.bg = f.RefAs<engine::ui::SpriteRenderer>("bg");
        p.fg = f.RefAs<engine::ui::SpriteRenderer>("fg");
    });
    RegisterMiniGamePopupsAndPreview();
    // The developers' level list; its button template is a view asset written in place.
    Add<Test::TestList>("TestList", [](Test::TestList& l, const ComponentFields& f) {
        l.parent = f.RefObject("parent");
        // Without this field the template stays null, and TestList::Start logs an error and makes
        // no buttons.
        if (f.Has("testButtonPrefab"))
            l.testButtonPrefab =
                engine::view::ViewAsset::Parse(f.Json("testButtonPrefab"), f.Context() + " testButtonPrefab");
    });
    Add<Test::TestButton>("TestButton", [](Test::TestButton& b, const ComponentFields& f) {
        // The member's present value is passed as the default, for an asset that gives no
        // sceneIndex.
        b.sceneIndex = f.String("sceneIndex", b.sceneIndex);
        b.buttonText = f.RefAs<engine::ui::Text>("buttonText");
        b.button = f.RefAs<engine::ui::Button>("button");
    });
    Add<Test::UnloadButton>("UnloadButton", [](Test::UnloadButton& u, const ComponentFields& f) {
        u.button = f.RefAs<engine::ui::Button>("button");
    });

    // The file is read inside the callback, not at registration, so registering the page needs no
    // content on disk.
    scenes.Register(kScenePage, [](engine::Scene& scene) {
        engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "PullPins" /
                                      (std::string(kScenePage) + ".view"))
            ->InstantiateInto(scene);
    });
    Test::RegisterTestScenes(scenes);
}

}  // namespace ArtPullPins
