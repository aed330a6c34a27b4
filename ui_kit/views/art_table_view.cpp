/*
 * Feeds a table from a loosely typed list and publishes where the table is scrolled to. Waking
 * finds the table and splits the key paths, then registers this object as data source and
 * delegate; from there the table asks for counts, types and heights and has its cells bound row by
 * row. Changes to the data either reload the whole table or write into the held list and update
 * single rows. Position changes become a scroll state only while _isDragging is set, and a timer
 * later returns that state to "none".
 */
#include "ui_kit/views/art_table_view.h"

#include <utility>

#include "core/logic/value.h"
#include "engine/game_object.h"
#include "engine/waits.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_kit/views/art_list_binding.h"

namespace ArtCore {

using Corvane::UI::UiTableViewCell;
using Corvane::UI::UITableViewCellFixedType;

const Logic::Data::KeyPath ArtTableView::KeyScrollState{"scrollState"};

namespace {

constexpr float kScrollToIndexSeconds = 0.12f;
constexpr float kScrollToEdgeSeconds = 0.3f;

}  // namespace

void ArtTableView::Awake() {
    OnCreate();
}

// The key strings are split only here, before the table is initialised with this object as its
// source. Changing them later has no effect, not even through RefreshAll, which keeps the split
// paths and the held list.
void ArtTableView::OnCreate() {
    _tableView = GetComponent<Corvane::UI::UITableView>();
    _cellTypeKeys = ArtListBinding::OptionalKeys(cellTypeKey);
    _heightKeys = ArtListBinding::OptionalKeys(heightKey);
    _fixedTypeKeys = ArtListBinding::OptionalKeys(fixedTypeKey);
    _keys = ArtListBinding::OptionalKeys(key);
    _itemKeys = Logic::Data::SplitKeys(itemKey);
    _indexKeys = Logic::Data::SplitKeys(indexKey);
    InitTable();
}

void ArtTableView::InitTable() {
    auto* table = _tableView.Get();
    if (!table) return;
    table->Init(itemViews, this, this, true);
    table->AddPositionChangeDelegate(this);
    table->AddDragDelegate(this);
}

void ArtTableView::OnDestroy() {
    // The table may outlive this component: it must not call back into it.
    if (auto* table = _tableView.Get()) {
        table->RemovePositionChangeDelegate(this);
        table->RemoveDragDelegate(this);
        table->Release();
    }
    ArtView::OnDestroy();
}

// A missing list or a row out of range gives an empty object, so the per-row callbacks need no
// range check of their own.
Logic::Object ArtTableView::ItemAt(int row) const {
    const Logic::List* rows = Rows();
    if (!rows || row < 0 || row >= static_cast<int>(rows->size())) return {};
    return (*rows)[static_cast<std::size_t>(row)];
}

void ArtTableView::SetDataItems(Logic::Object list) {
    _dataItems = std::move(list);
    if (auto* table = _tableView.Get()) table->ReloadAllData();
}

// Keeps the table's cells when the row count is unchanged: three rows replaced by three are
// updated one by one, while three replaced by four, or a value that is no list, go through a full
// reload.
void ArtTableView::SetDataItemsNoReload(Logic::Object list) {
    Logic::List* current = Rows();
    const Logic::List* next = list.As<Logic::List>();
    if (!current || !next || current->size() != next->size()) {
        SetDataItems(std::move(list));
        return;
    }
    // The caller changed the held list itself, so there is nothing to copy and the rows only need
    // updating.
    if (current == next) {
        if (auto* table = _tableView.Get())
            for (int row = 0; row < static_cast<int>(current->size()); ++row) table->UpdateRow(row);
        return;
    }
    // The items are copied into the list already held, which stays the data source. Whoever else
    // shares that list sees the new items, and later changes to the passed list's own rows do not
    // reach the table.
    for (std::size_t row = 0; row < current->size(); ++row) {
        (*current)[row] = (*next)[row];
        if (auto* table = _tableView.Get()) table->UpdateRow(static_cast<int>(row));
    }
}

void ArtTableView::SetDataItem(const Logic::Object& item) {
    const int row = DataItemIndexOf(item);
    if (row < 0) return;
    (*Rows())[static_cast<std::size_t>(row)] = item;
    if (auto* table = _tableView.Get()) table->UpdateRow(row);
}

// The new item shows only once its row is bound again for some other reason.
void ArtTableView::SetDataItemNotUpdateView(const Logic::Object& item) {
    const int row = DataItemIndexOf(item);
    if (row >= 0) (*Rows())[static_cast<std::size_t>(row)] = item;
}

int ArtTableView::DataItemIndexOf(const Logic::Object& item) const {
    const Logic::List* rows = Rows();
    if (!rows) return -1;
    const int count = static_cast<int>(rows->size());
    if (_keys) {
        const auto identity = Logic::Value::StringValue(ArtListBinding::ValueAt(item, _keys));
        // Without this check an item lacking an identity would equal the first row that also lacks
        // one.
        if (!identity) return -1;
        for (int row = 0; row < count; ++row)
            if (Logic::Value::StringValue(ArtListBinding::ValueAt((*rows)[row], _keys)) == identity)
                return row;
        return -1;
    }
    for (int row = 0; row < count; ++row)
        if (ArtListBinding::SameItem((*rows)[row], item)) return row;
    return -1;
}

void ArtTableView::ScrollToDataItem(const Logic::Object& item, bool animated) {
    const int row = DataItemIndexOf(item);
    if (row >= 0) ScrollToIndex(row, animated);
}

void ArtTableView::ScrollToIndex(int index, bool animated) {
    auto* table = _tableView.Get();
    if (!table || !Rows()) return;
    // A scroll started by code must not publish scroll states, and clearing this flag makes the
    // position callback ignore it.
    _isDragging = false;
    table->ScrollToRow(index, animated, kScrollToIndexSeconds);
}

void ArtTableView::ScrollToIndexSingleItem(int index, bool animated) {
    auto* table = _tableView.Get();
    if (!table || !Rows()) return;
    _isDragging = false;
    table->ScrollToIndexSingleItem(index, animated);
}

void ArtTableView::SetSingleScrollInfo(float duration, const engine::anim::AnimationCurve* curve) {
    auto* table = _tableView.Get();
    if (!table) return;
    table->ItemScrollTime = duration;
    // The table keeps a pointer: the curve is held here for as long as the table uses it.
    if (curve)
        singleScrollCurve_ = *curve;
    else
        singleScrollCurve_.reset();
    // Points at the member copy, not at the caller's curve, so the caller may drop its own after
    // this call. A null curve clears both.
    table->ScrollCurve = singleScrollCurve_ ? &*singleScrollCurve_ : nullptr;
}

void ArtTableView::SetBottomBlackHeight(float height) {
    // A setting for the next reload; it is kept even before the first list arrives.
    if (auto* table = _tableView.Get()) table->bottomBlankHeight = height;
}

void ArtTableView::RefreshAll() {
    auto* table = _tableView.Get();
    if (!table) return;
    table->Release();
    InitTable();
}

float ArtTableView::GetRowCellCenterPointOffset(int row) const {
    auto* table = _tableView.Get();
    if (!table || !Rows()) return 0;
    return table->GetRowCellCenterPointOffset(row);
}

// Negates the row's centre offset and takes off the content's raw offset: a centre offset of 250
// with a raw y of -200 gives -50. Without a table or list the result is 0, which can also be a
// real position.
float ArtTableView::GetCellLocalPosition(int row) const {
    auto* table = _tableView.Get();
    if (!table || !Rows()) return 0;
    return -table->GetRowCellCenterPointOffset(row) - table->CurrentRawContentOffset().y;
}

engine::GameObject* ArtTableView::GetDataItemCell(const Logic::Object& item) const {
    // An item that is not found arrives as -1, which the range check turns into null.
    return GetDataItemCellByIndex(DataItemIndexOf(item));
}

engine::GameObject* ArtTableView::GetDataItemCellByIndex(int index) const {
    auto* table = _tableView.Get();
    const Logic::List* rows = Rows();
    if (!table || !rows || index < 0 || index >= static_cast<int>(rows->size())) return nullptr;
    UiTableViewCell* cell = table->GetRowCell(index);
    return cell ? cell->GetGameObject() : nullptr;
}

Logic::Object ArtTableView::GetDataItemByIndex(int index) const {
    return ItemAt(index);
}

int ArtTableView::NumberOfRows() {
    const Logic::List* rows = Rows();
    return rows ? static_cast<int>(rows->size()) : 0;
}

void ArtTableView::OnScrollTop() {
    auto* table = _tableView.Get();
    if (!table || !Rows()) return;
    // Makes the animated scroll count as a drag, so the position callback publishes its states.
    // The flag stays set until a drag ends or one of the scroll-to-index calls clears it.
    _isDragging = true;
    table->ScrollToTop(true, kScrollToEdgeSeconds);
}

void ArtTableView::OnScrollBottom() {
    auto* table = _tableView.Get();
    if (!table || !Rows()) return;
    _isDragging = true;
    table->ScrollToBottom(true, kScrollToEdgeSeconds);
}

int ArtTableView::CellTypeForRow(int row) {
    if (!_cellTypeKeys) return 0;
    return Logic::Value::IntValue(ArtListBinding::ValueAt(ItemAt(row), _cellTypeKeys));
}

float ArtTableView::HeightForRow(int row) {
    // With a height path set, itemHeight is not used for any row.
    if (!_heightKeys) return itemHeight;
    return Logic::Value::FloatValue(ArtListBinding::ValueAt(ItemAt(row), _heightKeys));
}

UITableViewCellFixedType ArtTableView::FixedTypeForRow(int row) {
    if (!_fixedTypeKeys) return UITableViewCellFixedType::NoFixed;
    const auto text = Logic::Value::StringValue(ArtListBinding::ValueAt(ItemAt(row), _fixedTypeKeys));
    if (text == "top") return UITableViewCellFixedType::FixedTop;
    if (text == "bottom") return UITableViewCellFixedType::FixedBottom;
    // Any other text, or none, leaves the row scrolling with the rest.
    return UITableViewCellFixedType::NoFixed;
}

void ArtTableView::OnBindCell(int row, UiTableViewCell* cell) {
    if (!cell) return;
    engine::GameObject* object = cell->GetGameObject();
    object->SetActive(true);
    ArtListBinding::Bind(object, ArtListBinding::NewContext("ArtTableView.OnBindCell"), _indexKeys, row,
                         _itemKeys, ItemAt(row));
}

// With minSpacing 0.1 and a maximum offset of 10, an offset of 0.05 is "top", 9.95 is "bottom" and
// 5 is "idle"; a maximum of 0.05 leaves nothing to scroll and gives "none". Top is tested before
// bottom, so it wins where a short range satisfies both.
void ArtTableView::OnScrollViewContentPositionChange() {
    auto* table = _tableView.Get();
    if (!_isDragging || !table) return;
    const float offset = table->CurrentUnifiedOffset();
    const float max = table->MaxOffset();
    const float s = minSpacing;
    if (max <= s)
        SetScrollState(ScrollStateNone);
    else if (offset <= s)
        SetScrollState(ScrollStateTop);
    else if (max - offset <= s)
        SetScrollState(ScrollStateBottom);
    else
        SetScrollState(ScrollStateIdle);
}

// Only a changed state is written, but the timer part runs on every call. Going from "none" to
// "top" starts no timer; the next position change does, even if the state is still "top". Further
// calls do not extend a pending timer.
void ArtTableView::SetScrollState(const std::string& state) {
    auto tree = Logic::Ui::UiLogic::GetData(GetGameObject());
    if (!tree) return;
    const std::string old = Logic::Value::StringValue(tree->Get(KeyScrollState)).value_or("");
    if (old != state)
        tree->SetAndChange(ArtListBinding::NewContext("ArtTableView.SetScrollState"), KeyScrollState,
                           Logic::Object(state));
    // Decided on the state before this call: the first state after "none" starts no timer.
    if (old.empty() || old == ScrollStateNone) {
        if (_autoScrollHiddenCoroutine) StopRoutine(*_autoScrollHiddenCoroutine);
        _autoScrollHiddenCoroutine.reset();
    } else if (scrollAutoHiddenSeconds > 0 && !_autoScrollHiddenCoroutine && IsActiveAndEnabled()) {
        _autoScrollHiddenCoroutine =
            StartRoutine(AutoScrollHidden(engine::Ref<ArtTableView>(this), scrollAutoHiddenSeconds));
    }
}

// Static and given a Ref instead of using this, because the view may be gone when the wait ends;
// the Ref is checked again after it.
engine::Routine ArtTableView::AutoScrollHidden(engine::Ref<ArtTableView> self, float seconds) {
    co_yield engine::WaitSeconds(seconds);
    if (auto* view = self.Get()) view->SetScrollState(ScrollStateNone);
}

}  // namespace ArtCore
