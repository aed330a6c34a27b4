// The treasure screens' components, by the names their view assets use: each part is named for
// the event it belongs to and takes that event's differences.
#include <memory>
#include <string>

#include "activities/contests/treasure/screens/treasure_icon_view.h"
#include "activities/contests/treasure/screens/treasure_popups.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/art_currency_view.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/components/animator_callback.h"
#include "ui_kit/scroll/cell_button.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace Corvane::Activity::Systems::Treasure {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

using engine::view::ObjectRef;
using engine::view::RefOf;
// Gives an empty reference when the field names no object or the object's transform is not a
// RectTransform, so users of the result must test it, as SetBarProgress does.
engine::Ref<engine::ui::RectTransform> RectOf(const ComponentFields& f, const char* name) {
    auto* object = f.RefObject(name);
    return engine::Ref<engine::ui::RectTransform>(
        object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr);
}

// A copy template written inline in the view asset.
ArtCore::ObjectTemplate TemplateOf(const ComponentFields& f, const char* name) {
    // An absent field gives an empty template instead of parsing nothing. The second argument to
    // Parse extends the context with the field's name, so nested templates keep a full path.
    if (!f.Has(name)) return {};
    return ArtCore::ObjectTemplate(engine::view::ViewAsset::Parse(f.Json(name), f.Context() + "." + name));
}

// Wires a button to a method of the component; a field without a button is skipped. Callers name T
// explicitly as the base class, since the target is a derived popup or icon while the handler
// belongs to the base, and deduction from both would conflict.
template <class T>
void OnClick(const ComponentFields& f, const char* name, T* target, void (T::*handler)()) {
    auto* button = f.RefAs<engine::ui::Button>(name);
    if (!button) return;
    // The button may outlive the component, so the handler holds a reference and a click after the
    // component is gone does nothing.
    engine::Ref<T> self(target);
    button->onClick.Add([self, handler] {
        if (self) (self.Get()->*handler)();
    });
}

// Registers the same part classes under one event's prefix: "GoldenTreasure" with "ProgressView"
// becomes "GoldenTreasureProgressView". The classes are shared, so the name in the view asset
// decides which event's traits a part gets.
void RegisterParts(const std::string& prefix, const TreasureScreenTraits& traits) {
    // The factories run later and keep just this address, so the traits object must outlive the
    // registrations.
    const TreasureScreenTraits* t = &traits;
    ComponentRegistry::Register<TreasureTaskRewardItemView>(
        prefix + "TaskRewardItemView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<TreasureTaskRewardItemView&>(c).artCurrencyView =
                RefOf<ArtCurrency::View::ArtCurrencyView>(f, "artCurrencyView");
        });
    ComponentRegistry::Register<TreasureProgressView>(
        prefix + "ProgressView", [t](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<TreasureProgressView&>(c);
            // Replaces the Golden default set in the class. Without it, a Bounty bar would run
            // with Golden's easing, frame count and start width.
            view.SetTraits(*t);
            view.progressBar = RectOf(f, "progressBar");
            view.progressText = RefOf<engine::ui::Text>(f, "progressText");
            view.progressTextShadow = RefOf<engine::ui::Text>(f, "progressTextShadow");
            view.rewardItemView = RefOf<TreasureTaskRewardItemView>(f, "rewardItemView");
            view.rewardDisappearCallback =
                RefOf<Infrastructure::Component::AnimatorCallback>(f, "rewardDisappearCallback");
            view.rewardAnimator = RefOf<engine::anim::Animator>(f, "rewardAnimator");
            view.collectParticleSystem = RefOf<engine::fx::ParticleSystem>(f, "collectParticleSystem");
            // Left at 0, the bar stays at its start width whatever the share, and BarShare reports
            // 0.
            view.totalWidth = static_cast<float>(f.Number("totalWidth", 0));
        });
    ComponentRegistry::Register<TreasureCollectView>(
        prefix + "CollectView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<TreasureCollectView&>(c);
            view.collectText = RefOf<engine::ui::Text>(f, "collectText");
            view.animationGroup = RefOf<AnimationScript::Base::AnimationScriptGroup>(f, "animationGroup");
        });
    ComponentRegistry::Register<TreasureCellIndexView>(
        prefix + "CellIndexView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<TreasureCellIndexView&>(c);
            view.indexTextRed = RefOf<engine::ui::Text>(f, "indexTextRed");
            view.indexTextGreen = RefOf<engine::ui::Text>(f, "indexTextGreen");
            view.completedIcon = ObjectRef(f, "completedIcon");
            view.unCompleteIcon = ObjectRef(f, "unCompleteIcon");
            view.currentGo = ObjectRef(f, "currentGo");
            view.indexIconTop = ObjectRef(f, "indexIconTop");
            view.indexIconBottom = ObjectRef(f, "indexIconBottom");
            view.indexIconNormal = ObjectRef(f, "indexIconNormal");
        });
    ComponentRegistry::Register<TreasureTaskRewardView>(
        prefix + "TaskRewardView", [t](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<TreasureTaskRewardView&>(c);
            // The reward view starts with Golden's traits as well, so the event's own must be set
            // here before the view is used.
            view.SetTraits(*t);
            view.taskRewardItemView = RefOf<TreasureTaskRewardItemView>(f, "taskRewardItemView");
            view.taskRewardLockView = ObjectRef(f, "taskRewardLockView");
            view.taskRewardClaimView = ObjectRef(f, "taskRewardClaimView");
            view.finishText = ObjectRef(f, "finishText");
            view.boxButton = RefOf<UI::CellButton>(f, "boxButton");
            // The bubbles are templates, not references to existing objects; OpenBubble receives
            // one of them when a tip has to be shown.
            view.textBubblePopup = TemplateOf(f, "textBubblePopup");
            view.boxBubblePopup = TemplateOf(f, "boxBubblePopup");
            view.lockAni = RefOf<AnimationScript::Base::AnimationScriptBase>(f, "lockAni");
        });
    ComponentRegistry::Register<TreasureCellView>(
        prefix + "CellView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<TreasureCellView&>(c);
            view.rewardTaskView = RefOf<TreasureTaskRewardView>(f, "rewardTaskView");
            view.indexView = RefOf<TreasureCellIndexView>(f, "indexView");
        });
    ComponentRegistry::Register<TreasureScrollView>(
        prefix + "ScrollView", [t](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<TreasureScrollView&>(c);
            view.SetTraits(*t);
            view.scrollView = RefOf<UI::UiScrollView>(f, "scrollView");
            view.mask = RefOf<UI::UiScrollMask>(f, "mask");
            // Cleared first, so that applying the fields again to the same view does not double
            // the list.
            view.sampleCells.clear();
            // An entry without cellType gets 0, the same number TreasureCellMeta passes to its
            // base. Each entry's template is read from the entry itself, not from the view's own
            // fields.
            for (const auto& item : f.Items("sampleCells"))
                view.sampleCells.push_back({item.Int("cellType", 0), TemplateOf(item, "view")});
        });
}

// Popup must derive from TreasurePopup, whose public fields are filled here. No traits are set,
// because the concrete popup's constructor has already bound them; the scroll and progress views
// inside it get theirs from their own registrations in RegisterParts.
template <class Popup>
void RegisterPopup(const char* name) {
    ComponentRegistry::Register<Popup>(name, [](engine::Component& c, const ComponentFields& f) {
        auto& popup = static_cast<Popup&>(c);
        popup.ApplyTemplateFields(f);
        popup.scrollView = RefOf<TreasureScrollView>(f, "scrollView");
        popup.timerView = RefOf<Entrance::Ui::ActivityTimerView>(f, "timerView");
        popup.titleText = RefOf<engine::ui::Text>(f, "titleText");
        popup.stateText = RefOf<engine::ui::Text>(f, "stateText");
        popup.progressView = RefOf<TreasureProgressView>(f, "progressView");
        // The close button is wired but not kept as a field; after this, the click handler is its
        // link to the popup.
        OnClick<TreasurePopup>(f, "closeButton", &popup, &TreasurePopup::CloseButtonPressed);
    });
}

// A guide has no views to fill, so beyond the template fields it needs just its two buttons. Both
// handlers live in TreasureGuidePopup, which is why one function serves both events.
template <class Popup>
void RegisterGuide(const char* name) {
    ComponentRegistry::Register<Popup>(name, [](engine::Component& c, const ComponentFields& f) {
        auto& popup = static_cast<Popup&>(c);
        popup.ApplyTemplateFields(f);
        OnClick<TreasureGuidePopup>(f, "closeButton", &popup, &TreasureGuidePopup::CloseButtonPressed);
        OnClick<TreasureGuidePopup>(f, "playButton", &popup, &TreasureGuidePopup::PlayButtonPressed);
    });
}

template <class Icon>
void RegisterIcon(const char* name) {
    ComponentRegistry::Register<Icon>(name, [](engine::Component& c, const ComponentFields& f) {
        auto& icon = static_cast<Icon&>(c);
        // The type comes from the icon's traits and not from the view asset, so an asset cannot
        // bind an icon to the other event.
        icon.activityType = icon.Traits().TypeValue();
        icon.timerView = RefOf<Entrance::Ui::ActivityTimerView>(f, "timerView");
        icon.progressView = RefOf<TreasureProgressView>(f, "progressView");
        // Kept as a template, unlike the timer and progress views, which are references to objects
        // already in the view.
        icon.collectView = TemplateOf(f, "collectView");
        OnClick<TreasureIconView>(f, "button", &icon, &TreasureIconView::IconPressed);
    });
}

}  // namespace

// The parts are registered along with the icons because an icon's asset names them, such as its
// progress view. Each prefix must match the names used in that event's assets.
void RegisterTreasureIconViews() {
    RegisterParts("GoldenTreasure", TreasureScreenTraits::Golden());
    RegisterParts("BountyTreasure", TreasureScreenTraits::Bounty());
    RegisterIcon<GoldenTreasure::IconView::GoldenTreasureIconView>("GoldenTreasureIconView");
    RegisterIcon<BountyTreasure::IconView::BountyTreasureIconView>("BountyTreasureIconView");
}

// Includes the icon registration, since popups and icons share the parts. Start-up code that calls
// this must not also call RegisterTreasureIconViews, or the part and icon names would be
// registered twice.
void RegisterTreasurePopupViews() {
    RegisterTreasureIconViews();
    RegisterPopup<GoldenTreasure::GoldenTreasurePopup>("GoldenTreasurePopup");
    RegisterPopup<BountyTreasure::BountyTreasurePopup>("BountyTreasurePopup");
    RegisterGuide<GoldenTreasure::GoldenTreasureGuidePopup>("GoldenTreasureGuidePopup");
    RegisterGuide<BountyTreasure::BountyTreasureGuidePopup>("BountyTreasureGuidePopup");
}

}  // namespace Corvane::Activity::Systems::Treasure
