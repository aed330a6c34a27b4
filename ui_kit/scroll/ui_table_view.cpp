/*
 * Shows a long vertical list with few cell objects by reusing them. ReloadAllData turns the data
 * source's row heights into cellUiMetas_, and those positions decide which rows get a cell:
 * CheckRecycleCells takes cells from per-type queues or puts them back, CheckVisibleCells reports
 * show and hide, and the fixed-cell methods switch copies pinned to the top or bottom of the view.
 * UpdatePosition repeats these passes. Row positions run down from the content's top while local
 * positions run up from its centre, so L() / 2 - position converts between them. Init must come
 * first, as it supplies templates and data source.
 */
#include "ui_kit/scroll/ui_table_view.h"

#include <algorithm>
#include <string>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/waits.h"
#include "ui_kit/scroll/load_view.h"
#include "ui_kit/scroll/scroll_tween.h"
#include "ui_kit/scroll/ui_scroll_mask.h"

namespace Corvane::UI {

namespace {

// Shared by all tables and not owned here; null means that deletes run without a mask.
ITableClickMask* clickMask = nullptr;
// FixedCells returns a reference, so its empty answer needs an object that outlives the call.
const std::map<int, UiTableViewCell*> noCells;

}  // namespace

void SetTableClickMask(ITableClickMask* mask) {
    clickMask = mask;
}
ITableClickMask* TableClickMask() {
    return clickMask;
}

// ---- cell ----

void UiTableViewCell::SetVisible(bool visible) {
    IsVisible = visible;
    UpdateUi();
}

void UiTableViewCell::InitUi(std::shared_ptr<BaseScrollCellMeta> meta) {
    BaseScrollCell::InitUi(meta);
    // Metadata of another type becomes null here; the cell then reports NoFixed and SetFixedType
    // stores nothing.
    meta_ = std::dynamic_pointer_cast<UiTableViewCellMeta>(meta);
    UpdateUi();
}

// Slides the cell to x = 0 from wherever it stands; AppearCells first moves it one cell width to
// the side.
void UiTableViewCell::PlayAppearAnimation() {
    if (auto* r = Rect()) MoveLocal(r, {0, r->LocalPosition().y}, 0.5f);
}

void UiTableViewCell::AddAnimation(std::function<void()> onComplete) {
    auto* t = GetTransform();
    t->localScale = {0, 0, 1};
    auto tw = engine::tween::DOScale(t, engine::Vector3{1, 1, 1}, 0.5f);
    if (onComplete) tw->OnComplete(std::move(onComplete));
}

void UiTableViewCell::RemoveAnimation(std::function<void()> onComplete) {
    auto* t = GetTransform();
    t->localScale = {1, 1, 1};
    auto tw = engine::tween::DOScale(t, engine::Vector3{0, 0, 1}, 0.5f);
    if (onComplete) tw->OnComplete(std::move(onComplete));
}

void UiTableViewCell::SetFixedType(UITableViewCellFixedType type) {
    if (meta_) meta_->FixedType = type;
    UpdateUi();
}

UITableViewCellFixedType UiTableViewCell::GetFixedType() const {
    return meta_ ? meta_->FixedType : UITableViewCellFixedType::NoFixed;
}

void UiTableViewCell::EndDeleteHold() {
    // Taken out and cleared before it runs, so the end happens once even if something calls this
    // again. A moved-from function has no defined content, hence the explicit null.
    auto end = std::move(onDeleteHoldEnd);
    onDeleteHoldEnd = nullptr;
    if (end) end();
}

void UiTableViewCell::OnDestroy() {
    BaseScrollCell::OnDestroy();
    // A cell that goes while held still lowers the mask it raised.
    if (!onDeleteHoldEnd) return;
    // The stored end is dropped rather than run, because it would put this dying cell back into
    // the pool.
    onDeleteHoldEnd = nullptr;
    QxFramework::CoroutineUtil::CancelDispatch({this, &UiTableViewCell::EndDeleteHold});
    if (auto* mask = TableClickMask()) mask->Hide();
}

// ---- header ----

Vector2 UpdateView::GetSize() const {
    return SizeOf(bg ? bg : dynamic_cast<RectTransform*>(GetTransform()));
}

void UpdateView::Show(float height) {
    if (auto* rect = dynamic_cast<RectTransform*>(GetTransform())) {
        Vector2 p = rect->LocalPosition();
        // Puts the top edge at height / 2, the top of content that tall: height 1000 and a size of
        // 80 give y = 460.
        rect->SetLocalPosition({p.x, height / 2 - GetSize().y / 2});
    }
    GetGameObject()->SetActive(true);
}

void UpdateView::Hide() {
    GetGameObject()->SetActive(false);
}

// ---- table ----

float UITableView::L() const {
    // Short lists are treated as tall as the view: 300 of content in a view of 800 gives 800.
    // Conversions between row and local positions must use this and not ContentHeight.
    return std::max(GetViewSize().y, ContentHeight);
}

void UITableView::Init(std::vector<UiTableCellTemplate> cells, ITableViewDataSource* dataSource,
                       ITableViewDelegate* viewDelegate, bool hasAppearAnimation) {
    dataSource_ = dataSource;
    delegate_ = viewDelegate;
    isRefreshing_ = false;
    BaseScrollView::Init();
    if (!availableCellParent) {
        // The parent is inactive, so pooled cells and templates stay hidden without being switched
        // off one by one.
        availableCellParent = RectTransform::Create("AvailableCells", GetGameObject())->GetGameObject();
        availableCellParent->SetActive(false);
    }
    for (auto& t : cells) {
        if (!t.make) continue;
        UiTableViewCell* made = t.make(availableCellParent);
        if (!made) continue;
        int type = t.cellType;
        made->cellType = type;
        // A second template of the same type replaces the first, whose sample cell is destroyed
        // here.
        if (auto old = allAvailableCells_.find(type); old != allAvailableCells_.end())
            engine::Object::Destroy(old->second->GetGameObject());
        allAvailableCells_[type] = made;
        templates_[type] = std::move(t);
        if (scrollsMask) scrollsMask->SetMaskAll(made->GetGameObject());
    }
    float h = GetViewSize().y;
    for (auto& [type, tmpl] : allAvailableCells_) {
        cellQueues_[type];
        // Puts one cell in the queue in advance. On a first Init the top copy below takes it, and
        // the bottom copy has to make its own.
        if (UiTableViewCell* cell = Instantiate(type)) {
            cell->GetGameObject()->SetParent(availableCellParent);
            cell->Rect()->SetLocalPosition({});
            EnqueueReusableCellWithType(type, cell);
        }
        // Copies are made once per type, so a repeated Init keeps the ones it has.
        if (!fixedTopCellDic_.count(type)) {
            if (auto* top = CopyFixedCell(type)) {
                // In a view 1000 high, a cell of 100 with a blank of 20 has its centre at 430; the
                // bottom copy mirrors this at -430.
                top->Rect()->SetLocalPosition({0, h / 2 - top->GetSize().y / 2 - topBlankHeight});
                fixedTopCellDic_[type] = top;
            }
            if (auto* bottom = CopyFixedCell(type)) {
                bottom->Rect()->SetLocalPosition({0, -(h / 2 - bottom->GetSize().y / 2 - bottomBlankHeight)});
                fixedBottomCellDic_[type] = bottom;
            }
        }
    }
    // Has to come before ReloadAllData, whose passes compare rows with the limits set here.
    RefreshViewSize();
    ReloadAllData();
    AppearCells(hasAppearAnimation);
    AddDragDelegate(this);
}

void UITableView::RefreshViewSize() {
    BaseScrollView::RefreshViewSize();
    float h = GetViewSize().y;
    visibleMaxY_ = h / 2;
    visibleMinY_ = -h / 2;
    // Cells are kept 5 units beyond the view, so one is bound before it shows and is not recycled
    // right at the edge. A view of 1000 shows up to 500 and recycles from 505.
    recycleMaxY_ = h / 2 + 5;
    recycleMinY_ = -(h / 2 + 5);
}

// Makes a new cell under the content and counts it; the sample cells made in Init are not counted.
// An unknown type or a missing content is logged and gives null, so callers must check.
UiTableViewCell* UITableView::Instantiate(int cellType) {
    auto it = templates_.find(cellType);
    if (it == templates_.end() || !contentTransform) {
        Basic::Log::LogManager::LogFatal("no found cell type:$" + std::to_string(cellType) + " ", nullptr,
                                         "ScrollView", "P1");
        return nullptr;
    }
    UiTableViewCell* cell = it->second.make(contentTransform->GetGameObject());
    if (!cell) return nullptr;
    cell->cellType = cellType;
    ++cellsCreated_;
    return cell;
}

// Takes a cell out of the pool for good: it goes into one of the fixed maps and does not pass
// through RecycleCell.
UiTableViewCell* UITableView::CopyFixedCell(int cellType) {
    UiTableViewCell* cell = DequeueReusableCellWithType(cellType);
    if (!cell) return nullptr;
    // Under the table itself, so it does not scroll.
    cell->GetGameObject()->SetParent(GetGameObject());
    cell->GetGameObject()->SetActive(false);
    return cell;
}

UiTableViewCell* UITableView::DequeueReusableCellWithType(int cellType) {
    auto q = cellQueues_.find(cellType);
    if (q != cellQueues_.end() && !q->second.empty()) {
        UiTableViewCell* cell = q->second.front();
        q->second.pop_front();
        // A position tween from MoveCell or a scale tween from the cell's own animations would
        // otherwise go on moving a cell that now shows another row.
        StopTweens(cell->Rect());
        StopTweens(cell->GetTransform());
        return cell;
    }
    return Instantiate(cellType);
}

void UITableView::EnqueueReusableCellWithType(int cellType, UiTableViewCell* cell) {
    StopTweens(cell->Rect());
    StopTweens(cell->GetTransform());
    cellQueues_[cellType].push_back(cell);
}

// Files the cell under its own cellType, so that field has to stay as Instantiate set it.
void UITableView::RecycleCell(UiTableViewCell* cell) {
    cell->GetGameObject()->SetParent(availableCellParent);
    cell->Rect()->SetLocalPosition({});
    EnqueueReusableCellWithType(cell->cellType, cell);
}

void UITableView::ReloadAllData() {
    StopScroll();
    std::vector<int> rows;
    // Row numbers are copied first because DeleteCell erases from the map being walked.
    for (auto& [row, cell] : allVisibleCell_) rows.push_back(row);
    for (int row : rows) DeleteCell(row);
    int n = dataSource_ ? dataSource_->NumberOfRows() : 0;
    cellUiMetas_.clear();
    float y = topBlankHeight;
    for (int row = 0; row < n; ++row) {
        float s = dataSource_->HeightForRow(row);
        // Stores each row's centre, measured down from the content's top. A blank of 20 and rows
        // of 100 and 60 give centres 70 and 150.
        cellUiMetas_.push_back({{0, y + s / 2}, {0, s}, dataSource_->FixedTypeForRow(row)});
        y += s;
    }
    ContentHeight = y + bottomBlankHeight;
    ApplyContentHeight();
    SetContentLocalPosition();
    if (startFromBottom && n > 0) {
        // Aims at the last row's centre, then takes off the correction that CalculateOffset
        // returns for that place.
        float target = cellUiMetas_.back().Position.y - L() / 2;
        Vector2 over = CalculateOffset({0, target});
        contentTransform->SetLocalPosition({-over.x, target - over.y});
    }
    // Cells must exist before CheckVisibleCells runs, since it looks only at rows that already
    // have one.
    CheckRecycleCells();
    CheckFixedCellsAll();
    CheckVisibleCells();
}

void UITableView::ApplyContentHeight() {
    SetContentSize({0, ContentHeight});
}

void UITableView::AppearCells(bool isAnim) {
    int n = static_cast<int>(allVisibleCell_.size());
    float sum = 0;
    float h = GetViewSize().y;
    for (int row = 0; row < n; ++row) {
        auto it = allVisibleCell_.find(row);
        if (it == allVisibleCell_.end()) continue;
        UiTableViewCell* cell = it->second;
        // The sum holds the heights of the earlier cells, so a cell crossing the view's end is
        // still animated. Delays grow by 0.06 s per row: row 3 starts after 0.18 s.
        if (isAnim && sum < h) {
            Vector2 p = cell->Rect()->LocalPosition();
            cell->Rect()->SetLocalPosition({cell->GetSize().x, p.y});
            cell->PlayAppearAnimationWithDelay(static_cast<float>(row) * 0.06f);
        }
        sum += cell->GetSize().y;
    }
}

// Visibility is checked before recycling, so a cell that scrolls away gets its hide call while it
// still belongs to its row. A cell added by the last pass is reported as shown by a later check.
void UITableView::UpdatePosition() {
    BaseScrollView::UpdatePosition();
    CheckVisibleCells();
    CheckFixedCellsVisible();
    CheckRecycleCells();
}

void UITableView::CheckRecycleCells() {
    float a = A();
    float l = L();
    int n = static_cast<int>(cellUiMetas_.size());
    for (int row = 0; row < n; ++row) {
        const CellUiMeta& m = cellUiMetas_[row];
        float t = m.Position.y - m.Size.y / 2 - l / 2;
        float b = m.Position.y + m.Size.y / 2 - l / 2;
        // A row loses its cell only when both edges lie beyond the same limit; a row taller than
        // the view, with one edge past either end, keeps it.
        if ((t > a + recycleMaxY_ && b > a + recycleMaxY_) || (t < a + recycleMinY_ && b < a + recycleMinY_))
            DeleteCell(row);
        else
            AddCell(row, 0, m.Position.y - l / 2);
    }
}

// Sends no hide call; that is left to CheckVisibleCells.
void UITableView::DeleteCell(int row) {
    auto it = allVisibleCell_.find(row);
    if (it == allVisibleCell_.end()) return;
    UiTableViewCell* cell = it->second;
    allVisibleCell_.erase(it);
    RecycleCell(cell);
}

// Rows that already have a cell return at once, which lets CheckRecycleCells call this for every
// row in range. Both coordinates are negated: with L() at 1000, a row centred at 70 arrives as y =
// -430 and is placed at 430.
void UITableView::AddCell(int row, float x, float y) {
    if (allVisibleCell_.count(row) || !dataSource_) return;
    UiTableViewCell* cell = DequeueReusableCellWithType(dataSource_->CellTypeForRow(row));
    if (!cell) return;
    dataSource_->OnBindCell(row, cell);
    // A reused cell may still carry true from its last row; CheckVisibleCells would then see no
    // change and skip the show call.
    cell->IsVisible = false;
    cell->UpdateUi();
    cell->GetGameObject()->SetParent(contentTransform->GetGameObject());
    cell->Rect()->SetLocalPosition({-x, -y});
    allVisibleCell_[row] = cell;
}

void UITableView::CheckVisibleCells() {
    float a = A();
    float l = L();
    // Works on a copy, as the show and hide callbacks may change the map, for example by reloading
    // the table.
    auto cells = allVisibleCell_;
    for (auto& [row, cell] : cells) {
        if (row < 0 || row >= static_cast<int>(cellUiMetas_.size())) continue;
        const CellUiMeta& m = cellUiMetas_[row];
        float t = m.Position.y - m.Size.y / 2 - l / 2;
        float b = m.Position.y + m.Size.y / 2 - l / 2;
        // Edges count as visible, so a row that just touches the view is shown.
        bool visible = t <= a + visibleMaxY_ && b >= a + visibleMinY_;
        if (visible && !cell->IsVisible) {
            cell->IsVisible = true;
            cell->UpdateUi();
            if (delegate_) delegate_->OnCellShow(cell, row);
            cell->OnCellShow();
        } else if (!visible && cell->IsVisible) {
            cell->IsVisible = false;
            cell->UpdateUi();
            if (delegate_) delegate_->OnCellHide(cell, row);
            cell->OnCellHide();
        }
    }
}

// Looks only at rows that have a cell, which keeps it cheap enough to run on scrolling. A pinned
// row that has been recycled is passed over, so its copy stays as it was. A top row shows its copy
// once its upper edge passes the line where the copy rests, topBlankHeight inside the view; bottom
// rows mirror this.
void UITableView::CheckFixedCellsVisible() {
    float a = A();
    float l = L();
    float h = GetViewSize().y;
    auto cells = allVisibleCell_;
    for (auto& [row, cell] : cells) {
        if (row < 0 || row >= static_cast<int>(cellUiMetas_.size())) continue;
        const CellUiMeta& m = cellUiMetas_[row];
        float t = m.Position.y - m.Size.y / 2 - l / 2;
        float b = m.Position.y + m.Size.y / 2 - l / 2;
        if (m.FixedType == UITableViewCellFixedType::FixedTop) {
            if (t < a - h / 2 + topBlankHeight)
                FixedCellShow(row, cell);
            else
                FixedCellHide(UITableViewCellFixedType::FixedTop);
        } else if (m.FixedType == UITableViewCellFixedType::FixedBottom) {
            if (b > a + h / 2 - bottomBlankHeight)
                FixedCellShow(row, cell);
            else
                FixedCellHide(UITableViewCellFixedType::FixedBottom);
        }
    }
}

// Decides the copies afresh from all rows, including those without a cell, so it suits jumps and
// reloads. Rows are taken in order and a later match rebinds the copy: if rows 0 and 8 are both
// pinned to the top and past the line, row 8 stays.
void UITableView::CheckFixedCellsAll() {
    FixedCellHide(UITableViewCellFixedType::FixedTop);
    FixedCellHide(UITableViewCellFixedType::FixedBottom);
    float a = A();
    float l = L();
    float h = GetViewSize().y;
    int n = static_cast<int>(cellUiMetas_.size());
    for (int row = 0; row < n; ++row) {
        const CellUiMeta& m = cellUiMetas_[row];
        if (m.FixedType == UITableViewCellFixedType::NoFixed) continue;
        float t = m.Position.y - m.Size.y / 2 - l / 2;
        float b = m.Position.y + m.Size.y / 2 - l / 2;
        bool show =
            (m.FixedType == UITableViewCellFixedType::FixedBottom && b > a + h / 2 - bottomBlankHeight) ||
            (m.FixedType == UITableViewCellFixedType::FixedTop && t < a - h / 2 + topBlankHeight);
        if (!show || !dataSource_) continue;
        auto tmpl = allAvailableCells_.find(dataSource_->CellTypeForRow(row));
        // The sample cell stands in for the row's own, since FixedCellShow needs just its type and
        // any metadata.
        FixedCellShow(row, tmpl == allAvailableCells_.end() ? nullptr : tmpl->second);
    }
}

const std::map<int, UiTableViewCell*>& UITableView::FixedCells(UITableViewCellFixedType kind) const {
    if (kind == UITableViewCellFixedType::FixedTop) return fixedTopCellDic_;
    if (kind == UITableViewCellFixedType::FixedBottom) return fixedBottomCellDic_;
    return noCells;
}

// Shows the copy of the row's type and hides the other copies of the same kind, so one type is
// pinned per edge. The copy is bound on every call, and UpdatePosition can call this repeatedly,
// so OnBindCell should be cheap and must accept cells that are not the row's own.
void UITableView::FixedCellShow(int row, UiTableViewCell* cell) {
    if (!cell || row < 0 || row >= static_cast<int>(cellUiMetas_.size())) return;
    UITableViewCellFixedType kind = cellUiMetas_[row].FixedType;
    for (auto& [type, copy] : FixedCells(kind)) {
        if (type != cell->cellType) {
            copy->GetGameObject()->SetActive(false);
            continue;
        }
        std::shared_ptr<UiTableViewCellMeta> meta = cell->GetCellMeta();
        if (!meta) {
            meta = std::make_shared<UiTableViewCellMeta>(type);
            meta->IsVisible = true;
            meta->FixedType = kind;
        }
        // The copy shares the row cell's metadata object, so SetFixedType on either one changes
        // both.
        copy->InitUi(meta);
        copy->IsVisible = true;
        copy->UpdateUi();
        if (dataSource_) {
            // Bound after InitUi and UpdateUi so that the data source has the last word on what
            // the copy shows.
            dataSource_->OnBindCell(row, copy);
            dataSource_->OnFixedCellShow(row, copy);
        }
        copy->GetGameObject()->SetActive(true);
    }
}

void UITableView::FixedCellHide(UITableViewCellFixedType kind) {
    for (auto& [type, copy] : FixedCells(kind)) copy->GetGameObject()->SetActive(false);
}

void UITableView::UpdateFixedCellPosition() {
    float h = GetViewSize().y;
    for (auto& [type, c] : fixedTopCellDic_)
        c->Rect()->SetLocalPosition({0, h / 2 - c->GetSize().y / 2 - topBlankHeight});
    for (auto& [type, c] : fixedBottomCellDic_)
        c->Rect()->SetLocalPosition({0, -(h / 2 - c->GetSize().y / 2 - bottomBlankHeight)});
}

engine::Routine UITableView::ScrollEnd(float duration) {
    if (duration > 0) co_yield engine::WaitSeconds(duration);
    CheckFixedCellsAll();
    // Clears the handle so that ScrollToRow does not try to stop a routine that has ended.
    scrollEnd_ = {};
}

void UITableView::ScrollToRow(int row, bool animated, float duration,
                              const engine::anim::AnimationCurve* curve) {
    if (row < 0 || row >= static_cast<int>(cellUiMetas_.size())) return;
    // Aims at the row's centre: with L() at 3000, a row centred at 400 gives an offset of -1100.
    SetContentOffset({0, cellUiMetas_[row].Position.y - L() / 2}, animated, duration,
                     engine::tween::Ease::Linear, curve);
    // A check still waiting from an earlier scroll would judge the pinned copies in the middle of
    // this one.
    if (scrollEnd_.Running()) StopRoutine(scrollEnd_);
    scrollEnd_ = {};
    // Routines need an active object, so an inactive table checks its pinned copies at once.
    if (!IsActiveAndEnabled())
        CheckFixedCellsAll();
    else
        scrollEnd_ = StartRoutine(ScrollEnd(duration));
}

void UITableView::ScrollToIndexSingleItem(int row, bool animated) {
    ScrollToRow(row, animated, ItemScrollTime, ScrollCurve);
}

void UITableView::ScrollToTop(bool animated, float duration) {
    ScrollToRow(0, animated, duration, nullptr);
    // Row 0 is about to take the copy's place; the check at the end of the scroll decides again.
    FixedCellHide(UITableViewCellFixedType::FixedTop);
}

void UITableView::ScrollToBottom(bool animated, float duration) {
    int n = static_cast<int>(cellUiMetas_.size());
    if (n <= 0) return;
    ScrollToRow(n - 1, animated, duration, nullptr);
    FixedCellHide(UITableViewCellFixedType::FixedBottom);
}

void UITableView::MoveCell(UiTableViewCell* cell, float p, bool animated) {
    // With L() at 1000, a row centred at 70 goes to y = 430.
    Vector2 target{0, L() / 2 - p};
    if (animated)
        MoveLocal(cell->Rect(), target, 0.5f);
    else
        cell->Rect()->SetLocalPosition(target);
}

// The data source must already contain the new row, because its height and type are asked for
// under the new number. The index is clamped, so 99 in a list of five appends. The finished
// callback runs before this returns, not when the animated cells arrive.
void UITableView::InsertRow(int row, bool animated, std::function<void()> finished) {
    if (!dataSource_) return;
    int n = static_cast<int>(cellUiMetas_.size());
    int r = std::clamp(row, 0, n);
    float y = topBlankHeight;
    for (int k = 0; k < r; ++k) y += cellUiMetas_[k].Size.y;
    float s = dataSource_->HeightForRow(r);
    cellUiMetas_.insert(cellUiMetas_.begin() + r,
                        CellUiMeta{{0, y + s / 2}, {0, s}, dataSource_->FixedTypeForRow(r)});
    y += s;
    for (std::size_t k = r + 1; k < cellUiMetas_.size(); ++k) {
        cellUiMetas_[k].Position.y = y + cellUiMetas_[k].Size.y / 2;
        y += cellUiMetas_[k].Size.y;
    }
    ContentHeight = y + bottomBlankHeight;
    ApplyContentHeight();
    // Rows above the new one move as well: local positions count from the content's centre, which
    // shifts when the height changes.
    for (int k = r - 1; k >= 0; --k)
        if (auto it = allVisibleCell_.find(k); it != allVisibleCell_.end())
            MoveCell(it->second, cellUiMetas_[k].Position.y, animated);
    // Goes from the last row up, so each cell moves to a number already vacated. Inserting at 2
    // with cells at 2, 3 and 4 renumbers 4 to 5, then 3 to 4, then 2 to 3.
    for (int k = static_cast<int>(cellUiMetas_.size()) - 1; k >= r + 1; --k) {
        auto it = allVisibleCell_.find(k - 1);
        if (it == allVisibleCell_.end()) continue;
        UiTableViewCell* cell = it->second;
        allVisibleCell_.erase(it);
        allVisibleCell_[k] = cell;
        MoveCell(cell, cellUiMetas_[k].Position.y, animated);
    }
    Vector2 now = CurrentRawContentOffset();
    // Content taller by s puts the same rows s / 2 further from its centre, so a row of 100
    // changes the offset by -50 and the view stays on the same rows.
    SetContentOffset({now.x, now.y - s / 2}, false, 1);
    // The new row gets its cell here if it lies in range.
    CheckRecycleCells();
    CheckFixedCellsVisible();
    CheckVisibleCells();
    if (finished) finished();
}

// The removed cell stays in place for half a second with the click mask up, outside
// allVisibleCell_, and then returns to the pool. Meanwhile the other rows close up at once in the
// metadata. An index out of range does nothing and does not call finished.
void UITableView::DeleteRow(int row, bool animated, std::function<void()> finished) {
    int n = static_cast<int>(cellUiMetas_.size());
    if (row < 0 || row >= n) return;
    int r = row;
    float y = topBlankHeight;
    for (int k = 0; k < r; ++k) y += cellUiMetas_[k].Size.y;
    float s = cellUiMetas_[r].Size.y;
    // Later rows get their new centres but keep their old numbers until the erase below, so the
    // loops in between still index by old row.
    for (int k = r + 1; k < n; ++k) {
        cellUiMetas_[k].Position.y = y + cellUiMetas_[k].Size.y / 2;
        y += cellUiMetas_[k].Size.y;
    }
    if (auto it = allVisibleCell_.find(r); it != allVisibleCell_.end()) {
        UiTableViewCell* cell = it->second;
        allVisibleCell_.erase(it);
        EnableInertia = false;
        if (clickMask) clickMask->Show();
        // The cell is now in neither the map nor a queue; this list lets DestroyAllCell find it.
        heldCells_.push_back(cell);
        engine::Ref<UITableView> self(this);
        engine::Ref<UiTableViewCell> held(cell);
        // The mask is lowered first because it is shared and must come down even if the table is
        // gone. The cell is checked on its own, as it can be destroyed during the hold.
        cell->onDeleteHoldEnd = [self, held] {
            if (clickMask) clickMask->Hide();
            auto* table = self.Get();
            auto* c = held.Get();
            if (!table) return;
            if (c) {
                std::erase(table->heldCells_, c);
                table->RecycleCell(c);
            }
            table->EnableInertia = true;
        };
        // Keyed by the cell: a second delete within the hold has its own key and its own end.
        QxFramework::CoroutineUtil::DispatchAfter(0.5f, {cell, &UiTableViewCell::EndDeleteHold});
    }
    ContentHeight = y + bottomBlankHeight;
    ApplyContentHeight();
    for (int k = 0; k < r; ++k)
        if (auto it = allVisibleCell_.find(k); it != allVisibleCell_.end())
            MoveCell(it->second, cellUiMetas_[k].Position.y, animated);
    int lastMoved = -1;
    for (int k = r + 1; k < n; ++k) {
        auto it = allVisibleCell_.find(k);
        if (it == allVisibleCell_.end()) continue;
        UiTableViewCell* cell = it->second;
        allVisibleCell_[k - 1] = cell;
        MoveCell(cell, cellUiMetas_[k].Position.y, animated);
        lastMoved = k;
    }
    // Each cell was copied one number down, which leaves the highest one listed twice. Deleting
    // row 2 with cells at 3, 4 and 5 gives 2, 3 and 4, and the old 5 is dropped here.
    if (lastMoved >= 0) allVisibleCell_.erase(lastMoved);
    cellUiMetas_.erase(cellUiMetas_.begin() + r);
    Vector2 now = CurrentRawContentOffset();
    SetContentOffset({now.x, now.y + s / 2}, true, 1);
    // The passes below can bind new cells, so by the time finished returns the data source must no
    // longer contain the row.
    if (finished) finished();
    CheckRecycleCells();
    CheckFixedCellsVisible();
    CheckVisibleCells();
}

// Rebinds the cell but does not ask for the height again; a changed height needs ReloadAllData.
void UITableView::UpdateRow(int row) {
    if (auto* cell = GetRowCell(row); cell && dataSource_) dataSource_->OnBindCell(row, cell);
}

// Null means the row has no cell now, not that the row does not exist. A cell found here may lie
// just outside the view.
UiTableViewCell* UITableView::GetRowCell(int row) const {
    auto it = allVisibleCell_.find(row);
    return it == allVisibleCell_.end() ? nullptr : it->second;
}

float UITableView::GetRowCellCenterPointOffset(int row) const {
    // 0 is also a possible real result, so callers that must tell them apart should check
    // GetRowCell first.
    if (!GetRowCell(row) || row < 0 || row >= static_cast<int>(cellUiMetas_.size())) return 0;
    return cellUiMetas_[row].Position.y - L() / 2 - A();
}

void UITableView::OnScrollViewEndDrag(Vector2) {
    if (isRefreshing_ || (!enableHeaderRefresh && !enableFooterRefresh)) return;
    Vector2 pos = CurrentRawContentOffset();
    float s = pos.y + CalculateOffset(pos).y;
    float h = ContentHeight;
    // A refresh needs a pull beyond a third of the content height: 300 for content of 900.
    // Anything less leaves the type at None.
    if (s < -h / 3)
        dragType_ = BaseScrollViewDragType::ToTop;
    else if (s > h / 3)
        dragType_ = BaseScrollViewDragType::ToBottom;
    if (enableHeaderRefresh && dragType_ == BaseScrollViewDragType::ToTop)
        ShowHeaderView();
    else if (enableFooterRefresh && dragType_ == BaseScrollViewDragType::ToBottom)
        ShowFooterView();
    dragType_ = BaseScrollViewDragType::None;
}

void UITableView::ShowHeaderView() {
    if (!headerView) return;
    // Blocks further refreshes until HideHeaderView clears it, so whoever handles the delegate
    // call has to end the refresh.
    isRefreshing_ = true;
    float g = headerView->GetSize().y;
    ContentHeight += g;
    headerView->Show(ContentHeight);
    ApplyContentHeight();
    // Makes room for the header: with one of 80, a first row of 100 has its centre at 130 instead
    // of 50.
    RefreshCellsPositionByOffset(g);
    if (delegate_) delegate_->HeaderWithRefreshing();
}

void UITableView::ShowFooterView() {
    if (!footerView) return;
    isRefreshing_ = true;
    float g = footerView->GetSize().y;
    ContentHeight += g;
    footerView->Show(ContentHeight);
    ApplyContentHeight();
    RefreshCellsPositionByOffset(0);
    if (delegate_) delegate_->FooterWithRefreshing();
}

void UITableView::HideHeaderView(std::function<void()> onCompleted) {
    if (!headerView) return;
    headerView->Hide();
    ContentHeight -= headerView->GetSize().y;
    ApplyContentHeight();
    RefreshCellsPositionByOffset(0);
    engine::Ref<UITableView> self(this);
    QxFramework::CoroutineUtil::DispatchAfter(0.5f, [self, onCompleted = std::move(onCompleted)] {
        // Runs while the refresh still counts as active, and even if the table is gone by then, so
        // the callback must not rely on the table.
        if (onCompleted) onCompleted();
        if (auto* t = self.Get()) t->isRefreshing_ = false;
    });
}

void UITableView::HideFooterView(std::function<void()> onCompleted) {
    if (!footerView) return;
    footerView->Hide();
    ContentHeight -= footerView->GetSize().y;
    ApplyContentHeight();
    RefreshCellsPositionByOffset(0);
    engine::Ref<UITableView> self(this);
    QxFramework::CoroutineUtil::DispatchAfter(0.5f, [self, onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
        if (auto* t = self.Get()) t->isRefreshing_ = false;
    });
}

// Stacks the rows again from the given offset using the stored heights, without asking the data
// source.
void UITableView::RefreshCellsPositionByOffset(float offset) {
    float y = offset;
    for (auto& m : cellUiMetas_) {
        m.Position.y = y + m.Size.y / 2;
        y += m.Size.y;
    }
}

// Destroys the objects but leaves their pointers in the maps, so ClearAllInfo has to follow, as it
// does in Release.
void UITableView::DestroyAllCell() {
    auto destroy = [](UiTableViewCell* c) {
        if (c) engine::Object::Destroy(c->GetGameObject());
    };
    for (auto& [type, q] : cellQueues_)
        for (auto* c : q) destroy(c);
    for (auto& [type, c] : fixedTopCellDic_) destroy(c);
    for (auto& [type, c] : fixedBottomCellDic_) destroy(c);
    for (auto& [row, c] : allVisibleCell_) destroy(c);
    for (auto& [type, c] : allAvailableCells_) destroy(c);
    // A held cell's mask is lowered now: its pending end must not run on a table being emptied.
    for (auto* c : heldCells_) {
        QxFramework::CoroutineUtil::CancelDispatch({c, &UiTableViewCell::EndDeleteHold});
        // Cleared before the destroy, so that the cell's own OnDestroy does not lower the mask a
        // second time.
        c->onDeleteHoldEnd = nullptr;
        if (clickMask) clickMask->Hide();
        destroy(c);
    }
    heldCells_.clear();
}

// Forgets pointers without destroying anything, so it must come after DestroyAllCell or the cells
// would be left behind. The table needs a new Init afterwards.
void UITableView::ClearAllInfo() {
    cellQueues_.clear();
    fixedTopCellDic_.clear();
    fixedBottomCellDic_.clear();
    allVisibleCell_.clear();
    allAvailableCells_.clear();
    templates_.clear();
    cellUiMetas_.clear();
    dataSource_ = nullptr;
    delegate_ = nullptr;
    dragType_ = BaseScrollViewDragType::None;
    visibleMaxY_ = visibleMinY_ = recycleMaxY_ = recycleMinY_ = 0;
    isRefreshing_ = false;
}

void UITableView::Release() {
    DestroyAllCell();
    ClearAllInfo();
}

// Destroys the cells in use and the samples but keeps the queues, the templates and the row
// metadata, so a later CheckRecycleCells can fill the rows again.
void UITableView::ClearCache() {
    for (auto& [row, c] : allVisibleCell_) engine::Object::Destroy(c->GetGameObject());
    for (auto& [type, c] : allAvailableCells_) engine::Object::Destroy(c->GetGameObject());
    allVisibleCell_.clear();
    allAvailableCells_.clear();
}

void UITableView::OnDestroy() {
    Release();
}

}  // namespace Corvane::UI
