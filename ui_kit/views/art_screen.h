#pragma once
// ArtScreen: the one screen component of a scene. It turns the device's pixel size, aspect and
// safe area into world-unit metrics for a design size, sets the scene camera's orthographic
// size, publishes the metrics to the scene's layout record (LayoutControl) and runs the
// anchoring layout pass over the scene. It re-measures when the pixel size changes, and only
// then.
//
//   if (auto* screen = ArtScreen::GetScreen(scene)) top = screen->GetSafeAreaTop();
//
// Main thread only.
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/i_art_screen_layout.h"

namespace ArtCore {

class ArtScreen : public engine::Behaviour {
public:
    // Pads are screens at least this wide for their height.
    static constexpr float PadAspect = 0.625f;

    float designWidthSize = 11.75f;
    float designHeightSize = 25.32f;
    float minAspect = 0;
    float maxAspect = 2;
    // Hidden at creation; placed and scaled to the safe area.
    engine::Ref<engine::GameObject> safeView;
    // The scene camera; required.
    engine::Ref<Infrastructure::Layout::LayoutControl> screenCamera;

    // A scene's camera object: its layout record and a screen fitted to the standard layout
    // width, so the screen publishes what the camera alone would.
    static engine::GameObject* CreateSceneCamera(std::string name);

    // The first root of `scene` carrying a screen; else, when the active scene is another one,
    // the first of its roots carrying one; else null.
    static ArtScreen* GetScreen(const engine::Scene* scene);
    // Re-measures the pixel size and recomputes the metrics with a full layout pass.
    static void LayoutRuntime(const engine::Scene* scene);
    static void LayoutRuntime(ArtScreen* screen);
    // The same without the layout pass.
    static void RefreshScreenInfo(const engine::Scene* scene);

    // The camera's aspect (width / height) is at least PadAspect.
    bool IsPad() const;

    float GetScreenWidth() const { return _screenWidth; }
    float GetScreenHeight() const { return _screenHeight; }
    float GetSafeAreaTop() const { return _safeAreaTop; }
    float GetSafeAreaBottom() const { return _safeAreaBottom; }
    float GetSafeAreaLeft() const { return _safeAreaLeft; }
    float GetSafeAreaRight() const { return _safeAreaRight; }
    float GetSafeAreaCenterX() const { return _safeAreaCenterX; }
    float GetSafeAreaCenterY() const { return _safeAreaCenterY; }

    // Lays out the subtree of `object` under the nearest layout on it or above it.
    void Layout(engine::GameObject* object);
    // One step of the pass: the object's own layout (the first found) against `parentLayout`,
    // then every child, active or not, against that layout (or `parentLayout` without one).
    void OnLayoutGameObject(engine::GameObject* object, IArtScreenLayout* parentLayout);
    // Places and sizes one layout by its rules.
    void OnLayout(IArtScreenLayout& layout, const IArtScreenLayout* parentLayout) const;

protected:
    void Awake() override;
    void Update() override;

private:
    // std::runtime_error "not found Camera" without a camera; then nothing changes.
    void UpdateScreen(bool layout = true);
    void UpdateScreenSizeRuntime();
    static void GetDisplaySize(int& width, int& height);
    static engine::ui::Rect GetSafeArea();

    // One rule's coordinate (edges, centres) or factor (scales); none for a scale of an
    // object without size along the axis.
    std::optional<float> ValueOf(const ArtScreenLayoutParam& param, const IArtScreenLayout& layout,
                                 const IArtScreenLayout* parent, bool vertical) const;

    float _screenWidth = 0;
    float _screenHeight = 0;
    float _safeAreaTop = 0;
    float _safeAreaBottom = 0;
    float _safeAreaLeft = 0;
    float _safeAreaRight = 0;
    float _safeAreaCenterY = 0;
    float _safeAreaCenterX = 0;
    int _iScreenWidth = 0;
    int _iScreenHeight = 0;
};

}  // namespace ArtCore
