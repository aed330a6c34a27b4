/*
 * Runs the card list popup and the single-card popup as routines that suspend while waiting for
 * the player. OpenCardListPopup posts ListRoutine, which fills the view and then handles one
 * action per round. A card tap runs OpenCardDetailPopup inside that loop, so the list handles no
 * further action until the detail routine ends. Views and module can disappear during a wait, so
 * the routines check them again after resuming.
 */
#include "cards/logic/card_list_controller.h"

#include <utility>
#include <vector>

#include "cards/logic/adapters/card_ui_data_adapters.h"
#include "cards/logic/card_list_view_prefabs.h"
#include "cards/logic/card_report_system.h"
#include "core/logic/value.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "modules/strategy/zur_shop_interface.h"

namespace ZurCard::LogicSystem::Controllers {

using ArtCardCollection::Def::CardItemUiData;
using ArtCardCollection::Def::ICardListUIPrefab;
using ArtCardCollection::Def::IOneCardPopupPrefab;

// The report system's reference stands for the whole module: ModuleAlive tests nothing else.
CardListController::CardListController(IDataSystemEntry& entry)
    : CardAbstractController(entry), _module(entry.ReportSystem()) {}

void CardListController::OpenCardListPopup(std::int32_t cardBookId, std::function<void()> openFinish,
                                           std::function<void()> closeFinish) {
    // Without a boot instance nothing is posted and neither callback runs.
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Post(ListRoutine(cardBookId, std::move(openFinish), std::move(closeFinish)));
}

engine::Routine CardListController::ListRoutine(std::int32_t cardBookId, std::function<void()> openFinish,
                                                std::function<void()> closeFinish) {
    // Holds the controller while the routine is suspended. It must already be owned by a
    // shared_ptr, or shared_from_this throws.
    auto self = shared_from_this();
    auto ret = std::make_shared<OpenPopupRet<ICardListUIPrefab>>();
    ret->Uri = ArtCardListUIPrefabUri;
    engine::Routine opening = OpenPopup<ICardListUIPrefab>(ret);
    co_yield std::move(opening);
    // Ending here runs neither callback, so a caller cannot count on `openFinish`.
    if (ret->OpenFailed() || !ModuleAlive()) co_return;
    // Taken while the view is known to exist; later rounds ask this reference instead of the raw
    // pointer.
    engine::Ref<engine::Component> viewAlive(dynamic_cast<engine::Component*>(ret->View));

    auto& data = *ret->View->Data();
    ICardListUIPrefab::RewardText.Set(
        ret->Ctx, data,
        Logic::Object(Basic::Language::LanguageManager::Instance().GetTextWithId(RewardTextId, "Reward")));
    ICardListUIPrefab::CardBook.Set(
        ret->Ctx, data,
        Logic::Object::Make<ArtCardCollection::Def::CardBookUiData>(
            Adapters::CardBookUiDataAdapter(DataSystem).CreateCardBookUiData(cardBookId)));
    ICardListUIPrefab::CardItems.Set(
        ret->Ctx, data,
        Logic::Object::Make<std::vector<CardItemUiData>>(
            Adapters::CardItemUiDataAdapter(DataSystem).CreateCardItemList(cardBookId)));
    if (openFinish) openFinish();

    auto observer = ret->Ctx->On(
        {&ICardListUIPrefab::ActionOnClickCloseButton, &ICardListUIPrefab::ActionOnClickCardItem});
    for (;;) {
        // Made anew each round, so a null after the wait means no action was heard. The callback
        // shares ownership, so the slot outlives whichever of the two ends first.
        auto heard = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([heard](const ArtCore::IArtKey<>* key) { *heard = key; });
        co_yield std::move(next);
        if (*heard == nullptr || !viewAlive || !ModuleAlive()) break;
        // Keys are told apart by address, which works because each is a single static object.
        if (*heard == &ICardListUIPrefab::ActionOnClickCloseButton) {
            // The subscription ends before `closeFinish`, so nothing is still listening while the
            // caller's code runs.
            observer->Dispose();
            if (closeFinish) closeFinish();
            co_return;
        }
        if (*heard != &ICardListUIPrefab::ActionOnClickCardItem) continue;
        const std::int32_t cardId = Logic::Value::IntValue(Logic::Value::Get(observer->GetValue(), "id"));
        if (auto* report = DataSystem.ReportSystem()) report->ReportCardClick(cardId);
        const auto items = ICardListUIPrefab::CardItems.As(data);
        for (const auto& item : items) {
            // The action carries only the id, so the full item is looked up in the list's own
            // data. An id that is not there opens nothing and the loop goes on.
            if (item.CardId != cardId) continue;
            engine::Routine detail = OpenCardDetailPopup(item, ret->View);
            co_yield std::move(detail);
            break;
        }
    }
    observer->Dispose();
}

// The item is taken by value so that the routine owns it across its waits. `list` is a raw
// pointer, so a reference to its component is made before the first wait.
engine::Routine CardListController::OpenCardDetailPopup(CardItemUiData itemUiData,
                                                        ArtCore::IArtPrefab* list) {
    engine::Ref<engine::Component> listAlive(dynamic_cast<engine::Component*>(list));
    auto self = shared_from_this();
    auto ret = std::make_shared<OpenPopupRet<IOneCardPopupPrefab>>();
    ret->Uri = ArtOneCardPopupPrefabUri;
    engine::Routine opening = OpenPopup<IOneCardPopupPrefab>(ret);
    co_yield std::move(opening);
    if (ret->OpenFailed() || !ModuleAlive()) co_return;
    IOneCardPopupPrefab::Item.Set(ret->Ctx, *ret->View->Data(),
                                  Logic::Object::Make<CardItemUiData>(std::move(itemUiData)));
    auto observer = ret->Ctx->On({&IOneCardPopupPrefab::ActionOnClickMoreCardsButton});
    for (;;) {
        auto heard = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([heard](const ArtCore::IArtKey<>* key) { *heard = key; });
        co_yield std::move(next);
        if (*heard == nullptr || !ModuleAlive()) break;
        if (*heard != &IOneCardPopupPrefab::ActionOnClickMoreCardsButton) continue;
        if (auto* report = DataSystem.ReportSystem()) report->ReportMoreCardsShopClick();
        // The shop opens over the home screen: no popup and neither card view stays.
        Corvane::Home::Popup::PopupManager::Instance().PopAll();
        // PopAll may already have taken the views down, so each is tested before it is closed.
        if (listAlive) list->OnClose();
        if (!ret->View->IsDestroyed()) ret->View->OnClose();
        // Looked up after the popups are closed; without a shop service the player simply stays on
        // the home screen.
        if (auto* shop =
                Corvane::Assets::Bootstrap::GetComponentInChildren<ZurShopInterface::Gen::IShopViewService>())
            shop->ShowShopViewAndScrollToCardPack(true, "card", "shop_button", true);
        // One tap ends this routine and returns control to ListRoutine, which leaves its loop once
        // its view is gone or its wait yields no action.
        break;
    }
    observer->Dispose();
}

}  // namespace ZurCard::LogicSystem::Controllers
