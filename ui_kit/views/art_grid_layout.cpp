/*
 * Places child objects by index. ArtGridLayout spreads a single centred row when it starts or when
 * OnLayout is called. ArtGridLayoutView::Layout can first rebuild the children from a prefab
 * function, then arranges them in centred rows whose gaps come from two curves. Both go through
 * LiveChildren, so objects already marked for destruction take no place.
 */
#include "ui_kit/views/art_grid_layout.h"

#include <algorithm>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "ui_kit/views/art_list_binding.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

namespace {

// Children that are not on their way out.
std::vector<engine::GameObject*> LiveChildren(const engine::GameObject* parent) {
    std::vector<engine::GameObject*> children;
    if (!parent) return children;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        if (engine::GameObject* child = parent->Child(i); !child->DestroyPending()) children.push_back(child);
    return children;
}

}  // namespace

void ArtGridLayout::Start() {
    ArtView::Start();
    OnLayout();
}

void ArtGridLayout::OnLayout() {
    const std::vector<engine::GameObject*> children = LiveChildren(GetGameObject());
    const auto n = static_cast<int>(std::count_if(children.begin(), children.end(),
                                                  [](engine::GameObject* c) { return c->ActiveSelf(); }));
    if (n == 0) return;
    const float y = ArtViewExtend::LocalPosition(GetTransform()).y;
    for (int i = 0; i < n; ++i) {
        engine::Transform* child = children[static_cast<std::size_t>(i)]->GetTransform();
        // Centres the row on x = 0: three children with spacing 2 land at -2, 0 and 2.
        const float x = (1.0f - static_cast<float>(n)) / 2 * spacing.x + static_cast<float>(i) * spacing.x;
        ArtViewExtend::SetLocalPosition(child, {x, y, ArtViewExtend::LocalPosition(child).z});
    }
}

engine::Transform* ArtGridLayoutView::GetParentTransform() const {
    return parentTransform ? parentTransform->GetTransform() : nullptr;
}

// Works on a copied list, so removals cannot upset the loop. Each child is hidden at once, since a
// destroyed object may remain under the parent for a while as pending.
void ArtGridLayoutView::ClearAllChild() {
    for (engine::GameObject* child : LiveChildren(parentTransform)) {
        child->SetActive(false);
        engine::Object::Destroy(child);
    }
}

void ArtGridLayoutView::Layout() {
    if (!parentTransform) return;
    if (prefabMode == ArtGridLayoutPrefabMode::Generate) {
        // The check comes before ClearAllChild, so a bad count leaves the existing children
        // untouched.
        if (totalCount < 1) {
            engine::Debug::LogError("总数量不能为0或者负数");
            return;
        }
        ClearAllChild();
        for (int i = 0; i < totalCount && layoutPrefab; ++i) {
            engine::GameObject* made = layoutPrefab(parentTransform);
            if (!made) continue;
            made->SetParent(parentTransform);
            made->SetActive(true);
            ArtViewExtend::SetLocalPosition(made->GetTransform(), {0, 0, 0});
            made->GetTransform()->localScale = {1, 1, 1};
        }
    }
    // Read again after generating, so the new children are included and the ones just cleared are
    // left out. Inactive children count here too.
    const std::vector<engine::GameObject*> children = LiveChildren(parentTransform);
    const int n = static_cast<int>(children.size());
    // Items per row; zero would divide by zero.
    const int k = std::max(1, maxRowCount);
    // Index of the last row, rounding up: 7 items at 3 per row give (7 + 2) / 3 - 1 = 2. With no
    // items it is -1 and the loop does not run.
    const int last = (n + k - 1) / k - 1;
    for (int i = 0; i < n; ++i) {
        const int row = i / k;
        const int col = i % k;
        int inRow = k;
        if (row == last) inRow = n % k == 0 ? k : n % k;
        // The horizontal gap depends on how many items the row holds, the vertical gap on the
        // column, so a short last row can be spaced differently.
        const float gapX = rowPaddingCurve.Evaluate(static_cast<float>(inRow));
        const float gapY = columPaddingCurve.Evaluate(static_cast<float>(col));
        // For 7 items at 3 per row with gaps of 2 and 1, full rows sit at x = -2, 0, 2, the lone
        // last item at 0, and the rows at y = 1, 0, -1.
        ArtViewExtend::SetLocalPosition(
            children[static_cast<std::size_t>(i)]->GetTransform(),
            {gapX * static_cast<float>(col) - gapX * static_cast<float>(inRow - 1) / 2,
             gapY * static_cast<float>(last) / 2 - gapY * static_cast<float>(row), 0});
    }
}

}  // namespace ArtCore
