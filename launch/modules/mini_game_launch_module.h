#pragma once
// Hands the mini-game library its adapters and waits until it reports that it is ready.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "launch/framework/manager/launch_module_base.h"
#include "level/session/level_end_popups.h"
#include "pull_pins/mini_game_adapters.h"

namespace Corvane::Launch {

class MiniGameLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "MiniGame";

    class MiniGameDataList final : public TilePullPins::IDataList {
    public:
        Config::RawMetaList<Config::ConfigMinigameSceneRawMeta> AllRawMetas() override;
    };

    class MiniGameBrindex final : public TilePullPins::IConfig {
    public:
        bool minigame_switch() override;
        bool minigame_pre_game_popup_switch() override;
        bool minigame_level_value_test_switch() override;
        bool minigame_get_story_star_switch() override;
        bool minigame_entry_popup_new_style_switch() override { return true; }
    };

    class MiniGameLevelInfo final : public TilePullPins::ILevelInfo {
    public:
        std::int32_t GetCurrentLevel() override;
    };

    // The rewards of a won mini-game wait as pending bonuses for the home page: the coins when
    // there are any, the level stars when there are any, each on its own.
    class MiniGameBonus final : public TilePullPins::IBonus {
    public:
        static constexpr const char* BonusSource = "minigame";
        static constexpr const char* FlowAction = "ShowMiniGameReward";
        static constexpr const char* FlowChance = "home_page_show";

        void PrepareBonus(std::int32_t coinCount, std::int32_t starCount) override;
    };

    class MiniGameLevelPassPopup final : public TilePullPins::ILevelPassPopup {
    public:
        // What the level-pass popup shows for a won mini-game.
        static std::shared_ptr<Home::Level::PopupLevelPassParam> MakeParam(std::int32_t coin);

        void ShowFinishPage(std::int32_t coin, std::int32_t retryTimes,
                            std::function<void()> finishedCallback) override;
    };

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;
};

}  // namespace Corvane::Launch
