/*
 * Answers the game's questions about the star chests without making callers handle a closed
 * module. Each call fetches the system anew through CollectStarFlow, passes the question on if
 * there is one, and otherwise returns a fixed fallback or does nothing. GetActivityIconData
 * combines several of these answers into what the home icon shows.
 */
#include "activities/contests/star_chest/collect_star_zur_helper.h"

#include "activities/contests/star_chest/collect_star_flow.h"
#include "activities/contests/star_chest/collect_star_system.h"
#include "home/tile_art/icon_data.h"
#include "launch/language/language_manager.h"

namespace Corvane::Activity::Systems::CollectStar {

namespace {

using ArtTile::ArtActivityIcon::IconData;
using Corvane::Activities::ActivityState;

}  // namespace

// Can return null, and the result is not cached, so callers should test it on each use rather than
// keep it.
ActivityCollectStar::ICollectStar* CollectStarZurHelper::CollectStar() {
    return CollectStarFlow::System();
}

std::int32_t CollectStarZurHelper::GetRemainingTime() {
    auto* system = CollectStar();
    return system ? system->GetTime() : 0;
}

// The fallback is 1, not 0: the settlement plays one star for 1, whereas ShownStars turns 0 into
// three.
std::int32_t CollectStarZurHelper::GetAddStarNum() {
    auto* system = CollectStar();
    return system ? system->GetAddStarNum() : 1;
}

std::int32_t CollectStarZurHelper::GetLevelDuration() {
    auto* system = CollectStar();
    return system ? system->GetLevelDuration() : 1;
}

std::int32_t CollectStarZurHelper::GetCollectStarNum() {
    auto* system = CollectStar();
    return system ? system->GetCollectStarNum() : 0;
}

bool CollectStarZurHelper::IsReward() {
    auto* system = CollectStar();
    return system && system->IsReward();
}

bool CollectStarZurHelper::IsCollectStar() {
    auto* system = CollectStar();
    return system && system->IsCollectStar();
}

// Any state other than NotEnable counts, so this is wider than the Active test inside IsReward and
// IsCollectStar.
bool CollectStarZurHelper::IsEnable() {
    auto* system = CollectStar();
    return system && system->GetCurActivityState() != ActivityState::NotEnable;
}

std::vector<std::string> CollectStarZurHelper::GetRewards() {
    auto* system = CollectStar();
    return system ? system->GetRewards() : std::vector<std::string>{};
}

std::vector<std::pair<std::int32_t, std::int32_t>> CollectStarZurHelper::GetAddProgress() {
    auto* system = CollectStar();
    return system ? system->GetAddProgress() : std::vector<std::pair<std::int32_t, std::int32_t>>{};
}

void CollectStarZurHelper::ClaimReward() {
    if (auto* system = CollectStar()) system->ClaimReward();
}

void CollectStarZurHelper::RefreshSystem() {
    if (auto* system = CollectStar()) system->Refresh();
}

Icons::Data::ActivityIconData CollectStarZurHelper::GetActivityIconData() {
    Icons::Data::ActivityIconData data;
    auto* system = CollectStar();
    // A closed or disabled activity yields the untouched defaults: empty strings and zeros.
    if (!system || system->GetCurActivityState() == ActivityState::NotEnable) return data;
    const bool active = system->GetCurActivityState() == ActivityState::Active;
    data.AngleMaskType = system->IsReward() ? IconData::AngleMaskTypeReward : IconData::AngleMaskTypeNoReward;
    data.StatusUiType = active ? IconData::StatusUiTypeActivity : IconData::StatusUiTypeCountdown;
    data.ProgressState = 1;
    // The chest data is null unless Active, so in another enabled state Progress and Total stay 0
    // while the texts and the reward number are still filled.
    if (const auto* chests = system->GetCollectStarData()) {
        data.Progress = chests->GetCurProgress();
        data.Total = chests->GetTargetProgress();
    }
    data.StatusText = Basic::Language::LanguageManager::Instance().GetTextWithId(StatusTextId, "Star Chest");
    // Counts filled chests, not items: three unclaimed chests give 3 whatever each one holds.
    data.RewardNumber = static_cast<std::int32_t>(system->GetRewards().size());
    return data;
}

}  // namespace Corvane::Activity::Systems::CollectStar
