/*
 * Shows and hides the parts of a top-level scene by switching a fixed set of objects on or off.
 * Bind stores the objects a switch controls and has to come before the enable and disable calls,
 * since an empty reference is passed over without notice. The three switches share the SetActive
 * helper, which walks its list in the order given. The home switch also sends an act when it
 * starts and when it is shown again.
 */
#include "launch/scene/scene_switch.h"

#include <initializer_list>

#include "ui_binding/views/art_act_service.h"

namespace Corvane::Launch {

namespace {

// Objects of the scene that are gone (or were never bound) are skipped.
void SetActive(std::initializer_list<const engine::Ref<engine::GameObject>*> objects, bool active) {
    for (const auto* object : objects)
        if (*object) (*object)->SetActive(active);
}

}  // namespace

void HomeSceneSwitch::Bind(engine::GameObject* storyCamera, engine::GameObject* mainCamera,
                           engine::GameObject* homeView, engine::GameObject* uiRoot) {
    storyCamera_ = storyCamera;
    mainCamera_ = mainCamera;
    homeView_ = homeView;
    uiRoot_ = uiRoot;
}

void HomeSceneSwitch::Start() {
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileHomeEnter, {});
}

void HomeSceneSwitch::SetSceneEnable() {
    SetActive({&storyCamera_, &mainCamera_, &homeView_, &uiRoot_}, true);
    // Sent after the four objects are switched on, so whoever handles the act finds the home
    // already active.
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileHomeEnter, {});
}

void HomeSceneSwitch::SetSceneDisable() {
    SetActive({&storyCamera_, &mainCamera_, &homeView_, &uiRoot_}, false);
}

void GameSceneSwitch::Bind(engine::GameObject* mainCamera, engine::GameObject* coreplayView,
                           engine::GameObject* customGraphy) {
    mainCamera_ = mainCamera;
    coreplayView_ = coreplayView;
    customGraphy_ = customGraphy;
}

void GameSceneSwitch::SetSceneDisable() {
    SetActive({&mainCamera_, &coreplayView_, &customGraphy_}, false);
}

void CorvaneEditorSceneSwitch::Bind(engine::GameObject* mainCamera, engine::GameObject* corvaneEditor,
                                    engine::GameObject* launcher) {
    mainCamera_ = mainCamera;
    corvaneEditor_ = corvaneEditor;
    launcher_ = launcher;
}

void CorvaneEditorSceneSwitch::SetSceneEnable() {
    SetActive({&mainCamera_, &corvaneEditor_, &launcher_}, true);
}

void CorvaneEditorSceneSwitch::SetSceneDisable() {
    SetActive({&mainCamera_, &corvaneEditor_, &launcher_}, false);
}

}  // namespace Corvane::Launch
