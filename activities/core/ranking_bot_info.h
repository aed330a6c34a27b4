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
