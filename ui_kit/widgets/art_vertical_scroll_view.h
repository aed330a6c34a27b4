#pragma once
// ArtVerticalScrollView: a short list of cells of different kinds and heights stacked top to
// bottom in a scroll view, with blank space above and below. One cell per item, made from the
// sample of the item's kind and kept; UpdateView refreshes a list of the same length in place,
// replacing only cells whose kind changed.
//
//   view->sampleCells = {{0, makeTitleCell}, {1, makeRewardCell}};
//   view->InitView({title, reward, reward});
//
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

namespace Corvane::UI {
class UiScrollMask;
class UiScrollView;
}  // namespace Corvane::UI

namespace ArtCore {

class ArtVerticalScrollCellMeta {
public:
    virtual ~ArtVerticalScrollCellMeta() = default;
    virtual int GetCellType() const { return 0; }
};

class ArtVerticalScrollCellView : public engine::Behaviour {
public:
    float high = 0;  // the cell's height
    int type = 0;    // the kind of item it shows

    virtual void InitUi(const std::shared_ptr<ArtVerticalScrollCellMeta>&) {}
    virtual void UpdateUi(const std::shared_ptr<ArtVerticalScrollCellMeta>&) {}
    virtual float GetSizeHigh() const { return high; }
    int GetCellType() const { return type; }
    void Release();
};

struct ArtVerticalScrollSampleCell {
    int type = 0;
    // Makes a new cell under the parent.
    std::function<ArtVerticalScrollCellView*(engine::GameObject* parent)> make;
};

class ArtVerticalScrollView : public engine::Behaviour {
public:
    using Metas = std::vector<std::shared_ptr<ArtVerticalScrollCellMeta>>;

    std::vector<ArtVerticalScrollSampleCell> sampleCells;
    engine::Ref<Corvane::UI::UiScrollView> scrollView;
    engine::Ref<Corvane::UI::UiScrollMask> mask;
    engine::Ref<engine::ui::RectTransform> showSize;
    float topBlankHeight = 0;
    float bottomBlankHeight = 0;

    // In item order. A cell destroyed elsewhere reads null and takes no room.
    std::vector<engine::Ref<ArtVerticalScrollCellView>> Cells;

    void InitView(const Metas& cellMetas);
    bool HasInit() const { return _hasInit; }
    // Only for a list of as many items as there are cells; any other list keeps the cells (after
    // an error line) and only lays them out again.
    void UpdateView(const Metas& cellMetas);
    // Null past the end, or for a cell destroyed elsewhere.
    ArtVerticalScrollCellView* GetItemCell(int index) const;
    void ScrollToIndex(int index);
    // Points in the space of the visible area's parent.
    void AutoLayoutWithTopAndBottom(engine::ui::Vector2 topPoint, engine::ui::Vector2 bottomPoint);

    float ContentValue() const { return _contentValue; }

private:
    // A cell of the item's kind under the content; none when no sample has that kind.
    ArtVerticalScrollCellView* MakeCell(const std::shared_ptr<ArtVerticalScrollCellMeta>& meta);
    void LayoutContent();
    void LayoutCells();

    float _contentValue = 0;
    bool _hasInit = false;
};

}  // namespace ArtCore
