// Frames of the sweet flight's climb while its marker moves over a 100-step track: the packaged
// main view holds a run of 20 tasks of 5 steps; the bee flies from the last row to the first and
// back, the rows scrolling under it, and each iteration is one frame of those flights.
// "longest_frame_us" is the slowest of those frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "activities/streaks/sweet_flight/divoz_adudoz_popup_model.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"
#include "core/pattern/singleton_registry.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/widget_components.h"

namespace {

using ArtDivozAdudoz::Art::ArtDivozAdudozUIPrefab;

ZurActivityDivozAdudoz::ActivityLoop Track() {
    ZurActivityDivozAdudoz::ActivityLoop loop;
    for (std::int32_t id = 1; id <= 20; ++id) {
        auto task = std::make_shared<ZurActivityLoopInterface::Task>();
        task->Id = id;
        task->Requirement = 5;
        auto reward = std::make_shared<ZurRewardInterface::Reward>();
        reward->RewardStr = "100_" + std::to_string(10 * id);
        task->TaskRewards.push_back({reward, true});
        loop.Tasks.push_back(task);
    }
    return loop;
}

void BM_ClimbMarkerMoveFrame(benchmark::State& state) {
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    if (const char* dir = std::getenv("CORVANE_CONTENT_DIR")) engine::AppPaths::SetContentPath(dir);
    engine::Engine engine;
    RuvelCoroutine::ResetForTests();
    Logic::Ui::RegisterUiLogicComponents();
    ArtCore::RegisterArtViewComponents();
    ArtCore::RegisterWidgetComponents();
    ArtDivozAdudoz::Art::RegisterDivozAdudozViews();
    auto* screen = engine::ui::RectTransform::Create("Screen")->GetGameObject();
    screen->AddComponent<engine::ui::Canvas>();
    screen->AddComponent<engine::ui::GraphicRaycaster>();
    auto* object = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                                 ArtDivozAdudoz::Art::MainViewPath)
                       ->Instantiate(screen);
    auto* view = object->GetComponent<ArtDivozAdudozUIPrefab>();
    auto& data = *view->Data();
    const auto& s = view->Scheme();
    ZurActivityDivozAdudoz::TaskStates states;
    for (std::int32_t id = 1; id <= 20; ++id) states[id] = "Available";
    const auto model = ZurActivityDivozAdudoz::BuildMainPopup(Track(), states, {1, 99, false, 0, 0});
    s.topItemData.Set(nullptr, data, Logic::Object::Make<ArtDivozAdudoz::Def::SFItem>(model.TopItem));
    s.items.Set(nullptr, data, Logic::Object::Make<ArtDivozAdudoz::Def::SFItemList>(model.Items));
    engine.Tick(1.0 / 60);

    const auto rows = static_cast<std::int32_t>(model.Items.size());
    // Up the whole track and down again: the flights are limited to 15 rows' time, so most rows
    // pass by in a few frames each.
    std::int32_t target = 0;
    double longest = 0;
    for (auto _ : state) {
        if (!view->Moving()) {
            s.arrowIndex.Set(nullptr, data, Logic::Object(target));
            target = target == 0 ? rows - 1 : 0;
        }
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0 / 60);
        longest = std::max(
            longest,
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["longest_frame_us"] = longest;
    state.counters["rows"] = rows;
    engine::Object::Destroy(object);
    engine.Tick(1.0 / 60);
    RuvelCoroutine::ResetForTests();
    Logic::Ui::UiLogic::ResetForTests();
    engine::view::ComponentRegistry::ResetForTests();
}
BENCHMARK(BM_ClimbMarkerMoveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
