#pragma once
// Centred rows of children.
//
// ArtGridLayout: as many leading children as there are active ones are spaced spacing.x apart,
// centred on x = 0, at the layout object's own local y.
//
// ArtGridLayoutView: children in rows of maxRowCount, each row centred with a gap that
// depends on how many items it holds (rowPaddingCurve) and rows stacked downwards around y = 0
// with a gap looked up by the item's column (columPaddingCurve). In Generate mode every Layout
// replaces the children by totalCount new ones made from layoutPrefab; in Layout mode it only
// places the existing ones. A maxRowCount below 1 places one item per row.
//
// Main thread only.
#include <functional>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class ArtGridLayout : public ArtView {
public:
    engine::ui::Vector2 spacing{};

    void OnLayout();

protected:
    void Start() override;
};

enum class ArtGridLayoutPrefabMode { Generate = 0, Layout = 1 };
enum class ArtGridLayoutMode { Left = 0, Center = 1, Right = 2 };

class ArtGridLayoutView : public engine::Behaviour {
public:
    ArtGridLayoutPrefabMode prefabMode = ArtGridLayoutPrefabMode::Generate;
    // Makes one new item under the parent.
    std::function<engine::GameObject*(engine::GameObject* parent)> layoutPrefab;
    engine::GameObject* parentTransform = nullptr;
    int maxRowCount = 1;
    engine::anim::AnimationCurve rowPaddingCurve;
    engine::anim::AnimationCurve columPaddingCurve;
    ArtGridLayoutMode layoutMode = ArtGridLayoutMode::Left;  // not read by the layout
    int totalCount = 0;

    void Layout();
    // Children go at once: they are hidden now and destroyed at the end of the frame.
    void ClearAllChild();
    engine::Transform* GetParentTransform() const;
};

}  // namespace ArtCore
