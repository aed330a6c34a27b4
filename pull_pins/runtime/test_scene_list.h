#pragma once
// The developers' level list: a page of buttons that opens any level id straight in the play page,
// and the play page's button back to the list. The game's own flow never opens the list.
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"

namespace ArtPullPins::Test {

inline constexpr const char* kPlayScene = "ArtPullPinsScene";
inline constexpr const char* kListScene = "ArtPullPinsListScene";

// Makes the list page and the play page loadable by name. The play page shows the level of
// CurrentIndex beside its quit button; a level that is not shipped logs an error and leaves the
// page with its button only.
void RegisterTestScenes(engine::SceneManager& scenes);

class TestSceneController {
public:
    // Remembers the id for the play page and loads that page in place of the current one.
    static void GotoScene(const std::string& sceneIndex);
    // The level id the play page loads: "101" until one is chosen.
    static const std::string& CurrentIndex();
    static void SetCurrentIndex(const std::string& sceneIndex);
};

class TestButton : public engine::Behaviour {
public:
    std::string sceneIndex;
    engine::Ref<engine::ui::Text> buttonText;
    engine::Ref<engine::ui::Button> button;

    void SetSceneIndex(const std::string& index);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Signal<>::Token clicked_ = 0;
};

class TestList : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> parent;
    std::shared_ptr<const engine::view::ViewAsset> testButtonPrefab;

protected:
    void Start() override;
};

class UnloadButton : public engine::Behaviour {
public:
    // The play page's button that calls Unload.
    engine::Ref<engine::ui::Button> button;
    void Unload();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Signal<>::Token clicked_ = 0;
};

}  // namespace ArtPullPins::Test
