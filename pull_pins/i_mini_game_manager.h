#pragma once
// The mini-game as the home screen and the launch see it: whether the play button plays a
// mini-game level now, and the start of that level. The "MiniGame" launch module installs the
// mini-game's manager (pull_pins/flow) and hands it the adapters; until then nothing is due.
//
//   IMiniGameManager::Instance().Init(dataList, config, levelInfo, bonus, levelPassPopup, onReady);
//   if (IMiniGameManager::Instance().ShouldShowMiniGameLevel())
//       IMiniGameManager::Instance().ShowCurrentMiniGameLevel();
//
// Main thread only.
#include <functional>
#include <memory>

#include "pull_pins/mini_game_adapters.h"

namespace TilePullPins {

class IMiniGameManager {
public:
    virtual ~IMiniGameManager() = default;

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

    // The installed manager; before the launch installs one, a manager with nothing due.
    static IMiniGameManager& Instance();
    // The installed manager, null before one is installed.
    static const std::shared_ptr<IMiniGameManager>& Installed();
    // Null goes back to nothing installed.
    static void SetInstance(std::shared_ptr<IMiniGameManager> manager);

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

}  // namespace TilePullPins
