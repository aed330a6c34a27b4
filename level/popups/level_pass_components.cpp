/*
 * Ties component names to C++ types, giving the registry for each one a function that copies named
 * asset fields into the component's members. For the pass, star and rate popups that function also
 * binds button presses to the popup's public methods, so the popup classes themselves contain no
 * wiring. RegisterLevelPassComponents is the entry point: it runs the four registration helpers
 * and then installs the level star start flow. The field names are plain strings, so renaming a
 * member here does not rename the field it is read from.
 */
#include "level/popups/level_pass_components.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "level/popups/celebrate_change_helper.h"
#include "level/popups/hard_level_plugin_quit_level_retain_popup.h"
#include "level/popups/level_pass_popup_v3.h"
#include "level/popups/level_pass_views.h"
#include "level/popups/level_star_popup.h"
#include "level/popups/popup_wiring.h"
#include "level/popups/rate_alert_popup.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::TransformOf;
using LevelPass::LevelPassPopupV3;
using Group = AnimationScript::Base::AnimationScriptGroup;
namespace PassView = LevelPass::View;

// Registers the parts that the pass popup is assembled from. RegisterPassPopup reads references to
// several of these types, so a view type added to the popup needs its own entry here as well.
void RegisterPassViews() {
    ComponentRegistry::Register<PassView::LevelPassStarsGroup>(
        "LevelPassStarsGroup", [](engine::Component& c, const ComponentFields& f) {
            // The static_cast is unchecked. It holds because the type given to Register and the
            // type cast to are the same, so both must change together in an entry.
            auto& v = static_cast<PassView::LevelPassStarsGroup&>(c);
            // ShowStars picks one of these four objects by star count. There is no four-star
            // object.
            v.oneStar = f.RefObject("oneStar");
            v.twoStar = f.RefObject("twoStar");
            v.threeStar = f.RefObject("threeStar");
            v.fiveStar = f.RefObject("fiveStar");
        });
    ComponentRegistry::Register<PassView::LevelPassPopupV3MatView>(
        "LevelPassPopupV3MatView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<PassView::LevelPassPopupV3MatView&>(c);
            // The order matters: LoadMats pairs mat1, mat2 and mat3 with the first, second and
            // third sprite name of the level type.
            v.mat1 = f.RefAs<engine::ui::Image>("mat1");
            v.mat2 = f.RefAs<engine::ui::Image>("mat2");
            v.mat3 = f.RefAs<engine::ui::Image>("mat3");
        });
    ComponentRegistry::Register<PassView::LevelPassPopupV3Bottom2CoinView>(
        "LevelPassPopupV3Bottom2CoinView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<PassView::LevelPassPopupV3Bottom2CoinView&>(c);
            v.coinText = f.RefAs<engine::ui::Text>("coinText");
            v.multipleText = f.RefAs<engine::ui::Text>("multipleText");
            v.buttonText = f.RefAs<engine::ui::Text>("buttonText");
            // The count-up tests this reference before using it, so the numbers still run when no
            // animator is set.
            v.coinAnimator = f.RefAs<engine::anim::Animator>("coinAnimator");
        });
    ComponentRegistry::Register<PassView::LevelPassPopupV3AwardCoinView>(
        "LevelPassPopupV3AwardCoinView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<PassView::LevelPassPopupV3AwardCoinView&>(c);
            v.coinTextView = f.RefAs<engine::ui::Text>("coinTextView");
            v.multipleText = f.RefAs<engine::ui::Text>("multipleText");
            v.buttonText = f.RefAs<engine::ui::Text>("buttonText");
            // The view keeps this object to show or hide it. The press is bound in
            // RegisterPassPopup, through a field of the popup that has the same name.
            v.awardButton = f.RefObject("awardButton");
            // UpdateCoinsNum and CountUp overwrite the localPosition of this transform, so a
            // position set in the asset does not survive them.
            v.coinTransform = TransformOf(f, "coinTransform");
            v.coinAnimator = f.RefAs<engine::anim::Animator>("coinAnimator");
        });
    ComponentRegistry::Register<PassView::LevelPassPopupV3OnlyCoinView>(
        "LevelPassPopupV3OnlyCoinView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<PassView::LevelPassPopupV3OnlyCoinView&>(c).coinTextView =
                f.RefAs<engine::ui::Text>("coinTextView");
        });
    ComponentRegistry::Register<PassView::LevelPassPopupV3TipView>(
        "LevelPassPopupV3TipView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<PassView::LevelPassPopupV3TipView&>(c);
            v.tipText = f.RefAs<engine::ui::Text>("tipText");
            v.showTAni = f.RefAs<Group>("showTAni");
            v.showFAni = f.RefAs<Group>("showFAni");
        });
    ComponentRegistry::Register<PassView::CelebrateTargetNormal>(
        "CelebrateTargetNormal", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<PassView::CelebrateTargetNormal&>(c);
            v.firstWinTAsg = f.RefAs<Group>("firstWinTAsg");
            v.firstWinFAsg = f.RefAs<Group>("firstWinFAsg");
            // Refers to the tip view type registered just above, not to a bare text, so the target
            // can reach the tip's two animation groups through it.
            v.tipView = f.RefAs<PassView::LevelPassPopupV3TipView>("tipView");
        });
    ComponentRegistry::Register<PassView::CelebrateChangeHelper>(
        "CelebrateChangeHelper", [](engine::Component& c, const ComponentFields& f) {
            // Read as the general CelebrateTarget type rather than CelebrateTargetNormal, so the
            // helper does not depend on that one kind of celebration.
            static_cast<PassView::CelebrateChangeHelper&>(c).popupChangeOld =
                f.RefAs<PassView::CelebrateTarget>("popupChangeOld");
        });
}

// Fills the pass popup and binds its buttons. The references must be in place before OnInit runs,
// because OnInit already picks the layout and sets labels through them.
void RegisterPassPopup() {
    ComponentRegistry::Register<LevelPassPopupV3>(
        "LevelPassPopupV3", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<LevelPassPopupV3&>(c);
            // Inherited fields are applied first, then the popup's own. The star and rate popups
            // below keep the same order.
            p.ApplyTemplateFields(f);
            // ChooseBottomLayout selects one of these four groups: 1 for the plain layout, 4 for a
            // win without coins, 5 when the ad offer is shown and 6 for coins without the offer.
            p.wellDone1Asg = f.RefAs<Group>("wellDone1Asg");
            p.wellDone4Asg = f.RefAs<Group>("wellDone4Asg");
            p.wellDone5Asg = f.RefAs<Group>("wellDone5Asg");
            p.wellDone6Asg = f.RefAs<Group>("wellDone6Asg");
            p.coinView = f.RefAs<PassView::LevelPassPopupV3OnlyCoinView>("coinView");
            p.awardView = f.RefAs<PassView::LevelPassPopupV3AwardCoinView>("awardView");
            p.bottom2CoinView = f.RefAs<PassView::LevelPassPopupV3Bottom2CoinView>("bottom2CoinView");
            p.matView = f.RefAs<PassView::LevelPassPopupV3MatView>("matView");
            // These two objects take turns: congratulateGo is active during the celebration, and
            // completeGo replaces it when the result is shown.
            p.congratulateGo = f.RefObject("congratulateGo");
            p.completeGo = f.RefObject("completeGo");
            p.homeButton = f.RefObject("homeButton");
            p.skipButton = f.RefObject("skipButton");
            p.bottom1Go = f.RefObject("bottom1Go");
            p.bottom2Go = f.RefObject("bottom2Go");
            p.bottom2HomeButton2 = f.RefObject("bottom2HomeButton2");
            p.bottom2HomeButton11 = f.RefObject("bottom2HomeButton11");
            p.bottom2HomeButton21 = f.RefObject("bottom2HomeButton21");
            p.bottom2AwardButton = f.RefObject("bottom2AwardButton");
            p.tipText = f.RefAs<engine::ui::Text>("tipText");
            p.starGroup = f.RefAs<PassView::LevelPassStarsGroup>("starGroup");
            p.celebrateChangeHelper = f.RefAs<PassView::CelebrateChangeHelper>("celebrateChangeHelper");
            // The four home buttons belong to different layouts and moments but share one handler,
            // so a further home button needs its name in this list to react to a press.
            for (const char* home :
                 {"homeButton", "bottom2HomeButton2", "bottom2HomeButton11", "bottom2HomeButton21"})
                OnClick(f, home, p, [](LevelPassPopupV3& popup) { popup.HomeButtonPressed(); });
            // Both award buttons lead to the same handler, which is why OnRewarded has to check
            // which layout is in use before it updates the coins.
            for (const char* award : {"bottom2AwardButton", "awardButton"})
                OnClick(f, award, p, [](LevelPassPopupV3& popup) { popup.MultipleCoinButtonPressed(); });
            OnClick(f, "skipButton", p, [](LevelPassPopupV3& popup) { popup.OnClickSkipBtn(); });
        });
}

// Registers the star notice with its star entries, and the rate prompt.
void RegisterLevelStarAndRate() {
    ComponentRegistry::Register<LeveStarPopupStar>(
        "LeveStarPopupStar", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<LeveStarPopupStar&>(c);
            v.hardTitle = f.RefAs<engine::ui::Text>("hardTitle");
            v.superHardTitle = f.RefAs<engine::ui::Text>("superHardTitle");
            v.hardGo = f.RefObject("hardGo");
            v.superHardGo = f.RefObject("superHardGo");
        });
    ComponentRegistry::Register<LevelStarPopup>(
        "LevelStarPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<LevelStarPopup&>(c);
            p.ApplyTemplateFields(f);
            p.title = f.RefAs<engine::ui::Text>("title");
            p.unlocked = f.RefAs<engine::ui::Text>("unlocked");
            p.tapToContinue = f.RefAs<engine::ui::Text>("tapToContinue");
            p.appearAnimationHard = f.RefAs<Group>("appearAnimationHard");
            // The three star entries share one type, so each has its own hard and super-hard title
            // and object.
            p.twoStar = f.RefAs<LeveStarPopupStar>("twoStar");
            p.threeStar = f.RefAs<LeveStarPopupStar>("threeStar");
            p.fiveStar = f.RefAs<LeveStarPopupStar>("fiveStar");
            p.hardContentTextGo = f.RefObject("hardContentTextGo");
            p.superHardContentTextGo = f.RefObject("superHardContentTextGo");
            p.hardContentText = f.RefAs<engine::ui::Text>("hardContentText");
            p.superHardContentText = f.RefAs<engine::ui::Text>("superHardContentText");
            // The tap target is not stored in the popup: it is looked up here just to bind Close.
            OnClick(f, "tapButton", p, [](LevelStarPopup& popup) { popup.Close(); });
        });
    using View::RateAlert::RateAlertPopup;
    ComponentRegistry::Register<RateAlertPopup>(
        "RateAlertPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& p = static_cast<RateAlertPopup&>(c);
            p.ApplyTemplateFields(f);
            // The popup's current value is passed as the fallback, so a missing field leaves the
            // interval declared by the class in force.
            p.interval = static_cast<float>(f.Number("interval", p.interval));
            // Cleared first because the loop appends. Filling the same popup twice would otherwise
            // double the list.
            p.animatorStars.clear();
            // An empty reference still adds a null entry, so the later stars keep their positions
            // in the list.
            for (auto* star : f.Refs("animatorStars"))
                p.animatorStars.emplace_back(star ? star->GetGameObject() : nullptr);
            // Builds the names star1Button to star5Button and passes the star number on: for n =
            // 3, a press on star3Button calls OnClock(3). The handler captures n by value because
            // it runs long after the loop variable is gone.
            for (int n = 1; n <= 5; ++n) {
                const std::string name = "star" + std::to_string(n) + "Button";
                OnClick(f, name.c_str(), p, [n](RateAlertPopup& popup) { popup.OnClock(n); });
            }
            OnClick(f, "closeButton", p, [](RateAlertPopup& popup) { popup.OnClose(); });
        });
}

// Reads just the marks of the quit popup. Unlike the popups above, this entry binds no buttons and
// does not call ApplyTemplateFields.
void RegisterHardLevelMarks() {
    using TriplePlugin::HardLevelPluginQuitLevelRetainPopup;
    ComponentRegistry::Register<HardLevelPluginQuitLevelRetainPopup>(
        "HardLevelPluginQuitLevelRetainPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<HardLevelPluginQuitLevelRetainPopup&>(c);
            v.HardLevelGO = f.RefObject("HardLevelGO");
            v.SuperHardLevelGO = f.RefObject("SuperHardLevelGO");
            v.HardLevelText = f.RefAs<engine::ui::Text>("HardLevelText");
            v.SuperHardLevelText = f.RefAs<engine::ui::Text>("SuperHardLevelText");
        });
}

}  // namespace

void RegisterLevelPassComponents() {
    RegisterPassViews();
    RegisterPassPopup();
    RegisterLevelStarAndRate();
    RegisterHardLevelMarks();
    // This step is not a registration: it hooks the star notice into the start flow, so leaving it
    // out would keep the component known but drop that hook.
    InstallLevelStarStartFlow();
}

}  // namespace Corvane::GamePlayer::Popup
