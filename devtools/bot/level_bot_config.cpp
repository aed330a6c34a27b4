/*
 * Holds the bot's process-wide switches in one function-local object, which the setters write and
 * ApplyToGame reads to choose a game's booster pass. The player mode goes to the stored
 * preferences instead of that object. The two helpers at the end build the bot's error text and
 * the name of a level variant for its records.
 */
#include "devtools/bot/level_bot_config.h"

#include "core/log/log_manager.h"
#include "core/platform/qx_preferences.h"

namespace Corvane::LevelBot {
namespace {

struct Switches {
    bool levelBotMode = false;
    std::string serverHistory;
    std::int32_t handledTileCount = 0;
};

// Built on the first call, so it can be used from other static initialisers.
Switches& State() {
    static Switches switches;
    return switches;
}

}  // namespace

bool LevelBotConfig::IsInLevelBotMode() {
    return State().levelBotMode;
}

void LevelBotConfig::SetIsInLevelBotMode(bool on) {
    State().levelBotMode = on;
}

void LevelBotConfig::SetLevelBotMode(LevelBotPlayerMode mode) {
    QxFramework::QxPreferences::SetInt(KeyLevelBotGamePlayerMode, static_cast<std::int32_t>(mode));
}

void LevelBotConfig::SetServerHistory(std::string history) {
    State().serverHistory = std::move(history);
}

std::int32_t LevelBotConfig::UserActionHandledTileCount() {
    return State().handledTileCount;
}

void LevelBotConfig::SetUserActionHandledTileCount(std::int32_t count) {
    State().handledTileCount = count;
}

// Reads the flag at the time of the call: set the mode first, and call again after changing it.
void LevelBotConfig::ApplyToGame(GamePlayer::Data::Managers::GameManager& game) {
    if (IsInLevelBotMode())
        game.SetPropClickHandlerMaker([] { return std::make_unique<PropClickHandlerForLevelBot>(); });
    else
        game.SetPropClickHandlerMaker(nullptr);
}

void LevelBotBagExpansionOneHelper::ExpandOneInBagIfNeed(ILevelBotUserActionHandler&) {}

void LevelBotUtils::LogFatal(std::string_view msg) {
    std::string text = "LevelBot Fatal Error: ";
    text += msg;
    text += ' ';
    Basic::Log::LogManager::LogFatal(text, nullptr, "AutoTest", "P1");
}

// Template "T1" with the dup parameter "7|42|0|3" gives "T1_7|42|0|3".
std::string LevelBotUtils::GetLevelDupIdFromLevelPlayData(const Data::LevelPlayData* levelPlayData) {
    if (!levelPlayData) return {};
    std::string id = levelPlayData->TemplateId();
    id += '_';
    id += levelPlayData->ReportInfo().DupPara;
    return id;
}

}  // namespace Corvane::LevelBot
