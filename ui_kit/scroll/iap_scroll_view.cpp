/*
 * Builds the shop's cells from row data, packs them into rows and reports which are in view. Init
 * makes and measures the cells first, because the content height comes from the rows and
 * LayoutCells places them from that height. When scrolling ends, CheckVisibleCells compares each
 * cell with the visible band and calls it only on a change. Init forgets earlier cells without
 * releasing them, so new data goes through UpdateData, which releases them first.
 */
#include "ui_kit/scroll/iap_scroll_view.h"

#include <algorithm>
#include <exception>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/screen.h"

namespace Corvane::UI {

void IAPScrollView::Init(const std::vector<std::shared_ptr<BaseScrollCellMeta>>& cellMetas) {
    contentValue_ = 0;
    headerCellH_ = 0;
    if (scrollView) scrollView->AddScrollHandler(this);
    cells_.clear();
    scrollCellVisibleInfoDict_.clear();
    InitCells(cellMetas);
    for (const auto& row : cells_) {
        float h = 0;
        for (auto* c : row) h = std::max(h, c->GetSize().y);
        contentValue_ += h;
    }
    float screenHeight = static_cast<float>(engine::ui::Screen::Height()) / PixelsPerUnit();
    // Never shorter than the screen, converted here from pixels to content units. LayoutCells
    // measures from the content's top, so a short list still starts there.
    contentValue_ = std::max(contentValue_, screenHeight);
    if (scrollView) {
        scrollView->SetContentSize({0, contentValue_});
        scrollView->SetContentLocalPosition();
    }
    LayoutCells();
    DelayTime();
    CalculateVisibleRange();
}

void IAPScrollView::InitCells(const std::vector<std::shared_ptr<BaseScrollCellMeta>>& cellMetas) {
    float w = scrollView ? scrollView->GetViewSize().x : 0;
    auto* content = scrollView ? scrollView->GetContentTransform() : nullptr;
    std::vector<BaseScrollCell*> row;
    float rowWidth = 0;
    for (const auto& meta : cellMetas) {
        if (!meta) continue;
        auto sample = std::find_if(sampleCells.begin(), sampleCells.end(),
                                   [&](const IAPSampleCell& s) { return s.cellType == meta->CellType(); });
        // Data without a matching maker is skipped, so there may be fewer cells than metas.
        if (sample == sampleCells.end() || !sample->make) continue;
        try {
            BaseScrollCell* cell = sample->make(content ? content->GetGameObject() : GetGameObject());
            if (!cell) throw std::runtime_error("no shop cell of type " + std::to_string(meta->CellType()));
            cell->cellType = meta->CellType();
            cell->InitUi(meta);
            scrollCellVisibleInfoDict_[cell] = false;
            float cw = cell->GetSize().x;
            if (meta->CellType() == HeaderCellType) headerCellH_ = cell->GetSize().y;
            // Closes the row when the next cell would overrun it: in a width of 10, three cells of
            // 4 give a row of two and a row of one. The empty check lets a cell wider than the
            // view have a row of its own.
            if (w < rowWidth + cw && !row.empty()) {
                cells_.push_back(row);
                row.clear();
                rowWidth = 0;
            }
            row.push_back(cell);
            rowWidth += cw;
        } catch (...) {
            Basic::Log::LogManager::LogFatal("IAPShop Init Fail ", std::current_exception(), "ScrollView",
                                             "P0");
        }
    }
    if (!row.empty()) cells_.push_back(row);
}

void IAPScrollView::LayoutCells() {
    float y0 = 0;
    for (const auto& row : cells_) {
        float h = 0, wr = 0;
        for (auto* c : row) {
            h = std::max(h, c->GetSize().y);
            wr += c->GetSize().x;
        }
        float x = -wr / 2;
        for (auto* c : row) {
            float w = c->GetSize().x;
            // The origin is the content's centre. In a content 20 high, a first row 4 high lies at
            // y 10 - 2 = 8, and its cells of widths 4 and 2 lie at x -1 and 2.
            if (auto* r = c->Rect()) r->SetLocalPosition({x + w / 2, contentValue_ / 2 - (y0 + h / 2)});
            c->GetGameObject()->SetActive(true);
            x += w;
        }
        y0 += h;
    }
}

void IAPScrollView::DelayTime() {
    // A row's cells appear together: at a delay of 0.1 the third row waits 0.2 seconds.
    for (std::size_t i = 0; i < cells_.size(); ++i)
        for (auto* c : cells_[i]) c->PlayAppearAnimationWithDelay(delay * static_cast<float>(i));
}

void IAPScrollView::CalculateVisibleRange() {
    // In the scroll view's own space, whose origin is the view's centre.
    float h = scrollView ? scrollView->GetViewSize().y : 0;
    // A header takes its height less 0.23 off the top of the band. Without one the band reaches
    // 0.23 above the view's top edge.
    visibleMaxY_ = h / 2 - (headerCellH_ - 0.23f);
    visibleMinY_ = -h / 2;
}

void IAPScrollView::CheckVisibleCells() {
    // An emptied record of what was seen means every cell is unseen, not that there is none.
    if (!GetGameObject()->ActiveInHierarchy() || cells_.empty()) return;
    float contentY = scrollView ? scrollView->GetContentOffset().y : 0;
    for (const auto& row : cells_)
        for (auto* c : row) {
            float wy = contentY + c->GetPosition().y;
            float h = c->GetSize().y;
            // A cell missing from the record is added as unseen.
            bool& shown = scrollCellVisibleInfoDict_[c];
            if (wy - h / 2 >= visibleMinY_ && wy + h / 2 <= visibleMaxY_) {
                if (!shown) c->OnCellShow();
                shown = true;
            } else {
                if (shown) c->OnCellHide();
                shown = false;
            }
        }
}

bool IAPScrollView::ScrollTo(const std::shared_ptr<BaseScrollCellMeta>& cellMeta, bool animated) {
    for (const auto& row : cells_)
        for (auto* c : row)
            if (c->Meta() == cellMeta && cellMeta) {
                // The negated position brings the cell's centre to the view's centre.
                if (scrollView) scrollView->SetContentOffset({0, -c->GetPosition().y}, animated, 1);
                return true;
            }
    return false;
}

void IAPScrollView::UpdateData(const std::vector<std::shared_ptr<BaseScrollCellMeta>>& cellMetas) {
    CleanCell();
    Init(cellMetas);
}

void IAPScrollView::CleanCell() {
    if (cells_.empty()) return;
    for (const auto& row : cells_)
        for (auto* c : row) c->Release();
    cells_.clear();
    scrollCellVisibleInfoDict_.clear();
}

void IAPScrollView::Release() {
    if (scrollView) scrollView->RemoveScrollHandler(this);
    CleanCell();
}

void IAPScrollView::OnDestroy() {
    // Detached here as well, so that the scroll view does not call a destroyed list.
    if (scrollView) scrollView->RemoveScrollHandler(this);
}

}  // namespace Corvane::UI
