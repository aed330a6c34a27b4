/*
 * Teaches the component registry to fill a vertical scroll view and its cells from view-asset
 * fields. Each sample cell entry becomes a type number paired with a factory, so parsing happens
 * once while cells are made later, on demand. Registration has to come before an asset that names
 * these types is read.
 */
#include "ui_kit/widgets/vertical_scroll_components.h"

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/views/art_view_template.h"
#include "ui_kit/widgets/art_vertical_scroll_view.h"

namespace ArtCore {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

void ApplyVerticalScrollView(engine::Component& c, const ComponentFields& f) {
    // A cast to a reference throws std::bad_cast if the component is of another type.
    auto& v = dynamic_cast<ArtVerticalScrollView&>(c);
    for (const ComponentFields& entry : f.Items("sampleCells")) {
        auto asset = ArtViewTemplate::Parse(entry, "prefab");
        // An entry that yields no template is skipped, so its type number gets no factory.
        if (!asset) continue;
        // The factory captures the parsed template by value, because it is called after this
        // function has returned. Each call makes a new object and adds the cell component if the
        // template did not bring one.
        v.sampleCells.push_back({entry.Int("type"), [asset](engine::GameObject* parent) {
                                     engine::GameObject* made = asset->Instantiate(parent);
                                     auto* cell = made->GetComponent<ArtVerticalScrollCellView>();
                                     return cell ? cell : made->AddComponent<ArtVerticalScrollCellView>();
                                 }});
    }
    v.scrollView = f.RefAs<Corvane::UI::UiScrollView>("scrollView");
    v.mask = f.RefAs<Corvane::UI::UiScrollMask>("mask");
    // The ref may name any component; the rect is that of its object. Without a ref, showSize
    // keeps its value.
    if (engine::Component* show = f.Ref("showSize"))
        v.showSize = dynamic_cast<engine::ui::RectTransform*>(show->GetTransform());
    v.topBlankHeight = static_cast<float>(f.Number("topBlankHeight"));
    v.bottomBlankHeight = static_cast<float>(f.Number("bottomBlankHeight"));
}

}  // namespace

void RegisterVerticalScrollComponents() {
    ComponentRegistry::Register<ArtVerticalScrollView>("ArtVerticalScrollView", ApplyVerticalScrollView);
    ComponentRegistry::Register<ArtVerticalScrollCellView>(
        "ArtVerticalScrollCellView", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = dynamic_cast<ArtVerticalScrollCellView&>(c);
            cell.high = static_cast<float>(f.Number("high"));
            cell.type = f.Int("type");
        });
}

}  // namespace ArtCore
