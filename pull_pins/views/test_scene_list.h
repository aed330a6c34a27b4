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

// Makes the list page loadable by name.
void RegisterTestScenes(engine::SceneManager& scenes);

class TestSceneController {
public:
    // Sets the play page's level (ArtPpScenePrefab::CurrentIndex) and loads that page in place of
    // the current one.
    static void GotoScene(const std::string& sceneIndex);
    // Whether the play page was reached from the list, the only road that shows its unload button.
    static bool FromList();
    static void SetFromList(bool fromList);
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

// Hides itself unless the page was reached from the list.
class UnloadButton : public engine::Behaviour {
public:
    // The play page's button that calls Unload.
    engine::Ref<engine::ui::Button> button;
    void Unload();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Signal<>::Token clicked_ = 0;
};

}  // namespace ArtPullPins::Test
