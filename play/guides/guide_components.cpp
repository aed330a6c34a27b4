/*
 * Ties the guide components to view assets: each registration pairs a type name with a function
 * that fills a component's members from the asset's fields. The functions only bind references and
 * flags, and the behaviour stays in the components themselves. The one piece of wiring done here
 * is the story popup's shade, whose click is passed on to the popup. The warning tips have their
 * own registration function, so they can be registered apart from the rest.
 */
#include "play/guides/guide_components.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "play/guides/collect_by_guide_popup.h"
#include "play/guides/guide_tips.h"
#include "play/guides/prop_use_guide_popup.h"
#include "play/guides/strong_guide_popup_main_story.h"
#include "play/guides/warning_tips.h"

namespace Corvane::GamePlayer::Guide {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::TransformOf;

}  // namespace

void RegisterWarningTipsComponent() {
    ComponentRegistry::Register<WarningTipsView>(
        "WarningTipsView", [](engine::Component& c, const ComponentFields& f) {
            // The cast is unchecked and relies on the type given to Register, so the two must be
            // changed together.
            auto& view = static_cast<WarningTipsView&>(c);
            view.isBig = f.Bool("isBig", false);
            view.particle = f.RefAs<Infrastructure::Component::Particles::ParticleCallback>("particle");
        });
}

void RegisterGuideComponents() {
    // The strings are the field names looked up in the asset; renaming a member here is free, but
    // renaming a string cuts it off from assets that use the old name. GuideTips tests these
    // references before using them, and without bg it measures bgTransform instead.
    ComponentRegistry::Register<GuideTips>("GuideTips", [](engine::Component& c, const ComponentFields& f) {
        auto& tips = static_cast<GuideTips&>(c);
        tips.arrowTransform = TransformOf(f, "arrowTransform");
        tips.bgTransform = TransformOf(f, "bgTransform");
        tips.bg = f.RefAs<engine::ui::Image>("bg");
        tips.content = f.RefAs<engine::ui::Text>("content");
        tips.animatorTips = f.RefAs<engine::anim::Animator>("animatorTips");
        tips.animatorArrow = f.RefAs<engine::anim::Animator>("animatorArrow");
    });
    ComponentRegistry::Register<PropUseGuidePopup>("PropUseGuidePopup",
                                                   [](engine::Component& c, const ComponentFields& f) {
                                                       auto& popup = static_cast<PropUseGuidePopup&>(c);
                                                       // The popup reads its template fields from the same
                                                       // set that holds its own, so one asset entry
                                                       // describes both.
                                                       popup.ApplyTemplateFields(f);
                                                       popup.tips = f.RefAs<GuideTips>("tips");
                                                   });
    ComponentRegistry::Register<MainStory::StrongGuidePopupMainStory>(
        "StrongGuidePopupMainStory", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<MainStory::StrongGuidePopupMainStory&>(c);
            popup.ApplyTemplateFields(f);
            popup.tips = f.RefAs<GuideTips>("tips");
            // The shade behind the popup closes it, when the guide allows.
            if (auto* shade = f.RefAs<engine::ui::Button>("shade")) {
                // The button keeps this handler for as long as it lives, so it holds a checked
                // reference; a click after the popup is gone does nothing.
                engine::Ref<MainStory::StrongGuidePopupMainStory> self = &popup;
                shade->onClick.Add([self] {
                    if (self) self->OnShadowClick();
                });
            }
        });
    ComponentRegistry::Register<CollectByGuidePopup>(
        "CollectByGuidePopup", [](engine::Component& c, const ComponentFields& f) {
            auto& flight = static_cast<CollectByGuidePopup&>(c);
            flight.propTrans = TransformOf(f, "propTrans");
            // endMoveAni sets the length of the flight: its completion triggers the ending, and
            // without it the item is treated as having arrived at once. The scale tween is played
            // alongside and nothing waits for it.
            flight.endMoveAni = f.RefAs<Infrastructure::Animation::DoTween::DoTweenAnimation>("endMoveAni");
            flight.endScaleAni = f.RefAs<Infrastructure::Animation::DoTween::DoTweenAnimation>("endScaleAni");
            flight.triggerParticle =
                f.RefAs<Infrastructure::Component::Particles::ParticleCallback>("triggerParticle");
        });
}

}  // namespace Corvane::GamePlayer::Guide
