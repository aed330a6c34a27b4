/*
 * Runs the tab from one coroutine, TabRoutine, which opens the list view, fills it, then waits for
 * one view action at a time and passes it to the matching method. Data reaches the view through
 * keys set on its Data() with _context. The star bar works as a cycle: a refresh sets its start
 * and end, the end of its animation may exchange stars, the gained packs are shown one after
 * another, and the bar is then refreshed again. Popup callbacks hold the controller weakly, and
 * the refresh methods do nothing once the view or the module is gone.
 */
#include "cards/logic/card_tab_controller.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cards/i_card_config.h"
#include "cards/logic/adapters/card_ui_data_adapters.h"
#include "cards/logic/card_data_manage_system.h"
#include "cards/logic/card_data_query_system.h"
#include "cards/logic/card_pack_show_logic_script.h"
#include "cards/logic/card_report_system.h"
#include "cards/logic/card_user_event_system.h"
#include "cards/logic/logic_const.h"
#include "core/logic/value.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "modules/host/i_tile_reward.h"
#include "modules/host/tile_host_apis.h"
#include "modules/strategy/zur_shop_interface.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace ZurCard::LogicSystem::Controllers {

using ArtCardCollection::Def::CardBookUiData;
using ArtCardCollection::Def::ICardBookListPrefab;
using ArtCardCollection::Def::ICardCollectionIntroPrefab;
using ArtCardCollection::Def::ICardStarConversionPrefab;

namespace {

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

std::int32_t BookIdOf(const Logic::Object& value) {
    return Logic::Value::IntValue(Logic::Value::Get(value, LogicConst::EventKeyCardBookId));
}

}  // namespace

// The report component serves as the sign of life for the whole module: Alive() turns false when
// that component is gone, and DataSystem must not be used after that.
CardTabController::CardTabController(IDataSystemEntry& entry)
    : CardAbstractController(entry), _module(entry.ReportSystem()) {}

CardTabController::~CardTabController() {
    ReleaseMasks();
}

// The count falls even when there is no mask instance, so the loop ends and a second call does
// nothing.
void CardTabController::ReleaseMasks() {
    for (; _blueStarFullMaskCount > 0; --_blueStarFullMaskCount)
        if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance()) mask->Hide();
}

// _view is a plain interface pointer that cannot tell when its component is destroyed, so it is
// handed out only while _viewAlive still holds. Callers must ask again after each wait or
// callback.
ICardBookListPrefab* CardTabController::View() const {
    return _viewAlive ? _view : nullptr;
}

void CardTabController::InitCardTabView(engine::GameObject* parent) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) boot->Post(TabRoutine(parent));
}

engine::Routine CardTabController::TabRoutine(engine::GameObject* parent) {
    // Holds the controller across the suspensions below, so its members stay valid when the
    // routine resumes.
    auto self = shared_from_this();
    auto ret = std::make_shared<OpenPopupRet<ICardBookListPrefab>>();
    ret->Uri = CardTabViewUri;
    ret->Parent = parent;
    engine::Routine opening = OpenPopup<ICardBookListPrefab>(ret);
    co_yield std::move(opening);
    // On failure _view stays as it was, and on a first open that is null, so later calls such as
    // WillAppear return at their View() check.
    if (ret->OpenFailed() || !Alive()) co_return;
    _view = ret->View;
    _viewAlive = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(_view));
    _context = ret->Ctx;
    // _view, _viewAlive and _context must be set before these calls. The items go in before the
    // scroll, which looks only at rows the view already has.
    RefreshCardTabUiData();
    InitBlueStarProgressData();
    ScrollToUnreadRow();

    auto observer = _context->On(
        {&ICardBookListPrefab::ActionOnClickClaimReward, &ICardBookListPrefab::ActionOnClickCardBook,
         &ICardBookListPrefab::ActionOnStarProgressEnd, &ICardBookListPrefab::ActionOnClickShop,
         &ICardBookListPrefab::ActionOnClickIntro, &ICardBookListPrefab::ActionOnClickProgress});
    for (;;) {
        // A fresh cell for each wait, shared with the callback. If it is still null on resuming,
        // the loop ends.
        auto heard = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([heard](const ArtCore::IArtKey<>* key) { *heard = key; });
        co_yield std::move(next);
        const ArtCore::IArtKey<>* key = *heard;
        // The view or the module may have gone during the wait, so both are checked before the
        // action is handled.
        if (key == nullptr || !View() || !Alive()) break;
        if (key == &ICardBookListPrefab::ActionOnClickClaimReward) {
            const std::int32_t cardBookId = BookIdOf(observer->GetValue());
            if (cardBookId >= 1) DoClaimCardBookReward(cardBookId);
        } else if (key == &ICardBookListPrefab::ActionOnClickCardBook) {
            const std::int32_t cardBookId = BookIdOf(observer->GetValue());
            if (cardBookId < 1) continue;
            // Reported before the outcome is known, so a tap on a locked book counts as well.
            if (auto* report = DataSystem.ReportSystem()) report->ReportCardBookClick(cardBookId);
            auto& book = DataSystem.QuerySystem()->GetCardBook(cardBookId);
            const auto row = DataSystem.Config()->CardBookRawMeta(cardBookId);
            // A complete book with an unclaimed reward goes to its claim whatever the player's
            // level. Any other book needs its table row and its level: with UnlockLevel 20, a tap
            // at level 19 opens nothing and one at level 20 opens the card list.
            if (book.IsCompleted() && !book.IsRewardClaimed())
                DoClaimCardBookReward(cardBookId);
            else if (row && DataSystem.TileDurnel()->GetCurrentLevel() >= row->UnlockLevel)
                ShowCardList(cardBookId);
        } else if (key == &ICardBookListPrefab::ActionOnStarProgressEnd) {
            OnBlueStarProgressAnimEnd();
        } else if (key == &ICardBookListPrefab::ActionOnClickShop) {
            if (auto* report = DataSystem.ReportSystem()) report->ReportCardBookShopClick();
            if (auto* shop = Corvane::Assets::Bootstrap::GetComponentInChildren<
                    ZurShopInterface::Gen::IShopViewService>())
                shop->ShowShopViewAndScrollToCardPack(true, "card", "shop_button", true);
        } else if (key == &ICardBookListPrefab::ActionOnClickIntro) {
            auto intro = std::make_shared<OpenPopupRet<ICardCollectionIntroPrefab>>();
            intro->Uri = ICardCollectionIntroPrefab::Address;
            engine::Routine opening = OpenPopup<ICardCollectionIntroPrefab>(intro);
            co_yield std::move(opening);
        } else if (key == &ICardBookListPrefab::ActionOnClickProgress) {
            engine::Routine opening = ShowStarConversion();
            co_yield std::move(opening);
        }
    }
    observer->Dispose();
    // A bar that never ended must not leave touches blocked.
    ReleaseMasks();
}

engine::Routine CardTabController::ShowStarConversion() {
    auto self = shared_from_this();
    auto ret = std::make_shared<OpenPopupRet<ICardStarConversionPrefab>>();
    ret->Uri = ICardStarConversionPrefab::Address;
    engine::Routine opening = OpenPopup<ICardStarConversionPrefab>(ret);
    co_yield std::move(opening);
    if (ret->OpenFailed() || !Alive()) co_return;
    const std::int32_t n = DataSystem.Config()->BlueStarExchangeCount();
    // Capped at n so the bar cannot start past its end: with n 100, a remembered 120 shows as 100.
    // Start and end are the same value, so this popup's bar has no distance to run.
    const std::int32_t remembered = std::min(DataSystem.QuerySystem()->GetPreBlueStarProgress(), n);
    auto& data = *ret->View->Data();
    ICardStarConversionPrefab::StarProgress.Set(
        ret->Ctx, data,
        Logic::Object::Make<ArtView::ProgressParam>(ArtView::ProgressParam{n, remembered, remembered}));
    ICardStarConversionPrefab::CardSpritePath.Set(
        ret->Ctx, data,
        Logic::Object(Adapters::CardAbstractAdapter::FullCardPackPathPrefix +
                      std::to_string(DataSystem.Config()->BlueStarExchangeCardPackId()) + "_small.png"));
}

// The order matters: the scroll compares its rows with the items just set. Before the view has
// opened, all three calls return without effect.
void CardTabController::WillAppear() {
    RefreshCardTabUiData();
    ScrollToUnreadRow();
    RefreshBlueStarProgressData();
}

void CardTabController::DidAppear() {
    if (Alive())
        if (auto* report = DataSystem.ReportSystem()) report->ReportCardTabShow();
}

// The blocks are lowered here as well as at the end of TabRoutine, so touches come back without
// waiting for the routine to resume. Its own later release then finds a count of zero.
void CardTabController::Close() {
    if (auto* view = View()) view->OnClose();
    ReleaseMasks();
}

void CardTabController::RefreshCardTabUiData() {
    auto* view = View();
    if (!view || !Alive()) return;
    auto& data = *view->Data();
    const std::int32_t startLevel = DataSystem.Config()->CardCollectionStartLevel();
    std::string lockText = Text(LockTextId, "Unlock at Level {0}");
    // Only the first placeholder is replaced, and a translation without one is shown unchanged.
    // With a start level of 15 the fallback reads "Unlock at Level 15".
    if (auto at = lockText.find("{0}"); at != std::string::npos)
        lockText.replace(at, 3, std::to_string(startLevel));
    ICardBookListPrefab::Title.Set(_context, data, Logic::Object(Text(TitleTextId, "Collections")));
    ICardBookListPrefab::IsLock.Set(_context, data,
                                    Logic::Object(DataSystem.TileDurnel()->GetCurrentLevel() < startLevel));
    ICardBookListPrefab::LockText.Set(_context, data, Logic::Object(lockText));
    ICardBookListPrefab::Items.Set(
        _context, data,
        Logic::Object::Make<std::vector<ArtCardCollection::Def::CardBookRowItemUiData>>(
            Adapters::CardBookRowItemUiDataAdapter(DataSystem).CreateCardBookRowListUiData()));
}

// Picks the first row holding a book in the open state, or failing that the first row with a red
// point. With a red point in row 1 and an open book in row 3 it scrolls to 3; without the open
// book it scrolls to 1. If neither is found, the scroll position is left alone.
void CardTabController::ScrollToUnreadRow() {
    auto* view = View();
    if (!view || !Alive()) return;
    auto& data = *view->Data();
    const auto rows = Adapters::CardBookRowItemUiDataAdapter(DataSystem).CreateCardBookRowListUiData();
    const auto shown = ICardBookListPrefab::Items.As(data);
    // The rows are built anew here and may differ in number from those shown, so the index is kept
    // within both lists.
    const std::size_t count = std::min(rows.size(), shown.size());
    std::int32_t redPointRow = -1;
    for (std::size_t i = 0; i < count; ++i) {
        bool open = false;
        // Either side of a row may be empty. Both sides are read before the row is judged, and
        // redPointRow keeps the first match.
        for (const auto& book : {rows[i].LeftItem, rows[i].RightItem}) {
            if (!book) continue;
            if (book->NeedShowRedPoint && redPointRow < 0) redPointRow = static_cast<std::int32_t>(i);
            if (book->CardBookState == CardBookUiData::CardBookStateOpen) open = true;
        }
        if (open) {
            ICardBookListPrefab::ScrollIndex.Set(_context, data, Logic::Object(static_cast<std::int32_t>(i)));
            return;
        }
    }
    if (redPointRow >= 0) ICardBookListPrefab::ScrollIndex.Set(_context, data, Logic::Object(redPointRow));
}

// Sets a resting bar from the remembered progress, held one below full so that a later refresh
// still has a step to animate. With n 100 and 100 remembered, the bar rests at 99; a refresh with
// 120 stars held then runs from 99 to 100 and can lead to the exchange.
void CardTabController::InitBlueStarProgressData() {
    auto* view = View();
    if (!view || !Alive()) return;
    const std::int32_t n = DataSystem.Config()->BlueStarExchangeCount();
    std::int32_t remembered = DataSystem.QuerySystem()->GetPreBlueStarProgress();
    if (remembered >= n) remembered = n - 1;
    ICardBookListPrefab::StarProgress.Set(
        _context, *view->Data(),
        Logic::Object::Make<ArtView::ProgressParam>(ArtView::ProgressParam{n, remembered, remembered}));
    DataSystem.UserEventSystem()->OnSetBlueStarProgress(remembered);
}

// Moves the bar from the remembered progress to the stars now held, capped at n. With n 100, 40
// remembered and 130 held, it runs from 40 to 100 and 0 is remembered. Once the exchange has taken
// 100, the next refresh runs from 0 to 30.
void CardTabController::RefreshBlueStarProgressData() {
    auto* view = View();
    if (!view || !Alive()) return;
    const std::int32_t n = DataSystem.Config()->BlueStarExchangeCount();
    const std::int32_t held = DataSystem.QuerySystem()->GetBlueStarCount();
    const std::int32_t start = DataSystem.QuerySystem()->GetPreBlueStarProgress();
    const std::int32_t end = std::min(held, n);
    ICardBookListPrefab::StarProgress.Set(
        _context, *view->Data(),
        Logic::Object::Make<ArtView::ProgressParam>(ArtView::ProgressParam{n, start, end}));
    // The start was read above, so this write affects only the next refresh. A full bar is
    // remembered as 0 because the following one begins empty.
    DataSystem.UserEventSystem()->OnSetBlueStarProgress(end == n ? 0 : end);
    // Touches are blocked only for a bar that both fills and moves, since the block is lowered
    // when its animation ends. Two full refreshes before an end raise two blocks, and each end
    // lowers one.
    if (end >= n && end != start) {
        ++_blueStarFullMaskCount;
        if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance()) mask->Show();
    }
}

void CardTabController::OnBlueStarProgressAnimEnd() {
    // Lowered ahead of the early returns below, so touches come back even when no exchange
    // follows.
    if (_blueStarFullMaskCount > 0) {
        --_blueStarFullMaskCount;
        if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance()) mask->Hide();
    }
    auto* view = View();
    if (!view || !Alive()) return;
    const std::int32_t n = DataSystem.Config()->BlueStarExchangeCount();
    // An exchange needs enough stars at this moment and a bar that ran to full. The end of a
    // partial bar, such as 40 to 70 of 100, stops at the second check.
    if (DataSystem.QuerySystem()->GetBlueStarCount() < n) return;
    if (ICardBookListPrefab::StarProgress.As(*view->Data()).AnimEndProgress < n) return;
    std::int32_t assetId = 0;
    std::int32_t count = 0;
    auto* reward = DataSystem.TileReward();
    // The stars are spent only if the exchange pays a single asset that is one of the card packs.
    // Any other reward text leaves them untouched.
    if (!reward || !reward->IsSingleReward(DataSystem.Config()->BlueStarExchangeRewardStr(), assetId, count))
        return;
    const auto& packs = DataSystem.Config()->AllCardPackIds();
    if (std::find(packs.begin(), packs.end(), assetId) == packs.end()) return;
    auto result =
        std::make_shared<Meta::OtherMeta::BlueStarReward>(DataSystem.UserEventSystem()->DoUseBlueStar());
    BlueStarRewardOpenCardPack(result, static_cast<std::int32_t>(result->CardPackRewards.size()));
}

// Shows the packs from last to first, each popup's finish callback starting the next. Three packs
// show indexes 2, 1 and 0, then a count of 0 refreshes the bar. If enough stars remain, that bar
// fills again and its end starts another exchange. An empty exchange result goes straight to the
// refresh.
void CardTabController::BlueStarRewardOpenCardPack(std::shared_ptr<Meta::OtherMeta::BlueStarReward> reward,
                                                   std::int32_t count) {
    if (count < 1) {
        RefreshBlueStarProgressData();
        return;
    }
    // The packs were already opened by DoUseBlueStar, so if the controller goes in between, only
    // the remaining popups are skipped. The callback shares the result to keep it alive between
    // popups.
    std::weak_ptr<CardTabController> weak = weak_from_this();
    ShowOpenPackPopup(reward->CardPackRewards[count - 1], [weak, reward, count] {
        auto self = weak.lock();
        if (!self) return;
        self->RefreshCardTabUiData();
        self->BlueStarRewardOpenCardPack(reward, count - 1);
    });
}

void CardTabController::ShowOpenPackPopup(Meta::OtherMeta::CardPackReward packReward,
                                          std::function<void()> finish) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    // finish is still called when nothing can be shown, so the chain of packs reaches its end
    // instead of stopping halfway.
    if (!boot || !Alive()) {
        if (finish) finish();
        return;
    }
    boot->Post(LogicSystem::CardPackShowLogicScript::OpenCardPackUiPrefab(
        &DataSystem, std::move(packReward), std::move(finish), CardBookListTopProgressView));
}

// Only shows the popup; nothing is paid until its first callback runs. That callback claims before
// it updates the item, so the book is redrawn in its claimed state. The second callback leads on
// to the book's card list.
void CardTabController::DoClaimCardBookReward(std::int32_t cardBookId) {
    auto* reward = DataSystem.TileReward();
    const auto row = DataSystem.Config()->CardBookRawMeta(cardBookId);
    if (!reward || !row) return;
    std::weak_ptr<CardTabController> weak = weak_from_this();
    reward->ShowCardBookRewardPopup(
        row->CompleteReward, Adapters::CardBookUiDataAdapter(DataSystem).GetCardBookSpritePath(row->Icon),
        [weak, cardBookId] {
            auto self = weak.lock();
            if (!self || !self->Alive()) return;
            self->DataSystem.UserEventSystem()->DoClaimCardBookReward(cardBookId);
            self->UpdateItem(cardBookId);
        },
        [weak, cardBookId] {
            if (auto self = weak.lock()) self->ShowCardList(cardBookId);
        });
}

// Asks for the card list by an event, with both callbacks carried in its dictionary. The book's
// mark is changed once the list has opened, and the item is rebuilt on closing, so it picks up
// that change and anything else done in the list.
void CardTabController::ShowCardList(std::int32_t cardBookId) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot || !Alive()) return;
    std::weak_ptr<CardTabController> weak = weak_from_this();
    std::function<void()> openFinish = [weak, cardBookId] {
        auto self = weak.lock();
        if (self && self->Alive()) self->DataSystem.DataManageSystem()->MarkCardBookUnread(cardBookId);
    };
    std::function<void()> closeFinish = [weak, cardBookId] {
        if (auto self = weak.lock()) self->UpdateItem(cardBookId);
    };
    // The list joins the tab's context when there is one; otherwise a new context is made, so the
    // event can be sent before the view has opened.
    auto ctx =
        _context ? std::static_pointer_cast<Logic::Pb::IContext>(_context) : boot->NewContext("CardTab", "");
    boot->Emit(ctx, LogicConst::EventShowCardListPopup,
               Logic::Object(
                   Logic::Dictionary{{LogicConst::EventKeyCardBookId, Logic::Object(cardBookId)},
                                     {LogicConst::EventKeyOpenFinish,
                                      Logic::Object::Make<std::function<void()>>(std::move(openFinish))},
                                     {LogicConst::EventKeyCloseFinish,
                                      Logic::Object::Make<std::function<void()>>(std::move(closeFinish))}}));
}

// Sends one rebuilt book through its own key, which leaves the full item list and the scroll
// position as they are.
void CardTabController::UpdateItem(std::int32_t cardBookId) {
    auto* view = View();
    if (!view || !Alive()) return;
    ICardBookListPrefab::UpdateItem.Set(
        _context, *view->Data(),
        Logic::Object::Make<CardBookUiData>(
            Adapters::CardBookUiDataAdapter(DataSystem).CreateCardBookUiData(cardBookId)));
}

}  // namespace ZurCard::LogicSystem::Controllers
