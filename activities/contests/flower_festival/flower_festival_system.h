#pragma once
// The flower festival (activity 3): the golden cup's ranking design where a won level adds the
// flowers it held (its tiles of the configured ids times the level type's multiplier, through
// the double buff) and each player runs on a personal clock that starts at the winning join.
//
//   info.TryJoin();            // from CanJoin: Active until now + "flower_festival_duration"
//   system.UpdateByLevelPass(model);
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "activities/contests/golden_cup/ranking_contest.h"
#include "activities/core/default_info.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::FlowerFestival {

class ITimeInfo {
public:
    virtual ~ITimeInfo() = default;
    // The end of the loop, which is the personal end once joined.
    virtual QxFramework::DateTime GetActivityEndTime() const = 0;
};

using FlowerFestivalJoinTask = Contests::RankingJoinTask;
using FlowerFestivalRankTask = Contests::RankingRankTask;
using FlowerFestivalCurrentPlayer = Contests::RankingCurrentPlayer;
using FlowerFestivalBotPlayer = Contests::RankingBotPlayer;
using FlowerFestivalReporter = Contests::RankingReporter;
using IFlowerFestivalSystem = Contests::IRankingContestSystem;

class FlowerFestivalInfo final : public System::DefaultInfo, public ITimeInfo {
public:
    // Minutes of personal time; a configured value below 1 counts as 60.
    static std::int32_t Duration();

    FlowerFestivalInfo() : DefaultInfo(ActivityType::FlowerFestival) {}
    void TryJoin() override;
    QxFramework::DateTime GetActivityEndTime() const override;

protected:
    ActivityUpdateSource GetStateSource() override { return ActivityUpdateSource::FlowerFestivalStateChange; }
};

class FlowerFestivalSystem final : public Contests::RankingContestSystem,
                                   public System::Interface::ISystemResourceRemain {
public:
    FlowerFestivalSystem();

    void Init() override;
    std::int32_t UserPoints() override;
    std::int32_t UserCost() override { return _userCost; }
    std::int32_t LevelPoints(const LevelPassUpdateModel& model) override;

    bool CanCollect() override;
    bool IsCollectTileId(std::int32_t tileId) override;
    std::int32_t GetTileMultiplier(std::int32_t levelType) override;
    std::int32_t GetDoubleCollectNum(std::int32_t collectNum) override {
        return RankingContestSystem::GetDoubleCollectNum(collectNum);
    }
    const std::vector<std::int32_t>& GetCollectTileIds() const { return _collectTileIds; }

protected:
    void AddUserPoints(std::int32_t points) override;
    void UpdateLevelCost(std::int32_t allLevelCost) override;
    void ResetUser() override { _userCost = -1; }
    void LoadUser() override {}
    // Reaching Active completes the join task at once.
    void OnActive() override { UpdateSubTaskState(); }

private:
    std::vector<std::int32_t> _collectMultiple;
    std::vector<std::int32_t> _collectTileIds;
    std::int32_t _userCost = -1;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::FlowerFestival
