#pragma once
// The cell base of every scrolling list, and the row data bound to it. The owner makes the cell,
// calls InitUi before showing it, reports each change of visibility once, and ends it with
// Release or its own pool.
#include <memory>

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/ui/rect_transform.h"

namespace Corvane::UI {

class BaseScrollCellMeta {
public:
    explicit BaseScrollCellMeta(int type) : cellType_(type) {}
    virtual ~BaseScrollCellMeta() = default;
    int CellType() const { return cellType_; }

private:
    int cellType_;
};

class BaseScrollCell : public engine::Behaviour {
public:
    // The cell's background; its size is the cell's size (the cell's own rect when unset).
    engine::ui::RectTransform* bg = nullptr;
    int cellType = 0;

    virtual void InitUi(std::shared_ptr<BaseScrollCellMeta> meta) { meta_ = std::move(meta); }
    virtual void PlayAppearAnimation() {}
    virtual void Release();
    virtual void OnCellShow() {}
    virtual void OnCellHide() {}

    // After delay seconds of game time, if the cell still exists; a later request replaces one
    // that has not fired yet.
    void PlayAppearAnimationWithDelay(float delay);

    engine::ui::Vector2 GetSize() const;
    engine::ui::Vector2 GetPosition() const;
    int GetCellType() const { return cellType; }
    engine::ui::RectTransform* Rect() const;

    const std::shared_ptr<BaseScrollCellMeta>& Meta() const { return meta_; }
    void SetMeta(std::shared_ptr<BaseScrollCellMeta> meta) { meta_ = std::move(meta); }

protected:
    void OnDestroy() override;

private:
    void AppearNow();
    std::shared_ptr<BaseScrollCellMeta> meta_;
};

}  // namespace Corvane::UI
