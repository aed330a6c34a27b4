/*
 * Keeps the cells as rows of plain pointers beside a record of which were last in view. The sample
 * cells, scroll view and delay have to be set before Init, since it reads all three.
 */
#pragma once
// The shop's list: cells of varying widths packed into centred rows stacked from the top, with
// staggered appear animations, and told when they become wholly visible or leave the band.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "ui_kit/scroll/base_scroll_cell.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace Corvane::UI {

// Makes cells of one type; the first entry whose cellType equals the row data's type is used.
struct IAPSampleCell {
    int cellType = 0;
    std::function<BaseScrollCell*(engine::GameObject* parent)> make;
};

class IAPScrollView : public engine::Behaviour, public IScrollHandler {
public:
    static constexpr int HeaderCellType = -1;

    std::vector<IAPSampleCell> sampleCells;
    UiScrollView* scrollView = nullptr;
    float delay = 0;

    void Init(const std::vector<std::shared_ptr<BaseScrollCellMeta>>& cellMetas);
    void UpdateData(const std::vector<std::shared_ptr<BaseScrollCellMeta>>& cellMetas);
    bool ScrollTo(const std::shared_ptr<BaseScrollCellMeta>& cellMeta, bool animated);
    void CheckVisibleCells();
    // Forgets what was seen without calling OnCellHide, so the next check calls OnCellShow again
    // on cells in view.
    void CleanCellVisibleInfoDict() { scrollCellVisibleInfoDict_.clear(); }
    void CleanCell();
    void Release();
    UiScrollView* ScrollView() const { return scrollView; }
    void ScrollViewDidEndScrolling() override { CheckVisibleCells(); }

    const std::vector<std::vector<BaseScrollCell*>>& Rows() const { return cells_; }
    float ContentValue() const { return contentValue_; }

protected:
    void OnDestroy() override;

private:
    void InitCells(const std::vector<std::shared_ptr<BaseScrollCellMeta>>& cellMetas);
    void LayoutCells();
    void DelayTime();
    void CalculateVisibleRange();

    std::vector<std::vector<BaseScrollCell*>> cells_;
    // Sum of the tallest cell of each row, or the screen's height when that is greater.
    float contentValue_ = 0;
    float headerCellH_ = 0;
    std::map<BaseScrollCell*, bool> scrollCellVisibleInfoDict_;
    // Worked out once in Init; a later change of view size does not move them.
    float visibleMaxY_ = 0, visibleMinY_ = 0;
};

}  // namespace Corvane::UI
