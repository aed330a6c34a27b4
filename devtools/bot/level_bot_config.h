#pragma once
// The level bot's switches, modes and preference keys, its booster pass and error log. The game
// consults the switches on its own roads; all but the bot-mode flag answer off, and that flag is
// set only by the tools that start the bot (the batch runner), so ordinary play is unchanged.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/boosters/prop_click_handlers.h"
#include "board/data/level_play_data.h"
#include "board/game/game_manager.h"
#include "state/store/asset_enum.h"

namespace Corvane::LevelBot {

class ILevelBotUserActionHandler;

class LevelBotConfig {
public:
    LevelBotConfig() = delete;

    enum class LevelBotPlayerMode : std::int32_t {
        None = 0,
        AutoRun = 1,
        LocalHistoryRun = 2,
        ServerHistoryRun = 3
    };

    static constexpr const char* KeyAutoRunBotReplayRepeatCount = "KeyAutoRunBotReplayRepeatCount";
    static constexpr const char* KeyLevelBotRecorderPlayCount = "KeyLevelBotRecorderPlayCount";
    static constexpr const char* KeyLevelBotStrategy = "KeyLevelBotStrategy";
    static constexpr const char* KeyLevelBotExpandOneInBag = "KeyLevelBotExpandOneInBag";
    static constexpr const char* KeyLevelBotGamePlayerMode = "KeyLevelBotGamePlayerMode";

    // The stored flag: boosters are free in a bot run, so the runs that set it must see it.
    static bool IsInLevelBotMode();
    static void SetIsInLevelBotMode(bool on);
    static bool IsInServerHistoryReplay() { return false; }
    static LevelBotPlayerMode GetLevelBotMode() { return LevelBotPlayerMode::None; }
    static void SetLevelBotMode(LevelBotPlayerMode mode);
    static std::string ServerHistory() { return {}; }
    static void SetServerHistory(std::string history);
    static std::int32_t UserActionHandledTileCount();
    static void SetUserActionHandledTileCount(std::int32_t count);

    // In bot mode the game's booster pass becomes the bot's (free, always taken) from its next
    // level part on; otherwise the game keeps its own.
    static void ApplyToGame(GamePlayer::Data::Managers::GameManager& game);
};

using LevelBotPlayerMode = LevelBotConfig::LevelBotPlayerMode;

// The bot's booster pass: every press is applied, without owning or spending a booster.
class PropClickHandlerForLevelBot final : public GamePlayer::Data::Handlers::PropClickHandler {
protected:
    bool _canHandle() override { return true; }
    void _propConsume() override {}
};

class LevelBotBagExpansionOneHelper {
public:
    static bool NeedExpandOneInBag() { return false; }
    void ExpandOneInBagIfNeed(ILevelBotUserActionHandler& handler);
};

class LevelBotUtils {
public:
    LevelBotUtils() = delete;

    // "LevelBot Fatal Error: " + msg + " ", module "AutoTest", "P1".
    static void LogFatal(std::string_view msg);
    // The bot's trace: discarded.
    static void Log(std::string_view) {}
    // TemplateId + "_" + DupPara; empty without a board.
    static std::string GetLevelDupIdFromLevelPlayData(const Data::LevelPlayData* levelPlayData);
};

}  // namespace Corvane::LevelBot
