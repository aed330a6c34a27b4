#pragma once
// The vertical list with reusable cells under every long list of the game: a row layout from a
// data source, cells from per-type pools recycled outside a margin around the view, visibility
// callbacks, rows pinned to an edge while scrolled past, animated insert and delete, scroll to a
// row, and pull-to-refresh header and footer views.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/anim/curve.h"
#include "ui_kit/scroll/base_scroll_cell.h"
#include "ui_kit/scroll/base_scroll_view.h"

namespace Corvane::UI {

class LoadView;

enum class UITableViewCellFixedType { NoFixed = 0, FixedTop = 1, FixedBottom = 2 };

struct CellUiMeta {
    Vector2 Position;  // y: the row centre's distance from the content top
    Vector2 Size;      // y: the row height
    UITableViewCellFixedType FixedType = UITableViewCellFixedType::NoFixed;
};

class UiTableViewCellMeta : public BaseScrollCellMeta {
public:
    explicit UiTableViewCellMeta(int type) : BaseScrollCellMeta(type) {}
    bool IsVisible = true;
    int Row = 0;
    UITableViewCellFixedType FixedType = UITableViewCellFixedType::NoFixed;
    void SetVisible(bool v) { IsVisible = v; }
    void SetRow(int r) { Row = r; }
    void SetFixedType(UITableViewCellFixedType t) { FixedType = t; }
};

class UiTableViewCell : public BaseScrollCell {
public:
    bool IsVisible = false;

    bool GetVisible() const { return IsVisible; }
    void SetVisible(bool visible);
    void InitUi(std::shared_ptr<BaseScrollCellMeta> meta) override;
    virtual void UpdateUi() {}
    void PlayAppearAnimation() override;
    void AddAnimation(std::function<void()> onComplete);
    void RemoveAnimation(std::function<void()> onComplete);
    void SetFixedType(UITableViewCellFixedType type);
    UITableViewCellFixedType GetFixedType() const;
    std::shared_ptr<UiTableViewCellMeta> GetCellMeta() const { return meta_; }

    // Ends the half-second hold of a deleted row's cell; keyed by this cell, so two deletes
    // never replace each other's pending end.
    std::function<void()> onDeleteHoldEnd;
    void EndDeleteHold();

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<UiTableViewCellMeta> meta_;
};

// The header shown at the content top while a header refresh runs.
class UpdateView : public engine::Behaviour {
public:
    RectTransform* bg = nullptr;
    Vector2 GetSize() const;
    void Show(float height);
    void Hide();
};

// The full-screen input blocker raised while a deleted row's cell is held. The screen helpers
// install the game's one; without it nothing is blocked.
class ITableClickMask {
public:
    virtual ~ITableClickMask() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
void SetTableClickMask(ITableClickMask* mask);
ITableClickMask* TableClickMask();

class ITableViewDataSource {
public:
    virtual ~ITableViewDataSource() = default;
    virtual int NumberOfRows() = 0;
    virtual int CellTypeForRow(int row) = 0;
    virtual float HeightForRow(int row) = 0;
    virtual UITableViewCellFixedType FixedTypeForRow(int row) = 0;
    virtual void OnBindCell(int row, UiTableViewCell* cell) = 0;
    virtual void OnFixedCellShow(int row, UiTableViewCell* cell) = 0;
};

class ITableViewDelegate {
public:
    virtual ~ITableViewDelegate() = default;
    virtual void OnCellShow(UiTableViewCell* viewCell, int row) = 0;
    virtual void OnCellHide(UiTableViewCell* viewCell, int row) = 0;
    virtual void HeaderWithRefreshing() = 0;
    virtual void FooterWithRefreshing() = 0;
};

// A cell template: its type and how to make a copy under a parent (a view asset's
// instantiation, or code).
struct UiTableCellTemplate {
    int cellType = 0;
    std::function<UiTableViewCell*(engine::GameObject* parent)> make;
};

class UITableView : public BaseScrollView, public IBaseScrollViewDrag {
public:
    engine::GameObject* availableCellParent = nullptr;
    UpdateView* headerView = nullptr;
    LoadView* footerView = nullptr;
    bool enableHeaderRefresh = true;
    bool enableFooterRefresh = true;
    float topBlankHeight = 0;
    float bottomBlankHeight = 0;
    bool startFromBottom = false;
    float ItemScrollTime = 0.12f;
    const engine::anim::AnimationCurve* ScrollCurve = nullptr;

    void Init(std::vector<UiTableCellTemplate> cells, ITableViewDataSource* dataSource,
              ITableViewDelegate* viewDelegate, bool hasAppearAnimation);
    void ReloadAllData();
    void ScrollToRow(int row, bool animated, float duration,
                     const engine::anim::AnimationCurve* curve = nullptr);
    void ScrollToIndexSingleItem(int row, bool animated);
    void ScrollToTop(bool animated, float duration);
    void ScrollToBottom(bool animated, float duration);
    void InsertRow(int row, bool animated, std::function<void()> finished = {});
    void DeleteRow(int row, bool animated, std::function<void()> finished = {});
    void UpdateRow(int row);
    UiTableViewCell* GetRowCell(int row) const;
    float GetRowCellCenterPointOffset(int row) const;
    void HideHeaderView(std::function<void()> onCompleted = {});
    void HideFooterView(std::function<void()> onCompleted = {});
    void RefreshViewSize() override;
    void UpdateFixedCellPosition();
    void Release();
    void ClearCache();
    void SetEnableHeaderRefresh(bool on) { enableHeaderRefresh = on; }
    void SetEnableFooterRefresh(bool on) { enableFooterRefresh = on; }

    void OnScrollViewBeginDrag(Vector2) override {}
    void OnScrollViewDragging(Vector2) override {}
    void OnScrollViewEndDrag(Vector2 position) override;

    // What the pools hold and how many cells were ever made (tests and benchmarks).
    std::size_t CellsCreated() const { return cellsCreated_; }
    std::size_t VisibleCellCount() const { return allVisibleCell_.size(); }
    const std::vector<CellUiMeta>& CellUiMetas() const { return cellUiMetas_; }
    bool IsRefreshing() const { return isRefreshing_; }
    const std::map<int, UiTableViewCell*>& FixedCells(UITableViewCellFixedType kind) const;

protected:
    void UpdatePosition() override;
    void OnDestroy() override;

private:
    float L() const;
    float A() const { return CurrentRawContentOffset().y; }
    float GetPositionY(float height) const { return height - L() / 2; }
    void CheckRecycleCells();
    void CheckVisibleCells();
    void CheckFixedCellsVisible();
    void CheckFixedCellsAll();
    void FixedCellShow(int row, UiTableViewCell* cell);
    void FixedCellHide(UITableViewCellFixedType kind);
    void AppearCells(bool isAnim);
    void AddCell(int row, float x, float y);
    void DeleteCell(int row);
    void RecycleCell(UiTableViewCell* cell);
    UiTableViewCell* DequeueReusableCellWithType(int cellType);
    void EnqueueReusableCellWithType(int cellType, UiTableViewCell* cell);
    UiTableViewCell* Instantiate(int cellType);
    UiTableViewCell* CopyFixedCell(int cellType);
    void MoveCell(UiTableViewCell* cell, float p, bool animated);
    void ShowHeaderView();
    void ShowFooterView();
    void RefreshCellsPositionByOffset(float offset);
    void ApplyContentHeight();
    void DestroyAllCell();
    void ClearAllInfo();
    engine::Routine ScrollEnd(float duration);

    BaseScrollViewDragType dragType_ = BaseScrollViewDragType::None;
    std::map<int, std::deque<UiTableViewCell*>> cellQueues_;
    std::map<int, UiTableViewCell*> fixedTopCellDic_, fixedBottomCellDic_;
    std::map<int, UiTableViewCell*> allVisibleCell_;
    std::vector<CellUiMeta> cellUiMetas_;
    ITableViewDataSource* dataSource_ = nullptr;
    ITableViewDelegate* delegate_ = nullptr;
    std::map<int, UiTableViewCell*> allAvailableCells_;
    std::map<int, UiTableCellTemplate> templates_;
    std::vector<UiTableViewCell*> heldCells_;  // deleted rows' cells during their hold
    float visibleMaxY_ = 0, visibleMinY_ = 0, recycleMaxY_ = 0, recycleMinY_ = 0;
    bool isRefreshing_ = false;
    engine::RoutineHandle scrollEnd_;
    std::size_t cellsCreated_ = 0;
};

}  // namespace Corvane::UI
