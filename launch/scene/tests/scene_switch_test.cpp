/*
 * Checks the scene switches against a small scene built from JSON, and the objects that the
 * product scenes bring with them. The first test drives three switches bound to overlapping
 * objects and reads the objects' active flags after each call, so every expected row depends on
 * the calls before it. The others load registered scenes and check where their objects end up
 * after a frame.
 */
#include "launch/scene/scene_switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "launch/scene/event_system_singleton.h"
#include "launch/scene/product_scenes.h"
#include "launch/scene/sync_loading_page.h"

namespace {

using Corvane::Launch::CorvaneEditorSceneSwitch;
using Corvane::Launch::GameSceneSwitch;
using Corvane::Launch::HomeSceneSwitch;

class SceneSwitches : public ::testing::Test {
protected:
    // The component types have to be registered before the scene text is instantiated, since the
    // JSON names them as strings. TearDown empties the registry again for the next test.
    void SetUp() override { Corvane::Launch::RegisterSceneComponents(); }
    void TearDown() override { engine::view::ComponentRegistry::ResetForTests(); }

    // The active states of the scene's roots with these names.
    std::vector<bool> States(const std::vector<std::string>& names) {
        // Results follow the order of the names passed in. Each name must belong to an existing
        // root, because the lookup is dereferenced without a check. ActiveSelf reads the object's
        // own flag.
        std::vector<bool> states;
        for (const auto& name : names)
            states.push_back(engine.Scenes().ActiveScene()->FindRoot(name)->ActiveSelf());
        return states;
    }

    engine::Engine engine;
};

// Each object is a root with a component the switch refers to.
constexpr const char* kScene = R"({"format": 1, "roots": [
    {"name": "story", "components": [{"type": "CanvasGroup", "id": "story"}]},
    {"name": "main", "components": [{"type": "CanvasGroup", "id": "main"}]},
    {"name": "home", "components": [{"type": "CanvasGroup", "id": "home"}]},
    {"name": "ui", "active": false, "components": [{"type": "CanvasGroup", "id": "ui"}]},
    {"name": "HomeCamera", "components": [{"type": "HomeSceneSwitch", "fields": {
        "storyCamera": {"ref": "story"}, "mainCamera": {"ref": "main"},
        "homeView": {"ref": "home"}, "uiRoot": {"ref": "ui"}}}]},
    {"name": "Main Camera", "components": [{"type": "GameSceneSwitch", "fields": {
        "mainCamera": {"ref": "main"}, "coreplayView": {"ref": "home"}}}]},
    {"name": "Editor", "components": [{"type": "CorvaneEditorSceneSwitch", "fields": {
        "mainCamera": {"ref": "story"}, "launcher": {"ref": "ui"}}}]}
]})";

TEST_F(SceneSwitches, ShowAndHideTheObjectsTheirSceneBindsThemTo) {
    auto asset = engine::view::ViewAsset::Parse(kScene, "Switches.scene");
    asset->InstantiateInto(*engine.Scenes().ActiveScene());
    engine::Scene& scene = *engine.Scenes().ActiveScene();
    // Fixes the column order of the expected rows below: story, main, home, ui.
    const std::vector<std::string> objects{"story", "main", "home", "ui"};
    auto* home = scene.FindRoot("HomeCamera")->GetComponent<HomeSceneSwitch>();
    auto* game = scene.FindRoot("Main Camera")->GetComponent<GameSceneSwitch>();
    auto* editor = scene.FindRoot("Editor")->GetComponent<CorvaneEditorSceneSwitch>();
    ASSERT_TRUE(home && game && editor);

    // "ui" starts inactive in the scene text, so its true here comes from the switch and not from
    // the starting state.
    home->SetSceneEnable();
    EXPECT_EQ(States(objects), (std::vector<bool>{true, true, true, true}));
    home->SetSceneDisable();
    EXPECT_EQ(States(objects), (std::vector<bool>{false, false, false, false}));

    // Called while everything is hidden; had the play switch shown its objects, "main" and "home"
    // would turn true.
    game->SetSceneEnable();
    EXPECT_EQ(States(objects), (std::vector<bool>{false, false, false, false}))
        << "the play switch shows nothing";
    // Turns all four on again so that the next call has something to hide. The play switch is
    // bound to "main" and "home", so only columns two and three become false.
    home->SetSceneEnable();
    game->SetSceneDisable();  // its third object is unbound
    EXPECT_EQ(States(objects), (std::vector<bool>{true, false, false, true}));

    // The editor switch is bound to "story" and "ui", the two still showing, so the row becomes
    // all false. Enabling it brings back just those two.
    editor->SetSceneDisable();
    EXPECT_EQ(States(objects), (std::vector<bool>{false, false, false, false}));
    editor->SetSceneEnable();
    EXPECT_EQ(States(objects), (std::vector<bool>{true, false, false, true}));

    // An object destroyed meanwhile is skipped.
    engine::Object::Destroy(scene.FindRoot("story"));
    // Lets the destruction take effect before the switch is used. "story" is then left out of the
    // check, since looking it up would give nothing to dereference.
    engine.RunFrames(1);
    home->SetSceneDisable();
    EXPECT_EQ(States({"main", "home", "ui"}), (std::vector<bool>{false, false, false}));
}

TEST_F(SceneSwitches, TheEventSystemOutlivesTheSceneItCameIn) {
    auto& scenes = engine.Scenes();
    scenes.Register("Menu", [](engine::Scene&) {
        engine::GameObject::Create("EventSystem")->AddComponent<Corvane::Launch::EventSystemSingleton>();
    });
    scenes.LoadScene("Menu", engine::LoadSceneMode::Additive);
    engine.RunFrames(1);
    // Found among the persistent scene's roots although "Menu" created it, so the component has
    // moved it out of the scene it came in. The Ref is tested again after "Menu" is unloaded.
    engine::Ref<engine::GameObject> events = scenes.PersistentScene()->FindRoot("EventSystem");
    ASSERT_TRUE(events);
    scenes.UnloadScene("Menu");
    engine.RunFrames(1);
    EXPECT_TRUE(events);
}

TEST_F(SceneSwitches, TheProductScenesCarryTheirSwitches) {
    auto& scenes = engine.Scenes();
    Corvane::Launch::RegisterProductScenes(scenes);
    for (const char* name : {Corvane::Launch::HomeSceneBuildName, Corvane::Launch::GameSceneBuildName,
                             Corvane::Launch::SyncLoadingSceneBuildName})
        scenes.LoadScene(name, engine::LoadSceneMode::Additive);
    engine.RunFrames(1);
    // Three product scenes were added to the one the engine starts with, which gives four.
    ASSERT_EQ(scenes.SceneCount(), 4u);
    EXPECT_NE(scenes.GetScene("HomeScene")->FindRoot("HomeCamera")->GetComponent<HomeSceneSwitch>(), nullptr);
    EXPECT_NE(scenes.GetScene("GameScene")->FindRoot("Main Camera")->GetComponent<GameSceneSwitch>(),
              nullptr);
    // The sync loading scene carries its page instead of a switch.
    auto* sync = scenes.GetScene("SyncLoadingScene")->FindRoot("SyncLoadingScene");
    ASSERT_NE(sync, nullptr);
    EXPECT_NE(sync->GetComponent<Corvane::Account::SyncLoadingPage>(), nullptr);
}

}  // namespace
