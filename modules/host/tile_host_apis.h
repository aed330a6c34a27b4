#pragma once
// The host APIs of "ZurTile": everything a feature module may ask of the game. The modules hold
// none of the game's types; the game's implementations are filled into TileService at launch.
//
// Callbacks that are removed again (level, asset and popup observers) are core::Delegates. A
// callback given with an owner component is dropped once that component is gone, so a module
// torn down by a relaunch is never called again and its next launch does not add a second copy.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/logic/object.h"
#include "core/logic/storage/table_type.h"
#include "engine/game_object.h"
#include "modules/host/tile_records.h"
#include "modules/host/zur_tile_enums.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace ZurTile {

// What a level hands the game when it starts; the game reads nothing of it yet.
class ILevelStatistics {
public:
    virtual ~ILevelStatistics() = default;
};

using LevelCallback = core::Delegate<void(std::int32_t level)>;
using PopupOpenCloseCallback = core::Delegate<void(bool opened)>;
using CollectItems = std::vector<std::map<std::string, std::string>>;

class ITileHome {
public:
    virtual ~ITileHome() = default;

    virtual std::int32_t GetCurrentLife() = 0;
    virtual std::int32_t GetCurrentLevel() = 0;
    virtual void OnLevelChanged(LevelCallback callback, engine::Component* owner = nullptr) = 0;
    virtual void EnterNextCorePlay() = 0;
    virtual void StartGame(const ILevelStatistics* levelStat) = 0;
    virtual void ReLoadGame() = 0;
    virtual void LevelEnd(bool success, std::int32_t extraCoin) = 0;
    virtual void EndGame() = 0;
    virtual bool UserSettingsIsOn(SettingsItem item) = 0;
    virtual void SetUserSettings(SettingsItem item, bool isOn) = 0;
    virtual void ShowLifeRefillPopup() = 0;
    virtual void ShowLevelFinishPopupTriple(std::int32_t level, const CollectItems& collectItems,
                                            std::function<void()> continueCallback,
                                            std::function<void()> exitCallback) = 0;
    virtual void ShowLevelQuit(std::int32_t level, std::function<void()> confirmExit) = 0;
    virtual void TryAgainOrExit(std::function<void()> continueCallback,
                                std::function<void()> exitCallback) = 0;
    virtual void BuyProduct(AssetEnum assetEnum, std::function<void()> buySuccessCallback,
                            std::function<void()> buyNotSuccessClose) = 0;
    virtual void ShowLevelFailedPopup(std::int32_t level, std::function<void()> continueCallback,
                                      std::function<void()> exitCallback) = 0;
    virtual void RegisterPopUpOpenClose(PopupOpenCloseCallback callback,
                                        engine::Component* owner = nullptr) = 0;
    virtual void UnregisterPopUpOpenClose(const PopupOpenCloseCallback& callback) = 0;
    virtual void ShowNotEnoughCoinTips(std::int32_t level) = 0;
    virtual void ShowTips(const std::string& tips, float duration) = 0;
    virtual void ShowShop(std::function<void()> iapClose) = 0;
    virtual void ChangeLevelRewardStar(std::int32_t starNum) = 0;
    virtual void ShowBumperDuelArtGameMainTips(engine::Transform* parent) = 0;
    virtual engine::GameObject* GetZurParents() = 0;
    virtual bool OnEnterLevelBlocking(std::function<void()> onLevelEnter) = 0;
    virtual void RegisterBlocking(std::function<bool()> block,
                                  std::function<void(std::function<void()>)> blockingEvent) = 0;
    virtual void ZurTileActSpendTimeXMins(const std::string& key, std::int32_t duration) = 0;
    virtual bool IsNeedShowRateAlert() = 0;
    virtual void DisPlayRateAlert() = 0;

    // The first T on the module parent or below it, inactive objects left out; null when none.
    template <class T>
    T* GetZurLogic() {
        engine::GameObject* parent = GetZurParents();
        return parent ? parent->GetComponentInChildren<T>(false) : nullptr;
    }
};

using AssetObserver = core::Delegate<void(std::int32_t count)>;
using LevelChangeAction = core::Delegate<void()>;

class ITileDurnel {
public:
    virtual ~ITileDurnel() = default;

    virtual void SaveBytes(const std::string& key, const std::string& bytes) = 0;
    // None when the key was never saved.
    virtual std::optional<std::string> LoadBytes(const std::string& key) = 0;
    virtual std::int32_t GetAssetCount(AssetEnum assetEnum) = 0;
    virtual void ChangeAssetByCount(AssetEnum assetEnum, std::int32_t count, const std::string& reason) = 0;
    virtual void GainRewardAndReport(const std::string& rewardStr, const std::string& reason) = 0;
    virtual void UseProp(std::int32_t propId, const std::string& reason, const std::string& actionName) = 0;
    virtual void AddObserver(AssetEnum assetEnum, AssetObserver observer) = 0;
    virtual void RemoveObserver(AssetEnum assetEnum, const AssetObserver& observer) = 0;
    virtual std::int32_t GetCurrentLevel() = 0;
    virtual void OnLevelChange(LevelChangeAction action, engine::Component* owner = nullptr) = 0;
    virtual void OffLevelChange(const LevelChangeAction& action) = 0;
    virtual std::int32_t GetLevelCost() = 0;
    virtual std::map<std::int32_t, std::int32_t> GetLevelCostDict() = 0;
};

using FakeUserList = std::vector<std::shared_ptr<const IFakeUserInfo>>;

class ITileProvider {
public:
    virtual ~ITileProvider() = default;

    virtual const std::vector<std::string>& GetCmsNames() = 0;
    // Asks for the display users of an activity (by its name).
    virtual std::function<void(const std::string& activityName)> RequestBotFakeUsersFunc() = 0;
    virtual std::function<FakeUserList(const std::string& activityName)> GetBotFakeUsersFunc() = 0;
    virtual std::shared_ptr<const IFakeUserInfo> GetCurrentUserInfo() = 0;
};

class ITileConfig {
public:
    virtual ~ITileConfig() = default;

    virtual std::string Language(std::int32_t id, const std::string& defaultValue) = 0;
    // Of the server tables when `server`, else of the client tables; the default when missing.
    virtual std::vector<float> GameFloatArrayValue(bool server, const std::string& key,
                                                   std::vector<float> defaultValue) = 0;
    virtual std::vector<std::int32_t> GameIntArrayValue(bool server, const std::string& key,
                                                        std::vector<std::int32_t> defaultValue) = 0;
    virtual std::vector<std::string> GameStringArrayValue(bool server, const std::string& key) = 0;
    virtual std::int32_t GameIntValue(bool server, const std::string& key, std::int32_t defaultValue) = 0;
    virtual float GameFloatValue(bool server, const std::string& key, float defaultValue) = 0;
    virtual bool GameBoolValue(bool server, const std::string& key, bool defaultValue) = 0;
    virtual std::string GameStringValue(bool server, const std::string& key,
                                        const std::string& defaultValue) = 0;
    virtual std::int32_t GetUnlimitedAssetRemainingTime(AssetEnum assetEnum) = 0;
    virtual std::int32_t GetUnlimitedAssetCutOffTime(AssetEnum assetEnum) = 0;
    virtual std::string GetAssetName(std::int32_t assetId) = 0;
    virtual std::int32_t GetUnlockLevel(AssetEnum assetEnum) = 0;
    virtual std::int32_t GetGuideOpportunity(AssetEnum assetEnum) = 0;
    virtual std::int32_t GetTargetCount(AssetEnum assetEnum) = 0;
    virtual std::int32_t GetInitialValue(AssetEnum assetEnum) = 0;
    virtual bool HasNextLevel() = 0;
    virtual bool IsTestLevel() = 0;
    virtual std::shared_ptr<const AppInfo> GetAppInfo() = 0;
    virtual std::shared_ptr<ActivityInfo> GetActivityInfo(Data::ActivityType activityType) = 0;
};

class ITileEvent {
public:
    virtual ~ITileEvent() = default;

    virtual void LogFatal(const std::string& msg, const std::exception_ptr& e, bool noticeable) = 0;
    virtual void LogEs(const std::string& name, const Logic::Dictionary& param) = 0;
    virtual void LogAB(const std::string& name, std::int32_t value) = 0;
};

// A small object database. A row type declares its table once, as `static const
// Logic::Storage::TableType& Table()`; its table and column names come from there only.
class IDataBase {
public:
    virtual ~IDataBase() = default;

    virtual void InsertOrReplace(const Logic::Storage::TableType& type, const Logic::Object& obj) = 0;
    // The rows of the table, each a new row of the table's type.
    virtual Logic::List Load(const Logic::Storage::TableType& type) = 0;

    template <class T>
    void InsertOrReplace(const T& obj) {
        InsertOrReplace(T::Table(), Logic::Object::Make<T>(obj));
    }
    template <class T>
    std::vector<T> Load() {
        std::vector<T> rows;
        for (const Logic::Object& row : Load(T::Table()))
            if (const T* held = row.As<T>()) rows.push_back(*held);
        return rows;
    }
};

class IUserPrefs {
public:
    virtual ~IUserPrefs() = default;

    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
};

// A home entrance icon of an event, the target of the collect animations.
class IZurActivityIcon {
public:
    virtual ~IZurActivityIcon() = default;
    virtual std::int32_t GetLocationIndex() = 0;
    virtual void PlayCollectTouchAnim() = 0;
    virtual void OnCollectAnimEnd() = 0;
};

}  // namespace ZurTile
