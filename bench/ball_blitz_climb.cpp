// Frames of the ball blitz's progress popup while the player climbs from 30th to 1st: the
// packaged main view gets a 30-row leaderboard with the climb's marks, and each iteration runs one
// frame of the climb (a new climb starts when one ends). "longest_frame_us" is the slowest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "activities/blitz_quest/ball_blitz/divo_varuv_popup_model.h"
#include "activities/blitz_quest/ball_blitz/views/art_divo_varuv_views.h"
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

namespace {

namespace Art = ArtActivityDivoVaruv::Art;
namespace Def = ArtActivityDivoVaruv::Def;

// Indices run from 0 to kRows - 1, so the climb goes from index 29 (rank 30) to index 0 (rank 1).
constexpr int kRows = 30;

// Writes a climb from the last place to the first, as the progress popup does.
void StartClimb(Art::ArtDivoVaruvUIPrefab& view) {
    Def::RankingList list;
    // The list is written in its final order, with the player already on top: row 0 is "You" with
    // rank 1 and 300 collected, row 29 is "Bot29" with rank 30 and 271. Only the first three rows
    // carry a reward of 100.
    for (int i = 0; i < kRows; ++i) {
        Def::RankingData row;
        row.Ranking = i + 1;
        row.PlayerName = i == 0 ? "You" : "Bot" + std::to_string(i);
        row.CollectCount = std::to_string(300 - i);
        row.RewardData = std::make_shared<ArtActivityDivoVaruv::Def::RewardData>(
            ArtActivityDivoVaruv::Def::RewardData{i < 3 ? 100 : 0, {}});
        list.push_back(row);
    }
    // These calls take the old index 29 and the new index 0. They run before the list is handed to
    // the view, so the view gets the list as they leave it.
    auto last = ZurActivityDivoVaruv::GetLastRankingData(list, kRows - 1, 0, true);
    ZurActivityDivoVaruv::SetAnimData(list, kRows - 1, 0, false, true);
    auto self = ZurActivityDivoVaruv::GetSelfRankingData(list, 0, false);
    auto& data = *view.Data();
    const auto& s = view.Scheme();
    s.selfRankingData.Set(nullptr, data, Logic::Object::Make<Def::RankingData>(*self));
    s.rankingDataList.Set(nullptr, data, Logic::Object::Make<Def::RankingList>(list));
    s.lastRankingData.Set(nullptr, data, Logic::Object::Make<Def::RankingData>(*last));
}

void BM_ProgressPopupClimbFrame(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count, so
    // each call begins by clearing what an earlier one left in the process-wide state.
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    // Without the variable the content path stays as it was.
    if (const char* dir = std::getenv("CORVANE_CONTENT_DIR")) engine::AppPaths::SetContentPath(dir);
    engine::Engine engine;
    RuvelCoroutine::ResetForTests();
    // Registration comes before the view is instantiated, since its components are created from
    // registered types. It is repeated on every call because the registry is reset at the end.
    Logic::Ui::RegisterUiLogicComponents();
    ArtCore::RegisterArtViewComponents();
    Art::RegisterDivoVaruvViews();
    auto* screen = engine::ui::RectTransform::Create("Screen")->GetGameObject();
    screen->AddComponent<engine::ui::Canvas>();
    screen->AddComponent<engine::ui::GraphicRaycaster>();
    auto* object =
        engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / Art::MainViewPath)
            ->Instantiate(screen);
    auto* view = object->GetComponent<Art::ArtDivoVaruvUIPrefab>();
    // One untimed frame lets the new view run before the first climb's data is written to it.
    engine.Tick(1.0 / 60);
    StartClimb(*view);
    double longest = 0;
    // Starts at 1 because the first climb began just above, outside the loop.
    int climbs = 1;
    for (auto _ : state) {
        // A finished climb is replaced with the timer paused, so filling the list isn't counted,
        // yet the iteration still goes on to time a frame that belongs to a climb.
        if (!view->Climbing()) {
            state.PauseTiming();
            StartClimb(*view);
            ++climbs;
            state.ResumeTiming();
        }
        // The benchmark itself reports a mean, which would hide a single slow frame, so each tick
        // is also clocked on its own. The 1/60 s is the simulated step passed to the engine.
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0 / 60);
        longest = std::max(
            longest,
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["longest_frame_us"] = longest;
    state.counters["climbs"] = climbs;
    // The view is destroyed and one more frame run before the resets, so its teardown still finds
    // the routines and the component registry in place.
    engine::Object::Destroy(object);
    engine.Tick(1.0 / 60);
    RuvelCoroutine::ResetForTests();
    Logic::Ui::UiLogic::ResetForTests();
    engine::view::ComponentRegistry::ResetForTests();
}
BENCHMARK(BM_ProgressPopupClimbFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
