// One frame of a 1,000-row table view under a canvas while a finger drags it: the drag moves the
// content, the table recycles the rows that leave its window and binds the ones that enter, and
// the canvas rebuilds its layout and draw data. The drag runs back and forth over the whole list.
#include <benchmark/benchmark.h>

#include <string>

#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tween.h"
#include "ui_kit/scroll/ui_table_view.h"

namespace {

using namespace Corvane::UI;

// One object fills both roles, so Init receives it twice. Even rows are type 0 and odd rows type
// 1, which makes neighbouring rows draw from different templates. The whole list is 500 × 1.0 +
// 500 × 1.2 = 1,100 units high.
struct Rows : ITableViewDataSource, ITableViewDelegate {
    int NumberOfRows() override { return 1000; }
    int CellTypeForRow(int row) override { return row % 2; }
    // Must agree with the heights given to the two templates in Init: row 3 is type 1, so 1.2
    // units here and 1.2 in its template.
    float HeightForRow(int row) override { return row % 2 ? 1.2f : 1.0f; }
    UITableViewCellFixedType FixedTypeForRow(int) override { return UITableViewCellFixedType::NoFixed; }
    void OnBindCell(int row, UiTableViewCell* cell) override {
        if (auto* text = cell->GetGameObject()->GetComponentInChildren<engine::ui::Text>())
            text->SetText("Row " + std::to_string(row));
    }
    void OnFixedCellShow(int, UiTableViewCell*) override {}
    void OnCellShow(UiTableViewCell*, int) override { ++shown; }
    void OnCellHide(UiTableViewCell*, int) override {}
    void HeaderWithRefreshing() override {}
    void FooterWithRefreshing() override {}
    long shown = 0;
};

// The height is captured by value because the table calls the factory after this function has
// returned.
UiTableCellTemplate Template(int type, float height) {
    return {type, [height](engine::GameObject* parent) {
                auto* r = engine::ui::RectTransform::Create("cell", parent);
                r->SetSizeDelta({11.7f, height});
                r->GetGameObject()->AddComponent<engine::ui::Image>();
                auto* label = engine::ui::RectTransform::Create("label", r->GetGameObject());
                label->SetSizeDelta({11.7f, height});
                label->GetGameObject()->AddComponent<engine::ui::Text>();
                auto* cell = r->GetGameObject()->AddComponent<UiTableViewCell>();
                cell->bg = r;
                return cell;
            }};
}

void BM_TableViewDragFrame(benchmark::State& state) {
    engine::Engine engine;
    // At a scale factor of 100 this screen is 11.7 by 25.32 units, so a row spans the full width
    // and the 20-unit table shows about 18 rows of 1.1 units on average.
    engine::ui::Screen::SetSize(1170, 2532);
    auto* canvasRect = engine::ui::RectTransform::Create("canvas");
    canvasRect->GetGameObject()->AddComponent<engine::ui::Canvas>()->SetScaleFactor(100);
    auto* viewRect = engine::ui::RectTransform::Create("table", canvasRect->GetGameObject());
    viewRect->SetSizeDelta({11.7f, 20});
    engine::ui::RectTransform::Create("content", viewRect->GetGameObject())->SetSizeDelta({11.7f, 20});
    auto* table = viewRect->GetGameObject()->AddComponent<UITableView>();
    Rows rows;
    table->Init({Template(0, 1.0f), Template(1, 1.2f)}, &rows, &rows, false);
    engine.Tick(1.0 / 60);

    engine::ui::PointerEventData event;
    event.position = {585, 1266};
    event.pressPosition = event.position;
    table->OnBeginDrag(event);
    float step = 40;  // pixels a frame: 0.4 units
    for (auto _ : state) {
        event.position.y += step;
        float y = table->CurrentRawContentOffset().y;
        // Turns round one unit before either edge. The sign of the step is tested too, so the
        // direction flips once and not again on each frame still spent inside that margin.
        if (y > table->ScrollEdge().y - 1 && step > 0) step = -step;
        if (y < -table->ScrollEdge().y + 1 && step < 0) step = -step;
        table->OnDrag(event);
        engine.Tick(1.0 / 60);
    }
    // Far fewer cells made than the 1,000 rows means the rows were recycled rather than built one
    // by one.
    state.counters["cells_made"] = static_cast<double>(table->CellsCreated());
    state.counters["bound_cells"] = static_cast<double>(table->VisibleCellCount());
    // Tweens and coroutines are kept in static state that outlives the local engine. The library
    // may call this function several times while it settles the iteration count, so each call has
    // to leave none behind.
    table->StopScroll();
    engine::tween::Tweens::Clear();
    QxFramework::CoroutineUtil::ResetForTests();
}
BENCHMARK(BM_TableViewDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
