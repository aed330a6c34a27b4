#pragma once
// The on-device race systems' opponents: the ranking bots of the activity, dressed with the
// Teams module's display users (fresh named users first, then unnamed ones, then those given
// out before), moved by the ranking bot model, or, when the race's bot model names a strategy,
// by the external strategy ("zur.activity.bot.updated", waited for at most 0.8 s; its answer
// comes back through UpdateBotRecords). With no act bus the built-in model runs (logged once).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "activities/pvp/ranking_bots.h"

namespace Teams {
class IFakeUserService;
}

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PVP {

class IPvpUserInfo {
public:
    virtual ~IPvpUserInfo() = default;
    virtual std::string GetName() = 0;
    virtual std::int32_t GetCupCount() = 0;
    virtual bool IsCurrentUser() = 0;
    virtual std::string GetTeamName() = 0;
    virtual std::string GetTeamLogo() = 0;
    virtual bool IsVip() = 0;
    virtual std::string GetTeamId() = 0;
};

// The player; each race's player class adds the cup count. The team values are read from the
// Teams module's user service (the player's own team) and member service when asked, so a team
// joined since the race began shows; none without the services or a team.
class PvpPlayerSelf : public IPvpUserInfo {
public:
    std::string GetName() override;
    bool IsCurrentUser() override { return true; }
    std::string GetTeamName() override;
    std::string GetTeamLogo() override;
    bool IsVip() override;
    std::string GetTeamId() override;
};

class PvpPlayerBot : public IPvpUserInfo {
public:
    explicit PvpPlayerBot(Attributes::ActivityRankingBotInfo botInfo) : _botInfo(std::move(botInfo)) {}
    std::string GetName() override { return _botInfo.Name(); }
    std::int32_t GetCupCount() override { return _botInfo.GetCupNumber(); }
    bool IsCurrentUser() override { return false; }
    std::string GetTeamName() override { return _botInfo.Fields().clanname(); }
    std::string GetTeamLogo() override { return _botInfo.Fields().clanicon(); }
    bool IsVip() override { return _botInfo.Fields().isseasonvip(); }
    std::string GetTeamId() override { return _botInfo.Fields().clanid(); }

private:
    Attributes::ActivityRankingBotInfo _botInfo;
};

class PvpBotController {
public:
    explicit PvpBotController(std::shared_ptr<System::Interface::IInfo> info);
    ~PvpBotController();
    PvpBotController(const PvpBotController&) = delete;
    PvpBotController& operator=(const PvpBotController&) = delete;

    const std::vector<Attributes::ActivityRankingBotInfo>& InitBotInfos(float difficulty);
    const std::vector<Attributes::ActivityRankingBotInfo>& BotInfos() const { return _botInfos; }
    void UpdateBotInfos(bool isForce, const QxFramework::DateTime& lastTime,
                        const BotRelated::ActivityRankingBotEnterModel& enterModel);
    void UpdateBotRecords(const ZurActivityBotUpdateInterface::Gen::BotSet& botSet);
    // The built-in model whatever the race's bot model: for a strategy that did not answer in time.
    void UpdateBotInfosByFormula(bool isForce, const QxFramework::DateTime& lastTime,
                                 const BotRelated::ActivityRankingBotEnterModel& enterModel);
    void Release() {}
    void OnLevelChange() {}
    void StateChange(ActivityUpdateSource source);

private:
    void DressBots();
    void MarkUsedIds();

    std::shared_ptr<System::Interface::IInfo> _info;
    std::string _activityName;
    ActivityType _type;
    BotRelated::ActivityRankingBotController _controller;
    std::set<std::string> _usedIds;
    std::vector<Attributes::ActivityRankingBotInfo> _botInfos;
    std::shared_ptr<Teams::IFakeUserService> _fakeUsers;
    ActivityUpdateCallback _stateCallback;
    bool _loggedNoActBus = false;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PVP
