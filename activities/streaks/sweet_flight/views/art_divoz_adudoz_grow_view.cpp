/*
 * Fits the tree's parts to a track height, measuring from the middle of that height: the crown is
 * placed down from the upper end, the trunk and the roots up from the lower one, and then the
 * trunk's sprite is resized. The part heights must be read from the asset before a height is set.
 */
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_grow_view.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"

namespace ArtDivozAdudoz::Art {

namespace {

// Sets x to 0 as well; a part the asset lacks is skipped.
void Place(const engine::Ref<engine::ui::RectTransform>& part, float y) {
    if (part) part->SetAnchoredPosition({0, y});
}

engine::Ref<engine::ui::RectTransform> RectOf(const engine::view::ComponentFields& f, const char* name) {
    engine::GameObject* object = f.RefObject(name);
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

}  // namespace

// For a height of 1000, a crown of 200 and roots of 100, the crown goes to 300, the roots to -400
// and the trunk to -400.8.
void ArtDivozAdudozGrowView::SetTreeHeight(float height) {
    Place(topTransform, height * 0.5f - topHeight);
    // The trunk reaches a little under the roots, so no seam shows between them.
    Place(trunkTransform, -height * 0.5f + bottomHeight - 0.8f);
    Place(bottomTransform, -height * 0.5f + bottomHeight);
    SetTrunkHeight(height);
}

// Takes the whole tree's height, not the trunk's: 1000 with a crown of 200 gives a sprite 800
// high.
void ArtDivozAdudozGrowView::SetTrunkHeight(float height) {
    if (!trunkSprite) return;
    trunkSprite->SetSizeDelta({trunkSprite->SizeDelta().x, height - topHeight});
}

void RegisterDivozAdudozGrowView() {
    engine::view::ComponentRegistry::Register<ArtDivozAdudozGrowView>(
        "ArtDivozAdudozGrowView", [](engine::Component& c, const engine::view::ComponentFields& f) {
            auto& tree = static_cast<ArtDivozAdudozGrowView&>(c);
            tree.topHeight = engine::view::Float(f, "topHeight", tree.topHeight);
            tree.bottomHeight = engine::view::Float(f, "bottomHeight", tree.bottomHeight);
            tree.topTransform = RectOf(f, "topTransform");
            tree.trunkTransform = RectOf(f, "trunkTransform");
            tree.bottomTransform = RectOf(f, "bottomTransform");
            tree.trunkSprite = RectOf(f, "trunkSprite");
        });
}

}  // namespace ArtDivozAdudoz::Art
