/*
 * Ties the component names used by view assets to classes and gives each a reader that copies the
 * asset's fields into the component. A reader receives the component as its base type and casts it
 * down unchecked, so the class in the Register call and the one in the cast must agree. Lists of
 * references go through two helpers that drop what does not resolve, and the icon reporters share
 * one template that also connects their button. A single call makes all the registrations.
 */
#include "activities/entrance/activity_entrance_components.h"

#include "activities/entrance/activity_collect_anim_views.h"
#include "activities/entrance/activity_column_view.h"
#include "activities/entrance/activity_entrance_view.h"
#include "activities/entrance/activity_helpers.h"
#include "activities/entrance/activity_icon_asset_view.h"
#include "activities/entrance/activity_icon_replace.h"
#include "activities/entrance/activity_icons.h"
#include "activities/entrance/activity_timer_view.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/currency/art_currency_view.h"
#include "home/tile_art/art_activity_icon.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::Activity::Entrance::Ui {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::ObjectRef;

// Marks an object of the entrance (a slot, a column root, an animated part) that the asset refers to.
class ActivityEntrancePart final : public engine::Behaviour {};

// The asset refers to components, and this takes the object each one sits on. Null references are
// dropped and the list closes up: A, null, B becomes A, B. For the slot lists that shifts the
// later positions, and with them the index an icon is given when it is placed.
std::vector<engine::Ref<engine::GameObject>> ObjectRefs(const ComponentFields& fields, const char* name) {
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (engine::Component* component : fields.Refs(name))
        if (component) objects.emplace_back(component->GetGameObject());
    return objects;
}

// Keeps only references whose component really is a T. The cast yields null both for a null
// reference and for a component of another class, so the result can be shorter than the asset's
// list but holds no null.
template <class T>
std::vector<engine::Ref<T>> TypedRefs(const ComponentFields& fields, const char* name) {
    std::vector<engine::Ref<T>> refs;
    for (engine::Component* component : fields.Refs(name))
        if (auto* typed = dynamic_cast<T*>(component)) refs.emplace_back(typed);
    return refs;
}

// An icon reporter: its activity, its art view and the button whose tap it handles.
template <class Icon>
void RegisterIcon(const char* name) {
    // Works for an Icon class that has activityType, uiPrefab, playDelay, flyIn and IconPressed; a
    // further reporter with these members needs only one more RegisterIcon line.
    ComponentRegistry::Register<Icon>(name, [](engine::Component& c, const ComponentFields& f) {
        auto& icon = static_cast<Icon&>(c);
        icon.activityType = static_cast<std::int32_t>(f.Number("activityType", 0));
        icon.uiPrefab = f.RefAs<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab>("uiPrefab");
        // The current value is passed as the fallback, so the class's own delay stands when the
        // asset has no such field.
        icon.playDelay = static_cast<float>(f.Number("playDelay", icon.playDelay));
        icon.flyIn.collectMultiView = f.RefAs<ActivityCollectMultiAnimView>("collectMultiView");
        icon.flyIn.onCollectParticle =
            f.RefAs<AnimationScript::Base::AnimationScriptBase>("onCollectParticle");
        if (auto* button = f.RefAs<engine::ui::Button>("button")) {
            // The handler belongs to the button, which may outlive the icon, so it captures a Ref
            // and tests it at each tap instead of keeping a bare pointer.
            engine::Ref<Icon> self(&icon);
            button->onClick.Add([self] {
                if (self) self->IconPressed();
            });
        }
    });
}

}  // namespace

void RegisterActivityEntranceComponents() {
    ActivityReplaceTilesHelper::Install();
    // There are no fields to read. The class gives an object a component that can be referred to,
    // which ObjectRefs then turns back into the object.
    ComponentRegistry::Register<ActivityEntrancePart>("ActivityEntrancePart",
                                                      [](engine::Component&, const ComponentFields&) {});
    // Nothing is read from the asset here, because the column's scale is worked out later by
    // Layout.
    ComponentRegistry::Register<ActivityColumnView>("ActivityColumnView",
                                                    [](engine::Component&, const ComponentFields&) {});
    RegisterIcon<Icons::ActivityPveIconViewReporter>("ActivityPveIconViewReporter");
    RegisterIcon<Icons::ActivityPvpIconViewReporter>("ActivityPvpIconViewReporter");
    ComponentRegistry::Register<ActivityIconAssetView>(
        "ActivityIconAssetView", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<ActivityIconAssetView&>(c);
            icon.activityType = static_cast<std::int32_t>(f.Number("activityType", 0));
            icon.path = f.String("path");
        });
    ComponentRegistry::Register<Icons::ActivityIconReplace>(
        "ActivityIconReplace", [](engine::Component& c, const ComponentFields& f) {
            static_cast<Icons::ActivityIconReplace&>(c).artCurrencyView =
                engine::Ref<ArtCurrency::View::ArtCurrencyView>(
                    f.RefAs<ArtCurrency::View::ArtCurrencyView>("artCurrencyView"));
        });
    ComponentRegistry::Register<ActivityCollectMultiAnimView>(
        "ActivityCollectMultiAnimView", [](engine::Component& c, const ComponentFields& f) {
            // Templates are appended in the asset's order and the lists are not cleared first, so
            // reading the same component twice would double them.
            auto& view = static_cast<ActivityCollectMultiAnimView&>(c);
            // The item templates are view assets of the catalogs, by path.
            for (const auto& path : f.Strings("leftAniList"))
                view.leftAniList.push_back(ArtCore::ObjectTemplate::FromCatalog(path));
            for (const auto& path : f.Strings("rightAniList"))
                view.rightAniList.push_back(ArtCore::ObjectTemplate::FromCatalog(path));
            view.leftTextAni = f.RefAs<AnimationScript::Base::AnimationScriptBase>("leftTextAni");
            view.rightTextAni = f.RefAs<AnimationScript::Base::AnimationScriptBase>("rightTextAni");
            view.leftText = f.RefAs<engine::ui::Text>("leftText");
            view.rightText = f.RefAs<engine::ui::Text>("rightText");
            // Without the field the delay stays at the 0.1 the class starts with.
            view.nextDelay = static_cast<float>(f.Number("nextDelay", view.nextDelay));
        });
    ComponentRegistry::Register<ActivityCollectAnimView>(
        "ActivityCollectAnimView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ActivityCollectAnimView&>(c);
            view.leftAsg = f.RefAs<AnimationScript::Base::AnimationScriptGroup>("leftAsg");
            view.rightAsg = f.RefAs<AnimationScript::Base::AnimationScriptGroup>("rightAsg");
            view.numText = f.RefAs<engine::ui::Text>("numText");
        });
    ComponentRegistry::Register<ActivityTimerView>(
        "ActivityTimerView", [](engine::Component& c, const ComponentFields& f) {
            auto& timer = static_cast<ActivityTimerView&>(c);
            timer.timerText = f.RefAs<engine::ui::Text>("timerText");
            timer.timerTextShadow = f.RefAs<engine::ui::Text>("timerTextShadow");
            timer.stateText = f.RefAs<engine::ui::Text>("stateText");
            // Held as a plain Behaviour, so the asset may name any kind of behaviour here.
            timer.clockAni = f.RefAs<engine::Behaviour>("clockAni");
        });
    ComponentRegistry::Register<ActivityEntranceView>(
        "ActivityEntranceView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ActivityEntranceView&>(c);
            // The layout shows or hides top and sets the height of left and right, while the Ani
            // objects are the ones that slide in and out. The two sets need to be different
            // objects: ResetAnimation puts the sliding ones at zero, which would undo a height set
            // by the layout.
            view.top = ObjectRef(f, "top");
            view.left = ObjectRef(f, "left");
            view.right = ObjectRef(f, "right");
            view.topAni = ObjectRef(f, "topAni");
            view.leftAni = ObjectRef(f, "leftAni");
            view.rightAni = ObjectRef(f, "rightAni");
            view.teamLeftBottom = ObjectRef(f, "teamLeftBottom");
            view.teamRightBottom = ObjectRef(f, "teamRightBottom");
            view.iconParentView = ObjectRef(f, "iconParentView");
            // The order of these lists is the order in which slots are filled, and the first slot
            // counts as index 1.
            view.topIconViews = ObjectRefs(f, "topIconViews");
            view.leftIconViews = ObjectRefs(f, "leftIconViews");
            view.rightIconViews = ObjectRefs(f, "rightIconViews");
            // These are the icons that come with the asset; Awake appends one more for each icon
            // plug-in.
            view.iconViews = TypedRefs<BaseActivityIconView>(f, "iconViews");
            view.columnViews = TypedRefs<ActivityColumnView>(f, "columnViews");
        });
}

}  // namespace Corvane::Activity::Entrance::Ui
