/*
 * Ties component names to functions that copy a view asset's fields into the component. Each
 * function casts the component to its own type, then reads fields by name, with a fallback where
 * one is given. References go through RectField or Typed, which differ in how they treat a wrong
 * target, and the two scroll view families share ApplyBase and ApplyScroll. A name has its
 * function only once RegisterScrollComponents has run.
 */
#include "ui_kit/scroll/scroll_components.h"

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/scroll/base_scroll_view.h"
#include "ui_kit/scroll/cell_button.h"
#include "ui_kit/scroll/iap_scroll_view.h"
#include "ui_kit/scroll/load_view.h"
#include "ui_kit/scroll/ui_page_view.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/scroll/ui_section_bar.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/scroll/ui_section_view.h"
#include "ui_kit/scroll/ui_table_view.h"

namespace Corvane::UI {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

// Takes the rect from the object of whatever component the field names, so the component's own
// type does not matter. The result is null, without an error, when the field is unset or the
// transform is not a rect.
RectTransform* RectField(const ComponentFields& fields, const char* name) {
    engine::Component* c = fields.Ref(name);
    return c ? dynamic_cast<RectTransform*>(c->GetTransform()) : nullptr;
}

// An unset field gives null and is left to the component to handle. A reference to another type
// throws with the asset's context and the field's name, so a mistake in the asset shows up at load
// instead of passing for an unset field.
template <class T>
T* Typed(const ComponentFields& fields, const char* name) {
    engine::Component* c = fields.Ref(name);
    if (!c) return nullptr;
    auto* t = dynamic_cast<T*>(c);
    if (!t)
        throw engine::view::ViewAssetError(fields.Context() + ", field '" + name + "': wrong component type");
    return t;
}

void ApplyBase(BaseScrollView& v, const ComponentFields& f) {
    // Null when unset, in which case Viewport uses the view's own rect.
    v.scrollRenderer = RectField(f, "scrollRenderer");
    v.scrollsMask = Typed<UiScrollMask>(f, "scrollsMask");
    v.contentTransform = RectField(f, "contentTransform");
    // These fallbacks repeat the initial values in the class. An absent field is still assigned,
    // so the value here wins and the two places have to agree.
    v.horizontal = f.Bool("horizontal", false);
    v.vertical = f.Bool("vertical", true);
    v.TriggerOther = f.Bool("TriggerOther", false);
    v.EnableOverScroll = f.Bool("EnableOverScroll", true);
    v.dontAutoLayout = f.Bool("dontAutoLayout", false);
    v.TopOffsetLayout = f.Bool("TopOffsetLayout", false);
    v.TopOffset = static_cast<float>(f.Number("TopOffset"));
    v.enableAutoLayoutDelay = f.Bool("enableAutoLayoutDelay", false);
    // Comes last because it reads the viewport, mask and layout switches set above. If Init has
    // already run, this call only measures the viewport again.
    v.Init();
}

// Serves UiScrollView and UiSectionViewScrollView, which do not take the BaseScrollView fields.
// Unlike ApplyBase, it ends without an Init call, so it only stores settings.
void ApplyScroll(UiScrollView& v, const ComponentFields& f) {
    v.scrollRenderer = RectField(f, "scrollRenderer");
    v.scrollsMask = Typed<UiScrollMask>(f, "scrollsMask");
    v.contentTransform = RectField(f, "contentTransform");
    // On by default here, while ApplyBase leaves horizontal scrolling off; an asset moved between
    // the two kinds has to state its axes.
    v.horizontal = f.Bool("horizontal", true);
    v.vertical = f.Bool("vertical", true);
    v.triggerOther = f.Bool("triggerOther", false);
    v.dontAutoLayout = f.Bool("dontAutoLayout", false);
    v.isPadAutoLayout = f.Bool("isPadAutoLayout", false);
    v.onEnableRelayout = f.Bool("onEnableRelayout", false);
}

}  // namespace

void RegisterScrollComponents() {
    ComponentRegistry::Register<UiScrollMask>("UiScrollMask",
                                              [](engine::Component& c, const ComponentFields& f) {
                                                  // A cast to a reference throws std::bad_cast when
                                                  // the component is of another type, so a name paired
                                                  // with the wrong class fails here and not later on a
                                                  // null pointer.
                                                  auto& m = dynamic_cast<UiScrollMask&>(c);
                                                  m.spriteMask = RectField(f, "spriteMask");
                                                  m.backSortingOrder = f.Int("backSortingOrder");
                                                  m.frontSortingOrder = f.Int("frontSortingOrder");
                                              });
    ComponentRegistry::Register<BaseScrollView>("BaseScrollView",
                                                [](engine::Component& c, const ComponentFields& f) {
                                                    ApplyBase(dynamic_cast<BaseScrollView&>(c), f);
                                                });
    ComponentRegistry::Register<UITableView>(
        "UITableView", [](engine::Component& c, const ComponentFields& f) {
            auto& t = dynamic_cast<UITableView&>(c);
            // ApplyBase ends with Init, so the table's own fields below are not yet set when Init
            // runs and must not be needed by it.
            ApplyBase(t, f);
            // Assigned only when the field is set, so an absent one keeps the table's present
            // value. The Typed fields below are overwritten with null instead.
            if (engine::Component* holder = f.Ref("availableCellParent"))
                t.availableCellParent = holder->GetGameObject();
            t.headerView = Typed<UpdateView>(f, "headerView");
            t.footerView = Typed<LoadView>(f, "footerView");
            // Both switches are on by default even when the asset names no header or footer view.
            t.enableHeaderRefresh = f.Bool("enableHeaderRefresh", true);
            t.enableFooterRefresh = f.Bool("enableFooterRefresh", true);
            t.topBlankHeight = static_cast<float>(f.Number("topBlankHeight"));
            t.bottomBlankHeight = static_cast<float>(f.Number("bottomBlankHeight"));
            t.startFromBottom = f.Bool("startFromBottom");
            t.ItemScrollTime = static_cast<float>(f.Number("ItemScrollTime", 0.12));
        });
    ComponentRegistry::Register<UiScrollView>("UiScrollView",
                                              [](engine::Component& c, const ComponentFields& f) {
                                                  ApplyScroll(dynamic_cast<UiScrollView&>(c), f);
                                              });
    ComponentRegistry::Register<UiSectionViewScrollView>("UiSectionViewScrollView",
                                                         [](engine::Component& c, const ComponentFields& f) {
                                                             // Cast to the base type, since the section variant
                                                             // gets the same fields and none of its own.
                                                             ApplyScroll(dynamic_cast<UiScrollView&>(c), f);
                                                         });
    ComponentRegistry::Register<UiSectionView>(
        "UiSectionView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<UiSectionView&>(c);
            // The check in Typed accepts derived types, so a UiSectionViewScrollView may stand
            // here too.
            v.uiScrollView = Typed<UiScrollView>(f, "uiScrollView");
            v.moveAnimTime = static_cast<float>(f.Number("moveAnimTime", 0.5));
        });
    ComponentRegistry::Register<UiSectionBar>(
        "UiSectionBar", [](engine::Component& c, const ComponentFields& f) {
            auto& b = dynamic_cast<UiSectionBar&>(c);
            // A bar with no width in the asset takes the standard width.
            b.sectionBarWidth = static_cast<float>(f.Number("sectionBarWidth", kStandardWidth));
            b.largeButtonWidth = static_cast<float>(f.Number("largeButtonWidth", 3));
            b.smallButtonWidth = static_cast<float>(f.Number("smallButtonWidth", 2.175));
            b.tempSectionLight = Typed<UiSectionLight>(f, "tempSectionLight");
            b.tabBarHeight = static_cast<float>(f.Number("tabBarHeight"));
        });
    ComponentRegistry::Register<UiSectionLight>(
        "UiSectionLight", [](engine::Component& c, const ComponentFields& f) {
            // The field may name any component; what is kept is the rect of its object.
            dynamic_cast<UiSectionLight&>(c).selectSpriteRenderer = RectField(f, "selectSpriteRenderer");
        });
    ComponentRegistry::Register<UiSectionManager>(
        "UiSectionManager", [](engine::Component& c, const ComponentFields& f) {
            auto& m = dynamic_cast<UiSectionManager&>(c);
            // Assets are matched by the string, which has no leading underscore. Renaming the
            // member is harmless to them, but changing the string is not.
            m._sectionView = Typed<UiSectionView>(f, "sectionView");
            m._uiSectionBar = Typed<UiSectionBar>(f, "uiSectionBar");
            m.defaultSelectIndex = f.Int("defaultSelectIndex");
        });
    ComponentRegistry::Register<IAPScrollView>("IAPScrollView",
                                               [](engine::Component& c, const ComponentFields& f) {
                                                   // The sample cells are not read from the asset: code
                                                   // has to supply them before Init, otherwise no cell
                                                   // is made for any data.
                                                   auto& v = dynamic_cast<IAPScrollView&>(c);
                                                   v.scrollView = Typed<UiScrollView>(f, "scrollView");
                                                   v.delay = static_cast<float>(f.Number("delay"));
                                               });
    ComponentRegistry::Register<CellButton>("CellButton", [](engine::Component& c, const ComponentFields& f) {
        // Without a mask the button accepts clicks wherever they land.
        dynamic_cast<CellButton&>(c).mask = Typed<UiScrollMask>(f, "mask");
    });
    ComponentRegistry::Register<CellUiButton>(
        "CellUiButton", [](engine::Component& c, const ComponentFields& f) {
            auto& b = dynamic_cast<CellUiButton&>(c);
            // The mask belongs to CellButton but is read again, as this name has its own function.
            b.mask = Typed<UiScrollMask>(f, "mask");
            b.needDefaultAnimation = f.Bool("needDefaultAnimation", true);
            b.needButtonClickSound = f.Bool("needButtonClickSound", true);
            // At 0.95 a button of scale 1 shrinks to 0.95 while pressed; z is left alone.
            b.onClickReducedScale = static_cast<float>(f.Number("onClickReducedScale", 0.95));
            // Left as it is when unset, and a null target makes the button scale its own
            // transform. It has to be in place before Start, which reads OrgScale from it.
            if (engine::Component* node = f.Ref("aniTransform")) b.aniTransform = node->GetTransform();
        });
    ComponentRegistry::Register<LoadView>("LoadView", [](engine::Component& c, const ComponentFields& f) {
        // When unset, GetSize measures the footer's own rect, and Show places the footer by that
        // height.
        dynamic_cast<LoadView&>(c).bg = RectField(f, "bg");
    });
    ComponentRegistry::Register<UpdateView>("UpdateView", [](engine::Component& c, const ComponentFields& f) {
        dynamic_cast<UpdateView&>(c).bg = RectField(f, "bg");
    });
    using Infrastructure::Component::UiPageView::UiPageView;
    using Infrastructure::Component::UiPageView::UiPageViewIndicatorGroup;
    ComponentRegistry::Register<UiPageView>("UiPageView", [](engine::Component& c, const ComponentFields& f) {
        auto& v = dynamic_cast<UiPageView&>(c);
        v.uiScrollView = Typed<UiScrollView>(f, "uiScrollView");
        v.indicatorGroup = Typed<UiPageViewIndicatorGroup>(f, "indicatorGroup");
        v.moveInterval = static_cast<float>(f.Number("moveInterval", 2));
        v.moveAnimTime = static_cast<float>(f.Number("moveAnimTime", 0.5));
    });
    using Infrastructure::Component::UiPageView::UiPageViewIndicator;
    ComponentRegistry::Register<UiPageViewIndicatorGroup>(
        "UiPageViewIndicatorGroup", [](engine::Component& c, const ComponentFields& f) {
            auto& g = dynamic_cast<UiPageViewIndicatorGroup&>(c);
            g.distance = static_cast<float>(f.Number("distance", 0.6));
            g.templateY = static_cast<float>(f.Number("templateY", 0));
            // Kept as text and not resolved to an object here, so a wrong value is not noticed
            // while the fields are applied.
            g.indicatorTemplate = f.String("indicatorTemplate");
        });
    ComponentRegistry::Register<UiPageViewIndicator>("UiPageViewIndicator",
                                                     [](engine::Component& c, const ComponentFields& f) {
                                                         auto& i = dynamic_cast<UiPageViewIndicator&>(c);
                                                         // RefObject is given no component type, so nothing
                                                         // here checks what kind of object the icon fields
                                                         // name.
                                                         i.selectedIcon = f.RefObject("selectedIcon");
                                                         i.nonSelectedIcon = f.RefObject("nonSelectedIcon");
                                                     });
}

}  // namespace Corvane::UI
