/*
 * Opens the play screen's offer and settings popups, and tells the component registry how to fill
 * popups from view assets. The Show methods keep nothing: each passes its parameter and close
 * callback to OpenOrClose with the popup type to open. Registration is the other half: for a
 * component name it files a function that copies named asset fields into the component and ties
 * buttons to its methods. Popups with their own registration function are pulled in through it.
 */
#include "level/popups/level_popups.h"

#include <exception>
#include <utility>

#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/popups/buy_prop_popup.h"
#include "level/popups/core_play_settings_popup.h"
#include "level/popups/let_help_start_flow.h"
#include "level/popups/level_failed_popup.h"
#include "level/popups/level_pass_components.h"
#include "level/popups/out_of_space_popup.h"
#include "level/popups/popup_wiring.h"
#include "level/popups/pre_game_popup.h"
#include "play/bars/bottom_view.h"
#include "play/bars/prop_view.h"
#include "shop/retention/remain_service.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

}  // namespace

// The popup type is the only thing that differs between the three Show methods. Param and callback
// are moved, so this object holds no reference to either afterwards.
void LevelPopups::ShowOutOfSpacePopup(std::shared_ptr<View::PopupOutOfSpaceParam> param, Close onClose) {
    OpenOrClose<OutOfSpace::OutOfSpacePopup>(std::move(param), std::move(onClose));
}

void LevelPopups::ShowCorePlaySettingsPopup(std::shared_ptr<View::CorePlaySettingsPopupParam> param,
                                            Close onClose) {
    OpenOrClose<Settings::CorePlaySettingsPopup>(std::move(param), std::move(onClose));
}

void LevelPopups::ShowBuyPropPopup(std::shared_ptr<View::BuyPropPopupParam> param, Close onClose) {
    OpenOrClose<BuyPropPopup>(std::move(param), std::move(onClose));
}

// Assets naming these components can only have their fields filled after this has run, so call it
// before such an asset is built.
void RegisterLevelPopupComponents() {
    RegisterLevelPassComponents();
    // The buy offer shows the booster's art through the booster bar's icon view, also on home.
    View::CorePlay::Bottom::RegisterBottomComponents();
    // The name is the key under which assets refer to the component. The cast below is unchecked
    // and relies on the registered type and the cast type being the same, so change both together.
    ComponentRegistry::Register<BuyPropPopup>(
        "BuyPropPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<BuyPropPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.iconView = f.RefAs<View::CorePlay::Bottom::Prop::PropIconView>("iconView");
            popup.propCountText = f.RefAs<engine::ui::Text>("propCountText");
            popup.propNameText = f.RefAs<engine::ui::Text>("propNameText");
            popup.propDescText = f.RefAs<engine::ui::Text>("propDescText");
            popup.propPriceText = f.RefAs<engine::ui::Text>("propPriceText");
            popup.bannerParent = f.RefObject("bannerParent");
            // Buttons are not kept as fields: the asset's button name is tied straight to a method
            // of this popup.
            OnClick(f, "buyButton", popup, &BuyPropPopup::ContinueButtonPressed);
            OnClick(f, "closeButton", popup, &BuyPropPopup::CloseButtonPressed);
            OnClick(f, "shopButton", popup, &BuyPropPopup::JumpToPlayIAPShop);
        });
    // Files OutOfSpaceElementView among others, the type that three of the popup's fields below
    // refer to.
    OutOfSpace::RegisterOutOfSpaceElementComponents();
    ArtRemain::RegisterRemainComponents();
    ComponentRegistry::Register<OutOfSpace::OutOfSpacePopup>(
        "OutOfSpacePopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<OutOfSpace::OutOfSpacePopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.layoutWithAd = f.RefObject("layoutWithAd");
            popup.layoutNoAd = f.RefObject("layoutNoAd");
            // Three separate references of one type, each read under its own asset name.
            popup.outOfSpaceViewWithAd = f.RefAs<OutOfSpace::OutOfSpaceElementView>("outOfSpaceViewWithAd");
            popup.outOfSpaceViewNoAd = f.RefAs<OutOfSpace::OutOfSpaceElementView>("outOfSpaceViewNoAd");
            popup.outOfSpaceView = f.RefAs<OutOfSpace::OutOfSpaceElementView>("outOfSpaceView");
            popup.bannerParent = f.RefObject("bannerParent");
            popup.buttonExtraParent = f.RefObject("buttonExtraParent");
            popup.buttonExtraOne = f.RefObject("buttonExtraOne");
            popup.buttonExtraTwo = f.RefObject("buttonExtraTwo");
            popup.remainOutlet = f.RefAs<ArtRemain::ArtRemainOutletView>("remainOutlet");
            OnClick(f, "closeButton", popup, &OutOfSpace::OutOfSpacePopup::CloseButtonPressed);
        });
    RegisterStartFlowPopups();
    Home::PreGame::Ui::RegisterPreGamePopups();
    RegisterLevelFailPopupComponents();
    RegisterLevelPassComponents();
}

}  // namespace Corvane::GamePlayer::Popup
