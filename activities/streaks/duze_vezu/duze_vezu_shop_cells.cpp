/*
 * Connects the pass to the shop and to the offer banner. RegisterDuzeVezuShopCells installs one
 * maker per cell type and the banner's opener, and must run before either can show the pass. A
 * maker adds the cell component; InitUi then fills the art cell's view, and HandleClick on both
 * cells goes through OpenPurchase, which pairs a fresh BuyParam with the caller's enableClick. The
 * banner's opener builds its own parameter instead, because its continue and close actions come
 * with the request.
 */
#include "activities/streaks/duze_vezu/duze_vezu_shop_cells.h"

#include <string>
#include <utility>

#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_data_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_screen_records.h"
#include "core/logic/object.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "shop/banner/ui/iap_banner_cells.h"
#include "shop/iap_manager.h"
#include "shop/iap_shop.h"
#include "shop/shop_view/art/art_iap_cell_views.h"
#include "shop/shop_view/iap_cell_makers.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "ui_kit/views/art_list_binding.h"

namespace Corvane::Activity::Systems::DuzeVezu {

namespace {

using IAP::Shop::Cell::IAPCellMakers;

// The first match wins, so a name used twice under root gives whichever object the search meets
// first. Null when no object bears the name.
engine::GameObject* Named(engine::GameObject& root, const std::string& name) {
    for (auto* t : root.GetComponentsInChildren<engine::Transform>(true))
        if (t->GetGameObject()->Name() == name) return t->GetGameObject();
    return nullptr;
}

// A missing object gives null instead of being dereferenced, so a view without one of the parts
// still gets its cell, with that reference left empty.
template <class T>
T* NamedComponent(engine::GameObject& root, const std::string& name) {
    auto* go = Named(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

std::shared_ptr<Popup::DuzeVezuBuyPopupParam> DuzeVezuShopCells::BuyParam() {
    auto param = std::make_shared<Popup::DuzeVezuBuyPopupParam>();
    // Runs only on the success popup's continue. The reward popup's coroutine is started before
    // the shop is popped, and the main popup opens from the reward popup's own callback, so it
    // waits for that one.
    param->BuySuccessContinue = [] {
        RuvelCoroutine::StartCoroutine(DuzeVezuArtHelper::OpenDuzeVezuRewardPopup(false, [] {
            DuzeVezuArtHelper::OpenDuzeVezuMainPopup(nullptr, DuzeVezuArtHelper::RuleActivityRefresh, true);
        }));
        Home::Popup::PopupManager::Instance().Pop<Shop::IAPShop>();
    };
    // Media and source are copied when the tap builds the parameter; later changes in the manager
    // do not reach a purchase screen that is already open.
    auto& manager = Shop::IAPManager::Instance();
    param->IapMedia = manager.IapMedia;
    param->IapSource = manager.UiSource;
    return param;
}

void DuzeVezuShopCells::OpenPurchase(std::function<void()> enableClick) {
    DuzeVezuArtHelper::OpenDuzeVezuBuyPopup(BuyParam(), std::move(enableClick));
}

void IAPCell103::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    IAPBaseCell::InitUi(std::move(meta));
    auto* view = GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPDuzeVezuCellPrefab>();
    // The base has run by now and set _iapMeta if the meta suits it. Without a live view or that
    // meta the cell stays as the base left it.
    if (!view || view->IsDestroyed() || !_iapMeta) return;
    // Wired before the data check, so the buy button gets its action even when the view has no
    // data yet.
    WireBuyAction(view->onClickBuy);
    auto data = view->Data();
    if (!data) return;
    const auto context = ArtCore::ArtListBinding::NewContext(DuzeVezuShopCells::SetDataContext);
    view->Scheme().showType.Set(context, *data,
                                Logic::Object(std::string(DuzeVezuShopCells::ShowTypeLeftBox)));
    ArtIAPCell::Def::IAPBasicCellData basic;
    basic.ProductId = _iapMeta->ProductId;
    // The title is a text id that the language manager resolves, with "" as its fallback. Without
    // a raw meta the name stays empty, and without a product the price does.
    if (_iapMeta->ShopRawMeta)
        basic.ProductName =
            Basic::Language::LanguageManager::Instance().GetTextWithId(_iapMeta->ShopRawMeta->Title, "");
    basic.ProductPrice = _iapMeta->Product ? _iapMeta->Product->GetLocalizedPrice() : std::string();
    view->Scheme().basicData.Set(context, *data,
                                 Logic::Object::Make<ArtIAPCell::Def::IAPBasicCellData>(basic));
}

void IAPCell103::HandleClick(std::function<void()> enableClick) {
    DuzeVezuShopCells::OpenPurchase(std::move(enableClick));
}

void IAPCell13::HandleClick(std::function<void()> enableClick) {
    DuzeVezuShopCells::OpenPurchase(std::move(enableClick));
}

void RegisterDuzeVezuShopCells() {
    IAP::IAPBanner::Ui::IAPBannerCell11And12::SetBuyPopupOpener(
        [](IAP::IAPBanner::Ui::PassBuyRequest request, std::function<void()> onClose) {
            auto param = std::make_shared<Popup::DuzeVezuBuyPopupParam>();
            param->BuySuccessContinue = std::move(request.BuySuccessContinue);
            param->BuySuccessClose = std::move(request.BuySuccessClose);
            param->IapMedia = std::move(request.IapMedia);
            param->IapSource = std::move(request.IapSource);
            // A purchase closes the screen before its success popup closes: that close is no
            // cancel, and the success popup's buttons settle the banner.
            const bool boughtBefore = DuzeVezuDataHelper::IsPurchased();
            DuzeVezuArtHelper::OpenDuzeVezuBuyPopup(
                std::move(param), [onClose = std::move(onClose), boughtBefore] {
                    // Example: not owned at opening and owned at closing means bought here, so
                    // onClose is skipped. Owned at both moments, or at neither, runs onClose.
                    if (!boughtBefore && DuzeVezuDataHelper::IsPurchased()) return;
                    if (onClose) onClose();
                });
        });
    IAPCellMakers::Register(DuzeVezuShopCells::ArtCellType, [](engine::GameObject& go) {
        return static_cast<IAP::Shop::Cell::IAPBaseCell*>(go.AddComponent<IAPCell103>());
    });
    // The classic cell's parts by their names in its view.
    IAPCellMakers::Register(DuzeVezuShopCells::ClassicCellType, [](engine::GameObject& go) {
        // The names must match the objects in the classic cell's view; a renamed part leaves its
        // field null here without any message.
        auto* cell = go.AddComponent<IAPCell13>();
        cell->cellButton = NamedComponent<engine::ui::Button>(go, "BuyButton");
        cell->price = NamedComponent<engine::ui::Text>(go, "PriceText");
        cell->countDown = NamedComponent<engine::ui::Text>(go, "CountDownText");
        cell->countDownRoot = Named(go, "CountDown");
        return static_cast<IAP::Shop::Cell::IAPBaseCell*>(cell);
    });
}

}  // namespace Corvane::Activity::Systems::DuzeVezu
