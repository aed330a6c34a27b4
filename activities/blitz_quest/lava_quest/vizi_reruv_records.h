/*
 * Carries the race from storage to the screen: ViziReruvRecord holds the live parts, Get methods
 * read them, and Record methods change them and report it. A screen gets a ViziReruvDetailData
 * built from a copy of the race message, and asks it for progress, fallen players and reward. Bots
 * stay protobuf messages until ViziReruvUtil wraps them as IRacingPlayer objects beside the
 * current player. ViziReruvConfig stands apart and is filled once its Initialize has run through.
 */
#pragma once
// The lava race's constants, tuning config, stored record and the read-only view of one race.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/blitz_quest/lava_quest/vizi_reruv_record.pb.h"
#include "activities/client/activity_core.h"
#include "activities/client/race_records.h"
#include "activities/client/zur_serializable.h"

namespace ActivityViziReruv {

struct ViziReruvConst {
    static constexpr std::int32_t ViziReruvActivityId = 13;
    // Paired with TotalPlayersCount in GetTargetProgress, which returns {7, 100}.
    static constexpr std::int32_t TargetProgress = 7;
    static constexpr std::int32_t TotalPlayersCount = 100;
    // The whole pot, not one player's share: GetPlayerRewardCoin divides it by the next player
    // count, so 4 players left get 2500 each.
    static constexpr std::int32_t TotalRewardCoin = 10000;
    // Lies outside the three real outcomes, so a cleared race is not taken for a lost one.
    static constexpr std::int32_t RacingResultCleared = -1;
    static constexpr std::int32_t RacingResultFail = 0;
    static constexpr std::int32_t RacingResultWin = 1;
    static constexpr std::int32_t RacingResultTimeout = 2;
    // With the exclusive upper bound, bot heads run from 1 to 5. That leaves 0 to the current
    // player, so widening the range downwards would make the two collide.
    static constexpr std::int32_t BotHeadTypeMin = 1;
    static constexpr std::int32_t BotHeadTypeMax = 6;  // exclusive
    static constexpr std::int32_t CurPlayerHeadType = 0;
    static constexpr std::int32_t RacingDisplayMaxPlayers = 30;
    static constexpr std::int32_t RacingDisplayMaxStepPlayers = 10;
    static constexpr std::int32_t RacingDisplayMaxFailPlayers = 3;
    // The three result texts differ in letter case, so compare against these constants rather than
    // retyped text.
    static constexpr const char* RacingTimeout = "Timeout";
    static constexpr const char* RacingWin = "win";
    static constexpr const char* RacingFail = "Fail";
    static constexpr const char* ViziReruvSignUpPopupShown = "ViziReruvSignUpPopupShown";
    static constexpr const char* ViziReruvSuccessPopupShown = "ViziReruvSuccessPopupShown";
    static constexpr const char* ViziReruvFailPopupShown = "ViziReruvFailPopupShown";
    static constexpr const char* ViziReruvRewardPopupShown = "ViziReruvRewardPopupShown";
    static constexpr const char* ViziReruvTimeoutPopupShown = "ViziReruvTimeoutPopupShown";
    static constexpr const char* ViziReruvFailPopupShownWithoutTimeOut =
        "ViziReruvFailPopupShownWithoutTimeOut";
    static constexpr const char* ViziReruvFailPopupShownWithTimeout = "ViziReruvFailPopupShownWithTimeout";
    static constexpr const char* ViziReruvRewardPopupShownWithoutEx = "ViziReruvRewardPopupShownWithoutEx";
    static constexpr const char* ViziReruvRewardPopupShownWithTimeout =
        "ViziReruvRewardPopupShownWithTimeout";
    static constexpr const char* ViziReruvRewardPopupShownWithWinLimit =
        "ViziReruvRewardPopupShownWithWinLimit";
    static constexpr const char* Tag = "ViziReruv";
    static constexpr const char* TriggerOnStartClick = "TriggerOnStartClick";
    static constexpr const char* TriggerOnPopupShown = "TriggerOnPopupShown";
    static constexpr std::int32_t MaxJumpHeadCount = 10;
    static constexpr std::int32_t MaxFailJumpHeadCount = 3;
    static constexpr const char* Address = "Packages/zur.activity.lava.quest/Assets/Prefab/ViziReruv.prefab";
    static constexpr const char* ArtSnapName = "art.lava.quest";
    // The same text as IconViewAssetName in the home plugins' header; a renamed prefab has to be
    // changed in both places.
    static constexpr const char* IconAssetName = "ArtViziReruvIcon.prefab";
};

// The event's tuning, read from the launch's arguments after the base rows. Initialize throws
// std::invalid_argument for a missing key, an array key of another type or a scalar key without
// a value. Values the race cannot work with are replaced and logged: a difficulty at or below 0
// or not finite reads as 0.2, a level-1 range of fewer than two entries as [40, 80].
class ViziReruvConfig final : public ActivityCore::Core::Config {
public:
    void Initialize(const Logic::Object& data) override;

    // Holds at least two entries once Initialize has succeeded; before that it is nullopt.
    std::optional<std::vector<std::int32_t>> Level1RandomRange;
    // This default stands only until Initialize runs. A missing or null key throws there and does
    // not fall back on it, and the same goes for the two integers below.
    float Level2To5B = -0.5f;
    // Nullopt when the argument is null, and possibly empty. Entries that are present are finite
    // and above 0 after Initialize, so dividing by them is defined.
    std::optional<std::vector<float>> DifficultyFirstN;
    std::optional<std::vector<float>> DifficultyCycle;
    // Taken as read: replacement values exist only for the level-1 range and the difficulty lists.
    std::int32_t Level6Max = 19;
    std::int32_t RewardCount = 1;
};

// What is remembered while the player has not yet joined a race: levels passed so far and whether
// the sign-up popup was shown. Both are reset together.
class ViziReruvEnrollRecord : public ActivityCore::RecordPart<Pb::ViziReruvEnrollRecord> {
public:
    std::int32_t GetLevelPassCountWhenEnrolling() const { return data_._enrollinglevelpasscount(); }
    bool IsSignUpPopupShown() const { return data_._signuppopupshown(); }
    void RecordLevelPassCountWhenEnrolling();
    void RecordSignUpPopupShown();
    void ClearEnrollingRecord();
};

// Keeps the race as a pair of states, the current step and the next one, plus the bots that fell
// between them. Nothing here moves "next" into "cur"; the caller has to write both sides. Each
// Record call reports its own change, so a step that takes several calls passes through
// half-updated states.
class ViziReruvRaceRecord : public ActivityCore::RecordPart<Pb::ViziReruvRaceRecord> {
public:
    using Bots = std::vector<Pb::ViziReruvBot>;

    std::int32_t GetPlayerHeadType() const { return data_._curplayerheadtype(); }
    std::int32_t GetCurProgress() const { return data_._curprogress(); }
    std::int32_t GetNextProgress() const { return data_._nextprogress(); }
    std::int32_t GetCurPlayerCount() const { return data_._curplayercount(); }
    std::int32_t GetNextPlayerCount() const { return data_._nextplayercount(); }
    // The three bot getters build new vectors, so editing a result does not touch the record;
    // changes go back through the matching Record method.
    Bots GetCurBots() const { return {data_._curbots().begin(), data_._curbots().end()}; }
    Bots GetNextBots() const { return {data_._nextbots().begin(), data_._nextbots().end()}; }
    Bots GetFailBots() const { return {data_._failbots().begin(), data_._failbots().end()}; }
    // One entry for each RecordProgressPlayerCountList call since the last Clear, oldest first.
    std::vector<std::int32_t> GetProgressPlayerCountList() const {
        return {data_._stepplayercountlist().begin(), data_._stepplayercountlist().end()};
    }
    // Read it against the RacingResult constants; it is -1 after Clear.
    std::int32_t GetRacingResult() const { return data_._racingresult(); }

    void RecordPlayerHeadType(std::int32_t headType);
    void RecordCurProgress(std::int32_t progress);
    void RecordNexProgress(std::int32_t progress);
    void RecordCurPlayerCount(std::int32_t count);
    void RecordNextPlayerCount(std::int32_t count);
    void RecordCurBots(const Bots& bots);
    void RecordNextBots(const Bots& bots);
    void RecordFailBots(const Bots& bots);
    void RecordProgressPlayerCountList(std::int32_t count);
    void RecordRaceResult(std::int32_t result);
    void Clear();
};

// The record under "ZurKey_ActivityUserData_13": seven parts, each marking the whole record
// dirty when it changes; every member is written, even at its default.
class ViziReruvRecord final : public ActivityCore::ZurSerializable {
public:
    ViziReruvRecord();
    // The parts' dirty actions point back at this object, so a copy would mark the original
    // instead of itself. Deleting the copy also rules out moving, so hold the record in place or
    // through a pointer.
    ViziReruvRecord(const ViziReruvRecord&) = delete;
    ViziReruvRecord& operator=(const ViziReruvRecord&) = delete;

    // Already run by the constructor. A further call only sets the same actions again and leaves
    // the stored data alone.
    void Init();
    // Replaces the contents of all seven parts, so changes not yet saved are lost.
    void ParseFrom(const std::string& bytes) override;

    // The parts are public and changed directly by callers; the dirty action, not a wrapper on
    // this class, is what lets the record notice.
    ActivityCore::V2::StateRecord StateRecord;
    ActivityCore::V2::TimeRecord TimeRecord;
    ActivityCore::V2::LifeInfoRecord LifeInfoRecord;
    ActivityCore::V2::SingleLoopRecord SingleLoopRecord;
    ActivityCore::V2::RaceCommonRecord RaceCommonRecord;
    ViziReruvEnrollRecord EnrollRecord;
    ViziReruvRaceRecord RaceRecord;

protected:
    void WriteTo(std::string& out) override;
};

// Lets a screen handle the current player and the bots in one list. Use IsCurPlayer to tell them
// apart, since lists built without the current player begin with a bot.
class IRacingPlayer {
public:
    virtual ~IRacingPlayer() = default;
    virtual bool IsCurPlayer() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::int32_t GetHeadType() const = 0;
};

using RacingPlayers = std::vector<std::shared_ptr<const IRacingPlayer>>;

class CurRacingPlayer final : public IRacingPlayer {
public:
    // The user may be null, as when no player host exists; GetName then answers "You".
    CurRacingPlayer(std::shared_ptr<const ActivityCore::IFakeUserInfo> user, std::int32_t headType)
        : user_(std::move(user)), headType_(headType) {}
    bool IsCurPlayer() const override { return true; }
    std::string GetName() const override;
    std::int32_t GetHeadType() const override { return headType_; }

private:
    // Shared ownership keeps the user info alive as long as the player entry. The name is read on
    // each GetName call, not stored here.
    std::shared_ptr<const ActivityCore::IFakeUserInfo> user_;
    std::int32_t headType_;
};

class BotPlayer final : public IRacingPlayer {
public:
    // The name is kept as given, and GetName applies the title casing each time.
    BotPlayer(std::string name, std::int32_t headType) : name_(std::move(name)), headType_(headType) {}
    bool IsCurPlayer() const override { return false; }
    std::string GetName() const override;
    std::int32_t GetHeadType() const override { return headType_; }

private:
    std::string name_;
    std::int32_t headType_;
};

class ViziReruvUtil {
public:
    ViziReruvUtil() = delete;
    // The head type is passed in rather than taken from ViziReruvConst, so the list shows the one
    // recorded for this race.
    static RacingPlayers FillRacingPlayersWithCurUser(std::int32_t curPlayerHeadType,
                                                      const ViziReruvRaceRecord::Bots& bots);
    static RacingPlayers FillRacingPlayersWithoutCurUser(const ViziReruvRaceRecord::Bots& bots);
    // Each word's first letter upper-case and the rest lower-case; a word wholly in capitals
    // stays as it is.
    static std::string GetTitleCaseString(const std::string& name);
};

// (progress, player count, players)
using ProgressInfo = std::tuple<std::int32_t, std::int32_t, RacingPlayers>;

// The questions a screen can ask about one race. CurBots and FailBots are not among them, so code
// that matches bots by name needs the concrete class.
class IViziReruvDetailData {
public:
    virtual ~IViziReruvDetailData() = default;
    virtual bool IsSuccess() const = 0;
    virtual std::pair<std::int32_t, std::int32_t> GetTargetProgress() const = 0;
    virtual ProgressInfo GetCurProgress() const = 0;
    // Who fell depends on the outcome: bots after a win, otherwise the current player alone.
    virtual RacingPlayers GetFailPlayers() const = 0;
    virtual ProgressInfo GetNextProgress() const = 0;
    // 0 unless the race was won and at least one player is left.
    virtual std::int32_t GetPlayerRewardCoin() const = 0;
    virtual bool CanShowTapToContinue() const = 0;
};

// A copy of the race as it stood when made, so a screen keeps its data while the race moves on.
class ViziReruvDetailData final : public IViziReruvDetailData {
public:
    // Both arguments are taken by value, so later changes to the live record or the activity state
    // do not reach this object. To show a newer step, build a new one.
    ViziReruvDetailData(Pb::ViziReruvRaceRecord race, ActivityCore::Enum::ActivityStateV2 state)
        : race_(std::move(race)), state_(state) {}
    bool IsSuccess() const override;
    std::pair<std::int32_t, std::int32_t> GetTargetProgress() const override;
    ProgressInfo GetCurProgress() const override;
    RacingPlayers GetFailPlayers() const override;
    ProgressInfo GetNextProgress() const override;
    std::int32_t GetPlayerRewardCoin() const override;
    bool CanShowTapToContinue() const override;

    // The bots of each list by name, for matching the fallen to their places.
    ViziReruvRaceRecord::Bots CurBots() const { return {race_._curbots().begin(), race_._curbots().end()}; }
    // Returns a fresh copy, as CurBots does; keep the result in a variable before taking
    // iterators, because two calls give two separate vectors.
    ViziReruvRaceRecord::Bots FailBots() const {
        return {race_._failbots().begin(), race_._failbots().end()};
    }

private:
    Pb::ViziReruvRaceRecord race_;
    ActivityCore::Enum::ActivityStateV2 state_;
};

}  // namespace ActivityViziReruv
