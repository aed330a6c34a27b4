/*
 * Lets a developer pick a level from a list of buttons and play it. A click stores the button's id
 * in one shared string and loads the play page, whose builder reads that string back to find the
 * level's file. The id must therefore be set before the page is loaded, as GotoScene does.
 */
#include "pull_pins/runtime/test_scene_list.h"

#include <array>
#include <exception>
#include <filesystem>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace ArtPullPins::Test {

namespace {
// A function-local static is built on first use, so the id is ready whenever it is asked for, and
// it outlives the change of scene.
std::string& Index() {
    static std::string index = "101";
    return index;
}
}  // namespace

const std::string& TestSceneController::CurrentIndex() {
    return Index();
}

void TestSceneController::SetCurrentIndex(const std::string& sceneIndex) {
    // An empty id would leave the play page with nothing to load; keep the last one.
    if (!sceneIndex.empty()) Index() = sceneIndex;
}

// An empty id isn't stored, so this then reloads the level chosen last.
void TestSceneController::GotoScene(const std::string& sceneIndex) {
    SetCurrentIndex(sceneIndex);
    engine::Engine::Instance().Scenes().LoadScene(kPlayScene);
}

void TestButton::SetSceneIndex(const std::string& index) {
    sceneIndex = index;
    if (buttonText) buttonText->SetText("Scene " + index);
}

void TestButton::Start() {
    if (!button) return;
    clicked_ = button->onClick.Add([this] { TestSceneController::GotoScene(sceneIndex); });
}

// The click handler captures this, so it must go before the object does. A token of 0 means Start
// never subscribed.
void TestButton::OnDestroy() {
    if (button && clicked_ != 0) button->onClick.Remove(clicked_);
}

void TestList::Start() {
    engine::Time::SetTargetFrameRate(60);
    if (!testButtonPrefab) {
        engine::Debug::LogError("TestList: no button template");
        return;
    }
    static constexpr std::array<const char*, 10> kIds = {"101", "102", "103", "104", "105",
                                                         "106", "107", "108", "109", "110"};
    for (const char* id : kIds) {
        engine::GameObject* made = testButtonPrefab->Instantiate(parent.Get());
        // Null when instantiation fails or the template holds no TestButton; that id is then
        // skipped and the loop goes on.
        if (auto* b = made ? made->GetComponentInChildren<TestButton>() : nullptr) b->SetSceneIndex(id);
    }
}

void UnloadButton::Start() {
    if (button) clicked_ = button->onClick.Add([this] { Unload(); });
}

void UnloadButton::OnDestroy() {
    if (button && clicked_ != 0) button->onClick.Remove(clicked_);
}

void UnloadButton::Unload() {
    engine::Engine::Instance().Scenes().LoadScene(kListScene);
}

void RegisterTestScenes(engine::SceneManager& scenes) {
    const auto page = [](const char* name) {
        return engine::AppPaths::ContentPath() / "PullPins" / (std::string(name) + ".view");
    };
    scenes.Register(kListScene, [page](engine::Scene& scene) {
        engine::view::ViewAsset::Load(page(kListScene))->InstantiateInto(scene);
    });
    scenes.Register(kPlayScene, [page](engine::Scene& scene) {
        engine::view::ViewAsset::Load(page(kPlayScene))->InstantiateInto(scene);
        // Worked out each time the page is built, so it follows the latest id.
        const auto level = engine::AppPaths::ContentPath() /
                           "Catalog/Packages/art.pullpins/Assets/Res/Scenes" /
                           TestSceneController::CurrentIndex() / "ArtPullPinsPrefab.prefab";
        // Only the level is guarded: an error in the page's own asset above still reaches the
        // caller.
        try {
            engine::view::ViewAsset::Load(level)->InstantiateInto(scene);
        } catch (const std::exception& e) {
            engine::Debug::LogError("pull-the-pin level " + TestSceneController::CurrentIndex() + ": " +
                                    e.what());
        }
    });
}

}  // namespace ArtPullPins::Test
