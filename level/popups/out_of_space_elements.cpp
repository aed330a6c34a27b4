/*
 * Fills the out-of-space offer and turns its button presses into one yes or no answer for the
 * owner. Init reads the tile count for an asset, writes the texts and hands each continue button a
 * callback that leads back to the element. A pressed button compares the coin balance with the
 * recover price, reports the result through that chain and, when coins are short, goes on to the
 * shop or a toast. No coins are deducted here; that is left to whoever receives the answer. The
 * registration at the end connects these parts to view assets.
 */
#include "level/popups/out_of_space_elements.h"

#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "level/popups/popup_texts.h"
#include "level/popups/popup_wiring.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"
#include "state/store/asset_helper.h"
#include "state/store/user_asset.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/views/art_act_service.h"

namespace Corvane::GamePlayer::Popup {

void BagSpringMoveIcon::Init(std::int32_t num) {
    if (numberGreen) numberGreen->SetText(std::to_string(num));
}

// Style 3 with a big icon gives "icon_prop_resurrection_green_big"; style 0 with a small one gives
// "bag_spring_moves_icon_shop". The names must exist in the common atlas, where LoadSpriteRenderer
// looks them up.
std::string ReviveIconReplace::SpriteName(std::int32_t style, bool isBigIcon) {
    switch (style) {
        case 2:
            return isBigIcon ? "icon_prop_resurrection_yellow_big" : "icon_prop_resurrection_yellow_small";
        case 3:
            return isBigIcon ? "icon_prop_resurrection_green_big" : "icon_prop_resurrection_green_small";
        case 4:
            return isBigIcon ? "icon_prop_resurrection_blue_big" : "icon_prop_resurrection_blue_small";
        default:
            return isBigIcon ? "bag_spring_moves_icon" : "bag_spring_moves_icon_shop";
    }
}

void ReviveIconReplace::LoadSpriteRenderer(std::int32_t style) {
    auto service = ArtCore::IArtAssetsService::Instance();
    if (!icon || !service) return;
    // The address is the atlas path, then "#", then the sprite name inside it.
    const std::string address =
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common + "#" +
        SpriteName(style, isBigIcon);
    engine::Ref<engine::ui::Image> image = icon;
    // Captures the image reference rather than this component, and checks it because the load may
    // finish after the image is gone. A failed load brings no sprite, so the current picture
    // stays.
    auto onResult = [image](std::shared_ptr<engine::ui::Sprite> sprite, std::exception_ptr) {
        if (image && sprite) image->SetSprite(std::move(sprite));
    };
    StartRoutine(service->Get<engine::ui::Sprite>(ArtCore::ArtMonoBehaviour::GetContext(image.Get()), address,
                                                  std::move(onResult), image->GetGameObject()));
}

}  // namespace Corvane::GamePlayer::Popup

namespace Corvane::GamePlayer::Popup::OutOfSpace {

namespace {

using ServerData::Requests::Request;

// Off unless the config turns it on, in which case short coins lead to a toast only.
bool ShopSwitchOn() {
    return Config::ClientConfig::GameBoolValue("iap_shop_switch", false);
}

}  // namespace

void OutOfSpaceContinueBtn::Setup(AssetEnum assetEnum, std::function<void(bool)> clickAction) {
    _assetEnum = assetEnum;
    _clickAction = std::move(clickAction);
    // The price decides the face: 0 shows the free one, any other value the paid one. The price
    // text is filled in either case.
    const std::int32_t price = Request::GetRecoverPrice(assetEnum);
    if (freeFace) freeFace->SetActive(price == 0);
    if (paidFace) paidFace->SetActive(price != 0);
    if (priceText) priceText->SetText(FormatText(Text(ContinueTextId, ContinueText), std::to_string(price)));
}

void OutOfSpaceContinueBtn::ButtonPressed() {
    const std::int32_t coins = ServerData::UserAsset::GetAssetCount(AssetEnum::coin);
    // The price is read again at the press instead of being kept from Setup, so a changed price
    // counts. A balance equal to the price is enough: 100 coins pay a price of 100.
    if (coins >= Request::GetRecoverPrice(_assetEnum)) {
        if (_clickAction) _clickAction(true);
        return;
    }
    // The owner hears about the refusal before the shop or a toast appears.
    if (_clickAction) _clickAction(false);
    if (!ShopSwitchOn()) {
        Toast(Text(CoinsShortTextId, CoinsShortText));
        return;
    }
    // Set before the shop opens, so that the source is already in place when it does.
    Shop::IAPManager::Instance().UiSource = ShopUiSource;
    // A shop that closes before the call returns never showed: the player is told instead.
    struct ShopCall {
        bool returned = false;
        bool closedAtOnce = false;
    };
    // Shared because the close callback can run long after this method has returned and its locals
    // are gone.
    auto call = std::make_shared<ShopCall>();
    Shop::IIAPHelper::Instance().ShowIAPShop(ShopStartPage, "coin_no_enough", Shop::IAPShopParam{false},
                                             [call] {
                                                 // A close during ShowIAPShop finds returned still
                                                 // false and sets closedAtOnce, which leads to the
                                                 // toast below. A close after the player has seen the
                                                 // shop finds it true and does nothing.
                                                 if (!call->returned) call->closedAtOnce = true;
                                             });
    // Must come directly after the call: set earlier, it would hide an immediate close.
    call->returned = true;
    if (call->closedAtOnce) Toast(Text(CoinsShortTextId, CoinsShortText));
}

void OutOfSpaceElementView::Init(AssetEnum assetEnum, std::int32_t languageId,
                                 std::function<void(bool)> clickAction) {
    _clickAction = std::move(clickAction);
    const std::int32_t num = ServerData::Helper::AssetHelper::GetTargetCount(assetEnum);
    if (auto* icon = bagSpringMoveIcon.Get()) icon->Init(num);
    // The fallback follows the id: AdContentTextId gets the ad wording, any other id the plain
    // one. The count then replaces {0}, so 3 reads "Clear 3 tiles...".
    const char* fallback = languageId == AdContentTextId ? AdContentText : ContentText;
    if (content) content->SetText(FormatText(Text(languageId, fallback), std::to_string(num)));
    // The buttons go through the element instead of copying the callback, so they reach the one
    // from the latest Init, and a press after the element is gone does nothing.
    engine::Ref<OutOfSpaceElementView> self = this;
    for (auto* button : {continueBtn.Get(), continueBtnExtra.Get()})
        if (button)
            button->Setup(assetEnum, [self](bool canPay) {
                if (self && self->_clickAction) self->_clickAction(canPay);
            });
}

// Reports true without the coin comparison that the continue buttons make.
void OutOfSpaceElementView::WatchAdButtonPressed() {
    if (_clickAction) _clickAction(true);
}

// Each name must match the one used in the view asset, and each cast the type it is registered
// with.
void RegisterOutOfSpaceElementComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<BagSpringMoveIcon>(
        "BagSpringMoveIcon", [](engine::Component& c, const ComponentFields& f) {
            static_cast<BagSpringMoveIcon&>(c).numberGreen = f.RefAs<engine::ui::Text>("numberGreen");
        });
    ComponentRegistry::Register<ReviveIconReplace>("ReviveIconReplace",
                                                   [](engine::Component& c, const ComponentFields& f) {
                                                       auto& r = static_cast<ReviveIconReplace&>(c);
                                                       r.icon = f.RefAs<engine::ui::Image>("icon");
                                                       // The current value is passed as the default, so an
                                                       // asset without this field keeps the small icon.
                                                       r.isBigIcon = f.Bool("isBigIcon", r.isBigIcon);
                                                   });
    ComponentRegistry::Register<OutOfSpaceContinueBtn>(
        "OutOfSpaceContinueBtn", [](engine::Component& c, const ComponentFields& f) {
            auto& b = static_cast<OutOfSpaceContinueBtn&>(c);
            b.priceText = f.RefAs<engine::ui::Text>("priceText");
            b.freeFace = f.RefObject("freeFace");
            b.paidFace = f.RefObject("paidFace");
            OnClick(f, "button", b, &OutOfSpaceContinueBtn::ButtonPressed);
        });
    ComponentRegistry::Register<OutOfSpaceElementView>(
        "OutOfSpaceElementView", [](engine::Component& c, const ComponentFields& f) {
            auto& e = static_cast<OutOfSpaceElementView&>(c);
            // Either button may be missing from an asset, and Init skips the absent one.
            e.continueBtn = f.RefAs<OutOfSpaceContinueBtn>("continueBtn");
            e.continueBtnExtra = f.RefAs<OutOfSpaceContinueBtn>("continueBtnExtra");
            e.bagSpringMoveIcon = f.RefAs<BagSpringMoveIcon>("bagSpringMoveIcon");
            e.content = f.RefAs<engine::ui::Text>("content");
            OnClick(f, "watchAdButton", e, &OutOfSpaceElementView::WatchAdButtonPressed);
        });
}

}  // namespace Corvane::GamePlayer::Popup::OutOfSpace
