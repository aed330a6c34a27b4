// Taking and returning 1,000 pooled tile views under a board, against making and destroying
// them each time (an always-new pool). The views are a rect, an image and a label, as a tile's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"

namespace {

using namespace Infrastructure::Recyclable;

constexpr int kViews = 1000;

class TileView : public RecyclableMono {
public:
    // The same pool name ties the view to the original from Tile() and to the fetch and return
    // calls in TakeAndReturn; change them together.
    RecyclablePoolName GetPoolId() const override { return RecyclablePoolName::TileViewPool; }
    void OnRecyclableFetched() override { ++fetched; }
    void OnRecyclableRecycled() override {}
    void OnRecyclableDestroy() override {}
    int fetched = 0;
};

// The factory puts the image and the TileView on the root and the text on a child, then hands back
// the root, so the object the pool gets carries the component type named in InitObjectPool.
RecyclableOriginal Tile() {
    return {RecyclablePoolName::TileViewPool, [](engine::GameObject* parent) {
                auto* r = engine::ui::RectTransform::Create("tile", parent);
                r->SetSizeDelta({1, 1});
                r->GetGameObject()->AddComponent<engine::ui::Image>();
                auto* label = engine::ui::RectTransform::Create("label", r->GetGameObject());
                label->GetGameObject()->AddComponent<engine::ui::Text>();
                r->GetGameObject()->AddComponent<TileView>();
                return r->GetGameObject();
            }};
}

void TakeAndReturn(benchmark::State& state, bool alwaysNew) {
    engine::Engine engine;
    auto* pools = RecyclableGameObjectManager::Instance();
    pools->InitObjectPool(Tile(), RecyclableType::Of<TileView>(), kViews, alwaysNew);
    // Warming asks for as many views as one iteration takes, and runs before the timed loop.
    pools->WarmObjectPool(RecyclablePoolName::TileViewPool, kViews);
    auto* board = engine::GameObject::Create("board");
    // Sized once outside the loop, so the timing has no vector growth in it; each slot is
    // overwritten before it is read.
    std::vector<engine::GameObject*> taken(kViews);
    for (auto _ : state) {
        // All 1,000 views are out at once before the first goes back, so one view can't serve
        // every request. The reference stores each pointer for the return loop below.
        for (auto& view : taken) {
            view = pools->GetObject(RecyclablePoolName::TileViewPool, board);
            view->SetActive(true);
        }
        for (auto* view : taken) pools->RecycleObject(RecyclablePoolName::TileViewPool, view);
        // Destroyed objects go at the end of the frame, as in the game.
        if (alwaysNew) engine.RunFrames(1);
    }
    // One item is one view taken and returned, so 10 iterations count as 10,000 items.
    state.SetItemsProcessed(state.iterations() * kViews);
    // The manager is reached through a static accessor, not owned here, so it is emptied and reset
    // while the engine is still alive.
    pools->DestroyAllPool();
    RecyclableGameObjectManager::ResetForTests();
}

void BM_Pooled1000Views(benchmark::State& state) {
    TakeAndReturn(state, false);
}
BENCHMARK(BM_Pooled1000Views)->Unit(benchmark::kMicrosecond);

void BM_MadeAndDestroyed1000Views(benchmark::State& state) {
    TakeAndReturn(state, true);
}
BENCHMARK(BM_MadeAndDestroyed1000Views)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
