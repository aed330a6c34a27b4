#pragma once
// Page canvases sort in steps of 100; a view moved into a page takes the page's sorting layer and
// has its own low orders shifted by the page's order, so it draws inside that page.
#include <string>
#include <utility>

#include "engine/game_object.h"

namespace engine::view {
class ViewAsset;
}

namespace Qx::Art::Game {

class CanvasController {
public:
    static constexpr int IllegalLayer = -1;
    static constexpr int Interval = 100;
    static constexpr const char* DefaultLayerName = "Default";

    CanvasController() = delete;

    static void UpdateCanvasWhenReplacingParent(engine::GameObject* cur, engine::GameObject* parent);
    // A copy of the view asset, under panel when given.
    static engine::GameObject* InstantiateGameObject(const engine::view::ViewAsset& templateAsset,
                                                     engine::GameObject* panel);
    static int GetTopSortingOrder(int offset);
    // Adds a canvas and a hit tester when the panel has no canvas.
    static void SetPageCanvas(engine::GameObject* panel);
    static void UpdatePageCanvasAndSubCanvas(engine::GameObject* panel);
    // The nearest page canvas (order a multiple of 100) at or above panel: its layer and order;
    // ("Default", -1) when there is none.
    static std::pair<std::string, int> FindCanvasLayer(engine::GameObject* panel);

    static void SetPageSorting(std::string layerName, int order);
    static void SetRefreshCompleted(bool completed);

    // Tests only.
    static void ResetForTests();
};

}  // namespace Qx::Art::Game
