#pragma once
// What the mini-game asks of the game that hosts it: its level rows, its switches, the player's
// level, the rewards of a won mini-game and the popup that ends one. The game hands one of each
// to MiniGameManager::Init at launch. Main thread only.
#include <cstdint>
#include <functional>

#include "state/config/client_tables.h"
#include "state/config/config_base.h"

namespace TilePullPins {

class IDataList {
public:
    virtual ~IDataList() = default;
    virtual Corvane::Config::RawMetaList<Corvane::Config::ConfigMinigameSceneRawMeta> AllRawMetas() = 0;
};

class IConfig {
public:
    virtual ~IConfig() = default;
    virtual bool minigame_switch() = 0;
    virtual bool minigame_pre_game_popup_switch() = 0;
    virtual bool minigame_level_value_test_switch() = 0;
    virtual bool minigame_get_story_star_switch() = 0;
    virtual bool minigame_entry_popup_new_style_switch() = 0;
};

class ILevelInfo {
public:
    virtual ~ILevelInfo() = default;
    virtual std::int32_t GetCurrentLevel() = 0;
};

class IBonus {
public:
    virtual ~IBonus() = default;
    // The coins and level stars a won mini-game pays, claimed on the home page.
    virtual void PrepareBonus(std::int32_t coinCount, std::int32_t starCount) = 0;
};

class ILevelPassPopup {
public:
    virtual ~ILevelPassPopup() = default;
    virtual void ShowFinishPage(std::int32_t coin, std::int32_t retryTimes,
                                std::function<void()> finishedCallback) = 0;
};

}  // namespace TilePullPins
