/*
 * Turns a shop cell's product meta into the record its art view shows, and connects the view's buy
 * action. Each InitUi runs the same way: the base takes the meta, the view is looked up on the
 * cell's own object, the buy action is wired, then a static builder makes the record and Write
 * puts it into the view's data. The builders use no cell state. Cells 104 and 9001 write one extra
 * key before the record. Cell 24 also replaces the tap handling, opening the bought pack itself.
 */
#include "shop/shop_view/iap_art_cells.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "activities/entrance/activity_timer_view.h"
#include "cards/card_pack_service.h"
#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "core/platform/date_time_utils.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "level/popups/activity_story_item_popup.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_cell_helper.h"
#include "shop/purchase/iap_popups.h"
#include "shop/shop_view/art/art_iap_cell_views.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_util.h"
#include "state/store/asset_enum.h"
#include "state/store/asset_helper.h"
#include "state/store/user_asset.h"
#include "ui_kit/views/art_list_binding.h"

namespace Corvane::IAP::Shop::Cell {

namespace {

using ArtIAPCell::Def::IAPBasicCellData;
using ArtIAPCell::Def::IAPCardHolderData;
using ServerData::Actions::AssetEnum;

// Puts a record into the view's data under the given key. A null view, a destroyed one or one
// without data is skipped silently; the pointer test alone would not catch a view already
// destroyed.
template <class View, class Key, class Record>
void Write(View* view, const Key& key, const char* context, const Record& record) {
    if (!view || view->IsDestroyed()) return;
    if (auto data = view->Data())
        key.Set(ArtCore::ArtListBinding::NewContext(context), *data, Logic::Object::Make<Record>(record));
}

std::string Price(const IAPCellMeta& meta) {
    return meta.Product ? meta.Product->GetLocalizedPrice() : std::string();
}

// Whole seconds still to run on the product's purchase window.
std::int32_t OpenTime(const IAPCellMeta& meta) {
    // Cuts towards zero: 59.9 seconds give 59, and the last fraction of a second gives 0.
    return static_cast<std::int32_t>(std::trunc(meta.GetTimerRemainTime(QxFramework::DateTime::Now())));
}

}  // namespace

// Title, tag and reward list keep their empty defaults in this cell.
IAPBasicCellData IAPCell101::BasicData(const IAPCellMeta& meta) {
    IAPBasicCellData data;
    data.ProductId = meta.ProductId;
    data.ProductPrice = Price(meta);
    // The conditional makes a temporary optional, which the const reference keeps alive to the end
    // of the scope. The other builders use the same form.
    const auto& reward = meta.Product ? meta.Product->GetReward() : std::nullopt;
    // Takes the first item's amount without looking at its asset id, so this cell relies on
    // products that list their coins first.
    if (reward && !reward->Content.empty())
        data.CoinNum = IAPUtil::ThousandsPlusSpace(std::to_string(reward->Content.front().Value));
    data.ShowTime = meta.IsCountDownToEndState();
    data.OpenTime = OpenTime(meta);
    return data;
}

void IAPCell101::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    // meta is moved away here, so the lines below read _iapMeta instead.
    IAPBaseCell::InitUi(std::move(meta));
    auto* view = GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPCoinCellPrefab>();
    if (!view || !_iapMeta) return;
    WireBuyAction(view->onClickBuy);
    Write(view, view->Scheme().basicData, SetDataContext, BasicData(*_iapMeta));
}

// The summed coins as the coin text (none without coins) and the other items as the list.
static void FillCoinsAndItems(const IAPCellMeta& meta, IAPBasicCellData& data) {
    // With 1000 coins, 500 coins and two of another item, the coin text is made from 1500 and the
    // list holds the single entry {item id, 2}. Without a reward both stay empty.
    const auto& reward = meta.Product ? meta.Product->GetReward() : std::nullopt;
    if (!reward) return;
    // Summed in 64 bits, because several 32-bit amounts together could pass the 32-bit range.
    std::int64_t coins = 0;
    bool hasCoins = false;
    for (const auto& item : reward->Content)
        if (item.AssetId == AssetEnum::coin) {
            coins += item.Value;
            hasCoins = true;
        }
    // The flag tells a reward without coin items, which leaves the text empty, from coin items
    // that sum to 0, which still write a text.
    if (hasCoins) data.CoinNum = IAPUtil::ThousandsPlusSpace(std::to_string(coins));
    data.RewardList = IAPCellHelper::GetShopRewardDataList(*reward);
}

// Looks the title up by its text id, with an empty fallback; without raw meta the title is empty
// too.
static std::string Title(const IAPCellMeta& meta) {
    return meta.ShopRawMeta
               ? Basic::Language::LanguageManager::Instance().GetTextWithId(meta.ShopRawMeta->Title, "")
               : std::string();
}

IAPBasicCellData IAPCell102::BasicData(const IAPCellMeta& meta) {
    IAPBasicCellData data;
    data.ProductId = meta.ProductId;
    data.ProductName = Title(meta);
    data.ProductPrice = Price(meta);
    data.TagData = IAPCellHelper::GetArtTagData(meta);
    data.ShowTime = meta.IsCountDownToEndState();
    data.OpenTime = OpenTime(meta);
    FillCoinsAndItems(meta, data);
    return data;
}

void IAPCell102::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    IAPBaseCell::InitUi(std::move(meta));
    auto* view = GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPNormalCellPrefab>();
    if (!view || !_iapMeta) return;
    WireBuyAction(view->onClickBuy);
    Write(view, view->Scheme().basicData, SetDataContext, BasicData(*_iapMeta));
}

IAPBasicCellData IAPCell104::BasicData(const IAPCellMeta& meta, std::int32_t loopSecondsLeft) {
    IAPBasicCellData data;
    data.ProductId = meta.ProductId;
    data.ProductName = Title(meta);
    data.ProductPrice = Price(meta);
    data.TagData = IAPCellHelper::GetArtTagData(meta);
    // The deal's own loop, not the product's window, decides the time left.
    data.ShowTime = true;
    data.OpenTime = loopSecondsLeft;
    FillCoinsAndItems(meta, data);
    return data;
}

void IAPCell104::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    IAPBaseCell::InitUi(std::move(meta));
    auto* view = GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPWeekendDealCellPrefab>();
    if (!view || !_iapMeta) return;
    WireBuyAction(view->onClickBuy);
    // showType sits beside the record under a key of its own, so Write does not cover it and the
    // same destroyed and data checks are made here.
    if (view->IsDestroyed()) return;
    if (auto data = view->Data())
        view->Scheme().showType.Set(ArtCore::ArtListBinding::NewContext(SetDataContext), *data,
                                    Logic::Object(std::string(ShowTypePopcorn)));
    // Read at set-up, so the record holds the seconds left at this moment.
    const std::int32_t left =
        Activity::Entrance::Ui::ActivityTimerUtil::GetLoopInfoEndTime(WeekendDealActivityType);
    Write(view, view->Scheme().basicData, SetDataContext, BasicData(*_iapMeta, left));
}

// Coins get no text of their own here and stay in the list among the other items. OpenTime stays
// 0: InitUi writes the time left under the view's endTimeStamp key instead.
IAPBasicCellData IAPCell9001::BasicData(const IAPCellMeta& meta) {
    IAPBasicCellData data;
    data.ProductId = meta.ProductId;
    data.ProductName = Title(meta);
    data.ProductPrice = Price(meta);
    data.TagData = IAPCellHelper::GetArtTagData(meta);
    data.ShowTime = true;
    std::int32_t tokens = 0;
    if (const auto& reward = meta.Product ? meta.Product->GetReward() : std::nullopt) {
        for (const auto& item : reward->Content)
            data.RewardList.push_back(IAPCellHelper::GetRewardData(item));
        // Takes the first token entry out of the list. A reward of 5 tokens and 1000 coins gives
        // OtherNum "5" and a list with just the coin entry. The count has to be read before erase,
        // which invalidates the iterator.
        const auto token = std::find_if(data.RewardList.begin(), data.RewardList.end(),
                                        [](const auto& item) { return item.RewardId == TokenAssetId; });
        if (token != data.RewardList.end()) {
            tokens = token->Num;
            data.RewardList.erase(token);
        }
    }
    data.OtherNum = std::to_string(tokens);
    return data;
}

std::int32_t IAPCell9001::EndTimeStamp() {
    // Goes by the order of the list: when two valid events use the token, the first one's time is
    // shown.
    for (const auto& info : GamePlayer::Popup::ActivityStoryItemPopup::GetValidActivityInfos())
        if (info.CurrencyType == TokenAssetId) return info.EndTimeStamp;
    return 0;
}

void IAPCell9001::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    IAPBaseCell::InitUi(std::move(meta));
    auto* view = GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPActivityStoryCellPrefab>();
    if (!view || !_iapMeta) return;
    WireBuyAction(view->onClickBuy);
    if (view->IsDestroyed()) return;
    if (auto data = view->Data())
        view->Scheme().endTimeStamp.Set(ArtCore::ArtListBinding::NewContext(SetDataContext), *data,
                                        Logic::Object(EndTimeStamp()));
    Write(view, view->Scheme().basicData, SetDataContext, BasicData(*_iapMeta));
}

// Looks at the first item alone, so a pack listed after coins gives 0. Both CardData and
// HandleClick take their pack from here, which keeps the pack shown and the pack opened the same.
std::int32_t IAPCell24::CardPackId(const IAPCellMeta& meta) {
    const auto& reward = meta.Product ? meta.Product->GetReward() : std::nullopt;
    if (!reward || reward->Content.empty()) return 0;
    const AssetEnum first = reward->Content.front().AssetId;
    const bool pack = first == AssetEnum::low_card_pack || first == AssetEnum::mid_card_pack ||
                      first == AssetEnum::high_card_pack;
    return pack ? ServerData::Actions::ToInt(first) : 0;
}

// 1 covers the low pack as well as 0 for no pack, so the result stays within 1 to 3.
std::int32_t IAPCell24::CardHolderType(std::int32_t cardPackId) {
    if (cardPackId == ServerData::Actions::ToInt(AssetEnum::high_card_pack)) return 3;
    if (cardPackId == ServerData::Actions::ToInt(AssetEnum::mid_card_pack)) return 2;
    return 1;
}

IAPCardHolderData IAPCell24::CardData(const IAPCellMeta& meta) {
    IAPCardHolderData data;
    data.ProductId = meta.ProductId;
    data.ProductPrice = Price(meta);
    data.CardPackId = CardPackId(meta);
    // Asked for only with a real pack id; the 0 for no pack is never passed on as an asset.
    data.CardCount =
        data.CardPackId != 0
            ? ServerData::Helper::AssetHelper::GetTargetCount(static_cast<AssetEnum>(data.CardPackId))
            : 0;
    data.CardPackNum = 1;
    data.CardHolderType = CardHolderType(data.CardPackId);
    return data;
}

void IAPCell24::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    IAPBaseCell::InitUi(std::move(meta));
    auto* view = GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPCardHolderCellPrefab>();
    if (!view || !_iapMeta) return;
    WireBuyAction(view->onClickBuyCardHolder);
    Write(view, view->Scheme().cardData, SetDataContext, CardData(*_iapMeta));
}

void IAPCell24::HandleClick(std::function<void()> enableClick) {
    if (!_iapMeta->Product || !_iapMeta->Product->CanBuy()) {
        // A popup that fails to open is logged and goes no further, so enableClick below still
        // runs.
        try {
            Home::Popup::PopupManager::Instance()
                .Push<Corvane::Shop::Popups::IAPResultPopupUnavailableInfo>();
        } catch (...) {
            Basic::Log::LogManager::LogFatal("shop popup could not open", std::current_exception(),
                                             std::string("IAP"), "P1");
        }
        if (enableClick) enableClick();
        return;
    }
    // Read before the purchase and captured by value, so the callback does not depend on the cell,
    // which may be gone or show another product when the purchase ends.
    const std::int32_t packId = CardPackId(*_iapMeta);
    const std::string groupId = _iapMeta->Product->GroupId();
    Corvane::Shop::IAPHelper::BuyProduct(
        _iapMeta->ProductId,
        [packId, groupId, enableClick](const Corvane::Shop::IAPPurchase&) {
            // No success popup: the pack opens at once.
            if (packId == 0 || ServerData::UserAsset::GetAssetCount(static_cast<AssetEnum>(packId)) < 1) {
                // Reached when the reward does not start with a card pack, or when the user's
                // assets hold none of that pack; nothing is opened then, but the click is still
                // given back.
                Basic::Log::LogManager::LogFatal("CardPackCountInvalid:" + std::to_string(packId) + " ",
                                                 nullptr, std::string("IAP"), "P1");
                if (enableClick) enableClick();
                return;
            }
            auto& cards = Cards::ICardPackService::Instance();
            // The opening display takes a queue of results; here it holds exactly one. enableClick
            // follows as soon as ShowCardPackOpen returns.
            Cards::CardPackRewardQueue queue;
            queue.push_back(cards.OpenCardPack(packId, groupId));
            cards.ShowCardPackOpen(std::move(queue), nullptr);
            if (enableClick) enableClick();
        },
        enableClick);
}

void RegisterArtCellComponents() {
    using engine::view::ComponentFields;
    // One binder serves all five cells. Its static_cast is unchecked, so it may be registered only
    // for types derived from UI::BaseScrollCell. Without a "bg" reference the field is left alone;
    // a transform that is not a RectTransform sets it to null.
    auto bg = [](engine::Component& c, const ComponentFields& f) {
        if (engine::Component* found = f.Ref("bg"))
            static_cast<UI::BaseScrollCell&>(c).bg =
                dynamic_cast<engine::ui::RectTransform*>(found->GetTransform());
    };
    // The strings are the names the components are registered under, so they should stay as they
    // are when a class is renamed.
    engine::view::ComponentRegistry::Register<IAPCell101>("IAPCell101", bg);
    engine::view::ComponentRegistry::Register<IAPCell102>("IAPCell102", bg);
    engine::view::ComponentRegistry::Register<IAPCell104>("IAPCell104", bg);
    engine::view::ComponentRegistry::Register<IAPCell24>("IAPCell24", bg);
    engine::view::ComponentRegistry::Register<IAPCell9001>("IAPCell9001", bg);
    ArtIAPCell::Art::RegisterArtIAPCellViews();
}

}  // namespace Corvane::IAP::Shop::Cell
