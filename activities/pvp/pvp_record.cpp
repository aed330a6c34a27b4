/*
 * Keeps a race's values and its opponents, and converts them to and from the stored message. While
 * the game runs, opponents and bot model live in members of their own; WriteTo copies them into
 * the message just before the base record writes, and ParseFrom rebuilds them after the base
 * record has read. A change to an opponent reaches the record through a hook that InstallHook
 * sets, and LoadBotInfos must run before parsed opponents have one.
 */
#include "activities/pvp/pvp_record.h"

#include <cmath>
#include <limits>

#include "activities/core/persist_helper.h"

namespace ActivityCore::PVP::Bot {

namespace {

using QxFramework::DateTime;
namespace Store = Corvane::ServerData::Requests::ActivityRelated::Helper;

}  // namespace

DateTime ActivityBotRecord::DefaultDate() {
    return DateTime(2000, 1, 1);
}

std::int32_t TruncateCups(float cups) {
    // Works in double because the largest int32 has no exact float. 3.9 gives 3, -2.7 gives -2 and
    // 3e9 gives 2147483647.
    const double whole = std::trunc(static_cast<double>(cups));
    // NaN fails both range checks below, and casting it to an integer is undefined, so it is
    // caught first.
    if (std::isnan(whole)) return 0;
    if (whole >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (whole <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

ActivityBotRecord::ActivityBotRecord() : ActivityBotRecord(0, std::string(), 0) {}

ActivityBotRecord::ActivityBotRecord(const ActivityBotRecord& other) : _data(other._data) {}

// The target keeps its own hook and does not run it, so assigning over a stored entry does not by
// itself mark the record.
ActivityBotRecord& ActivityBotRecord::operator=(const ActivityBotRecord& other) {
    _data = other._data;
    return *this;
}

ActivityBotRecord::ActivityBotRecord(std::int32_t botUserId, std::string name, float cupNumber,
                                     const DateTime& lastTime) {
    _data.set_botuserid(botUserId);
    _data.set_name(std::move(name));
    _data.set_cupnumber(cupNumber);
    *_data.mutable_lasttime() = Store::ToRecord(lastTime);
    // The remaining fields are set explicitly, even to empty or zero, which is why Name() tests
    // for an empty text and not for a missing field.
    _data.set_fakeuserid("");
    _data.set_fakeusername("");
    _data.set_clanid("");
    _data.set_clanname("");
    _data.set_isseasonvip(false);
    _data.set_clanicon("");
    _data.set_lastcupnumber(0);
    _data.set_rank(0);
    _data.set_location(0);
}

ActivityBotRecord::ActivityBotRecord(std::int32_t botUserId, std::string name, float cupNumber)
    : ActivityBotRecord(botUserId, std::move(name), cupNumber, DefaultDate()) {}

ActivityBotRecord::ActivityBotRecord(const Pb::ActivityBotRecord& stored) : _data(stored) {
    // An entry stored without a time then counts as never computed, as IsDefaultDate tests.
    if (!_data.has_lasttime()) *_data.mutable_lasttime() = Store::ToRecord(DefaultDate());
}

const std::string& ActivityBotRecord::Name() const {
    // Stored entries carry every field, so an empty display name counts as none.
    return _data.fakeusername().empty() ? _data.name() : _data.fakeusername();
}

DateTime ActivityBotRecord::LastTime() const {
    return Store::FromRecord(_data.lasttime());
}

void ActivityBotRecord::Update(float cupNumber, const DateTime& lastTime) {
    // The comparison is with the stored score, so small steps add up: from 10.000 at an unchanged
    // time, 10.006 is skipped but 10.012 is stored. A new time is stored even with the same score.
    if (std::fabs(cupNumber - _data.cupnumber()) < 0.01f && LastTime() == lastTime) return;
    _data.set_cupnumber(cupNumber);
    *_data.mutable_lasttime() = Store::ToRecord(lastTime);
    Changed();
}

void ActivityBotRecord::UpdateRank(std::int32_t rank) {
    if (_data.rank() == rank) return;
    _data.set_rank(rank);
    Changed();
}

void ActivityBotRecord::UpdateLocation(std::int32_t location) {
    if (_data.location() == location) return;
    _data.set_location(location);
    Changed();
}

void ActivityBotRecord::UpdateLastCupNumber(float cupNumber) {
    if (std::fabs(cupNumber - _data.lastcupnumber()) < 0.01f) return;
    _data.set_lastcupnumber(cupNumber);
    Changed();
}

// Runs the hook even when nothing differs. From here on Name() gives the user name, unless that is
// empty.
void ActivityBotRecord::SetFakeInfo(const IFakeUserInfo& fakeInfo) {
    _data.set_fakeuserid(fakeInfo.UserID());
    _data.set_fakeusername(fakeInfo.UserName());
    _data.set_clanid(fakeInfo.ClanID());
    _data.set_clanname(fakeInfo.ClanName());
    _data.set_isseasonvip(fakeInfo.IsSeasonVip());
    _data.set_clanicon(fakeInfo.ClanIcon());
    Changed();
}

std::int32_t ActivityBotRecord::GetCupNumber() const {
    return TruncateCups(_data.cupnumber());
}

std::int32_t ActivityBotRecord::GetLastCupNumber() const {
    return TruncateCups(_data.lastcupnumber());
}

Pb::ActivityBotRecord ActivityBotRecord::Stored() const {
    Pb::ActivityBotRecord stored = _data;
    // Only the copy is changed. With own name "Bot7" and display name "Ann", the stored name is
    // "Ann" while this entry keeps "Bot7".
    stored.set_name(Name());
    return stored;
}

}  // namespace ActivityCore::PVP::Bot

namespace ActivityCore::PVP {

PvpRecord::PvpRecord() {
    _pvp.set__levelcost(0);
    _pvp.set__lastitemcount(0);
    _pvp.set__rank(0);
    // Zero is not negative, so on a new record SetLevelCost keeps the host's cost as it comes: 120
    // gives 120. The -1 from ClearRecord is what makes the next value the start cost.
    _pvp.set__startlevelcost(0);
    _pvp.set__isshowjoinpopup(false);
    _pvp.set__isshowrankpopup(false);
    _pvp.set__racingstartlevelcost(0);
    _pvp.set__racingstartlevel(0);
    _pvp.set__difficulty(0);
    _pvp.set__lifeactivitystartcount(0);
    _pvp.set__liferacestartcount(0);
    _pvp.set__loopracestartcount(0);
    _pvp.set__loopracewincountlimit(0);
    _pvp.set__loopracewoncount(0);
}

void PvpRecord::InstallHook(Bot::ActivityBotRecord& entry) {
    entry.SetMarkDirtyAction([this] { MarkDirty(); });
}

// Null is ignored. The map is keyed by bot id, so an entry with a known id replaces the earlier
// one.
void PvpRecord::RecordBotInfo(const std::shared_ptr<Bot::ActivityBotRecord>& botInfo) {
    if (!botInfo) return;
    InstallHook(*botInfo);
    _botInfos[botInfo->BotUserId()] = botInfo;
    MarkDirty();
}

const BotInfoMap& PvpRecord::LoadBotInfos() {
    // Entries built by ParseFrom have no hook yet. Setting it again on the others just replaces it
    // with an equal one.
    for (auto& [id, entry] : _botInfos) InstallHook(*entry);
    return _botInfos;
}

void PvpRecord::ClearBotInfos() {
    _botInfos.clear();
    MarkDirty();
}

// Makes the current scores the last shown ones, for the bots and the user alike, so a later
// comparison starts from here.
void PvpRecord::UpdateAllRobotLastShow() {
    for (auto& [id, entry] : _botInfos) entry->UpdateLastCupNumber(entry->CupNumber());
    _pvp.set__lastitemcount(LeftItemCount());
    MarkDirty();
}

void PvpRecord::SetBotModel(std::string botModel) {
    _botModel = std::move(botModel);
    MarkDirty();
}

void PvpRecord::SetLevelCost(std::int32_t hostLevelCost) {
    // After a clear the start cost is -1, so a first call with 120 sets it to 120 and the cost to
    // 0; a later call with 150 gives 30.
    if (_pvp._startlevelcost() < 0) _pvp.set__startlevelcost(hostLevelCost);
    const std::int32_t cost = hostLevelCost - _pvp._startlevelcost();
    if (cost == _pvp._levelcost()) return;
    _pvp.set__levelcost(cost);
    MarkDirty();
}

void PvpRecord::SetLastItemCount(std::int32_t count) {
    if (count == _pvp._lastitemcount()) return;
    _pvp.set__lastitemcount(count);
    MarkDirty();
}

void PvpRecord::SetRank(std::int32_t rank) {
    if (rank == _pvp._rank()) return;
    _pvp.set__rank(rank);
    MarkDirty();
}

void PvpRecord::SetIsShowedJoinPopup(bool shown) {
    if (shown == _pvp._isshowjoinpopup()) return;
    _pvp.set__isshowjoinpopup(shown);
    MarkDirty();
}

void PvpRecord::SetIsShowedRankPopup(bool shown) {
    if (shown == _pvp._isshowrankpopup()) return;
    _pvp.set__isshowrankpopup(shown);
    MarkDirty();
}

void PvpRecord::RecordRaceStartLevelCost(std::int32_t cost) {
    _pvp.set__racingstartlevelcost(cost);
    MarkDirty();
}

void PvpRecord::RecordRaceStartLevel(std::int32_t level) {
    _pvp.set__racingstartlevel(level);
}

void PvpRecord::RecordDifficulty(float difficulty) {
    _pvp.set__difficulty(difficulty);
    MarkDirty();
}

void PvpRecord::RecordActivityStartCount() {
    _pvp.set__lifeactivitystartcount(_pvp._lifeactivitystartcount() + 1);
    MarkDirty();
}

void PvpRecord::RecordLifeRacingStartCount() {
    _pvp.set__liferacestartcount(_pvp._liferacestartcount() + 1);
    MarkDirty();
}

void PvpRecord::RecordLoopRaceStartCount() {
    _pvp.set__loopracestartcount(_pvp._loopracestartcount() + 1);
    MarkDirty();
}

void PvpRecord::RecordLoopRaceWinCountLimit(std::int32_t limit) {
    _pvp.set__loopracewincountlimit(limit);
    MarkDirty();
}

void PvpRecord::RecordLoopRaceWonCount() {
    _pvp.set__loopracewoncount(_pvp._loopracewoncount() + 1);
    MarkDirty();
}

// Resets the race and loop values but leaves the two lifetime counters alone. The rank becomes 1,
// and the bot model "0", which IsNewStrategyOpen reads as no strategy.
void PvpRecord::ClearRecord() {
    _pvp.set__levelcost(0);
    _pvp.set__lastitemcount(0);
    _pvp.set__rank(1);
    _pvp.set__startlevelcost(-1);
    _botInfos.clear();
    _pvp.set__isshowjoinpopup(false);
    _pvp.set__isshowrankpopup(false);
    _pvp.set__difficulty(0);
    _pvp.set__racingstartlevelcost(0);
    _pvp.set__racingstartlevel(0);
    _pvp.set__loopracestartcount(0);
    _pvp.set__loopracewincountlimit(0);
    _pvp.set__loopracewoncount(0);
    _botModel = "0";
    Record::ClearRecord();
    MarkDirty();
}

std::vector<Record::Part> PvpRecord::Parts() {
    auto parts = Record::Parts();
    // Hands out a pointer to the member itself, after the base record's own parts, so it is valid
    // only as long as this record.
    parts.push_back({"PvpRecord", &_pvp});
    return parts;
}

void PvpRecord::WriteTo(std::string& out) {
    // The list is rebuilt from the map on each write; without the clear, a second save would
    // append the same bots again.
    _pvp.clear__botinfos();
    for (const auto& [id, entry] : _botInfos) {
        auto* stored = _pvp.add__botinfos();
        stored->set_key(id);
        *stored->mutable_value() = entry->Stored();
    }
    if (_botModel)
        _pvp.set__botmodel(*_botModel);
    else
        _pvp.clear__botmodel();
    // Runs last, so that the message it reaches through Parts() already holds the bots and the
    // model.
    Record::WriteTo(out);
}

void PvpRecord::ParseFrom(const std::string& bytes) {
    // Must come first, because the lines below read the message it fills.
    Record::ParseFrom(bytes);
    _botInfos.clear();
    // If a key occurs twice, the later entry wins. Pointers taken from the map before this call no
    // longer belong to the record.
    for (const auto& stored : _pvp._botinfos())
        _botInfos[stored.key()] = std::make_shared<Bot::ActivityBotRecord>(stored.value());
    // A missing model stays distinct from an empty one, matching the clear in WriteTo.
    _botModel = _pvp.has__botmodel() ? std::optional<std::string>(_pvp._botmodel()) : std::nullopt;
}

}  // namespace ActivityCore::PVP
