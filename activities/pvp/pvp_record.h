/*
 * Holds a race's progress and its opponents in generated protobuf messages, wrapped so that
 * changes can mark the record for saving. An opponent knows nothing of its record: it calls a
 * hook, and the record supplies one that marks itself dirty. Callers can work through the
 * IPvpRecord interface, while PvpRecord adds the storage side by overriding the base record's
 * parse, write and clear steps. The opponents are shared pointers, so a player object and the
 * record can work on the same entry.
 */
#pragma once
// The client race's record and its stored opponents.
//
// ActivityBotRecord is one opponent: its score and the time up to which it was computed
// (DefaultDate: never), its display user and its board slot. The race record that stores it
// installs its dirty hook, so every change of the entry marks the record for saving.
//
// PvpRecord nests under the base record's tag 102; the lifetime counters survive ClearRecord.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "activities/client/activity_core_types.h"
#include "activities/client/record.h"
#include "activities/pvp/pvp_records.pb.h"
#include "core/platform/date_time_utils.h"

namespace ActivityCore::PVP::Bot {

// Wraps one stored message, so the getters read straight from it. Scores are kept as floats, and
// GetCupNumber and GetLastCupNumber give the whole cups to show.
class ActivityBotRecord {
public:
    // 2000-01-01 00:00: the score was never computed.
    static QxFramework::DateTime DefaultDate();

    // Bot id 0, no name, no cups and the default date.
    ActivityBotRecord();
    // Copies the thirteen values, not the hook.
    ActivityBotRecord(const ActivityBotRecord& other);
    ActivityBotRecord& operator=(const ActivityBotRecord& other);
    // Sets no hook: a new entry reports its changes only after RecordBotInfo has taken it in.
    ActivityBotRecord(std::int32_t botUserId, std::string name, float cupNumber,
                      const QxFramework::DateTime& lastTime);
    ActivityBotRecord(std::int32_t botUserId, std::string name, float cupNumber);
    // Takes over a stored message and fills in the default date if it has no time.
    explicit ActivityBotRecord(const Pb::ActivityBotRecord& stored);

    std::int32_t BotUserId() const { return _data.botuserid(); }
    // The display user's name once one is set, else the bot's own.
    const std::string& Name() const;
    // Sets the bot's own name, which stays hidden behind a display user's name if there is one.
    void SetName(std::string name) { _data.set_name(std::move(name)); }
    // The exact score with its fraction: 12.7 here is 12 from GetCupNumber.
    float CupNumber() const { return _data.cupnumber(); }
    QxFramework::DateTime LastTime() const;
    const std::string& FakeUserId() const { return _data.fakeuserid(); }
    const std::string& FakeUserName() const { return _data.fakeusername(); }
    const std::string& ClanID() const { return _data.clanid(); }
    const std::string& ClanName() const { return _data.clanname(); }
    bool IsSeasonVip() const { return _data.isseasonvip(); }
    const std::string& ClanIcon() const { return _data.clanicon(); }
    // The score as last shown, which UpdateAllRobotLastShow brings level with the current one.
    float LastCupNumber() const { return _data.lastcupnumber(); }
    std::int32_t Rank() const { return _data.rank(); }
    // The board slot, 0 in a newly built entry.
    std::int32_t Location() const { return _data.location(); }

    // Nothing when the score moves by less than 0.01 and the time is the same.
    void Update(float cupNumber, const QxFramework::DateTime& lastTime);
    // The same rank again is no change, so ranking the players anew without a move does not run
    // the hook.
    void UpdateRank(std::int32_t rank);
    void UpdateLocation(std::int32_t location);
    // Skips moves of less than 0.01 from the stored value.
    void UpdateLastCupNumber(float cupNumber);
    void SetFakeInfo(const IFakeUserInfo& fakeInfo);
    // Compares the whole time value, so a score really computed for that very moment would also
    // count as never computed.
    bool IsDefaultDate() const { return LastTime() == DefaultDate(); }
    std::int32_t GetCupNumber() const;
    std::int32_t GetLastCupNumber() const;
    // Replaces the earlier hook; an empty function turns the reports off.
    void SetMarkDirtyAction(std::function<void()> markDirty) { _markDirty = std::move(markDirty); }

    // The message to store: every value, the shown name in the name field.
    Pb::ActivityBotRecord Stored() const;

private:
    // An entry without a hook, such as a copy, changes silently.
    void Changed() {
        if (_markDirty) _markDirty();
    }

    Pb::ActivityBotRecord _data;
    // Kept outside the message, so it is neither stored nor copied with the entry.
    std::function<void()> _markDirty;
};

// A float score truncated toward zero, clamped to int.
std::int32_t TruncateCups(float cups);

}  // namespace ActivityCore::PVP::Bot

namespace ActivityCore::PVP {

using BotInfoMap = std::map<std::int32_t, std::shared_ptr<Bot::ActivityBotRecord>>;

// The race's values without the storage side. The Record... methods for counts without a parameter
// add one per call, while those with a parameter overwrite the value.
class IPvpRecord {
public:
    virtual ~IPvpRecord() = default;
    virtual void RecordBotInfo(const std::shared_ptr<Bot::ActivityBotRecord>& botInfo) = 0;
    // Gives the live map, not a copy: a later clear or parse changes what the reference shows.
    virtual const BotInfoMap& LoadBotInfos() = 0;
    virtual void ClearBotInfos() = 0;
    virtual void UpdateAllRobotLastShow() = 0;
    // No value means that none was set or stored; after ClearRecord it is "0".
    virtual const std::optional<std::string>& BotModel() const = 0;
    virtual void SetBotModel(std::string botModel) = 0;
    // The cost since the start cost, not the host's total.
    virtual std::int32_t LevelCost() const = 0;
    // The start-cost rule: the first value after a clear becomes the start cost.
    virtual void SetLevelCost(std::int32_t hostLevelCost) = 0;
    virtual std::int32_t LastItemCount() const = 0;
    virtual void SetLastItemCount(std::int32_t count) = 0;
    // Counts from 1; a new record holds 0 until a rank is set or the record is cleared.
    virtual std::int32_t Rank() const = 0;
    virtual void SetRank(std::int32_t rank) = 0;
    virtual bool IsShowedJoinPopup() const = 0;
    virtual void SetIsShowedJoinPopup(bool shown) = 0;
    virtual bool IsShowedRankPopup() const = 0;
    virtual void SetIsShowedRankPopup(bool shown) = 0;
    virtual std::int32_t GetRacingStartLevelCost() const = 0;
    virtual void RecordRaceStartLevelCost(std::int32_t cost) = 0;
    virtual std::int32_t GetRaceStartLevel() const = 0;
    virtual void RecordRaceStartLevel(std::int32_t level) = 0;
    virtual float GetDifficulty() const = 0;
    virtual void RecordDifficulty(float difficulty) = 0;
    // This count and the next one run over the record's whole life, while the loop counts further
    // down go back to 0 in ClearRecord.
    virtual std::int32_t GetActivityStartCount() const = 0;
    virtual void RecordActivityStartCount() = 0;
    virtual std::int32_t GetLifeRacingStartCount() const = 0;
    virtual void RecordLifeRacingStartCount() = 0;
    virtual std::int32_t GetLoopRaceStartCount() const = 0;
    virtual void RecordLoopRaceStartCount() = 0;
    virtual std::int32_t GetLoopRaceWinCountLimit() const = 0;
    virtual void RecordLoopRaceWinCountLimit(std::int32_t limit) = 0;
    virtual std::int32_t GetLoopRaceWonCount() const = 0;
    virtual void RecordLoopRaceWonCount() = 0;
};

// Joins the base record's storage with the race's own message. The setters that compare first
// leave the record unmarked when the value stays the same, so they can be called often without
// causing saves.
class PvpRecord : public Record, public IPvpRecord {
public:
    PvpRecord();

    void RecordBotInfo(const std::shared_ptr<Bot::ActivityBotRecord>& botInfo) override;
    const BotInfoMap& LoadBotInfos() override;
    void ClearBotInfos() override;
    void UpdateAllRobotLastShow() override;
    const std::optional<std::string>& BotModel() const override { return _botModel; }
    void SetBotModel(std::string botModel) override;
    std::int32_t LevelCost() const override { return _pvp._levelcost(); }
    void SetLevelCost(std::int32_t hostLevelCost) override;
    // Negative means that the next SetLevelCost sets it.
    std::int32_t StartLevelCost() const { return _pvp._startlevelcost(); }
    std::int32_t LastItemCount() const override { return _pvp._lastitemcount(); }
    void SetLastItemCount(std::int32_t count) override;
    std::int32_t Rank() const override { return _pvp._rank(); }
    void SetRank(std::int32_t rank) override;
    bool IsShowedJoinPopup() const override { return _pvp._isshowjoinpopup(); }
    void SetIsShowedJoinPopup(bool shown) override;
    bool IsShowedRankPopup() const override { return _pvp._isshowrankpopup(); }
    void SetIsShowedRankPopup(bool shown) override;
    std::int32_t GetRacingStartLevelCost() const override { return _pvp._racingstartlevelcost(); }
    void RecordRaceStartLevelCost(std::int32_t cost) override;
    std::int32_t GetRaceStartLevel() const override { return _pvp._racingstartlevel(); }
    void RecordRaceStartLevel(std::int32_t level) override;
    float GetDifficulty() const override { return _pvp._difficulty(); }
    void RecordDifficulty(float difficulty) override;
    std::int32_t GetActivityStartCount() const override { return _pvp._lifeactivitystartcount(); }
    void RecordActivityStartCount() override;
    std::int32_t GetLifeRacingStartCount() const override { return _pvp._liferacestartcount(); }
    void RecordLifeRacingStartCount() override;
    std::int32_t GetLoopRaceStartCount() const override { return _pvp._loopracestartcount(); }
    void RecordLoopRaceStartCount() override;
    std::int32_t GetLoopRaceWinCountLimit() const override { return _pvp._loopracewincountlimit(); }
    void RecordLoopRaceWinCountLimit(std::int32_t limit) override;
    std::int32_t GetLoopRaceWonCount() const override { return _pvp._loopracewoncount(); }
    void RecordLoopRaceWonCount() override;

    void ClearRecord() override;
    // The base record's parts with the race's message added at the end.
    std::vector<Part> Parts() override;
    void ParseFrom(const std::string& bytes) override;

protected:
    // Also refreshes the bot list and model inside the message, which may be out of date between
    // writes.
    void WriteTo(std::string& out) override;

private:
    // Points the entry's hook at this record, replacing one set before.
    void InstallHook(Bot::ActivityBotRecord& entry);

    // Holds the plain values directly; its bot list and model are only the stored form of the two
    // members below.
    Pb::PvpRecord _pvp;
    // Ordered by bot id, so the bots are written in ascending id order whatever order they were
    // recorded in.
    BotInfoMap _botInfos;
    std::optional<std::string> _botModel;
};

}  // namespace ActivityCore::PVP
