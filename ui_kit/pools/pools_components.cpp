/*
 * Connects component names in view assets to the classes of this folder. RegisterPoolComponents
 * pairs each name with a type and an apply function, which receives the component as its base
 * class and copies the asset's fields into it. Absent or unsuitable references are passed over,
 * leaving the component's member as it was.
 */
#include "ui_kit/pools/pools_components.h"

#include <string>

#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/pools/drag_intercepter.h"
#include "ui_kit/pools/list_layout_helper.h"
#include "ui_kit/pools/overlap_text.h"
#include "ui_kit/pools/sample_auto_size.h"
#include "ui_kit/pools/toast_ui.h"

namespace Infrastructure::Component {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;

void ApplyListLayoutHelper(engine::Component& c, const ComponentFields& f) {
    // The cast is unchecked; it relies on RegisterPoolComponents pairing this function with
    // ListLayoutHelper. The other apply functions depend on their pairing in the same way.
    auto& l = static_cast<ListLayoutHelper&>(c);
    l.maxRowsNum = f.Int("maxRowsNum");
    l.maxColumnNum = f.Int("maxColumnNum");
    l.rowHeight = Float(f, "rowHeight");
    l.columnWidth = Float(f, "columnWidth");
    const std::string h = f.String("horizontalAlignment", "Left");
    // The comparison is exact, so any other text, such as "center" in lower case, ends up as Left.
    // The vertical setting falls back to Top likewise.
    l.horizontalAlignment = h == "Center"  ? HorizontalAlignment::Center
                            : h == "Right" ? HorizontalAlignment::Right
                                           : HorizontalAlignment::Left;
    const std::string v = f.String("verticalAlignment", "Top");
    l.verticalAlignment = v == "Middle"   ? VerticalAlignment::Middle
                          : v == "Bottom" ? VerticalAlignment::Bottom
                                          : VerticalAlignment::Top;
    l.topMargin = Float(f, "topMargin");
    l.bottomMargin = Float(f, "bottomMargin");
    l.leftMargin = Float(f, "leftMargin");
    l.rightMargin = Float(f, "rightMargin");
}

void ApplyOverlapText(engine::Component& c, const ComponentFields& f) {
    auto& o = static_cast<OverlapText&>(c);
    // Labels are appended in asset order, which is the order SetText follows. A reference that is
    // null or not a Text is left out, so the list holds no entry for it.
    for (engine::Component* r : f.Refs("textMeshPros"))
        if (auto* text = dynamic_cast<engine::ui::Text*>(r)) o.textMeshPros.emplace_back(text);
}

void ApplySampleAutoSize(engine::Component& c, const ComponentFields& f) {
    auto& s = static_cast<SampleAutoSize&>(c);
    // The fallback of -1 keeps a size left out of the asset distinct from an explicit 0.
    s.autoWidth = Float(f, "autoWidth", -1);
    s.autoHeight = Float(f, "autoHeight", -1);
}

void ApplyToastUi(engine::Component& c, const ComponentFields& f) {
    auto& t = static_cast<ToastUi&>(c);
    // The asset refers to a component, while the toast field needs the object that carries it.
    if (engine::Component* r = f.Ref("toast")) t.toast = r->GetGameObject();
    // dynamic_cast turns both a missing reference and one of another type into null, so one test
    // covers both.
    if (auto* text = dynamic_cast<engine::ui::Text*>(f.Ref("contentText"))) t.contentText = text;
}

// DragIntercepter has no fields to fill, but registration still takes an apply function.
void ApplyNothing(engine::Component&, const ComponentFields&) {}

}  // namespace

void RegisterPoolComponents() {
    ComponentRegistry::Register<DragIntercepter>("DragIntercepter", ApplyNothing);
    ComponentRegistry::Register<ListLayoutHelper>("ListLayoutHelper", ApplyListLayoutHelper);
    ComponentRegistry::Register<OverlapText>("OverlapText", ApplyOverlapText);
    ComponentRegistry::Register<SampleAutoSize>("SampleAutoSize", ApplySampleAutoSize);
    ComponentRegistry::Register<ToastUi>("ToastUi", ApplyToastUi);
}

}  // namespace Infrastructure::Component
