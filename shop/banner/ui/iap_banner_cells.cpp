/*
 * Fills the pages of an offer banner and carries a tap on their button through to the purchase.
 * The offer travels inside the page meta; the base UpdateUi takes it out and fills the shared
 * texts, and the derived cells call it first, then check Filled() before touching their own parts.
 * A tap locks the cell in OnClickBtn and hands HandleCellClick a fail and a success callback, and
 * the cell stays locked until one of them runs. Cells may be filled again with another offer, so
 * running purchases hold on to the offer they started with.
 */
#include "shop/banner/ui/iap_banner_cells.h"

#include <exception>
#include <utility>

#include "activities/entrance/activity_timer_view.h"
#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "shop/banner/iap_banner_const.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_cell_helper.h"
#include "shop/purchase/iap_popups.h"
#include "shop/shop_view/art/art_iap_cell_views.h"
#include "state/store/asset_enum.h"
#include "ui_kit/views/art_list_binding.h"

namespace Corvane::IAP::IAPBanner::Ui {

namespace {

using ServerData::Actions::AssetEnum;

// The whole text must be a number: "123" gives 123, while "12a" gives 0. stol throws on an empty
// or out-of-range text, and that ends as 0 too.
std::int32_t TextId(const std::string& text) {
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used);
        return used == text.size() ? static_cast<std::int32_t>(value) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

std::string Text(std::int32_t id, const std::string& fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The coins of the product's reward summed as plain decimal text (empty without coins), and its
// other items.
void FillCoinsAndItems(const Corvane::Shop::IAPBannerMeta& offer, ArtIAPCell::Def::IAPBasicCellData& data) {
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive until the function ends.
    const auto& reward = offer.Product ? offer.Product->GetReward() : std::nullopt;
    if (!reward) return;
    // Several coin items add up, so 1000 and 500 show as "1500". The separate flag tells "no coin
    // item" (text stays empty) from a coin item worth zero (text "0").
    std::int64_t coins = 0;
    bool hasCoins = false;
    for (const auto& item : reward->Content)
        if (item.AssetId == AssetEnum::coin) {
            coins += item.Value;
            hasCoins = true;
        }
    if (hasCoins) data.CoinNum = std::to_string(coins);
    data.RewardList = Shop::Cell::IAPCellHelper::GetShopRewardDataList(*reward);
}

// UpdateUi runs again on each refill, so the caller's flag makes sure the listener is added once;
// a second one would send every tap to OnClickBtn twice. The listener holds the cell and not an
// offer, so a tap buys what the cell shows at that time.
template <class View>
void WireBuy(View* view, BaseIAPBannerCell* cell, bool& wired) {
    if (wired) return;
    wired = true;
    view->onClickBuy.Add([self = engine::Ref<BaseIAPBannerCell>(cell)](const auto&, const auto&) {
        if (self) self->OnClickBtn();
    });
}

}  // namespace

// The meta must not be null, since its prefab path is read at once.
UiPageViewMeta MakePageMeta(const std::shared_ptr<Corvane::Shop::IAPBannerMeta>& meta) {
    return UiPageViewMeta{meta->PrefabPath, meta};
}

// The pointer form of any_cast gives null for a payload of another type instead of throwing. The
// stored type must match exactly, so MakePageMeta and this cast have to change together.
std::shared_ptr<Corvane::Shop::IAPBannerMeta> OfferOf(const UiPageViewMeta& viewMeta) {
    const auto* offer = std::any_cast<std::shared_ptr<Corvane::Shop::IAPBannerMeta>>(&viewMeta.Payload);
    return offer ? *offer : nullptr;
}

// A row with a non-numeric TitleId looks up id 0, with the default title as the fallback.
std::string BaseIAPBannerCell::Title() const {
    if (!IAPBannerMeta || !IAPBannerMeta->RawMeta) return DefaultTitle;
    return Text(TextId(IAPBannerMeta->RawMeta->TitleId), DefaultTitle);
}

void BaseIAPBannerCell::UpdateUi(const UiPageViewMeta& viewMeta) {
    // The offer is stored before the check, so a bad page also replaces the previous offer.
    // Derived cells then see Filled() as false and stop, and taps are ignored.
    IAPBannerMeta = OfferOf(viewMeta);
    if (!Filled()) {
        Basic::Log::LogManager::LogFatal("BannerMeta error", nullptr, "IAPBanner", "P1");
        return;
    }
    SetText(titleText, Title());
    SetText(desText, IAPBannerMeta->ViewData->Des);
    // This is a virtual call: most cells show the price, while the pass cell puts its row's button
    // text here.
    SetText(buttonText, GetButtonText());
    const bool red = IAPBannerMeta->RawMeta && IAPBannerMeta->RawMeta->TagType == 1;
    if (redCircleTag) {
        // The badge is switched off as well as on, because the page may have shown a tagged offer
        // before.
        redCircleTag->GetGameObject()->SetActive(red);
        if (red)
            redCircleTag->UpdateUi(
                Text(IAPBannerMeta->Product ? IAPBannerMeta->Product->TagId() : 0, DefaultTag));
    }
}

std::string BaseIAPBannerCell::GetButtonText() {
    return IAPBannerMeta && IAPBannerMeta->Product ? IAPBannerMeta->Product->GetLocalizedPrice()
                                                   : std::string();
}

void BaseIAPBannerCell::OnClickBtn() {
    if (!_canClick || !Filled()) return;
    // The lock is taken before the offer's hook runs, so a tap arriving from inside that hook is
    // already ignored.
    _canClick = false;
    // The callbacks keep this copy, so the result goes to the offer that was tapped even if the
    // page has been refilled meanwhile. The cell is checked separately, and the offer's hooks run
    // without it too.
    auto offer = IAPBannerMeta;
    if (offer->OnCellClicked) offer->OnCellClicked();
    engine::Ref<BaseIAPBannerCell> self = this;
    HandleCellClick(
        [self, offer] {
            if (self) self->_canClick = true;
            if (offer->OnCellFail) offer->OnCellFail();
        },
        [self, offer] {
            if (self) self->_canClick = true;
            if (offer->OnCellSucceed) offer->OnCellSucceed();
        });
}

// Buying at once is the default; an override must see to it that one of the two callbacks runs in
// the end, or the cell takes no more taps.
void BaseIAPBannerCell::HandleCellClick(std::function<void()> cellFail, std::function<void()> cellSucceed) {
    BuyProduct(std::move(cellFail), std::move(cellSucceed));
}

void BaseIAPBannerCell::BuyProduct(std::function<void()> cellFail, std::function<void()> cellSucceed) {
    auto& manager = Corvane::Shop::IAPManager::Instance();
    // The manager is shared by all purchases, so both fields are overwritten with this offer's
    // source before the buy starts.
    manager.IapMedia = IAPBannerMeta->IapMedia;
    manager.UiSource = IAPBannerMeta->IapMedia;
    Corvane::Shop::IAPHelper::BuyProduct(
        IAPBannerMeta->Product ? IAPBannerMeta->Product->ProductId() : std::string(),
        [cellSucceed](const Corvane::Shop::IAPPurchase&) {
            try {
                // On this path the host hears of the success through the popup, which receives the
                // callback. It is copied and not moved, since the catch branch still needs it.
                Home::Popup::PopupManager::Instance().Push<Corvane::Shop::Popups::IAPResultPopupSuccessInfo>(
                    {}, cellSucceed);
            } catch (...) {
                // Without the popup the purchase still counts: the host gives its bonus now.
                Basic::Log::LogManager::LogFatal("IAPBanner success popup did not open",
                                                 std::current_exception(), "IAPBanner", "P1");
                if (cellSucceed) cellSucceed();
            }
        },
        std::move(cellFail));
}

void IAPBannerCell1And2::UpdateUi(const UiPageViewMeta& viewMeta) {
    BaseIAPBannerCell::UpdateUi(viewMeta);
    if (!Filled()) return;
    if (productAssets && IAPBannerMeta->Product) productAssets->SetProductAssets(*IAPBannerMeta->Product);
    // Filled() has ensured the view data exists. The count is handed on as it is, including -1
    // when it was not set.
    if (bonus) bonus->SetBonus(IAPBannerMeta->ViewData->ViewAssetEnum, IAPBannerMeta->ViewData->AssetCount);
}

void IAPBannerCell15And16::UpdateUi(const UiPageViewMeta& viewMeta) {
    BaseIAPBannerCell::UpdateUi(viewMeta);
    if (!Filled()) return;
    if (productAssets && IAPBannerMeta->Product) productAssets->SetProductAssets(*IAPBannerMeta->Product);
    if (timerView) {
        // Only countdown type 1 shows the timer; a missing row or another type hides it.
        const bool countdown = IAPBannerMeta->RawMeta && IAPBannerMeta->RawMeta->CountdownType == 1;
        timerView->SetVisible(countdown);
        if (countdown) {
            timerView->Init(WeekendDealActivityType, nullptr);
            timerView->SetStateText(OverStateTextId);
        } else {
            // A page refilled with another offer stops the previous offer's ticking.
            timerView->Release();
        }
    }
    if (bonus) bonus->SetBonus(IAPBannerMeta->ViewData->ViewAssetEnum, IAPBannerMeta->ViewData->AssetCount);
}

void IAPBannerCell15And16::Release() {
    // The timer is let go before the base releases the cell, so the countdown does not outlast the
    // page.
    if (timerView) timerView->Release();
    BaseIAPBannerCell::Release();
}

namespace {

// A static inside a function is built at its first use, so the opener can be set during start-up
// whatever order other globals are built in.
IAPBannerCell11And12::BuyPopupOpener& PassBuyPopupOpener() {
    static IAPBannerCell11And12::BuyPopupOpener opener;
    return opener;
}

// One tap's outcome: the success runs once whichever of the success popup's buttons closes it,
// and closing the purchase screen counts as a failure only when nothing was bought.
struct PassPurchase {
    std::function<void()> fail;
    std::function<void()> succeed;
    bool bought = false;
    bool failed = false;
    // An earlier failure does not block a success, so a purchase that completes late still counts.
    // The flag is set before the callback, which makes a call from inside it harmless. Continue,
    // then Close, then the screen closing gives one success and no failure.
    void Succeed() {
        if (bought) return;
        bought = true;
        if (succeed) succeed();
    }
    void Fail() {
        if (bought || failed) return;
        failed = true;
        if (fail) fail();
    }
};

}  // namespace

// Replaces the opener for all pass cells; with an empty one, a tap ends as a failure.
void IAPBannerCell11And12::SetBuyPopupOpener(BuyPopupOpener opener) {
    PassBuyPopupOpener() = std::move(opener);
}

void IAPBannerCell11And12::UpdateUi(const UiPageViewMeta& viewMeta) {
    BaseIAPBannerCell::UpdateUi(viewMeta);
    if (!Filled()) return;
    if (bonus) bonus->SetBonus(IAPBannerMeta->ViewData->ViewAssetEnum, IAPBannerMeta->ViewData->AssetCount);
}

std::string IAPBannerCell11And12::GetButtonText() {
    if (!IAPBannerMeta || !IAPBannerMeta->RawMeta) return DefaultButtonText;
    return Text(TextId(IAPBannerMeta->RawMeta->ButtonId), DefaultButtonText);
}

void IAPBannerCell11And12::HandleCellClick(std::function<void()> cellFail,
                                           std::function<void()> cellSucceed) {
    _buySuccess = false;
    // Each tap gets its own state, shared by both callbacks, so each sees what the other has
    // already reported and an old screen cannot disturb the flags of a newer tap.
    auto purchase = std::make_shared<PassPurchase>();
    engine::Ref<IAPBannerCell11And12> self = this;
    purchase->fail = std::move(cellFail);
    // The success is passed on even if the cell is gone; only the cell's own flag needs it alive.
    purchase->succeed = [self, succeed = std::move(cellSucceed)] {
        if (self) self->_buySuccess = true;
        if (succeed) succeed();
    };
    _cellFail = [purchase] { purchase->Fail(); };
    _cellSucceed = [purchase] { purchase->Succeed(); };
    auto& manager = Corvane::Shop::IAPManager::Instance();
    manager.IapMedia = IAPBannerMeta->IapMedia;
    manager.UiSource = IAPBannerMeta->IapMedia;
    const auto& opener = PassBuyPopupOpener();
    if (!opener) {
        Basic::Log::LogManager::LogFatal("IAPBanner pass purchase screen has no opener", nullptr, "IAPBanner",
                                         "P1");
        // Reporting the failure also unlocks the cell, because the callback from OnClickBtn sits
        // behind it.
        _cellFail();
        return;
    }
    PassBuyRequest request;
    // Both buttons of the success popup lead to the same callback, and PassPurchase lets the first
    // one through.
    request.BuySuccessContinue = _cellSucceed;
    request.BuySuccessClose = _cellSucceed;
    request.IapMedia = IAPBannerMeta->IapMedia;
    request.IapSource = IAPBannerMeta->IapMedia;
    try {
        // The fail callback serves as the close callback: after a purchase it does nothing,
        // otherwise closing the screen is the failure.
        opener(std::move(request), _cellFail);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("IAPBanner pass purchase screen did not open",
                                         std::current_exception(), "IAPBanner", "P1");
        // If the opener threw after a success was already reported, this call has no effect.
        _cellFail();
    }
}

void IAPBannerCell102::UpdateUi(const UiPageViewMeta& viewMeta) {
    BaseIAPBannerCell::UpdateUi(viewMeta);
    if (!Filled()) return;
    // Without the art view the cell keeps just the texts that the base has filled.
    auto* view = GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPNormalCellPrefab>();
    if (!view) return;
    ArtIAPCell::Def::IAPBasicCellData data;
    const auto& offer = *IAPBannerMeta;
    data.ProductId = offer.Product ? offer.Product->ProductId() : std::string();
    data.ProductName = Title();
    data.ProductPrice = GetButtonText();
    data.TagData = Shop::Cell::IAPCellHelper::GetArtTagData(offer);
    FillCoinsAndItems(offer, data);
    data.ExtraReward = Shop::Cell::IAPCellHelper::GetBannerExtraRewardData(offer.ViewData->ViewAssetEnum,
                                                                           offer.ViewData->AssetCount);
    // The button is wired before the data tree is looked at, so it works even when there is no
    // tree to fill.
    WireBuy(view, this, _wired);
    if (auto tree = view->Data())
        view->Scheme().basicData.Set(ArtCore::ArtListBinding::NewContext(SetDataContext), *tree,
                                     Logic::Object::Make<ArtIAPCell::Def::IAPBasicCellData>(data));
}

void IAPBannerCell103::UpdateUi(const UiPageViewMeta& viewMeta) {
    BaseIAPBannerCell::UpdateUi(viewMeta);
    if (!Filled()) return;
    auto* view = GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPDuzeVezuCellPrefab>();
    if (!view) return;
    const auto& offer = *IAPBannerMeta;
    ArtIAPCell::Def::IAPBasicCellData data;
    data.ProductId = offer.Product ? offer.Product->ProductId() : std::string();
    data.ProductName = Title();
    data.ProductPrice = GetButtonText();
    // For lives the extra reward stays empty and the right box is shown; other chances get the
    // host's reward and the matching show type. The two choices must agree, or the view would show
    // a part without data.
    const bool life = offer.RawMeta && offer.RawMeta->Chance == Corvane::Shop::IAPBannerConst::coin_buy_life;
    if (!life)
        data.ExtraReward = Shop::Cell::IAPCellHelper::GetBannerExtraRewardData(offer.ViewData->ViewAssetEnum,
                                                                               offer.ViewData->AssetCount);
    WireBuy(view, this, _wired);
    auto tree = view->Data();
    if (!tree) return;
    const auto& scheme = view->Scheme();
    scheme.showType.Set(
        ArtCore::ArtListBinding::NewContext(SetDataContext), *tree,
        Logic::Object(std::string(life ? ArtIAPCell::Art::ArtIAPDuzeVezuCellPrefab::ShowTypeRightBox
                                       : ArtIAPCell::Art::ArtIAPDuzeVezuCellPrefab::ShowTypeExtraReward)));
    scheme.basicData.Set(ArtCore::ArtListBinding::NewContext(SetDataContext), *tree,
                         Logic::Object::Make<ArtIAPCell::Def::IAPBasicCellData>(data));
    // Description and button text have their own fields in this view, so they are set apart from
    // the basic record.
    scheme.descText.Set(ArtCore::ArtListBinding::NewContext(SetDataContext), *tree,
                        Logic::Object(offer.ViewData->Des));
    scheme.buttonText.Set(ArtCore::ArtListBinding::NewContext(SetDataContext), *tree,
                          Logic::Object(GetButtonText()));
}

// Builds the record from the offer and a time passed in, without touching the view. A cell that is
// not filled gives an empty record.
ArtIAPCell::Def::IAPBasicCellData IAPBannerCell104::BasicData(std::int32_t loopSecondsLeft) const {
    ArtIAPCell::Def::IAPBasicCellData data;
    if (!Filled()) return data;
    const auto& offer = *IAPBannerMeta;
    data.ProductId = offer.Product ? offer.Product->ProductId() : std::string();
    data.ProductName = Title();
    // The price is read from the product directly, since GetButtonText is not const and cannot be
    // called here.
    data.ProductPrice = IAPBannerMeta->Product ? IAPBannerMeta->Product->GetLocalizedPrice() : std::string();
    data.TagData = Shop::Cell::IAPCellHelper::GetArtTagData(offer);
    data.ShowTime = true;
    data.OpenTime = loopSecondsLeft;
    FillCoinsAndItems(offer, data);
    data.ExtraReward = Shop::Cell::IAPCellHelper::GetBannerExtraRewardData(offer.ViewData->ViewAssetEnum,
                                                                           offer.ViewData->AssetCount);
    return data;
}

void IAPBannerCell104::UpdateUi(const UiPageViewMeta& viewMeta) {
    BaseIAPBannerCell::UpdateUi(viewMeta);
    if (!Filled()) return;
    auto* view = GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPWeekendDealCellPrefab>();
    if (!view) return;
    WireBuy(view, this, _wired);
    auto tree = view->Data();
    if (!tree) return;
    const auto& scheme = view->Scheme();
    scheme.showType.Set(
        ArtCore::ArtListBinding::NewContext(SetDataContext), *tree,
        Logic::Object(std::string(ArtIAPCell::Art::ArtIAPWeekendDealCellPrefab::ShowTypeExtraReward)));
    // The time left is read once per fill, so the record holds the seconds as they were at this
    // moment.
    const std::int32_t left =
        Activity::Entrance::Ui::ActivityTimerUtil::GetLoopInfoEndTime(WeekendDealActivityType);
    scheme.basicData.Set(ArtCore::ArtListBinding::NewContext(SetDataContext), *tree,
                         Logic::Object::Make<ArtIAPCell::Def::IAPBasicCellData>(BasicData(left)));
}

// The chance picks the cell. With another chance, or without a row, the cell chosen before stays
// current and receives the new offer.
void IAPBannerCellMapper::UpdateUi(const UiPageViewMeta& viewMeta) {
    const auto offer = OfferOf(viewMeta);
    if (offer && offer->RawMeta) {
        const std::string& chance = offer->RawMeta->Chance;
        if (chance == Corvane::Shop::IAPBannerConst::coin_buy_life)
            currentCellType = cellTypeByLife;
        else if (chance == Corvane::Shop::IAPBannerConst::coin_buy_prop)
            currentCellType = cellTypeByProp;
        else if (chance == Corvane::Shop::IAPBannerConst::no_more_space)
            currentCellType = cellTypeByNoSpace;
    }
    // With no current cell, nothing is switched or filled.
    if (!currentCellType) return;
    // Cells are compared with the current one and not by slot, so one cell used for two chances
    // stays active. Switching comes before the fill, so the chosen cell is already active when it
    // gets its offer.
    for (auto* cell : {cellTypeByLife.Get(), cellTypeByProp.Get(), cellTypeByNoSpace.Get()})
        if (cell) cell->GetGameObject()->SetActive(cell == currentCellType.Get());
    currentCellType->UpdateUi(viewMeta);
}

}  // namespace Corvane::IAP::IAPBanner::Ui
