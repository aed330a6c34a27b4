#pragma once
// The entry popup's level preview: given the popup's scene id it shows the popup's content at
// once when the level still has to be downloaded (with the bar filling), loads the level muted
// and places it at 0.42 under itself, which unlocks the popup's play. A local level shows the
// content only once it is placed, so the popup never shows an empty frame.
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_kit/views/art_view.h"

namespace engine {
class GameObject;
}

namespace ArtPullPins::Art {

class ArtPpEntryPopupPrefab;
class ProgressView;

class PpSceneView : public ArtCore::ArtView {
public:
    static constexpr float kPreviewScale = 0.42f;

    // The asset's popup; the nearest entry popup above when the asset names none.
    engine::Ref<ArtPpEntryPopupPrefab> artPpEntryPopupPrefab;
    engine::Ref<ProgressView> progressView;

    // The same id, or an empty one, changes nothing.
    void SetSceneId(const std::string& id);
    void SetSceneGameObject(const std::string& sceneId, engine::GameObject* level);
    // An id given before the popup was live loads once it is (the popup's start).
    void StartPending();

    const std::string& SceneId() const { return _sceneId; }
    engine::GameObject* SceneView() const { return _sceneView.Get(); }

private:
    ArtPpEntryPopupPrefab* Popup();
    static engine::Routine OnLoadSceneView(engine::Ref<PpSceneView> self);

    void Load();

    std::string _sceneId;
    engine::Ref<engine::GameObject> _sceneView;
    bool pending_ = false;
};

}  // namespace ArtPullPins::Art
