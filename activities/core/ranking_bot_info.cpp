/*
 * Wraps a stored bot message together with the bot's own name, and carries whole tables of bots
 * between the store and its data upgrade. Cups, last time and the fake user's fields live in the
 * message; the own name sits beside it and is merged in when Record() builds the copy to save.
 * LoadBots turns stored messages into the upgrade's plain bots through this wrapper, and RecordBot
 * goes the other way.
 */
#include "activities/core/ranking_bot_info.h"

#include <cmath>
#include <limits>

#include "activities/core/persist_helper.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Attributes {

namespace {

using Helper::PersistHelper;
using QxFramework::DateTime;
using Stored = ::Corvane::ServerData::Attributes::ActivityRankingBotInfo;
using UpgradeBot = ::Corvane::ServerData::ActivityRankingBotInfo;

}  // namespace

// A marker rather than a real time: a bot updated with exactly this date counts as never computed,
// because IsDefaultDate tests for equality.
DateTime ActivityRankingBotInfo::DefaultDate() {
    return DateTime(2000, 1, 1);
}

ActivityRankingBotInfo::ActivityRankingBotInfo(std::int32_t botUserId, std::string name, float cupNumber)
    : ActivityRankingBotInfo(botUserId, std::move(name), cupNumber, DefaultDate()) {}

ActivityRankingBotInfo::ActivityRankingBotInfo(std::int32_t botUserId, std::string name, float cupNumber,
                                               const DateTime& lastTime)
    : _name(std::move(name)) {
    _record.set_botuserid(botUserId);
    Update(cupNumber, lastTime);
}

// The stored name is the one that was shown at saving. A bot "Rix" saved under the fake name "Mia"
// comes back with "Mia" as its own name.
ActivityRankingBotInfo::ActivityRankingBotInfo(const Stored& record)
    : _record(record), _name(record.name()) {}

// An empty fake name counts as no fake user. The reference points into this object, so copy it
// before changing either name.
const std::string& ActivityRankingBotInfo::Name() const {
    return _record.fakeusername().empty() ? _name : _record.fakeusername();
}

std::int32_t ActivityRankingBotInfo::GetCupNumber() const {
    // A count beyond int reads as the nearer end instead of overflowing the cast.
    const double cups = std::trunc(static_cast<double>(_record.cupnumber()));
    // NaN has to be caught first: it fails both range tests below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(cups)) return 0;
    // Comparing in double matters, since a float cannot hold 2147483647 exactly. In range, 3.9
    // gives 3 and -2.7 gives -2.
    if (cups >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (cups <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(cups);
}

DateTime ActivityRankingBotInfo::LastTime() const {
    return Helper::FromRecord(_record.lasttime());
}

bool ActivityRankingBotInfo::IsDefaultDate() const {
    return LastTime() == DefaultDate();
}

void ActivityRankingBotInfo::Update(float cupNumber, const DateTime& lastTime) {
    _record.set_cupnumber(cupNumber);
    *_record.mutable_lasttime() = Helper::ToRecord(lastTime);
}

void ActivityRankingBotInfo::SetFakeInfo(const std::string& userId, const std::string& userName,
                                         const std::string& clanId, const std::string& clanName,
                                         bool isSeasonVip, const std::string& clanIcon) {
    _record.set_fakeuserid(userId);
    _record.set_fakeusername(userName);
    _record.set_clanid(clanId);
    _record.set_clanname(clanName);
    _record.set_isseasonvip(isSeasonVip);
    _record.set_clanicon(clanIcon);
}

// Works on a copy, so the shown name never gets into the message held here.
Stored ActivityRankingBotInfo::Record() const {
    Stored record = _record;
    record.set_name(Name());
    return record;
}

std::optional<std::map<std::int32_t, UpgradeBot>> ActivityRankingBots::LoadBots(std::int32_t activityType) {
    // An empty table moves nothing, like a record without one.
    const auto stored = PersistHelper::LoadBotInfos(static_cast<ActivityType>(activityType));
    if (stored.empty()) return std::nullopt;
    std::map<std::int32_t, UpgradeBot> bots;
    for (const auto& [key, record] : stored) {
        const ActivityRankingBotInfo bot(record);
        // Passes the unrounded CupNumber(), so 3.5 cups stay 3.5 through the upgrade.
        bots[key] = UpgradeBot{bot.BotUserId(), bot.Name(), bot.CupNumber(), bot.LastTime().Ticks()};
    }
    return bots;
}

void ActivityRankingBots::ClearBots(std::int32_t activityType) {
    PersistHelper::ClearBotInfos(static_cast<ActivityType>(activityType));
}

void ActivityRankingBots::RecordBot(std::int32_t activityType, const UpgradeBot& bot) {
    // Starts from a blank message, so only id, name, cups and time are carried over. A fake user's
    // name survives because LoadBots already put the shown name into bot.Name.
    const ActivityRankingBotInfo moved(bot.BotUserId, bot.Name, bot.CupNumber,
                                       DateTime::FromTicks(bot.LastTime));
    PersistHelper::RecordBotInfo(static_cast<ActivityType>(activityType), moved.Record());
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Attributes
