/*
 * Turns the feature modules' requests into calls on the game's services, looking each singleton up
 * at the call instead of keeping a pointer. News runs the other way: the constructor hooks private
 * handlers to the store and the popup manager, and these handlers fan out to two callback lists.
 * Apart from those lists the object holds only the pair given to RegisterBlocking, which decides
 * whether OnEnterLevelBlocking lets a level start at once.
 */
#include "modules/host/tile_home.h"

#include <exception>
#include <utility>

#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "launch/language/language_manager.h"
#include "level/popups/rate_alert_popup.h"
#include "level/popups/triple_in_game_service.h"
#include "level/session/game_player.h"
#include "level/session/in_game_service.h"
#include "level/session/level_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "remote_config/key_data/key_data_report.h"
#include "shop/iap_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"

namespace Corvane::Launch::Modules {

namespace {

using Home::Level::IInGameService;
using Home::Level::LevelManager;
using Home::Popup::PopupManager;
namespace SwitchKeys = Basic::Switches::ApplicationSwitchConst;

// Null for an item without a case here, so callers must test the result. With null,
// UserSettingsIsOn answers false and SetUserSettings does nothing.
const char* SwitchKeyOf(ZurTile::SettingsItem item) {
    switch (item) {
        case ZurTile::SettingsItem::Sound:
            return SwitchKeys::SoundKey;
        case ZurTile::SettingsItem::Music:
            return SwitchKeys::MusicKey;
        case ZurTile::SettingsItem::Vibration:
            return SwitchKeys::VibrationKey;
    }
    return nullptr;
}

}  // namespace

// Each hook pairs this object with a method, and the destructor names the same pairs to take them
// off. A hook added here needs its removal there, or it would point at a dead object.
TileHome::TileHome() {
    PopupManager::Instance().AddPopupBeenPushedListener({this, &TileHome::OnPopupPushed});
    PopupManager::Instance().AddPopupWillBePopListener({this, &TileHome::OnPopupWillPop});
    Infrastructure::Durnel::Durnel::AddObserver(LevelKeyPath, {this, &TileHome::OnLevelPath});
}

TileHome::~TileHome() {
    // The store may be gone first (at exit, or replaced in tests); then there is nothing to remove.
    try {
        // An exception leaving a destructor would end the process. Catching it here also lets the
        // popup listeners below still be removed.
        Infrastructure::Durnel::Durnel::RemoveObserver(LevelKeyPath, {this, &TileHome::OnLevelPath});
    } catch (const std::exception&) {
    }
    PopupManager::Instance().RemovePopupWillBePopListener({this, &TileHome::OnPopupWillPop});
    PopupManager::Instance().RemovePopupBeenPushedListener({this, &TileHome::OnPopupPushed});
}

std::int32_t TileHome::GetCurrentLife() {
    return ServerData::UserAsset::GetAssetCount(ServerData::Actions::AssetEnum::life);
}

// Asks LevelManager, whereas OnLevelPath hands listeners the number held in the store.
std::int32_t TileHome::GetCurrentLevel() {
    return LevelManager::Instance().GetCurrentLevelIndex();
}

void TileHome::OnLevelChanged(ZurTile::LevelCallback callback, engine::Component* owner) {
    if (callback) levelCallbacks_.Add(std::move(callback), owner);
}

void TileHome::EnterNextCorePlay() {
    Home::IHomeServices::Instance().GotoNextLevel();
}

// The session is started before the plugins' OnEnter, so a plugin enters a game that has already
// begun. The statistics argument is not read.
void TileHome::StartGame(const ZurTile::ILevelStatistics*) {
    IInGameService::Instance().GameStart();
    const auto plugins = Home::Level::GamePlayPlugins::Plugins();
    for (const auto& plugin : plugins)
        if (plugin) plugin->OnEnter();
}

// Mirrors StartGame in reverse: plugins get OnWillExit before the session is told of the end, so
// they can still act on the running level. extraCoin is passed on after a failure as well as a
// success.
void TileHome::LevelEnd(bool success, std::int32_t extraCoin) {
    const auto plugins = Home::Level::GamePlayPlugins::Plugins();
    for (const auto& plugin : plugins)
        if (plugin) plugin->OnWillExit();
    IInGameService::Instance().LevelEnd(
        success ? Home::Level::PartStatus::Success : Home::Level::PartStatus::Failed, extraCoin);
}

bool TileHome::UserSettingsIsOn(ZurTile::SettingsItem item) {
    const char* key = SwitchKeyOf(item);
    return key && Basic::Switches::ApplicationSwitchManager::Instance().IsSwitchOn(key);
}

void TileHome::SetUserSettings(ZurTile::SettingsItem item, bool isOn) {
    // Through the manager, which announces the change to the audio, the vibration and the rest.
    if (const char* key = SwitchKeyOf(item))
        Basic::Switches::ApplicationSwitchManager::Instance().SetSwitch(key, isOn);
}

void TileHome::ShowLifeRefillPopup() {
    Home::IHomeServices::Instance().ShowRefillLivesPopup(Home::PopupTitleType::NoMoreLife, 0, nullptr);
}

void TileHome::ShowLevelFinishPopupTriple(std::int32_t, const ZurTile::CollectItems& collectItems,
                                          std::function<void()> continueCallback,
                                          std::function<void()> exitCallback) {
    TriplePlugin::TripleInGameService::ShowFinishPop(0, collectItems, std::move(continueCallback),
                                                     std::move(exitCallback));
}

void TileHome::TryAgainOrExit(std::function<void()> continueCallback, std::function<void()> exitCallback) {
    IInGameService::Instance().TryAgainOrExit(true, std::move(continueCallback), std::move(exitCallback));
}

// The popup receives the enum's plain number, so renumbering AssetEnum would change which product
// is offered.
void TileHome::BuyProduct(ZurTile::AssetEnum assetEnum, std::function<void()> buySuccessCallback,
                          std::function<void()> buyNotSuccessClose) {
    Home::IHomeServices::Instance().PushBuyPropPopup(
        static_cast<std::int32_t>(assetEnum),
        [success = std::move(buySuccessCallback),
         notSuccess = std::move(buyNotSuccessClose)](bool isBuySuccess) {
            // The success test is nested on purpose: a purchase that succeeds with an empty
            // success callback must not fall through to the not-success branch.
            if (isBuySuccess) {
                if (success) success();
            } else if (notSuccess) {
                notSuccess();
            }
        });
}

void TileHome::ShowLevelFailedPopup(std::int32_t, std::function<void()> continueCallback,
                                    std::function<void()> exitCallback) {
    IInGameService::Instance().ShowLevelFailedPopup(std::move(continueCallback), std::move(exitCallback), "");
}

void TileHome::RegisterPopUpOpenClose(ZurTile::PopupOpenCloseCallback callback, engine::Component* owner) {
    if (callback) popupShowHideCallback_.Add(std::move(callback), owner);
}

void TileHome::UnregisterPopUpOpenClose(const ZurTile::PopupOpenCloseCallback& callback) {
    popupShowHideCallback_.RemoveFirst(callback);
}

// A missing text falls back to an empty string, and the tip is still requested.
void TileHome::ShowNotEnoughCoinTips(std::int32_t) {
    ShowTips(Basic::Language::LanguageManager::Instance().GetTextWithId(NotEnoughCoinTextId, ""), 1.5f);
}

void TileHome::ShowTips(const std::string& tips, float duration) {
    Home::IHomeServices::Instance().ShowTips(tips, duration);
}

// The two labels are fixed, so the shop gets the same origin whichever module screen asked for it.
void TileHome::ShowShop(std::function<void()> iapClose) {
    Shop::IIAPHelper::Instance().ShowIAPShop("homepage", "shop_button", Shop::IAPShopParam{false},
                                             std::move(iapClose));
}

// Without level info the call is ignored. The number is handed on as given, with no range check
// here.
void TileHome::ChangeLevelRewardStar(std::int32_t starNum) {
    if (const auto& level = Home::Level::GamePlayer::GetLevelInfo()) level->SetLevelStar(starNum);
}

void TileHome::ShowBumperDuelArtGameMainTips(engine::Transform* parent) {
    IInGameService::Instance().ShowBumperDuelArtGameMainTips(parent);
}

engine::GameObject* TileHome::GetZurParents() {
    return Zur::ZurHelper::GetParent();
}

// Returns true when the entry was handed to the blocking event, and false when onLevelEnter has
// already run here. A caller must therefore not run it again on false. With nothing registered,
// the first test fails, the level is entered at once and the result is false.
bool TileHome::OnEnterLevelBlocking(std::function<void()> onLevelEnter) {
    if (block_ && blockEvent_ && block_()) {
        // From here the blocking event owns the continuation; the level is entered only when that
        // event runs it.
        blockEvent_(std::move(onLevelEnter));
        return true;
    }
    if (onLevelEnter) onLevelEnter();
    return false;
}

// Replaces the earlier pair, so one gate exists at a time, and passing either function empty turns
// blocking off. No owner is taken: whatever the functions capture must stay valid until they are
// replaced or this object goes.
void TileHome::RegisterBlocking(std::function<bool()> block,
                                std::function<void(std::function<void()>)> blockingEvent) {
    block_ = std::move(block);
    blockEvent_ = std::move(blockingEvent);
}

void TileHome::ZurTileActSpendTimeXMins(const std::string& key, std::int32_t duration) {
    ::Infrastructure::KeyData::KeyDataReport::ZurTileActSpendTimeXMins(
        key, duration, [](std::int32_t minutes) {
            // The service is looked up when the report calls back, not when the time is reported,
            // and without one the act is skipped. The lambda captures nothing, so it does not
            // depend on this TileHome still existing.
            if (auto* bus = Zur::IZurActService::GetInstance())
                bus->Act(Zur::ZurTileActSpendTimeXMins(minutes));
        });
}

// Uses the from-zero index, not the one GetCurrentLevel returns. DisPlayRateAlert must use the
// same index, so that the check and the popup concern the same level.
bool TileHome::IsNeedShowRateAlert() {
    return GamePlayer::View::RateAlert::RateAlertHelper::CanShow(
        LevelManager::Instance().GetCurrentLevelIndexFromZero());
}

// Makes no CanShow check of its own; a caller that wants one asks IsNeedShowRateAlert first.
void TileHome::DisPlayRateAlert() {
    GamePlayer::View::RateAlert::RateAlertHelper::Show(
        LevelManager::Instance().GetCurrentLevelIndexFromZero());
}

// The old and new values in the notification are ignored; the level is read from the store's typed
// root instead. Without a root there is no number to report, so no listener is called.
void TileHome::OnLevelPath(const std::string&, const std::string&,
                           const Infrastructure::Durnel::Attr::AttrValue&,
                           const Infrastructure::Durnel::Attr::AttrValue&) {
    const auto* root = ServerData::Durnel::RootAttr();
    if (!root) return;
    levelCallbacks_.Invoke("TileHome level change", root->level().current_level());
}

// Sent for each push, not just the first. Two stacked popups give true, true, then false, false,
// so the first false arrives while one popup is still open. A listener that needs to know whether
// any is open must count.
void TileHome::OnPopupPushed(Home::Popup::IPopup&) {
    popupShowHideCallback_.Invoke("TileHome popup open", true);
}

// Hooked to the will-be-pop event, so listeners hear of the closing before the pop and not after
// it.
void TileHome::OnPopupWillPop(Home::Popup::IPopup&) {
    popupShowHideCallback_.Invoke("TileHome popup close", false);
}

}  // namespace Corvane::Launch::Modules
