#pragma once
// Canvases: the roots the UI is drawn from. Every root canvas (and nested canvas with override
// sorting) is one sorting group; groups draw in order of sorting layer, then sorting order, then
// hierarchy order; inside a group graphics draw in hierarchy order (parents before children).
// Once a frame, before drawing, the engine runs the canvas update: scalers, the layout rebuild
// of dirty layouts, then the draw list.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Only screen-space overlay is laid out; the other modes are accepted and drawn the same way.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// One entry of the draw list.
struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the sorting group's canvas
    bool clipped = false;      // by masks above the graphic
    Rect clipRect{};           // screen pixels, valid when clipped
    float alpha = 1;           // the product of the canvas groups above
    bool visible = true;       // false for a mask's hidden graphic (it still takes raycasts)
    bool blocksRaycasts = true;
    bool interactable = true;
};

class Canvas : public Behaviour {
public:
    bool TakesPartInUiDrawing() const override { return true; }
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas with override sorting sorts on its own among the root canvases.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

    // No enabled canvas above this one.
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // Heads a sorting group: a root canvas, or a nested one with override sorting.
    bool IsSortingGroup() const { return IsRootCanvas() || overrideSorting_; }
    // Screen pixels per canvas unit; a root canvas fills the screen at size screen / factor.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
    Component* CopyTo(GameObject& target) const override;
    RectTransform* GetRectTransform() const;

    // Sorting layers in drawing order (initially just "Default"); an unknown name sorts as
    // "Default".
    static void SetSortingLayers(std::vector<std::string> names);
    static int SortingLayerValue(const std::string& name);

    // The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& AllCanvases();
    // Scalers, layout and the draw list, now (the engine runs this once a frame).
    static void ForceUpdateCanvases();
    // Back to front, as of the last canvas update.
    static const std::vector<DrawItem>& DrawList();
    // Raised at the start of every canvas update (the scalers listen).
    static Signal<>& WillRenderCanvases();
    // Back to start-up state: the screen, the sorting layers, an empty draw list (a new engine
    // does this).
    static void ResetForNewEngine();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Graphic;
    // Drops a graphic that goes away from the draw list (it must not be hit or drawn).
    static void ForgetGraphic(Graphic* graphic);
    static void BuildDrawList();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace engine::ui
