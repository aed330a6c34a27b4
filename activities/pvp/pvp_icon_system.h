#pragma once
// A client race as the home entrance's race icon reads it (`Corvane::Activities::IPvpSystem`):
// its state and loop end, its player's rank and cups and its unclaimed rewards. It asks the race
// open now on every read, so a race opened again (an account sync) is the one shown, and none
// reads as off.
//
//   System = std::make_shared<PvpIconSystem<SpaceRaceSystem>>(11);   // in the icon's InitSystem
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "activities/activity_zur_helper.h"
#include "activities/i_pvp_system.h"
#include "core/platform/date_time_utils.h"

namespace ActivityCore::PVP {

template <class TSystem>
class PvpIconSystem : public Corvane::Activities::IPvpSystem {
public:
    explicit PvpIconSystem(std::int32_t activityId)
        : _activityId(activityId),
          _info(std::make_shared<Info>(activityId)),
          _player(std::make_shared<Player>(activityId)) {}

    static std::shared_ptr<TSystem> OpenRace(std::int32_t activityId) {
        return std::dynamic_pointer_cast<TSystem>(
            Corvane::Activities::ActivityZurHelper::GetSystemBase(activityId));
    }

    std::int32_t GetActivityId() const override { return _activityId; }
    Corvane::Activities::ActivityState GetState() const override { return _info->GetState(); }
    std::int32_t GetUnclaimedRewardCount() const override {
        auto race = OpenRace(_activityId);
        return race ? race->GetUnclaimedRewardCount() : 0;
    }
    std::shared_ptr<const Corvane::Activities::IInfo> GetInfo() const override { return _info; }
    std::shared_ptr<Corvane::Activities::IPvpPlayer> GetCurrentPlayer() override { return _player; }

protected:
    std::int32_t ActivityId() const { return _activityId; }

private:
    class Info final : public Corvane::Activities::IInfo {
    public:
        explicit Info(std::int32_t activityId) : _activityId(activityId) {}
        Corvane::Activities::ActivityState GetState() const override {
            auto race = OpenRace(_activityId);
            return race ? race->GetState() : Corvane::Activities::ActivityState::NotEnable;
        }
        const Corvane::Activities::ActivityMeta& GetMeta() const override { return _meta; }
        std::optional<std::int64_t> LoopEndUnixMs() const override {
            auto race = OpenRace(_activityId);
            const auto loop = race ? race->GetInfo().GetLoopInfo() : std::nullopt;
            if (!loop) return std::nullopt;
            return QxFramework::DateTimeUtils::DateTimeToUnixMs(loop->EndTime);
        }

    private:
        std::int32_t _activityId;
        Corvane::Activities::ActivityMeta _meta;
    };
    class Player final : public Corvane::Activities::IPvpPlayer {
    public:
        explicit Player(std::int32_t activityId) : _activityId(activityId) {}
        std::int32_t GetRank() override {
            auto race = OpenRace(_activityId);
            auto* player = race ? race->GetCurrentPlayer() : nullptr;
            return player ? player->GetRank() : 0;
        }
        std::int32_t GetCupCount() override {
            auto race = OpenRace(_activityId);
            auto* player = race ? race->GetCurrentPlayer() : nullptr;
            return player ? player->GetCupCount() : 0;
        }

    private:
        std::int32_t _activityId;
    };

    std::int32_t _activityId;
    std::shared_ptr<Info> _info;
    std::shared_ptr<Player> _player;
};

}  // namespace ActivityCore::PVP
