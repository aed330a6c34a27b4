/*
 * Turns the fields of a view asset into configured table, container, data-list and grid
 * components. RegisterArtListComponents ties each type name to an apply function, which casts the
 * component it receives and copies the fields into it. Small helpers convert rects, vectors and
 * curves, and wrap item templates as functions that build an item later. Fields are read with a
 * fallback where one is given in the call, and lists of the wrong length raise a ViewAssetError.
 */
#include "ui_kit/views/art_list_components.h"

#include <memory>
#include <string>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/views/art_container_grid_layout.h"
#include "ui_kit/views/art_container_view.h"
#include "ui_kit/views/art_data_list_view.h"
#include "ui_kit/views/art_grid_layout.h"
#include "ui_kit/views/art_layout_table_view.h"
#include "ui_kit/views/art_table_view.h"
#include "ui_kit/views/art_table_view_item_click_trigger.h"
#include "ui_kit/views/art_view_template.h"

namespace ArtCore {

namespace {

using engine::ui::RectTransform;
using engine::ui::Vector2;
using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::TransformOf;

// Null both when the field refers to nothing and when the referenced object's transform is not a
// RectTransform, so a field with the wrong kind of target looks the same as an unset one.
RectTransform* RectOf(const ComponentFields& f, const char* name) {
    engine::Component* c = f.Ref(name);
    return c ? dynamic_cast<RectTransform*>(c->GetTransform()) : nullptr;
}

// An empty list gives the fallback, [3, 0.5] gives {3, 0.5}, and any length other than two throws
// with the field's name in the message.
Vector2 Vector2Of(const ComponentFields& f, const char* name, Vector2 fallback = {}) {
    const auto numbers = f.Numbers(name);
    if (numbers.empty()) return fallback;
    if (numbers.size() != 2)
        throw engine::view::ViewAssetError(f.Context() + ", field '" + name + "': wants [x, y]");
    return {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
}

// The returned function shares ownership of the asset, so the template lives as long as any copy
// of the maker. Without an asset the function is empty, and callers must test it before calling.
std::function<engine::GameObject*(engine::GameObject*)> MakerOf(
    std::shared_ptr<const engine::view::ViewAsset> asset) {
    if (!asset) return {};
    return [asset](engine::GameObject* parent) { return asset->Instantiate(parent); };
}

// Each entry becomes one key, added in the order listed; an empty list gives a curve without keys.
engine::anim::AnimationCurve CurveOf(const ComponentFields& f, const char* name) {
    engine::anim::AnimationCurve curve;
    for (const ComponentFields& key : f.Items(name)) {
        engine::anim::Keyframe frame;
        frame.time = static_cast<float>(key.Number("time"));
        frame.value = static_cast<float>(key.Number("value"));
        frame.inTangent = static_cast<float>(key.Number("inTangent"));
        frame.outTangent = static_cast<float>(key.Number("outTangent"));
        curve.AddKey(frame);
    }
    return curve;
}

// Shared by the plain table and the layout table. Item views are appended to what the table
// already holds, so applying the same fields twice would register them twice.
void ApplyTable(ArtTableView& t, const ComponentFields& f) {
    for (const ComponentFields& entry : f.Items("itemViews")) {
        auto asset = ArtViewTemplate::Parse(entry, "prefab");
        // An entry without a template is dropped, so its cell type gets no maker here.
        if (!asset) continue;
        t.itemViews.push_back({entry.Int("cellType"), [asset](engine::GameObject* parent) {
                                   engine::GameObject* made = asset->Instantiate(parent);
                                   // A template may carry its own cell component on its root
                                   // object; only when it has none is a plain ArtTableViewCell
                                   // added, so the table gets a cell either way.
                                   auto* cell = made->GetComponent<Corvane::UI::UiTableViewCell>();
                                   return cell ? cell : made->AddComponent<ArtTableViewCell>();
                               }});
    }
    t.cellTypeKey = f.String("cellTypeKey");
    t.heightKey = f.String("heightKey");
    t.itemHeight = static_cast<float>(f.Number("itemHeight"));
    t.fixedTypeKey = f.String("fixedTypeKey");
    // "item" and "index" are the paths a row's data is written under when the asset names none;
    // the same defaults are used for containers and data lists below.
    t.itemKey = f.String("itemKey", "item");
    t.indexKey = f.String("indexKey", "index");
    t.key = f.String("key");
    // The narrowing casts are needed because numbers are read as a wider type than the float
    // members.
    t.minSpacing = static_cast<float>(f.Number("minSpacing", 0.1));
    t.scrollAutoHiddenSeconds = static_cast<float>(f.Number("scrollAutoHiddenSeconds", 1.5));
}

void ApplyLayoutTable(engine::Component& c, const ComponentFields& f) {
    auto& t = dynamic_cast<ArtLayoutTableView&>(c);
    // The base table's fields go in first, then the anchors and the mask. Nothing is laid out
    // here; SetLayout must be called for the points to take effect.
    ApplyTable(t, f);
    t.topPointTransform = TransformOf(f, "topPointTransform");
    t.bottomPointTransform = TransformOf(f, "bottomPointTransform");
    t.maskBottomPointTransform = TransformOf(f, "maskBottomPointTransform");
    t.showSize = RectOf(f, "showSize");
    t.mask = f.RefAs<Corvane::UI::UiScrollMask>("mask");
    t.minShowSize = static_cast<float>(f.Number("minShowSize"));
}

void ApplyContainer(engine::Component& c, const ComponentFields& f) {
    auto& v = dynamic_cast<ArtContainerView&>(c);
    v.itemKey = f.String("itemKey", "item");
    v.indexKey = f.String("indexKey", "index");
    v.itemUniqueKey = f.String("itemUniqueKey");
    v.itemTypeKey = f.String("itemTypeKey");
    // Unlike the table, the container keeps an entry that has no template; its maker is then an
    // empty function.
    for (const ComponentFields& entry : f.Items("itemViews"))
        v.itemViews.push_back({entry.String("type"), MakerOf(ArtViewTemplate::Parse(entry, "prefab"))});
}

void ApplyGridLayout(engine::Component& c, const ComponentFields& f) {
    auto& g = dynamic_cast<ArtContainerGridLayout&>(c);
    // Without numbers the component keeps its own padding, whereas a missing spacing or itemSize
    // is overwritten with zeros by Vector2Of.
    if (const auto p = f.Numbers("padding"); !p.empty()) {
        if (p.size() != 4)
            throw engine::view::ViewAssetError(f.Context() + ", field 'padding': wants [x, y, z, w]");
        g.padding = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                     static_cast<float>(p[3])};
    }
    g.spacing = Vector2Of(f, "spacing");
    g.itemSize = Vector2Of(f, "itemSize");
    g.rowCount = f.Int("rowCount");
    // One column is the default.
    g.colCount = f.Int("colCount", 1);
}

void ApplyDataList(engine::Component& c, const ComponentFields& f) {
    auto& v = dynamic_cast<ArtDataListView&>(c);
    // An empty reference still takes a place, with a null view, so that later entries keep their
    // position: for references A, none, C, the view C stays at position 2.
    for (engine::Component* view : f.Refs("items"))
        v.items.push_back({view ? view->GetGameObject() : nullptr});
    v.itemKey = f.String("itemKey", "item");
    v.indexKey = f.String("indexKey", "index");
}

void ApplyGridLayoutView(engine::Component& c, const ComponentFields& f) {
    auto& v = dynamic_cast<ArtGridLayoutView&>(c);
    const std::string mode = f.String("prefabMode", "Generate");
    // Only the exact text "Layout" selects Layout; any other text, including different case, falls
    // back to Generate.
    v.prefabMode = mode == "Layout" ? ArtGridLayoutPrefabMode::Layout : ArtGridLayoutPrefabMode::Generate;
    v.layoutPrefab = MakerOf(ArtViewTemplate::Parse(f, "layoutPrefab"));
    // Left untouched when the field is unset, so the component's own value stands.
    if (engine::Component* parent = f.Ref("parentTransform")) v.parentTransform = parent->GetGameObject();
    v.maxRowCount = f.Int("maxRowCount", 1);
    v.rowPaddingCurve = CurveOf(f, "rowPaddingCurve");
    v.columPaddingCurve = CurveOf(f, "columPaddingCurve");
    const std::string layout = f.String("layoutMode", "Left");
    // As with prefabMode, an unknown text does not raise an error but picks the default, here
    // Left.
    v.layoutMode = layout == "Center"  ? ArtGridLayoutMode::Center
                   : layout == "Right" ? ArtGridLayoutMode::Right
                                       : ArtGridLayoutMode::Left;
    v.totalCount = f.Int("totalCount");
}

}  // namespace

// The names given here are what assets write as "type", so renaming one breaks the assets that use
// it. Each function casts by reference, which throws std::bad_cast if it is ever given a component
// of another class.
void RegisterArtListComponents() {
    ComponentRegistry::Register<ArtTableView>("ArtTableView",
                                              [](engine::Component& c, const ComponentFields& f) {
                                                  ApplyTable(dynamic_cast<ArtTableView&>(c), f);
                                              });
    // Has its own function since it needs the anchor fields as well as those of ArtTableView.
    ComponentRegistry::Register<ArtLayoutTableView>("ArtLayoutTableView", ApplyLayoutTable);
    ComponentRegistry::Register<ArtTableViewCell>("ArtTableViewCell",
                                                  [](engine::Component& c, const ComponentFields& f) {
                                                      auto& cell = dynamic_cast<ArtTableViewCell&>(c);
                                                      cell.bg = RectOf(f, "bg");
                                                      cell.cellType = f.Int("cellType");
                                                  });
    ComponentRegistry::Register<ArtTableViewItemClickTrigger>(
        "ArtTableViewItemClickTrigger", [](engine::Component& c, const ComponentFields& f) {
            auto& t = dynamic_cast<ArtTableViewItemClickTrigger&>(c);
            t.clickIntervalSecond = static_cast<float>(f.Number("clickIntervalSecond"));
            t.mask = f.RefAs<Corvane::UI::UiScrollMask>("mask");
        });
    ComponentRegistry::Register<ArtContainerView>("ArtContainerView", ApplyContainer);
    ComponentRegistry::Register<ArtContainerGridLayout>("ArtContainerGridLayout", ApplyGridLayout);
    ComponentRegistry::Register<ArtDataListView>("ArtDataListView", ApplyDataList);
    // Takes only a spacing; a missing one becomes zero.
    ComponentRegistry::Register<ArtGridLayout>(
        "ArtGridLayout", [](engine::Component& c, const ComponentFields& f) {
            dynamic_cast<ArtGridLayout&>(c).spacing = Vector2Of(f, "spacing");
        });
    ComponentRegistry::Register<ArtGridLayoutView>("ArtGridLayoutView", ApplyGridLayoutView);
}

}  // namespace ArtCore
