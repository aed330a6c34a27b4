/*
 * Declares the object through which feature modules drive the game and hear back from it. Requests
 * enter by the public overrides; level and popup changes enter by the private handlers and leave
 * through the callback lists. The blocking pair is the one piece of module logic kept here, and it
 * is consulted when a level is about to be entered.
 */
#pragma once
// The game's ITileHome: each operation forwards to the home screen, the level session, the
// popups, the shop or the settings.
//
// One store observer (on "level.current_level") and two popup-manager listeners are registered
// at construction and removed at destruction, so a TileHome that goes leaves nothing behind.
// Module callbacks given with an owner are dropped once the owner is gone. Main thread only.
#include <functional>
#include <string>

#include "modules/host/owned_callbacks.h"
#include "modules/host/tile_host_apis.h"
#include "state/store/attr_value.h"

namespace Corvane::Home::Popup {
// The handlers below take it by reference only, so a declaration is enough and the popup header
// stays out of this one.
class IPopup;
}

namespace Corvane::Launch::Modules {

class TileHome final : public ZurTile::ITileHome {
public:
    // Used both to add and to remove the store observer; the two calls must name the same path.
    static constexpr const char* LevelKeyPath = "level.current_level";
    static constexpr std::int32_t NotEnoughCoinTextId = 103000;

    TileHome();
    ~TileHome() override;
    // The hooks are bound to this object's address, so a copy would share callbacks without being
    // hooked itself. Declaring these also leaves the class without a move.
    TileHome(const TileHome&) = delete;
    TileHome& operator=(const TileHome&) = delete;

    std::int32_t GetCurrentLife() override;
    std::int32_t GetCurrentLevel() override;
    // The interface has no call to remove a level callback, so passing an owner is the way to have
    // it end with its module.
    void OnLevelChanged(ZurTile::LevelCallback callback, engine::Component* owner = nullptr) override;
    void EnterNextCorePlay() override;
    void StartGame(const ZurTile::ILevelStatistics* levelStat) override;
    void ReLoadGame() override {}
    void LevelEnd(bool success, std::int32_t extraCoin) override;
    // Does nothing; a level's end is reported through LevelEnd.
    void EndGame() override {}
    bool UserSettingsIsOn(ZurTile::SettingsItem item) override;
    void SetUserSettings(ZurTile::SettingsItem item, bool isOn) override;
    void ShowLifeRefillPopup() override;
    void ShowLevelFinishPopupTriple(std::int32_t level, const ZurTile::CollectItems& collectItems,
                                    std::function<void()> continueCallback,
                                    std::function<void()> exitCallback) override;
    void ShowLevelQuit(std::int32_t, std::function<void()>) override {}
    void TryAgainOrExit(std::function<void()> continueCallback, std::function<void()> exitCallback) override;
    void BuyProduct(ZurTile::AssetEnum assetEnum, std::function<void()> buySuccessCallback,
                    std::function<void()> buyNotSuccessClose) override;
    void ShowLevelFailedPopup(std::int32_t level, std::function<void()> continueCallback,
                              std::function<void()> exitCallback) override;
    void RegisterPopUpOpenClose(ZurTile::PopupOpenCloseCallback callback,
                                engine::Component* owner = nullptr) override;
    // For a popup callback that must stop before its owner is gone.
    void UnregisterPopUpOpenClose(const ZurTile::PopupOpenCloseCallback& callback) override;
    void ShowNotEnoughCoinTips(std::int32_t level) override;
    void ShowTips(const std::string& tips, float duration) override;
    void ShowShop(std::function<void()> iapClose) override;
    void ChangeLevelRewardStar(std::int32_t starNum) override;
    void ShowBumperDuelArtGameMainTips(engine::Transform* parent) override;
    engine::GameObject* GetZurParents() override;
    // True means entry is held back and onLevelEnter was passed on; false means it has already
    // been run if it was set.
    bool OnEnterLevelBlocking(std::function<void()> onLevelEnter) override;
    void RegisterBlocking(std::function<bool()> block,
                          std::function<void(std::function<void()>)> blockingEvent) override;
    void ZurTileActSpendTimeXMins(const std::string& key, std::int32_t duration) override;
    bool IsNeedShowRateAlert() override;
    void DisPlayRateAlert() override;

    // Registrations of live owners (tests, diagnostics).
    std::size_t LevelCallbackCount() { return levelCallbacks_.Count(); }
    std::size_t PopupCallbackCount() { return popupShowHideCallback_.Count(); }

private:
    // The signature is set by the store's observer; none of the four arguments is used.
    void OnLevelPath(const std::string& keyPath, const std::string& changedBy,
                     const Infrastructure::Durnel::Attr::AttrValue& from,
                     const Infrastructure::Durnel::Attr::AttrValue& to);
    void OnPopupPushed(Home::Popup::IPopup& popup);
    void OnPopupWillPop(Home::Popup::IPopup& popup);

    // Receives true for a push and false for a coming pop.
    OwnedCallbacks<ZurTile::PopupOpenCloseCallback> popupShowHideCallback_;
    // Receives the store's level number on each change of LevelKeyPath, provided the store has a
    // root.
    OwnedCallbacks<ZurTile::LevelCallback> levelCallbacks_;
    // Asked anew at each level entry, and only if blockEvent_ is set too; true holds the entry
    // back.
    std::function<bool()> block_;
    // Takes over the held entry and is given the function that resumes it.
    std::function<void(std::function<void()>)> blockEvent_;
};

}  // namespace Corvane::Launch::Modules
