#pragma once
// Scene switches: behaviours on a root object of a top-level scene ("HomeCamera" or
// "Main Camera") that show and hide the scene's visible parts, bound to objects of that scene.
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace Corvane::Launch {

class ISceneSwitch {
public:
    virtual ~ISceneSwitch() = default;
    virtual void SetSceneEnable() = 0;
    virtual void SetSceneDisable() = 0;
};

// Does nothing either way unless a subclass says otherwise.
class SceneSwitch : public engine::Behaviour, public ISceneSwitch {
public:
    void SetSceneEnable() override {}
    void SetSceneDisable() override {}
};

class HomeSceneSwitch : public SceneSwitch {
public:
    void Bind(engine::GameObject* storyCamera, engine::GameObject* mainCamera, engine::GameObject* homeView,
              engine::GameObject* uiRoot);
    // Activates, then deactivates, the four in this order. Showing the home again announces it
    // on the view act stream (TileHomeEnter), as its first start does, so its music comes back.
    void SetSceneEnable() override;
    void SetSceneDisable() override;

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> storyCamera_, mainCamera_, homeView_, uiRoot_;
};

class GameSceneSwitch : public SceneSwitch {
public:
    void Bind(engine::GameObject* mainCamera, engine::GameObject* coreplayView,
              engine::GameObject* customGraphy);
    // Enabling is left as it is: the play scene shows itself when it starts.
    void SetSceneDisable() override;

private:
    engine::Ref<engine::GameObject> mainCamera_, coreplayView_, customGraphy_;
};

class CorvaneEditorSceneSwitch : public SceneSwitch {
public:
    void Bind(engine::GameObject* mainCamera, engine::GameObject* corvaneEditor,
              engine::GameObject* launcher);
    void SetSceneEnable() override;
    void SetSceneDisable() override;

private:
    engine::Ref<engine::GameObject> mainCamera_, corvaneEditor_, launcher_;
};

}  // namespace Corvane::Launch
