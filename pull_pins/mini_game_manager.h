#pragma once
// The mini-game levels that the home screen's play button may open instead of the next level.
// Until the mini-game is built, MiniGameManagerStandIn answers as mini-games switched off: Init
// keeps the adapters and reports ready at once, and there is nothing to download again.
//
//   MiniGameManager::Instance().Init(dataList, config, levelInfo, bonus, levelPassPopup, onReady);
//   if (MiniGameManager::Instance().ShouldShowMiniGameLevel())
//       MiniGameManager::Instance().ShowCurrentMiniGameLevel();
//
// Main thread only.
#include <functional>
#include <memory>

#include "pull_pins/mini_game_adapters.h"

namespace TilePullPins {

class MiniGameManager {
public:
    virtual ~MiniGameManager() = default;

    // Keeps the adapters, sets the levels up (OnInit), then calls `finishedCallback`.
    void Init(std::shared_ptr<IDataList> dataList, std::shared_ptr<IConfig> config,
              std::shared_ptr<ILevelInfo> levelInfo, std::shared_ptr<IBonus> bonus,
              std::shared_ptr<ILevelPassPopup> levelPassPopup, std::function<void()> finishedCallback);
    const std::shared_ptr<IDataList>& DataList() const { return dataList_; }
    const std::shared_ptr<IConfig>& Config() const { return config_; }
    const std::shared_ptr<ILevelInfo>& LevelInfo() const { return levelInfo_; }
    const std::shared_ptr<IBonus>& Bonus() const { return bonus_; }
    const std::shared_ptr<ILevelPassPopup>& LevelPassPopup() const { return levelPassPopup_; }

    // Starts the scene pre-downloads again after the server copy replaced the player state.
    virtual void OnUserDataSynced() {}

    // Mini-games are on, the current level index has a mini-game level not passed yet and its
    // scene is available.
    virtual bool ShouldShowMiniGameLevel() = 0;
    // Opens the mini-game level of the current level index.
    virtual void ShowCurrentMiniGameLevel() = 0;

    // A MiniGameManagerStandIn until one is set.
    static MiniGameManager& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<MiniGameManager> manager);

protected:
    // Reads and indexes the level rows, registers the sounds and starts the scene downloads.
    virtual void OnInit() {}

private:
    std::shared_ptr<IDataList> dataList_;
    std::shared_ptr<IConfig> config_;
    std::shared_ptr<ILevelInfo> levelInfo_;
    std::shared_ptr<IBonus> bonus_;
    std::shared_ptr<ILevelPassPopup> levelPassPopup_;
};

class MiniGameManagerStandIn final : public MiniGameManager {
public:
    bool ShouldShowMiniGameLevel() override { return false; }
    void ShowCurrentMiniGameLevel() override {}
};

}  // namespace TilePullPins
