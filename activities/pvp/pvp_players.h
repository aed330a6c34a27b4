#pragma once
// The players of a client race: the user (PvpPlayerSelf, over the host's current user and the
// race record) and one opponent per stored entry (PvpPlayerBot); the ranking order; and the
// switch between the built-in bot model and the external strategy.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/i_pvp_system.h"
#include "activities/pvp/pvp_record.h"

namespace ActivityCore::PVP {

class IPvpPlayer : public Corvane::Activities::IPvpPlayer {
public:
    virtual std::string GetName() = 0;
    virtual bool IsCurrentUser() = 0;
    virtual std::string GetTeamName() = 0;
    virtual std::string GetTeamLogo() = 0;
    virtual bool IsVip() = 0;
    virtual std::string GetTeamId() = 0;
    virtual void SetRank(std::int32_t rank) = 0;
    virtual std::int32_t LastCupCount() = 0;
    virtual void UpdateLastCupNumber(float cupNumber) = 0;
    virtual std::string GetPlayerId() = 0;
    virtual std::int32_t GetPlayerNumber() = 0;
};

class PvpPlayerSelf final : public IPvpPlayer {
public:
    // The user info may be null (no host user yet): then "You" and no team.
    PvpPlayerSelf(std::shared_ptr<const IFakeUserInfo> user, PvpRecord& record)
        : _user(std::move(user)), _record(record) {}

    std::string GetName() override;
    bool IsCurrentUser() override { return true; }
    std::string GetTeamName() override { return _user ? _user->ClanName() : std::string(); }
    std::string GetTeamLogo() override { return _user ? _user->ClanIcon() : std::string(); }
    bool IsVip() override { return _user && _user->IsSeasonVip(); }
    std::string GetTeamId() override { return _user ? _user->ClanID() : std::string(); }
    std::int32_t GetCupCount() override { return _record.LeftItemCount(); }
    std::int32_t GetRank() override { return _record.Rank(); }
    void SetRank(std::int32_t rank) override { _record.SetRank(rank); }
    std::int32_t LastCupCount() override { return _record.LastItemCount(); }
    void UpdateLastCupNumber(float cupNumber) override {
        _record.SetLastItemCount(Bot::TruncateCups(cupNumber));
    }
    std::string GetPlayerId() override { return _user ? _user->UserID() : std::string(); }
    std::int32_t GetPlayerNumber() override { return 0; }
    std::int32_t GetLevelCost() const { return _record.LevelCost(); }
    void RecordLevelCost(std::int32_t cost) { _record.SetLevelCost(cost); }

private:
    std::shared_ptr<const IFakeUserInfo> _user;
    PvpRecord& _record;
};

class PvpPlayerBot final : public IPvpPlayer {
public:
    explicit PvpPlayerBot(std::shared_ptr<Bot::ActivityBotRecord> bot) : _bot(std::move(bot)) {}

    std::string GetName() override { return _bot->Name(); }
    bool IsCurrentUser() override { return false; }
    std::string GetTeamName() override { return _bot->ClanName(); }
    std::string GetTeamLogo() override { return _bot->ClanIcon(); }
    bool IsVip() override { return _bot->IsSeasonVip(); }
    std::string GetTeamId() override { return _bot->ClanID(); }
    std::int32_t GetCupCount() override { return _bot->GetCupNumber(); }
    std::int32_t GetRank() override { return _bot->Rank(); }
    void SetRank(std::int32_t rank) override { _bot->UpdateRank(rank); }
    std::int32_t LastCupCount() override { return _bot->GetLastCupNumber(); }
    void UpdateLastCupNumber(float cupNumber) override { _bot->UpdateLastCupNumber(cupNumber); }
    std::string GetPlayerId() override { return _bot->FakeUserId(); }
    std::int32_t GetPlayerNumber() override { return _bot->BotUserId(); }
    const Bot::ActivityBotRecord& Entry() const { return *_bot; }

private:
    std::shared_ptr<Bot::ActivityBotRecord> _bot;
};

// The players in rank order: more cups first, the user before a bot on a tie, tied bots in
// list order. Ranks 1, 2, ... are given in that order.
std::vector<std::shared_ptr<IPvpPlayer>> RankPlayers(const std::vector<std::shared_ptr<IPvpPlayer>>& players);

class PvpStrategyHelper {
public:
    // True (the external strategy drives the bots) for any text but none, "" and "0".
    static bool IsNewStrategyOpen(const std::optional<std::string>& strategy);
};

}  // namespace ActivityCore::PVP
