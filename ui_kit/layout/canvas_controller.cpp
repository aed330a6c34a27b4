/*
 * Keeps nested canvases drawing inside their page by adding the page's sorting order to their own.
 * SetPageSorting stores the layer and order, and UpdatePageCanvasAndSubCanvas applies them to a
 * whole page. UpdateCanvasWhenReplacingParent does the same for a view that joins later, reading
 * the values from the nearest page canvas instead. The stored values and the refresh flag are one
 * process-wide PageState, not one per page.
 */
#include "ui_kit/layout/canvas_controller.h"

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/view/view_asset.h"

namespace Qx::Art::Game {

namespace {

struct PageState {
    std::string pageSortingLayerName = CanvasController::DefaultLayerName;
    int pageSortingOrder = 0;
    // While false, views that change parent are left alone. UpdatePageCanvasAndSubCanvas then
    // shifts the whole tree in one go and sets it back to true, so such a view is not shifted
    // twice.
    bool isRefreshCompleted = true;
};

PageState& State() {
    static PageState state;
    return state;
}

void LogMissing(const char* what) {
    Basic::Log::LogManager::LogFatal(what, nullptr, "CanvasController",
                                     Basic::Log::Interface::FatalLevel::P2);
}

bool NeedsUpdate(engine::GameObject* cur) {
    auto* canvas = cur->GetComponent<engine::ui::Canvas>();
    // An order of 100 or more counts as already shifted into a page. A root without a canvas still
    // goes on, since its descendants may have canvases.
    return !canvas || canvas->SortingOrder() < CanvasController::Interval;
}

void Shift(engine::GameObject* go, const std::string& layer, int order) {
    if (auto* canvas = go->GetComponent<engine::ui::Canvas>()) {
        // Adding instead of assigning keeps the order of views within the page: a canvas at 5 in
        // page 300 becomes 305.
        canvas->SetSortingOrder(canvas->SortingOrder() + order);
        canvas->SetSortingLayerName(layer);
    }
}

void ShiftBelow(engine::GameObject* go, const std::string& layer, int order) {
    for (std::size_t i = 0; i < go->ChildCount(); ++i) {
        auto* child = go->Child(i);
        Shift(child, layer, order);
        ShiftBelow(child, layer, order);
    }
}

}  // namespace

void CanvasController::UpdateCanvasWhenReplacingParent(engine::GameObject* cur, engine::GameObject* parent) {
    if (!cur) {
        LogMissing("GameObject is empty");
        return;
    }
    if (!State().isRefreshCompleted || !NeedsUpdate(cur)) return;
    auto [layer, order] = FindCanvasLayer(parent);
    // No page canvas was found above, so the view keeps its own layer and orders.
    if (order < 0) return;
    Shift(cur, layer, order);
    ShiftBelow(cur, layer, order);
}

engine::GameObject* CanvasController::InstantiateGameObject(const engine::view::ViewAsset& templateAsset,
                                                            engine::GameObject* panel) {
    auto* copy = templateAsset.Instantiate(panel);
    // Without a panel there is no page to join, and the copy keeps the sorting of its asset.
    if (copy && panel) UpdateCanvasWhenReplacingParent(copy, panel);
    return copy;
}

int CanvasController::GetTopSortingOrder(int offset) {
    return offset + State().pageSortingOrder;
}

void CanvasController::SetPageCanvas(engine::GameObject* panel) {
    if (!panel || panel->GetComponent<engine::ui::Canvas>()) return;
    panel->AddComponent<engine::ui::Canvas>();
    if (!panel->GetComponent<engine::ui::GraphicRaycaster>())
        panel->AddComponent<engine::ui::GraphicRaycaster>();
}

void CanvasController::UpdatePageCanvasAndSubCanvas(engine::GameObject* panel) {
    auto& state = State();
    auto* canvas = panel ? panel->GetComponent<engine::ui::Canvas>() : nullptr;
    if (!canvas) {
        LogMissing("Canvas is empty");
        return;
    }
    canvas->SetOverrideSorting(true);
    // The page canvas takes the order outright, but ShiftBelow adds it to whatever the canvases
    // below hold now, so each further call raises them again.
    canvas->SetSortingOrder(state.pageSortingOrder);
    canvas->SetSortingLayerName(state.pageSortingLayerName);
    ShiftBelow(panel, state.pageSortingLayerName, state.pageSortingOrder);
    state.isRefreshCompleted = true;
}

std::pair<std::string, int> CanvasController::FindCanvasLayer(engine::GameObject* panel) {
    // The search starts at panel itself and climbs. Order 300 is a page and ends it, 305 is a view
    // inside a page and is passed over. Order 0 also counts as a page.
    for (auto* at = panel; at; at = at->Parent())
        if (auto* canvas = at->GetComponent<engine::ui::Canvas>();
            canvas && canvas->SortingOrder() % Interval == 0)
            return {canvas->SortingLayerName(), canvas->SortingOrder()};
    return {DefaultLayerName, IllegalLayer};
}

void CanvasController::SetPageSorting(std::string layerName, int order) {
    State().pageSortingLayerName = std::move(layerName);
    State().pageSortingOrder = order;
}

void CanvasController::SetRefreshCompleted(bool completed) {
    State().isRefreshCompleted = completed;
}

void CanvasController::ResetForTests() {
    State() = {};
}

}  // namespace Qx::Art::Game
