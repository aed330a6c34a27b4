/*
 * Runs the developers' way into a level: the list page makes one button per id, a click opens the
 * play page, and the unload button there leads back. The pages share two static values, the play
 * page's current index and the from-list flag, because the list's objects do not carry over to the
 * next page. Both are written before the load is requested.
 */
#include "pull_pins/views/test_scene_list.h"

#include <array>
#include <filesystem>
#include <string>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "pull_pins/views/art_pp_scene_prefab.h"

namespace ArtPullPins::Test {

namespace {
// Keeps its value across page loads until it is written again; the entry popup's PlayClicked
// resets it to false, so a normal visit does not show the unload button.
bool g_fromList = false;
}  // namespace

void TestSceneController::GotoScene(const std::string& sceneIndex) {
    Art::ArtPpScenePrefab::SetCurrentIndex(sceneIndex);
    g_fromList = true;
    engine::Engine::Instance().Scenes().LoadScene(kPlayScene);
}

bool TestSceneController::FromList() {
    return g_fromList;
}

void TestSceneController::SetFromList(bool fromList) {
    g_fromList = fromList;
}

// Sets the id that a click opens as well as the label, so "103" reads "Scene 103".
void TestButton::SetSceneIndex(const std::string& index) {
    sceneIndex = index;
    if (buttonText) buttonText->SetText("Scene " + index);
}

void TestButton::Start() {
    if (!button) return;
    // The handler reads sceneIndex at the time of the click, so an id set after Start still
    // counts. It captures a bare this, which is why OnDestroy must remove it.
    clicked_ = button->onClick.Add([this] { TestSceneController::GotoScene(sceneIndex); });
}

void TestButton::OnDestroy() {
    // A zero token means that Start never added a handler, so there is nothing to remove.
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
        // If the template yields no object, or one without a TestButton, that id is passed over
        // and the loop goes on.
        if (auto* b = made ? made->GetComponentInChildren<TestButton>() : nullptr) b->SetSceneIndex(id);
    }
}

void UnloadButton::Awake() {
    // The flag is read once, when the page wakes; changing it later does not bring the button
    // back.
    if (!TestSceneController::FromList()) GetGameObject()->SetActive(false);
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
    scenes.Register(kListScene, [](engine::Scene& scene) {
        engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "PullPins" /
                                      (std::string(kListScene) + ".view"))
            ->InstantiateInto(scene);
    });
}

}  // namespace ArtPullPins::Test
