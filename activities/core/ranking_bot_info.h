#pragma once
// A ranking event's simulated opponent as the events handle it, over its stored message. Its
// shown name is the attached fake user's when there is one, else the bot's own; the stored
// message carries the shown name.
//
//   ActivityRankingBotInfo bot(12, "Rix", 3.5f);           // never computed yet
//   bot.SetFakeInfo(displayUser);                          // Name() is now the user's name
//   PersistHelper::RecordBotInfo(ActivityType::GoldenCup, bot.Record());
//
// `ActivityRankingBots` hands the stored bots to the store's data upgrade.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/platform/date_time_utils.h"
#include "state/store/data_upgrade_activity_bots.h"
#include "state/store/root_attr.pb.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Attributes {

// The record messages stay reachable as Attributes::<message> from the activity code.
using namespace ::Corvane::ServerData::Attributes;

class ActivityRankingBotInfo {
public:
    // "Never computed".
    static QxFramework::DateTime DefaultDate();

    ActivityRankingBotInfo() = default;
    ActivityRankingBotInfo(std::int32_t botUserId, std::string name, float cupNumber);
    ActivityRankingBotInfo(std::int32_t botUserId, std::string name, float cupNumber,
                           const QxFramework::DateTime& lastTime);
    // A stored bot; its stored name becomes its own name.
    explicit ActivityRankingBotInfo(const ::Corvane::ServerData::Attributes::ActivityRankingBotInfo& record);

    std::int32_t BotUserId() const { return _record.botuserid(); }
    const std::string& Name() const;
    // Sets the bot's own name; an attached fake user's name still shows.
    void SetName(std::string name) { _name = std::move(name); }
    float CupNumber() const { return _record.cupnumber(); }
    // The cups with the fraction dropped.
    std::int32_t GetCupNumber() const;
    QxFramework::DateTime LastTime() const;
    bool IsDefaultDate() const;
    void Update(float cupNumber, const QxFramework::DateTime& lastTime);
    // Takes the display user's id, name and team (a Teams::FakeUserDisplayInfo or alike).
    template <class FakeUser>
    void SetFakeInfo(const FakeUser& fakeInfo) {
        SetFakeInfo(fakeInfo.UserID, fakeInfo.UserName, fakeInfo.ClanID, fakeInfo.ClanName,
                    fakeInfo.IsSeasonVip, fakeInfo.ClanIcon);
    }

    // The other stored fields (fake user, team, rank) as they are.
    const ::Corvane::ServerData::Attributes::ActivityRankingBotInfo& Fields() const { return _record; }
    // The message to store: the fields with the shown name.
    ::Corvane::ServerData::Attributes::ActivityRankingBotInfo Record() const;

private:
    void SetFakeInfo(const std::string& userId, const std::string& userName, const std::string& clanId,
                     const std::string& clanName, bool isSeasonVip, const std::string& clanIcon);

    ::Corvane::ServerData::Attributes::ActivityRankingBotInfo _record;
    std::string _name;
};

// The player's standing in a ranking race over its stored message: the items collected, the
// total level cost when the race first measured it (-1: not yet), and the cost spent since,
// which is never stored (-1 until the race computes it again).
class ActivityRankingUserInfo {
public:
    ActivityRankingUserInfo() { Clear(); }
    explicit ActivityRankingUserInfo(const ::Corvane::ServerData::Attributes::ActivityRankingUserInfo& record)
        : _record(record) {}

    void RecordUserItem(std::int32_t value) { _record.set_useritem(value); }
    std::int32_t LoadUserItem() const { return _record.useritem(); }
    void RecordUserCostBeforeSystem(std::int32_t value) { _record.set_usercostbeforesystem(value); }
    std::int32_t LoadUserCostBeforeSystem() const { return _record.usercostbeforesystem(); }
    void RecordUserCost(std::int32_t value) { _userCost = value; }
    std::int32_t LoadUserCost() const { return _userCost; }
    // The player's id among the ranking rows.
    static std::int32_t LoadUserId() { return 1; }
    void Clear() {
        _userCost = -1;
        _record.set_useritem(0);
        _record.set_usercostbeforesystem(-1);
    }
    const ::Corvane::ServerData::Attributes::ActivityRankingUserInfo& Record() const { return _record; }

private:
    ::Corvane::ServerData::Attributes::ActivityRankingUserInfo _record;
    std::int32_t _userCost = -1;
};

// The stored bots of the ranking events for the data upgrade that renumbers them: a record
// without bots (or none at all) answers none, so the upgrade leaves it alone.
class ActivityRankingBots final : public ::Corvane::ServerData::IActivityRankingBots {
public:
    std::optional<std::map<std::int32_t, ::Corvane::ServerData::ActivityRankingBotInfo>> LoadBots(
        std::int32_t activityType) override;
    void ClearBots(std::int32_t activityType) override;
    void RecordBot(std::int32_t activityType,
                   const ::Corvane::ServerData::ActivityRankingBotInfo& bot) override;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Attributes
