#pragma once
// ArtTableView: the data source and delegate of a UITableView on the same object. Its rows are a
// list of loose items; each bound cell gets its row under "index" and its item under "item" in
// its own data tree. Cell type, height and pinning come from key paths of the item (or fixed
// values), single rows are found by an identity path and rebound in place, and while the user
// drags (or after OnScrollTop/OnScrollBottom) the table publishes "scrollState" ("none", "idle",
// "top", "bottom") in its view's data tree for a scroll indicator, falling back to "none" after
// scrollAutoHiddenSeconds.
//
//   table->cellTypeKey = "kind";               // before the view wakes
//   table->SetDataItems(Logic::List{...});      // the list is held, not copied
//   table->SetDataItem(changedItem);            // rebinds only that row, if its cell shows
//
// A list is a Logic::List (any other value, null included, is no list). Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/ref.h"
#include "engine/ui/anim/curve.h"
#include "ui_binding/data/key_path.h"
#include "ui_kit/scroll/ui_table_view.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class ArtTableViewCell : public Corvane::UI::UiTableViewCell {};

class ArtTableView : public ArtView,
                     public Corvane::UI::ITableViewDataSource,
                     public Corvane::UI::ITableViewDelegate,
                     public Corvane::UI::IBaseScrollViewPositionChange,
                     public Corvane::UI::IBaseScrollViewDrag {
public:
    static const Logic::Data::KeyPath KeyScrollState;
    static constexpr const char* ScrollStateNone = "none";
    static constexpr const char* ScrollStateIdle = "idle";
    static constexpr const char* ScrollStateTop = "top";
    static constexpr const char* ScrollStateBottom = "bottom";

    // Set before the view wakes.
    std::vector<Corvane::UI::UiTableCellTemplate> itemViews;
    std::string cellTypeKey;
    std::string heightKey;
    float itemHeight = 0;
    std::string fixedTypeKey;
    std::string itemKey = "item";
    std::string indexKey = "index";
    std::string key;
    float minSpacing = 0.1f;
    float scrollAutoHiddenSeconds = 1.5f;

    virtual void SetDataItems(Logic::Object list);
    void SetDataItemsNoReload(Logic::Object list);
    void SetDataItem(const Logic::Object& item);
    void SetDataItemNotUpdateView(const Logic::Object& item);
    // The item's row: the first whose identity text equals the item's (with `key`), else the
    // position of the same item; -1 when not found.
    int DataItemIndexOf(const Logic::Object& item) const;
    void ScrollToDataItem(const Logic::Object& item, bool animated);
    void ScrollToIndex(int index, bool animated);
    void ScrollToIndexImmediate(int index) { ScrollToIndex(index, false); }
    void ScrollToIndexSingleItem(int index, bool animated);
    void SetSingleScrollInfo(float duration, const engine::anim::AnimationCurve* curve);
    void SetBottomBlackHeight(float height);
    // Releases the table and initialises it again as at creation.
    void RefreshAll();
    float GetRowCellCenterPointOffset(int row) const;
    float GetCellLocalPosition(int row) const;
    engine::GameObject* GetDataItemCell(const Logic::Object& item) const;
    engine::GameObject* GetDataItemCellByIndex(int index) const;
    Logic::Object GetDataItemByIndex(int index) const;
    int NumberOfRows() override;
    void OnScrollTop();
    void OnScrollBottom();

    int CellTypeForRow(int row) override;
    float HeightForRow(int row) override;
    Corvane::UI::UITableViewCellFixedType FixedTypeForRow(int row) override;
    void OnBindCell(int row, Corvane::UI::UiTableViewCell* cell) override;
    void OnFixedCellShow(int, Corvane::UI::UiTableViewCell*) override {}
    void OnCellShow(Corvane::UI::UiTableViewCell*, int) override {}
    void OnCellHide(Corvane::UI::UiTableViewCell*, int) override {}
    void HeaderWithRefreshing() override {}
    void FooterWithRefreshing() override {}
    void OnScrollViewBeginDrag(Corvane::UI::Vector2) override { _isDragging = true; }
    void OnScrollViewEndDrag(Corvane::UI::Vector2) override { _isDragging = false; }
    void OnScrollViewDragging(Corvane::UI::Vector2) override {}
    void OnScrollViewContentPositionChange() override;

    Corvane::UI::UITableView* TableView() const { return _tableView.Get(); }
    const Logic::Object& DataItems() const { return _dataItems; }
    bool IsDragging() const { return _isDragging; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Finds the table, splits the key paths and initialises the table.
    virtual void OnCreate();
    void SetScrollState(const std::string& state);

private:
    Logic::List* Rows() const { return _dataItems.As<Logic::List>(); }
    Logic::Object ItemAt(int row) const;
    void InitTable();
    static engine::Routine AutoScrollHidden(engine::Ref<ArtTableView> self, float seconds);

    engine::Ref<Corvane::UI::UITableView> _tableView;
    Logic::Object _dataItems;
    std::optional<Logic::Data::KeyPath> _cellTypeKeys, _heightKeys, _fixedTypeKeys, _keys;
    Logic::Data::KeyPath _itemKeys, _indexKeys;
    // Set while a fall-back is pending; kept after it fired until a state after "none" clears it.
    std::optional<engine::RoutineHandle> _autoScrollHiddenCoroutine;
    bool _isDragging = false;
    std::optional<engine::anim::AnimationCurve> singleScrollCurve_;
};

}  // namespace ArtCore
