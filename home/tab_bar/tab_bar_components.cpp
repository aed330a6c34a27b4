/*
 * Teaches the component registry to fill the tab bar's components from view asset fields. The
 * apply functions copy lists and references into the component and turn asset paths into maker
 * functions, which run later, when a button, a separator or a page is needed. A button without a
 * template is built in code instead. The components read these fields in their Awake methods, so
 * they have to be applied before that.
 */
#include <exception>
#include <memory>
#include <string>

#include "core/log/log_manager.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/animator_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/tab_bar/logic_card_tab_section_page.h"
#include "home/tab_bar/tab_manage_script.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_section_bar.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::TabBar {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

constexpr const char* TabSelectedItemController = "Animations/TabSelectedItem.controller.json";

std::vector<float> Floats(const ComponentFields& fields, const char* name) {
    std::vector<float> out;
    for (double v : fields.Numbers(name)) out.push_back(static_cast<float>(v));
    return out;
}

// A copy of the catalog view asset under the parent, carrying T (added when it has none). The
// load starts as the bar is read, so the pages decode side by side before the bar makes them.
template <class T>
std::function<T*(engine::GameObject*)> MakerOf(const std::string& path) {
    // An empty path gives an empty function. The callers test for it and fall back: to a plain
    // button, to the bar's own separator maker, or for a section to the "hasPage" check.
    if (path.empty()) return {};
    // Shared, so that copies of the returned function use the one template whose load began here.
    auto made = std::make_shared<ArtCore::ObjectTemplate>(ArtCore::ObjectTemplate::FromCatalogAhead(path));
    return [made, path](engine::GameObject* parent) -> T* {
        engine::GameObject* object = nullptr;
        try {
            object = made->Instantiate(parent);
        } catch (...) {
            // A page that cannot be made leaves its tab without a page; the other tabs stay.
            Basic::Log::LogManager::LogFatal("tab page could not be made: " + path, std::current_exception(),
                                             std::string("TabBar"), "P2");
            return nullptr;
        }
        if (!object) return nullptr;
        T* component = object->GetComponent<T>();
        return component ? component : object->AddComponent<T>();
    };
}

// Only a list of exactly four numbers is taken. Three numbers, a colour without its last value,
// give the whole fallback and not a mix of both.
engine::ui::Color ColorOf(const ComponentFields& fields, const char* name, engine::ui::Color fallback) {
    const auto c = fields.Numbers(name);
    if (c.size() != 4) return fallback;
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
            static_cast<float>(c[3])};
}

void AddSelectAnimation(engine::GameObject* look) {
    try {
        auto* animator = look->AddComponent<engine::anim::Animator>();
        animator->SetController(engine::anim::AnimatorController::LoadContent(TabSelectedItemController));
        // The bound function holds a Ref and tests it, so a value that comes after the transform
        // is gone changes nothing. A clip value of 1.2 gives the scale (1.2, 1.2, 1).
        engine::Ref<engine::Transform> t(look->GetTransform());
        animator->BindProperty("scale", [t](float scale) {
            if (t) t->localScale = engine::Vector3{scale, scale, 1};
        });
    } catch (...) {
        // Without its clip the tab still changes look, only without the pop.
        Basic::Log::LogManager::LogFatal("tab select animation could not be read", std::current_exception(),
                                         std::string("TabBar"), "P2");
    }
}

// A plain tab button: its back, a lighter look while selected, and its label.
// The label is drawn at `labelScale` of the bar's units (the bar is scaled up to the canvas), so
// that its font size counts in canvas pixels.
std::function<UI::UiSectionButton*(engine::GameObject*)> PlainButton(engine::ui::Color back,
                                                                     engine::ui::Color selected,
                                                                     engine::ui::Color label,
                                                                     float labelScale, int fontSize) {
    // Captures by value, because the parameters are gone by the time the returned function is
    // called.
    return [=](engine::GameObject* parent) {
        auto* rect = engine::ui::RectTransform::Create("TabButton", parent);
        rect->SetSizeDelta({2, 1.5f});
        rect->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor(back);
        auto* button = rect->GetGameObject()->AddComponent<UI::UiSectionButton>();
        auto* look = engine::ui::RectTransform::Create("Selected", rect->GetGameObject());
        look->SetAnchorMin({0, 0});
        look->SetAnchorMax({1, 1});
        // With the anchors at the parent's corners the size delta is added to the parent's size,
        // so a 2 by 1.5 button gets a selected look of 1.9 by 1.4. The look also follows when the
        // button's width changes later.
        look->SetSizeDelta({-0.1f, -0.1f});
        look->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor(selected);
        // The selected look pops in when its tab is chosen ("SelectedItem_cutover").
        AddSelectAnimation(look->GetGameObject());
        look->GetGameObject()->SetActive(false);
        button->selectedIcon = look->GetGameObject();
        // The section's icon above the label, in both looks.
        auto* plain = engine::ui::RectTransform::Create("Unselected", rect->GetGameObject());
        plain->SetAnchorMin({0, 0});
        plain->SetAnchorMax({1, 1});
        plain->SetSizeDelta({0, 0});
        button->nonSelectedIcon = plain->GetGameObject();
        // Builds the same icon for either look and returns its image, since the button keeps one
        // image per look. The icon takes no raycasts, so it does not catch taps meant for the
        // button.
        auto icon = [](engine::ui::RectTransform* look) {
            auto* r = engine::ui::RectTransform::Create("Icon", look->GetGameObject());
            r->SetSizeDelta({0.6f, 0.6f});
            r->SetAnchoredPosition({0, 0.38f});
            auto* image = r->GetGameObject()->AddComponent<engine::ui::Image>();
            image->SetPreserveAspect(true);
            image->SetRaycastTarget(false);
            return image;
        };
        button->selectIcon = icon(look);
        button->unSelectIcon = icon(plain);
        auto* labelRect = engine::ui::RectTransform::Create("Label", rect->GetGameObject());
        // The size is divided by the scale that the next line applies, so the label covers 3.7 by
        // 1.5 bar units at any scale. With labelScale 0.01 the rect is 370 by 150 and is drawn at
        // 3.7 by 1.5. The scale must not be 0.
        labelRect->SetSizeDelta(engine::ui::Vector2{3.7f / labelScale, 1.5f / labelScale});
        labelRect->localScale = engine::Vector3{labelScale, labelScale, 1};
        labelRect->SetAnchoredPosition({0, -0.35f});  // below the icon
        auto* text = labelRect->GetGameObject()->AddComponent<engine::ui::Text>();
        text->SetFontSize(fontSize);
        text->SetColor(label);
        text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        // A label set after the text object has gone finds the Ref empty and does nothing.
        engine::Ref<engine::ui::Text> labelRef(text);
        button->setLabel = [labelRef](const std::string& value) {
            if (labelRef) labelRef->SetText(value);
        };
        // A tap selects the tab.
        auto* tap = rect->GetGameObject()->AddComponent<engine::ui::Button>();
        engine::Ref<UI::UiSectionButton> self(button);
        tap->onClick.Add([self] {
            if (self) self->OnClick();
        });
        return button;
    };
}

void ApplyHomeSectionManager(engine::Component& c, const ComponentFields& f) {
    auto& m = dynamic_cast<HomeSectionManager&>(c);
    // Set first, because the bar's makers further down are reached through this reference. Without
    // it the template and colour fields are not read.
    m.uiSectionManager = f.RefAs<UI::UiSectionManager>("uiSectionManager");
    m.tabBarAutoLayout = f.RefAs<Infrastructure::Layout::AutoLayout>("tabBarAutoLayout");
    m.largeButtonWidths = Floats(f, "largeButtonWidths");
    m.smallButtonWidths = Floats(f, "smallButtonWidths");
    for (const auto& item : f.Items("masks")) {
        TabBarMaskData mask;
        mask.tabBarStyle = item.Int("tabBarStyle");
        // A reference of another type is dropped and the rest of the entry is kept. If two entries
        // name the same style, the later one wins when HomeSectionManager::Init builds its map.
        for (auto* ref : item.Refs("tabBarMasks"))
            if (auto* scrollMask = dynamic_cast<UI::UiScrollMask*>(ref))
                mask.tabBarMasks.push_back(scrollMask);
        m.masks.push_back(std::move(mask));
    }
    // The bar's buttons and separators are copies of catalog view assets.
    if (auto* bar = m.uiSectionManager ? m.uiSectionManager->_uiSectionBar : nullptr) {
        if (auto button = MakerOf<UI::UiSectionButton>(f.String("buttonTemplate")))
            bar->tempSectionButton = button;
        else
            bar->tempSectionButton =
                PlainButton(ColorOf(f, "buttonColor", {0.2f, 0.35f, 0.6f, 1}),
                            ColorOf(f, "selectedColor", {0.95f, 0.75f, 0.2f, 1}),
                            ColorOf(f, "labelColor", engine::ui::Color::White()),
                            static_cast<float>(f.Number("labelScale", 1)), f.Int("labelFontSize", 1));
        // The wrapper hands the separator on as the base element type; null stays null when the
        // copy could not be made.
        if (auto line = MakerOf<UI::UiSectionLine>(f.String("lineTemplate")))
            bar->tempSectionLine = [line](engine::GameObject* parent) -> UI::UiSectionElement* {
                return line(parent);
            };
    }
}

void ApplyTabManageScript(engine::Component& c, const ComponentFields& f) {
    auto& t = dynamic_cast<TabManageScript&>(c);
    t.homeSectionManager = f.RefAs<HomeSectionManager>("homeSectionManager");
    t.tabBarRoot = f.RefObject("tabBarRoot");
    // The order here is only the template's. TabManageScript::SetSectionViewDataList later puts
    // the sections into the configured order and leaves out those that are not listed.
    for (const auto& item : f.Items("allSectionViewDatas")) {
        UI::UiSectionViewData d;
        d.Type = item.String("type");
        // The type is matched against the configured order; the tag is used for "home.tab" events,
        // page views and the buttons' extra components. A section of type "card" without a tag
        // gets the tag "card".
        d.sectionTag = item.String("sectionTag", d.Type);
        d.BarText = item.String("barText");
        d.BarIcon = item.String("barIcon");
        d.LanguageKey = item.Int("languageKey");
        // A section's page is a catalog view; "hasPage" marks one whose page is already on screen
        // (the home page under the bar). A section with neither has no page yet: its tab cannot
        // be selected.
        if (auto page = MakerOf<UI::UiSectionPage>(item.String("page")))
            d.SectionPrefab = page;
        else if (item.Bool("hasPage", false))
            d.SectionPrefab = [](engine::GameObject* parent) {
                auto* rect = engine::ui::RectTransform::Create("page", parent);
                return rect->GetGameObject()->AddComponent<UI::UiSectionPage>();
            };
        t.allSectionViewDatas.push_back(std::move(d));
    }
    // Icons stand in style order: with style 2 the second name replaces barIcon. A list too short
    // for the style leaves barIcon in use.
    for (const auto& item : f.Items("iconDataList"))
        t.iconDataList.push_back({item.String("type"), item.Strings("icons")});
}

}  // namespace

// Each name goes with one component type, and its apply function has to cast to that same type.
// The casts are to references, so a wrong pairing throws std::bad_cast when the fields are
// applied.
void RegisterHomeTabBarComponents() {
    ComponentRegistry::Register<HomeSectionManager>("HomeSectionManager", ApplyHomeSectionManager);
    ComponentRegistry::Register<TabManageScript>("TabManageScript", ApplyTabManageScript);
    ComponentRegistry::Register<::Corvane::Card::LogicCardTabSectionPage>(
        "LogicCardTabSectionPage", [](engine::Component&, const ComponentFields&) {});
    ComponentRegistry::Register<TabAnchorView>("TabAnchorView",
                                               [](engine::Component&, const ComponentFields&) {});
    ComponentRegistry::Register<ChangeAutoLayoutState>(
        "ChangeAutoLayoutState", [](engine::Component& c, const ComponentFields& f) {
            dynamic_cast<ChangeAutoLayoutState&>(c).autoLayout =
                f.RefAs<Infrastructure::Layout::AutoLayout>("autoLayout");
        });
    ComponentRegistry::Register<TabBarIcon>("TabBarIcon", [](engine::Component& c, const ComponentFields& f) {
        dynamic_cast<TabBarIcon&>(c).posYArray = Floats(f, "posYArray");
    });
    ComponentRegistry::Register<TabBarState>(
        "TabBarState", [](engine::Component& c, const ComponentFields& f) {
            auto& s = dynamic_cast<TabBarState&>(c);
            s.spriteRenderer = f.RefAs<engine::ui::Image>("spriteRenderer");
            // The lists may differ in length. TabBarState::Awake looks each one up by itself, so a
            // style missing from one list loses only that adjustment.
            s.posYArray = Floats(f, "posYArray");
            s.sizeXArray = Floats(f, "sizeXArray");
            s.sizeYArray = Floats(f, "sizeYArray");
        });
}

}  // namespace Corvane::Home::TabBar
