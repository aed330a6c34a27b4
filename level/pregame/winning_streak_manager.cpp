/*
 * Turns the win count in the user state into a reward and keeps a separate count in the
 * preferences. GetReward parses the text from GetPrizeString, which takes its step from
 * GetProgress, which first asks Switch. A missing user state, a level below the start level or a
 * zero count therefore ends in no reward. The preference methods don't touch that path.
 */
#include "level/pregame/winning_streak_manager.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::Home::PreGame::Data {

using QxFramework::QxPreferences;
using ServerData::Durnel;

namespace {

// Ordered by streak step: a count of 1 gives the first entry, 3 the last.
const std::vector<std::string> kDefaultRewards{"602_1", "603_1", "602_2;603_1"};

}  // namespace

bool WinningStreakManager::Switch() const {
    const auto* root = Durnel::RootAttr();
    if (!root) return false;
    return root->level().current_level() >= ServerData::Requests::Request::GetContinuesWinStartLevel();
}

std::pair<std::int32_t, std::int32_t> WinningStreakManager::GetProgress() const {
    if (!Switch()) return {0, 0};
    // The root needs no second null check, because Switch is true only when there is one.
    const std::int32_t count = Durnel::RootAttr()->level().continue_win_count();
    return {std::min(count, MaxWinningStreak), MaxWinningStreak};
}

std::string WinningStreakManager::GetPrizeString() const {
    if (!Switch()) return {};
    const std::int32_t count = GetProgress().first;
    if (count <= 0) return {};
    const auto rewards =
        Config::ClientConfig::GameStringArrayValue("win_on_first_try_reward", kDefaultRewards);
    // An empty table has no step to give: the streak then gives nothing.
    if (rewards.empty()) return {};
    // The count is above 0 and the table not empty here, so the subtraction can't wrap. A count of
    // 3 with two entries gives min(3, 2) - 1 = 1, the last entry.
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(count), rewards.size()) - 1;
    return rewards[index];
}

std::optional<ServerData::Model::Reward2> WinningStreakManager::GetReward() const {
    const std::string text = GetPrizeString();
    if (text.empty()) return std::nullopt;
    return ServerData::Helper::RewardHelper::ParseReward(text);
}

std::int32_t WinningStreakManager::GetLevelWinningStreak() const {
    return QxPreferences::GetInt(LevelWinningStreakKey, 0);
}

void WinningStreakManager::AddLevelWinningStreak() {
    const std::int32_t streak = GetLevelWinningStreak();
    // Stops at the largest value, since adding one there would overflow.
    if (streak < std::numeric_limits<std::int32_t>::max())
        QxPreferences::SetInt(LevelWinningStreakKey, streak + 1);
}

void WinningStreakManager::ResetLevelWinningStreak() {
    QxPreferences::SetInt(LevelWinningStreakKey, 0);
}

}  // namespace Corvane::Home::PreGame::Data
