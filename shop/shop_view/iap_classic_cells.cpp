/*
 * Draws the classic shop cells by writing straight into the texts, tag objects and currency views
 * bound to them. RegisterClassicCellComponents supplies the functions that bind those fields from
 * a view asset; InitUi then stores the meta, and the fill code reads the row and product from it.
 * The coin and pack cells override only Fill and leave the countdown to IAPProductCell, while cell
 * 15 builds on IAPBaseCell and uses a timer view of its own. Bound parts are checked for null, so
 * a layout may do without one.
 */
#include "shop/shop_view/iap_classic_cells.h"

#include <memory>
#include <string>
#include <utility>

#include "activities/entrance/activity_timer_view.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/currency/art_currency_view.h"
#include "launch/language/language_manager.h"
#include "shop/purchase/iap_cell_helper.h"
#include "shop/shop_view/art/iap_records.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_util.h"
#include "state/rules/reward_helper.h"
#include "state/store/asset_enum.h"

namespace Corvane::IAP::Shop::Cell {

namespace {

using ServerData::Actions::AssetEnum;
using ServerData::Model::Asset2;

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string Title(const IAPCellMeta& meta) {
    return meta.ShopRawMeta
               ? Basic::Language::LanguageManager::Instance().GetTextWithId(meta.ShopRawMeta->Title, "")
               : std::string();
}

std::vector<Asset2> Items(const IAPCellMeta& meta) {
    // Without a product or reward the result is an empty list. The conditional yields a temporary
    // optional, which the const reference keeps alive.
    const auto& reward = meta.Product ? meta.Product->GetReward() : std::nullopt;
    return reward ? reward->Content : std::vector<Asset2>{};
}

std::vector<Asset2> WithoutCoins(const std::vector<Asset2>& items) {
    std::vector<Asset2> rest;
    for (const auto& item : items)
        if (item.AssetId != AssetEnum::coin) rest.push_back(item);
    return rest;
}

}  // namespace

void IAPCellTagView::UpdateUI(const IAPCellMeta& meta) {
    // A reused cell may still show its last product's tag, so all four go off before one is
    // chosen.
    for (auto* tag : {tag1.Get(), tag2.Get(), tag3.Get(), tag4.Get()})
        if (tag) tag->SetActive(false);
    // No row counts as type 0, which, like any type outside 1 to 4, shows no tag.
    switch (meta.ShopRawMeta ? meta.ShopRawMeta->TagType : 0) {
        case 1:
            if (tag1) tag1->SetActive(true);
            break;
        case 2:
            if (tag2) tag2->SetActive(true);
            break;
        case 3:
            if (tag3) tag3->SetActive(true);
            break;
        case 4: {
            // Cleared first, so a product whose tag text id is 0 shows an empty tag and not the
            // text of the product before.
            SetText(tag4Text.Get(), "");
            if (tag4) tag4->SetActive(true);
            const std::int32_t textId = meta.Product ? meta.Product->TagId() : 0;
            if (textId != 0)
                SetText(tag4Text.Get(),
                        Basic::Language::LanguageManager::Instance().GetTextWithId(textId, ""));
            break;
        }
        default:
            break;
    }
}

void IAPShopCellRewardView::SetRewards(const std::vector<Asset2>& items) {
    // Coins go before counting, as the layout depends on what is left: six items, one of them
    // coins, use the five layout.
    const std::vector<Asset2> rest = WithoutCoins(items);
    engine::GameObject* roots[] = {fourLayoutViewRoot.Get(), fiveLayoutViewRoot.Get(),
                                   sixLayoutViewRoot.Get()};
    if (rest.size() < 4 || rest.size() > 6) return;
    for (auto* root : roots)
        if (root) root->SetActive(false);
    // The range check above keeps the index within 0 to 2: four items pick the first root, six the
    // last.
    engine::GameObject* root = roots[rest.size() - 4];
    // All layouts are already hidden here, so a missing root shows no rewards.
    if (!root) return;
    root->SetActive(true);
    std::size_t i = 0;
    // c walks the children and i the items; i moves on only at a child with a currency view, so
    // decoration between the views costs no item. Views left over keep their content.
    for (std::size_t c = 0; c < root->ChildCount() && i < rest.size(); ++c) {
        auto* view = root->Child(c)->GetComponent<ArtCurrency::View::ArtCurrencyView>();
        if (!view) continue;
        view->SetCurrencyType(ServerData::Actions::ToInt(rest[i].AssetId));
        view->SetInfo(
            std::make_shared<ArtCurrency::Def::CurrencyInfo>(ArtCurrency::Def::CurrencyInfo{rest[i].Value}));
        ++i;
    }
}

// InitUi calls this only after checking _iapMeta and Product, so both are used unchecked. The
// number is the first item's value, whatever its asset; an empty reward leaves the coin text
// alone.
void IAPCell1::Fill() {
    const std::vector<Asset2> items = Items(*_iapMeta);
    if (!items.empty()) SetText(coin.Get(), IAPUtil::ThousandsPlusSpace(std::to_string(items.front().Value)));
    SetText(price.Get(), _iapMeta->Product->GetLocalizedPrice());
}

// Coin items of 500 and 300 end as 300 here, where IAPProductCell::Fill would add them to 800;
// with no coin item the text is not written.
void IAPClassicPackCell::Fill() {
    if (tagView) tagView->UpdateUI(*_iapMeta);
    SetText(title.Get(), Title(*_iapMeta));
    SetText(price.Get(), _iapMeta->Product->GetLocalizedPrice());
    const std::vector<Asset2> items = Items(*_iapMeta);
    if (_rewardView) _rewardView->SetRewards(items);
    // The last coin item's count is the one shown.
    for (const auto& item : items)
        if (item.AssetId == AssetEnum::coin)
            SetText(coin.Get(), IAPUtil::ThousandsPlusSpace(std::to_string(item.Value)));
}

void IAPCell15::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    IAPBaseCell::InitUi(std::move(meta));
    if (!_iapMeta || !_iapMeta->Product) return;
    if (tagView) tagView->UpdateUI(*_iapMeta);
    SetText(title.Get(), Title(*_iapMeta));
    SetText(price.Get(), _iapMeta->Product->GetLocalizedPrice());
    if (const auto& reward = _iapMeta->Product->GetReward())
        SetText(coinNumText.Get(),
                std::to_string(ServerData::Helper::RewardHelper::GetAssetNum(*reward, AssetEnum::coin)));
    std::vector<ArtCurrency::View::ArtCurrencyView*> views;
    for (const auto& view : itemViews) views.push_back(view.Get());
    std::vector<ArtIAPCell::Def::IAPRewardData> rest;
    for (const auto& item : WithoutCoins(Items(*_iapMeta)))
        rest.push_back(IAPCellHelper::GetRewardData(item));
    IAPCellHelper::SetAssetItemList(views, rest);
    if (!countDown) return;
    // Without a row, or with a CountdownType below 1, the timer view is hidden and Init is not
    // called for this product.
    if (!_iapMeta->ShopRawMeta || _iapMeta->ShopRawMeta->CountdownType < 1) {
        countDown->SetVisible(false);
        return;
    }
    countDown->SetVisible(true);
    countDown->Init(WeekendDealActivityType, nullptr);
    countDown->SetStateText(OverStateTextId);
}

void IAPCell15::Release() {
    if (countDown) countDown->Release();
    IAPBaseCell::Release();
}

// The strings are the names view assets use for the components and their fields, so a change here
// needs the same change there. The binders build on each other: base, then product, then pack.
// Each captures the one before by value, so a registered function does not refer to locals of this
// call.
void RegisterClassicCellComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    auto base = [](IAPBaseCell& cell, const ComponentFields& f) {
        cell.cellButton = f.RefAs<engine::ui::Button>("cellButton");
        // The asset names a component, but bg wants that component's transform; it becomes null
        // when that is no RectTransform.
        if (engine::Component* bg = f.Ref("bg"))
            cell.bg = dynamic_cast<engine::ui::RectTransform*>(bg->GetTransform());
    };
    // redTag, purpleTag, tagText and items are not bound, since the Fill overrides of these cells
    // do not touch them.
    auto product = [base](IAPProductCell& cell, const ComponentFields& f) {
        base(cell, f);
        cell.title = f.RefAs<engine::ui::Text>("title");
        cell.coin = f.RefAs<engine::ui::Text>("coin");
        cell.price = f.RefAs<engine::ui::Text>("price");
        cell.countDown = f.RefAs<engine::ui::Text>("countDown");
        cell.countDownRoot = f.RefObject("countDownRoot");
    };
    ComponentRegistry::Register<IAPCell1>(
        "IAPCell1",
        [product](engine::Component& c, const ComponentFields& f) { product(static_cast<IAPCell1&>(c), f); });
    auto pack = [product](IAPClassicPackCell& cell, const ComponentFields& f) {
        product(cell, f);
        cell.tagView = f.RefAs<IAPCellTagView>("tagView");
        cell._rewardView = f.RefAs<IAPShopCellRewardView>("rewardView");
    };
    // The type argument and the static_cast must name the same class; the cast is not checked at
    // run time.
    ComponentRegistry::Register<IAPCell10>(
        "IAPCell10",
        [pack](engine::Component& c, const ComponentFields& f) { pack(static_cast<IAPCell10&>(c), f); });
    ComponentRegistry::Register<IAPCell11>(
        "IAPCell11",
        [pack](engine::Component& c, const ComponentFields& f) { pack(static_cast<IAPCell11&>(c), f); });
    ComponentRegistry::Register<IAPCell12>(
        "IAPCell12",
        [pack](engine::Component& c, const ComponentFields& f) { pack(static_cast<IAPCell12&>(c), f); });
    ComponentRegistry::Register<IAPCell16>(
        "IAPCell16",
        [pack](engine::Component& c, const ComponentFields& f) { pack(static_cast<IAPCell16&>(c), f); });
    // Uses base and not product: this cell is no IAPProductCell, and its "countDown" is a timer
    // view where the others have a text.
    ComponentRegistry::Register<IAPCell15>(
        "IAPCell15", [base](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<IAPCell15&>(c);
            base(cell, f);
            cell.tagView = f.RefAs<IAPCellTagView>("tagView");
            cell.title = f.RefAs<engine::ui::Text>("title");
            cell.price = f.RefAs<engine::ui::Text>("price");
            cell.coinNumText = f.RefAs<engine::ui::Text>("coinNumText");
            // Emptied first, so binding again does not append a second set.
            cell.itemViews.clear();
            // Entries of another type are skipped and later ones move up: with the second of three
            // skipped, the third lands at index 1.
            for (auto* view : f.Refs("itemViews"))
                if (auto* currency = dynamic_cast<ArtCurrency::View::ArtCurrencyView*>(view))
                    cell.itemViews.emplace_back(currency);
            cell.countDown = f.RefAs<Activity::Entrance::Ui::ActivityTimerView>("countDown");
        });
    ComponentRegistry::Register<IAPCellTagView>("IAPCellTagView",
                                                [](engine::Component& c, const ComponentFields& f) {
                                                    auto& v = static_cast<IAPCellTagView&>(c);
                                                    v.tag1 = f.RefObject("tag1");
                                                    v.tag2 = f.RefObject("tag2");
                                                    v.tag3 = f.RefObject("tag3");
                                                    v.tag4 = f.RefObject("tag4");
                                                    v.tag4Text = f.RefAs<engine::ui::Text>("tag4Text");
                                                });
    ComponentRegistry::Register<IAPShopCellRewardView>(
        "IAPShopCellRewardView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<IAPShopCellRewardView&>(c);
            v.fourLayoutViewRoot = f.RefObject("fourLayoutViewRoot");
            v.fiveLayoutViewRoot = f.RefObject("fiveLayoutViewRoot");
            v.sixLayoutViewRoot = f.RefObject("sixLayoutViewRoot");
        });
}

}  // namespace Corvane::IAP::Shop::Cell
