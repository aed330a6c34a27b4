/*
 * Builds, refreshes and positions a stacked column of cells. InitView and UpdateView both finish
 * with LayoutContent followed by LayoutCells, and that order matters: cell positions are measured
 * from the total height that LayoutContent stores in _contentValue. MakeCell creates the cells for
 * the first build and for a change of kind alike. Heights are read from the cells only during a
 * layout pass, so a cell that grows later keeps its old place until the next one.
 */
#include "ui_kit/widgets/art_vertical_scroll_view.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object.h"
#include "ui_kit/scroll/scroll_geometry.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/views/art_list_binding.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

using engine::ui::Vector2;

// Destroys the cell's whole game object, not just this component.
void ArtVerticalScrollCellView::Release() {
    engine::Object::Destroy(GetGameObject());
}

ArtVerticalScrollCellView* ArtVerticalScrollView::MakeCell(
    const std::shared_ptr<ArtVerticalScrollCellMeta>& meta) {
    // A null item counts as type 0, the same as a meta that doesn't override GetCellType.
    const int wanted = meta ? meta->GetCellType() : 0;
    auto sample = std::find_if(sampleCells.begin(), sampleCells.end(),
                               [wanted](const ArtVerticalScrollSampleCell& s) { return s.type == wanted; });
    // The first sample of the wanted type wins, and a sample without a make function counts as
    // missing.
    if (sample == sampleCells.end() || !sample->make) {
        engine::Debug::LogError("ArtVerticalScrollView: no sample cell of type " + std::to_string(wanted));
        return nullptr;
    }
    // With no scroll view or no content, the cell goes under this view's own object instead.
    auto* scroll = scrollView.Get();
    auto* content = scroll ? scroll->GetContentTransform() : nullptr;
    engine::GameObject* parent = content ? content->GetGameObject() : GetGameObject();
    ArtVerticalScrollCellView* cell = sample->make(parent);
    if (!cell) return nullptr;
    engine::GameObject* object = cell->GetGameObject();
    object->SetParent(parent);
    cell->type = wanted;
    // The cell is masked and active before InitUi fills it, so InitUi can count on a live object
    // that is already in its place in the tree.
    if (auto* clip = mask.Get()) clip->SetMaskAll(object);
    object->SetActive(true);
    cell->InitUi(meta);
    return cell;
}

void ArtVerticalScrollView::InitView(const Metas& cellMetas) {
    // An item whose cell can't be made is skipped, which leaves Cells shorter than the list and
    // shifts the later indexes. UpdateView with that same list then sees a size mismatch.
    for (const auto& meta : cellMetas)
        if (ArtVerticalScrollCellView* cell = MakeCell(meta)) Cells.emplace_back(cell);
    LayoutContent();
    LayoutCells();
    _hasInit = true;
}

void ArtVerticalScrollView::UpdateView(const Metas& cellMetas) {
    if (cellMetas.size() != Cells.size()) {
        engine::Debug::LogError("ArtVerticalScrollView Update not support");
    } else {
        for (std::size_t i = 0; i < Cells.size(); ++i) {
            ArtVerticalScrollCellView* cell = Cells[i].Get();
            if (!cell) continue;
            const auto& meta = cellMetas[i];
            const int wanted = meta ? meta->GetCellType() : 0;
            if (cell->type != wanted) {
                // The replacement is made before the old cell is released. If none can be made,
                // the old cell stays, keeps its type and is refreshed with the new item.
                if (ArtVerticalScrollCellView* replacement = MakeCell(meta)) {
                    cell->Release();
                    cell = replacement;
                    Cells[i] = replacement;
                }
            }
            // Runs for a replacement too, right after its InitUi.
            cell->UpdateUi(meta);
        }
    }
    LayoutContent();
    LayoutCells();
}

ArtVerticalScrollCellView* ArtVerticalScrollView::GetItemCell(int index) const {
    if (index < 0 || index >= static_cast<int>(Cells.size())) return nullptr;
    return Cells[static_cast<std::size_t>(index)].Get();
}

void ArtVerticalScrollView::ScrollToIndex(int index) {
    ArtVerticalScrollCellView* cell = GetItemCell(index);
    auto* scroll = scrollView.Get();
    if (!cell || !scroll) return;
    // The offset is the cell's position negated: a cell 150 above the content's centre asks for a
    // y offset of -150.
    const engine::Vector3 p = ArtViewExtend::LocalPosition(cell->GetTransform());
    scroll->SetContentOffset({-p.x, -p.y}, false, 1, engine::tween::Ease::Linear);
}

void ArtVerticalScrollView::AutoLayoutWithTopAndBottom(Vector2 topPoint, Vector2 bottomPoint) {
    engine::ui::RectTransform* shown = showSize.Get();
    const float width = Corvane::UI::SizeOf(shown).x;
    // Points at y 300 and -500 give a height of 800 centred at -100. The top point must be the
    // higher one, or the height turns negative. The width is kept as it was.
    const float height = topPoint.y - bottomPoint.y;
    if (shown) {
        shown->SetLocalPosition({(topPoint.x + bottomPoint.x) / 2, (topPoint.y + bottomPoint.y) / 2});
        Corvane::UI::SetSize(shown, {width, height});
    }
    // The engine clips by the mask's rect, so the mask takes the size a scale would give it.
    auto* clip = mask.Get();
    if (auto* maskRect = clip ? dynamic_cast<engine::ui::RectTransform*>(clip->GetTransform()) : nullptr)
        Corvane::UI::SetSize(maskRect, {width, height});
    LayoutContent();
}

void ArtVerticalScrollView::LayoutContent() {
    // Blanks of 20 and 30 around cells of 100 and 200 give a total of 350.
    float total = topBlankHeight + bottomBlankHeight;
    for (const auto& cell : Cells)
        if (cell) total += cell->GetSizeHigh();
    _contentValue = total;
    auto* scroll = scrollView.Get();
    if (!scroll) return;
    scroll->SetContentSize({0, _contentValue});
    scroll->SetContentLocalPosition();
}

void ArtVerticalScrollView::LayoutCells() {
    // The content's centre is its origin: the first cell starts topBlankHeight below its top.
    float top = topBlankHeight;
    for (const auto& held : Cells) {
        ArtVerticalScrollCellView* cell = held.Get();
        if (!cell) continue;
        const float h = cell->GetSizeHigh();
        // With that total of 350, the first cell's centre is at 175 - (20 + 50) = 105 and the
        // second's at 175 - (120 + 100) = -45. The second ends at -145, which is 30 above the
        // content's bottom edge at -175.
        ArtViewExtend::SetLocalPosition(cell->GetTransform(), {0, _contentValue / 2 - (top + h / 2), 0});
        top += h;
    }
}

}  // namespace ArtCore
