/*
 * Runs the first showing of the climb as one routine: taps are held, the rows are set low,
 * scrolled to the top step, and scrolled back to the current one before taps are let go. Alongside
 * it, each scroll notice looks at the task cells on the table and starts the openings of those
 * below the line, a little apart. The two paths meet in the step's `SpineStyle`: it is true while
 * the flower is closed and is cleared just before an opening starts, so one flower does not open
 * twice.
 */
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_flower_show.h"

#include <algorithm>

#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_cells.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_move_anim.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/waits.h"

namespace ArtDivozAdudoz::Art {

namespace {

// Height of the middle of the object's world rect: a rect at 100 and 60 high gives 130. A null
// object, or one without a RectTransform, gives 0.
float WorldY(engine::GameObject* object) {
    auto* rect = object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
    if (!rect) return 0;
    const auto at = rect->WorldRect();
    return at.y + at.height / 2;
}

}  // namespace

// With `play` false it just remembers the view and the flag. Listening is switched on before the
// routine starts, so the routine's first scroll can already open flowers.
void ArtDivozAdudozFlowerOpenShowAnim::PlayFlowerOpenAnim(bool play, ArtDivozAdudozUIPrefab& view) {
    _isFirstOpen = play;
    divozAdudozUIPrefab = &view;
    if (!play) return;
    listening_ = true;
    view.StartRoutine(PlayAnim());
}

engine::Routine ArtDivozAdudozFlowerOpenShowAnim::PlayAnim() {
    engine::Ref<ArtDivozAdudozUIPrefab> view = divozAdudozUIPrefab;
    engine::Ref<ArtDivozAdudozTableViewMoveAnim> move = divozAdudozTableViewMoveAnim;
    if (!view) co_return;
    view->HoldTaps(true);
    const auto rows = static_cast<std::int32_t>(view->Rows().size());
    // 12 rows and a limit of 30 start at row 11, 50 rows at row 30, no rows at 0. The inner max
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    const std::int32_t start = std::clamp(rows - 1, 0, std::max(toTopItemCount, 0));
    view->SetScrollTop(view->ScrollTopFor(start));
    co_yield engine::WaitSeconds(playFlowerOpenDelayTime);
    // The view may go away during a wait, so it is checked again after each one.
    if (view && move) co_yield move->PlayTableMoveTop(_isFirstOpen, start, view);
    if (!view) co_return;
    if (topTaskUIPrefab && topTaskUIPrefab->Item() && topTaskUIPrefab->Item()->SpineStyle) {
        topTaskUIPrefab->Item()->SpineStyle = false;
        topTaskUIPrefab->ShowFlowerOpenSpineAnim();
    }
    co_yield engine::WaitSeconds(topDaley);
    if (!view) co_return;
    // Without data the marker counts as row 0, the top one, and there is nothing to scroll back
    // down.
    const std::int32_t current = view->Data() ? view->Scheme().currentIndex.As(*view->Data()) : 0;
    if (move && current > 0) {
        move->PlayTableMove(_isFirstOpen, 0, current, *view);
        // As long as the scroll itself: rows past the limit scroll faster, not longer.
        co_yield engine::WaitSeconds(move->GetAnimationTime(_isFirstOpen, false) *
                                     static_cast<float>(move->GetOffsetCount(0, current)));
    }
    // The returns above are taken when the view is gone, so a view that still stands gets its taps
    // back here.
    if (view) view->HoldTaps(false);
}

void ArtDivozAdudozFlowerOpenShowAnim::OnScrollViewContentPositionChange() {
    if (!listening_ || !divozAdudozUIPrefab) return;
    std::vector<ArtDivozAdudozTaskUIPrefab*> cells;
    for (auto* cell : divozAdudozUIPrefab->TaskCells())
        if (cell->Item() && std::find(hasPlaySpineOpenAnimIndex.begin(), hasPlaySpineOpenAnimIndex.end(),
                                      cell->Item()->Id) == hasPlaySpineOpenAnimIndex.end())
            cells.push_back(cell);
    // Sorted by index, so flowers that cross in one call open in the order of the steps and not of
    // the cells.
    std::sort(cells.begin(), cells.end(),
              [](const auto* a, const auto* b) { return a->Item()->Index < b->Item()->Index; });
    const float line = GetWorldOpenPositionY();
    int next = 0;
    for (auto* cell : cells) {
        // A row exactly on the line is not past it yet; a later move takes it.
        if (WorldY(cell->GetGameObject()) >= line) continue;
        // Noted when the opening is queued, not when it plays: this runs on each move, and the
        // step would be queued again during its delay. Three flowers crossing together start after
        // 0, 0.1 and 0.2 s.
        hasPlaySpineOpenAnimIndex.push_back(cell->Item()->Id);
        engine::Ref<ArtDivozAdudozFlowerOpenShowAnim> self = this;
        engine::Ref<ArtDivozAdudozTaskUIPrefab> opening = cell;
        StartRoutine(DispatchAfter(static_cast<float>(next++) * 0.1f, [self, opening] {
            if (self) self->PlayCellSpineOpenAnim(opening);
        }));
    }
}

engine::Routine ArtDivozAdudozFlowerOpenShowAnim::DispatchAfter(float seconds, std::function<void()> action) {
    if (seconds > 0) co_yield engine::WaitSeconds(seconds);
    if (action) action();
}

// The delay may have passed since the cell was picked, so the cell and its item are checked anew;
// a flower already open is left alone.
void ArtDivozAdudozFlowerOpenShowAnim::PlayCellSpineOpenAnim(
    const engine::Ref<ArtDivozAdudozTaskUIPrefab>& cell) {
    if (!cell || !cell->Item() || !cell->Item()->SpineStyle) return;
    // The step is the very one the page holds: its row drawn again shows the flower open.
    cell->Item()->SpineStyle = false;
    cell->ShowFlowerOpenSpineAnim();
}

float ArtDivozAdudozFlowerOpenShowAnim::GetWorldOpenPositionY() const {
    return WorldY(worldOpenFlowerPositionGo.Get());
}

void RegisterDivozAdudozFlowerShow() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<ArtDivozAdudozFlowerOpenShowAnim>(
        "ArtDivozAdudozFlowerOpenShowAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& show = static_cast<ArtDivozAdudozFlowerOpenShowAnim&>(c);
            // The present value is handed in as the fallback, so the header's default stands for a
            // field the asset leaves out.
            show.playFlowerOpenDelayTime =
                engine::view::Float(f, "playFlowerOpenDelayTime", show.playFlowerOpenDelayTime);
            show.toTopItemCount = f.Int("toTopItemCount", show.toTopItemCount);
            show.topDaley = engine::view::Float(f, "topDaley", show.topDaley);
            show.divozAdudozTableViewMoveAnim =
                engine::view::RefOf<ArtDivozAdudozTableViewMoveAnim>(f, "divozAdudozTableViewMoveAnim");
            show.topTaskUIPrefab = engine::view::RefOf<ArtDivozAdudozTopTaskUIPrefab>(f, "topTaskUIPrefab");
            show.worldOpenFlowerPositionGo = engine::view::ObjectRef(f, "worldOpenFlowerPositionGo");
        });
}

}  // namespace ArtDivozAdudoz::Art
