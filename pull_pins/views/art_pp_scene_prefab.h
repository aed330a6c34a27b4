#pragma once
// The scene view of the mini-game's play page: it loads the level of CurrentIndex (the page's
// "id", else the level before, "101" at first), places it under itself scaled to the screen (a
// level unit is a unit of the standard layout, times the screen's layout factor), hands itself to
// the level's controller and pins, and writes "actionOnStart" a frame later. A level already on
// the device is placed before the page's first frame.
#include <string>

#include "content/PullPins/art_pull_pins_scene_prefab.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace ArtPullPins::Art {

class ArtPpScenePrefab : public Gen::PpScenePrefab {
public:
    // Written a frame after the level is placed; its event is onStart. (A generated button of
    // this name would clash with the view's own Start.)
    static inline const ArtCore::ArtKey<Logic::Object> actionOnStart{"actionOnStart"};
    ArtCore::ArtButtonEvent& OnStart() { return onStart; }
    ArtCore::ArtButtonEvent onStart;

    // The id of the level the next scene view loads; shared by all and kept across pages.
    static const std::string& CurrentIndex();
    static void SetCurrentIndex(std::string sceneIndex);

    // Releases the level placed before, loads and places the current one.
    engine::Routine LoadGame();
    // LoadGame as a routine of this view (a retry).
    void ReloadGame();
    // Draws the view above the page's interface (before the page closes after a success).
    void MoveLayerUp();
    void BindAllPpScenePrefabSetter();

    // The placed level; null while none is.
    engine::GameObject* Level() const { return _level.Get(); }

    // The longest the first load steps in place, holding the page's first frame.
    static constexpr float kInPlaceLoadSeconds = 0.5f;
    // The local scale of a level placed under the view.
    static float LevelScale(const engine::Transform* view);

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Routine LoadSteps(engine::Ref<ArtPpScenePrefab> self);

    engine::Ref<engine::GameObject> _level;
};

}  // namespace ArtPullPins::Art
