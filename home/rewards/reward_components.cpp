/*
 * Ties the names used in the view's asset to C++ types: each registration pairs a type name with a
 * function that copies named fields into a component of that type. These functions only store
 * references, templates and numbers; the popups and item views use them later, when a show runs.
 * ApplyBase and ApplyTip hold the fields that several types share. A quoted field name has to
 * match the asset, while the member beside it can be renamed freely. Missing references are not
 * reported here; the popups test the ones they use for null.
 */
#include "home/rewards/reward_components.h"

#include <vector>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/currency/currency_components.h"
#include "home/rewards/art_reward_ui_prefab.h"
#include "home/rewards/reward_popups.h"
#include "home/rewards/reward_views.h"

namespace ArtReward {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;
using namespace View;

// The cast is unchecked, so T has to be the type named in the enclosing Register call; with
// another type the writes would go to the wrong object layout.
template <class T>
T& As(engine::Component& c) {
    return static_cast<T&>(c);
}

// Fills the four parts common to the three popups, each of which BaseRewardPopup skips when null
// as it plays the appear and hide animations. Each popup's function calls this before reading its
// own fields, so a new shared part needs a line here only.
void ApplyBase(BaseRewardPopup& p, const ComponentFields& f) {
    p.titleView = f.RefAs<RewardTitleView>("titleView");
    p.tipView = f.RefAs<RewardTipView>("tipView");
    p.detailsView = f.RefAs<RewardDetailsView>("detailsView");
    p.detailsTipView = f.RefAs<RewardTipView>("detailsTipView");
}

// `text` is the asset's key for the label, as the two users differ: "tipText" for RewardTipView
// and "detailsText" for RewardDetailsView. Both fill the member tipText, so code that handles a
// RewardTipView works on either.
void ApplyTip(RewardTipView& v, const ComponentFields& f, const char* text) {
    v.tipText = f.RefAs<engine::ui::Text>(text);
    v.showAni = f.RefAs<Tween>("showAni");
    v.hideAni = f.RefAs<Tween>("hideAni");
}

}  // namespace

void RegisterArtRewardComponents() {
    ArtCurrency::View::RegisterCurrencyComponents();
    ComponentRegistry::Register<RewardTitleView>("RewardTitleView",
                                                 [](engine::Component& c, const ComponentFields& f) {
                                                     auto& v = As<RewardTitleView>(c);
                                                     v.titleText = f.RefAs<engine::ui::Text>("titleText");
                                                     v.hideAni = f.RefAs<Tween>("hideAni");
                                                     v.posGo = f.RefObject("posGo");
                                                     v.textCurveArise = f.RefAs<Tween>("textCurveArise");
                                                     v.textArise = f.RefAs<Tween>("textArise");
                                                     // The member's present value is passed as the
                                                     // fallback, so an asset without "topSize" leaves it
                                                     // as it was. The other Float calls follow the same
                                                     // pattern.
                                                     v.topSize = Float(f, "topSize", v.topSize);
                                                 });
    ComponentRegistry::Register<RewardTipView>(
        "RewardTipView",
        [](engine::Component& c, const ComponentFields& f) { ApplyTip(As<RewardTipView>(c), f, "tipText"); });
    ComponentRegistry::Register<RewardDetailsView>("RewardDetailsView",
                                                   [](engine::Component& c, const ComponentFields& f) {
                                                       ApplyTip(As<RewardDetailsView>(c), f, "detailsText");
                                                   });
    ComponentRegistry::Register<RewardItemView>(
        "RewardItemView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<RewardItemView>(c);
            v.appearAni = f.RefAs<Tween>("appearAni");
            v.idleAni = f.RefAs<engine::anim::Animator>("idleAni");
            v.endAni = f.RefAs<Tween>("endAni");
            v.endCoinParticle = f.RefAs<engine::fx::ParticleSystem>("endCoinParticle");
            v.endLifeParticle = f.RefAs<engine::fx::ParticleSystem>("endLifeParticle");
            v.endPropParticle = f.RefAs<engine::fx::ParticleSystem>("endPropParticle");
            v.idlePropParticle = f.RefAs<engine::fx::ParticleSystem>("idlePropParticle");
            v.ariseAni = f.RefAs<Tween>("ariseAni");
            v.bigAni = f.RefAs<Tween>("bigAni");
            v.hideAni = f.RefAs<Tween>("hideAni");
            v.currencyView = f.RefAs<ArtCurrency::View::ArtCurrencyView>("currencyView");
        });
    ComponentRegistry::Register<RewardBoxView>(
        "RewardBoxView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<RewardBoxView>(c);
            v.boxBodySprite = f.RefAs<ArtCore::ArtImageView>("boxBodySprite");
            v.boxLidOpenSprite = f.RefAs<ArtCore::ArtImageView>("boxLidOpenSprite");
            v.boxLidCloseSprite = f.RefAs<ArtCore::ArtImageView>("boxLidCloseSprite");
            v.animator = f.RefAs<engine::anim::Animator>("animator");
            v.openParticle = f.RefAs<engine::fx::ParticleSystem>("openParticle");
            v.openedParticle = f.RefAs<engine::fx::ParticleSystem>("openedParticle");
        });
    ComponentRegistry::Register<RewardBoxFlyAnimation>(
        "RewardBoxFlyAnimation", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<RewardBoxFlyAnimation>(c);
            v.startMarker = f.RefObject("startMarker");
            v.controlMarker = f.RefObject("controlMarker");
            v.endMarker = f.RefObject("endMarker");
            v.duration = Float(f, "duration", v.duration);
            v.scaleAnimation = f.RefAs<Tween>("scaleAnimation");
            v.fullScreeFadeAnimation = f.RefAs<Tween>("fullScreeFadeAnimation");
        });
    ComponentRegistry::Register<FlyRewardBoxView>(
        "FlyRewardBoxView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = As<FlyRewardBoxView>(c);
            v.fullCover = f.RefAs<engine::ui::Image>("fullCover");
            v.flyAnimation = f.RefAs<RewardBoxFlyAnimation>("flyAnimation");
        });
    ComponentRegistry::Register<RewardOnePopup>("RewardOnePopup",
                                                [](engine::Component& c, const ComponentFields& f) {
                                                    auto& p = As<RewardOnePopup>(c);
                                                    ApplyBase(p, f);
                                                    p.fullScreen = f.RefAs<engine::ui::Image>("fullScreen");
                                                    // A view that already stands in the asset and is
                                                    // shown directly; the other two popups read
                                                    // "rewardItem" as a template and copy it once per
                                                    // slot.
                                                    p.rewardItem = f.RefAs<RewardItemView>("rewardItem");
                                                });
    ComponentRegistry::Register<RewardMultiplePopup>(
        "RewardMultiplePopup", [](engine::Component& c, const ComponentFields& f) {
            auto& p = As<RewardMultiplePopup>(c);
            ApplyBase(p, f);
            p.fullScreen = f.RefAs<engine::ui::Image>("fullScreen");
            // The template has to contain a RewardItemView: CopyItemViews leaves a copy without
            // one out of the item list, so it would be neither shown nor collected.
            p.rewardItem = ArtCore::ObjectTemplate::FromField(f, "rewardItem");
            // Searched by child name for the layout that fits the item count, so renaming its
            // children in the asset leaves the popup without items.
            p.rewardTargets = f.RefObject("rewardTargets");
            p.center = f.RefObject("center");
            // Seconds between the starts of two items' appearances; the next field does the same
            // for their departures. With 0.1 and 0.2, ten items start appearing over 0.9 s and
            // start leaving over 1.8 s.
            p.itemNextDelay = Float(f, "itemNextDelay", p.itemNextDelay);
            p.itemCollectDelay = Float(f, "itemCollectDelay", p.itemCollectDelay);
        });
    ComponentRegistry::Register<RewardBoxPopup>(
        "RewardBoxPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& p = As<RewardBoxPopup>(c);
            ApplyBase(p, f);
            p.fullScreen = f.RefAs<engine::ui::Image>("fullScreen");
            // Kept as an object because the popup also hides the whole box and reads its position.
            // InitBox takes the RewardBoxView from it with GetComponent, so that component has to
            // sit on this very object.
            p.rewardBox = f.RefObject("rewardBox");
            p.rewardItem = ArtCore::ObjectTemplate::FromField(f, "rewardItem");
            p.flyRewardBoxView = f.RefAs<FlyRewardBoxView>("flyRewardBoxView");
            p.rewardTargets = f.RefObject("rewardTargets");
            p.center = f.RefObject("center");
            p.itemStartDelay = Float(f, "itemStartDelay", p.itemStartDelay);
            p.itemNextDelay = Float(f, "itemNextDelay", p.itemNextDelay);
            p.itemCollectDelay = Float(f, "itemCollectDelay", p.itemCollectDelay);
        });
    ComponentRegistry::Register<Art::ArtAssetsPopupView>(
        "ArtAssetsPopupView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = As<Art::ArtAssetsPopupView>(c);
            // The template fields go first: coverAlpha then takes its own key or falls back on
            // what the member holds after this call.
            view.ApplyTemplateFields(f);
            view.coverAlpha = Float(f, "coverAlpha", view.coverAlpha);
        });
    // Unlike the entries above, this passes no field function; the view's three popup references
    // are not filled here.
    Art::ArtRewardUIPrefab::Register<Art::ArtRewardUIPrefab>();
}

}  // namespace ArtReward
