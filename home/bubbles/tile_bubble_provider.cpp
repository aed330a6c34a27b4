/*
 * Turns bubble names into live bubble objects and tells the view loader how to fill the components
 * those objects carry. A request looks up the asset path, runs the loader, and searches the new
 * root for a component that implements IBubble. Failures are logged and come back as null instead
 * of an exception. The registration half runs as each component is built from its asset, copying
 * numbers and references into its fields and binding its buttons.
 */
#include "home/bubbles/tile_bubble_provider.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"
#include "home/bubbles/reward_view.h"
#include "home/bubbles/team_bubble.h"
#include "home/bubbles/team_name.h"
#include "home/bubbles/text_bubble.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtTile::ArtBubble::Bubble {

namespace {

// The exception is optional: it is passed on when the loader threw and stays null when there was
// simply nothing to return.
void LogBubbleFailure(const std::string& message, const std::exception_ptr& error = nullptr) {
    Basic::Log::LogManager::LogFatal(message, error, "Bubble", "P2");
}

}  // namespace

// The keys are the names bubbles are requested by, so a new kind of bubble needs an entry here
// before CreateBubbleByName can make it. The default loader instantiates from the catalog under
// the given parent.
BubblePrefabProvider::BubblePrefabProvider()
    : _prefabPath{{"ArtAssetBubble", "Packages/art.tile/Assets/Prefab/ArtBubble/ArtAssetsBubble.prefab"},
                  {"ArtAssetRewardTips",
                   "Packages/art.tile/Assets/Prefab/ArtBubble/ArtAssetRewardTips.prefab"},
                  {"ArtTextBubble", "Packages/art.tile/Assets/Prefab/ArtBubble/ArtTextBubble.prefab"}},
      loader_([](const std::string& path, engine::GameObject* parent) {
          return ArtCore::ObjectTemplate::InstantiateFromCatalog(path, parent);
      }) {}

Infrastructure::Bubble::IBubble* BubblePrefabProvider::CreateBubbleByName(const std::string& bubbleName,
                                                                          engine::GameObject* parent) {
    // Uses find rather than operator[], which would add an empty path for an unknown name.
    auto it = _prefabPath.find(bubbleName);
    if (it == _prefabPath.end()) {
        LogBubbleFailure("no bubble view asset for the bubble name '" + bubbleName + "'");
        return nullptr;
    }
    const std::string& path = it->second;
    engine::GameObject* root = nullptr;
    try {
        // An empty loader counts as a failed load and takes the null branch below, whereas calling
        // an empty std::function would throw.
        root = loader_ ? loader_(path, parent) : nullptr;
    } catch (...) {
        // std::current_exception is taken inside the handler, where the exception is still the
        // current one, so the log entry keeps the cause.
        LogBubbleFailure("the bubble view asset '" + path + "' could not be made", std::current_exception());
        return nullptr;
    }
    if (!root) {
        LogBubbleFailure("the bubble view asset '" + path + "' could not be made");
        return nullptr;
    }
    // Only components on the root are examined, not those on its children, and the first match
    // wins. IBubble is a separate interface, so reaching it from a Component takes a dynamic_cast
    // across the class hierarchy.
    for (auto* component : root->GetComponents<engine::Component>())
        if (auto* bubble = dynamic_cast<Infrastructure::Bubble::IBubble*>(component)) return bubble;
    // The object was already made under the parent, so it is destroyed here; otherwise each failed
    // request would leave one behind.
    engine::Object::Destroy(root);
    LogBubbleFailure("the bubble view asset '" + path + "' has no bubble on its root");
    return nullptr;
}

// Each name given to Register is the one a view asset uses for that component, so renaming one
// means changing the assets too.
void RegisterTileBubbleComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    // Callers pass the field's current value as the fallback, so a number absent from the asset
    // keeps the class's default, such as 0.35 for minEdgeDistance.
    auto number = [](const ComponentFields& f, const char* name, float fallback) {
        return static_cast<float>(f.Number(name, fallback));
    };
    ComponentRegistry::Register<TextBubbleLayoutHelper>(
        "TextBubbleLayoutHelper", [number](engine::Component& c, const ComponentFields& f) {
            // A reference cast throws std::bad_cast on a mismatched type instead of yielding null,
            // so the lines below can use v unchecked.
            auto& v = dynamic_cast<TextBubbleLayoutHelper&>(c);
            // An absent reference leaves the field empty, and LabelSize then reports a zero size,
            // leaving the margins and minimums to decide the body's size.
            if (auto* t = f.RefAs<engine::ui::Text>("text")) v.text = engine::Ref<engine::ui::Text>(t);
            v.minWidth = number(f, "minWidth", v.minWidth);
            v.minHeight = number(f, "minHeight", v.minHeight);
            v.topMargin = number(f, "topMargin", v.topMargin);
            v.bottomMargin = number(f, "bottomMargin", v.bottomMargin);
            v.leftMargin = number(f, "leftMargin", v.leftMargin);
            v.rightMargin = number(f, "rightMargin", v.rightMargin);
        });
    ComponentRegistry::Register<TextBubbleBodyView>(
        "TextBubbleBodyView", [number](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<TextBubbleBodyView&>(c);
            if (auto* h = f.RefAs<TextBubbleLayoutHelper>("layoutHelper"))
                v.layoutHelper = engine::Ref<TextBubbleLayoutHelper>(h);
            if (auto* t = f.RefAs<engine::ui::Text>("showText"))
                v.showText = engine::Ref<engine::ui::Text>(t);
            if (auto* i = f.RefAs<engine::ui::Image>("body")) v.body = engine::Ref<engine::ui::Image>(i);
            // The arrows are looked up as objects, not components, because the body view switches
            // them on and off as a whole.
            if (auto* o = f.RefObject("upArrow")) v.upArrow = engine::Ref<engine::GameObject>(o);
            if (auto* o = f.RefObject("downArrow")) v.downArrow = engine::Ref<engine::GameObject>(o);
            v.minEdgeDistance = number(f, "minEdgeDistance", v.minEdgeDistance);
            v.midPointY = number(f, "midPointY", v.midPointY);
            v.arrowHeight = number(f, "arrowHeight", v.arrowHeight);
            v.arrowBodyWight = number(f, "arrowBodyWight", v.arrowBodyWight);
        });
    // Registered under BubbleName, which matches the key in the provider's path table.
    ComponentRegistry::Register<ArtTextBubble>(
        ArtTextBubble::BubbleName, [number](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<ArtTextBubble&>(c);
            if (auto* b = f.RefAs<TextBubbleBodyView>("bubble"))
                v.bubble = engine::Ref<TextBubbleBodyView>(b);
            if (auto* s = f.RefAs<engine::ui::Canvas>("SortingGroup"))
                v.SortingGroup = engine::Ref<engine::ui::Canvas>(s);
            v.autoDismissSecond = number(f, "autoDismissSecond", v.autoDismissSecond);
        });
    ComponentRegistry::Register<BubbleViewTeam>(
        BubbleViewTeam::BubbleName, [number](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<BubbleViewTeam&>(c);
            v.waitSeconds = number(f, "waitSeconds", v.waitSeconds);
            v.minY = number(f, "minY", v.minY);
            v.minX = number(f, "minX", v.minX);
            // Binds one tip view together with its area. It captures f by reference, which holds
            // because it is called only while this callback runs.
            auto variant = [&f](const char* view, const char* area, engine::Ref<engine::GameObject>& viewRef,
                                engine::Ref<engine::ui::RectTransform>& areaRef) {
                if (auto* o = f.RefObject(view)) viewRef = engine::Ref<engine::GameObject>(o);
                // The asset names the area as an object, and its RectTransform is what gets
                // stored; the result is null if the object has a transform of another type.
                if (auto* r = f.RefObject(area))
                    areaRef = engine::Ref<engine::ui::RectTransform>(
                        dynamic_cast<engine::ui::RectTransform*>(r->GetTransform()));
            };
            variant("downTipView", "downBoxCollider2D", v.downTipView, v.downBoxCollider2D);
            variant("upTipView", "upBoxCollider2D", v.upTipView, v.upBoxCollider2D);
            variant("downRightTipView", "downRightBoxCollider2D", v.downRightTipView,
                    v.downRightBoxCollider2D);
            variant("upRightTipView", "upRightBoxCollider2D", v.upRightTipView, v.upRightBoxCollider2D);
            // Every listed button leads to the same handler, and entries that are not buttons are
            // skipped. The handler holds a Ref, so a click after the view is destroyed does
            // nothing.
            for (auto* button : f.Refs("tipViewButtons"))
                if (auto* b = dynamic_cast<engine::ui::Button*>(button))
                    b->onClick.Add([self = engine::Ref<BubbleViewTeam>(&v)] {
                        if (self) self->OnClickTipView();
                    });
        });
    // The reward and team views register their own components, so changes to their fields belong
    // in those functions.
    ArtRewardView::RegisterRewardViewComponents();
    Team::RegisterTeamViewComponents();
}

}  // namespace ArtTile::ArtBubble::Bubble
