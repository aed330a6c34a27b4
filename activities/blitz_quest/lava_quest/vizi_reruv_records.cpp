/*
 * Moves the lava race's data between three forms: launch arguments become checked tuning, stored
 * bytes become live record parts, and a copied race message becomes the answers a screen asks for.
 * The Record methods write a field and then call Changed(), which reaches the whole record through
 * the action Init hands to each part. ParseFrom and WriteTo are mirror images over the same seven
 * parts, so a new part has to be added to both and to Init. Player lists are built afresh on each
 * request from the stored bots.
 */
#include "activities/blitz_quest/lava_quest/vizi_reruv_records.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "core/log/log_manager.h"
#include "core/logic/value.h"

namespace ActivityViziReruv {

namespace {

using ActivityCore::Enum::ActivityStateV2;

// Tells an absent key from a null value: absence throws here, while a null passes through for the
// caller to judge. ArrayOf takes null as "no list", ScalarOf refuses it.
const Logic::Object& Entry(const Logic::Dictionary& arguments, const char* key) {
    const Logic::Object* value = arguments.Find(key);
    if (!value) throw std::invalid_argument(std::string("the lava race's arguments lack ") + key);
    return *value;
}

// Null gives nullopt, a list of exactly T gives a copy, and anything else throws.
template <class T>
std::optional<std::vector<T>> ArrayOf(const Logic::Dictionary& arguments, const char* key) {
    const Logic::Object& value = Entry(arguments, key);
    if (value.IsNull()) return std::nullopt;
    const auto* array = value.As<std::vector<T>>();
    if (!array) throw std::invalid_argument(std::string("the lava race's ") + key + " is not a list");
    return *array;
}

const Logic::Object& ScalarOf(const Logic::Dictionary& arguments, const char* key) {
    const Logic::Object& value = Entry(arguments, key);
    if (value.IsNull()) throw std::invalid_argument(std::string("the lava race's ") + key + " has no value");
    return value;
}

// Marks each replaced tuning value in the log; the caller carries on with its fallback afterwards.
void LogReplaced(const std::string& what) {
    Basic::Log::LogManager::LogFatal(what, nullptr, ViziReruvConst::Tag, "P2");
}

// A difficulty the step maths can divide by.
void SaneDifficulties(std::optional<std::vector<float>>& list, const char* key) {
    // A missing list stays missing and an empty one stays empty, so readers have to handle both.
    if (!list) return;
    for (float& difficulty : *list) {
        // The finite check is there for infinity, which would pass the "above 0" test. Entries are
        // mended in place, keeping length and order: {0.5, 0, -1} becomes {0.5, 0.2, 0.2}.
        if (std::isfinite(difficulty) && difficulty > 0) continue;
        LogReplaced(std::string(key) + " holds " + std::to_string(difficulty) + ", read as 0.2");
        difficulty = 0.2f;
    }
}

// CopyFrom clears the target first, so fields unset in the source fall back to their defaults
// instead of keeping older values.
template <class Message>
void CopyInto(Message& to, const Message& from) {
    to.CopyFrom(from);
}

}  // namespace

// The base rows are read first, then the race's own keys one by one. A throw part way leaves the
// fields before it already overwritten, so a config whose Initialize threw holds a mix of old and
// new.
void ViziReruvConfig::Initialize(const Logic::Object& data) {
    Config::Initialize(data);
    const auto* arguments = data.As<Logic::Dictionary>();
    if (!arguments) throw std::invalid_argument("the lava race's arguments are not a dictionary");
    Level1RandomRange = ArrayOf<std::int32_t>(*arguments, "lava_quest_level1_random_range");
    Level2To5B = Logic::Value::FloatValue(ScalarOf(*arguments, "lava_quest_level2_5_b"));
    DifficultyFirstN = ArrayOf<float>(*arguments, "lava_quest_difficulty_firstn");
    DifficultyCycle = ArrayOf<float>(*arguments, "lava_quest_difficulty_cycle");
    Level6Max = Logic::Value::IntValue(ScalarOf(*arguments, "lava_quest_level6_max"));
    RewardCount = Logic::Value::IntValue(ScalarOf(*arguments, "lava_quest_reward_count"));
    // The size test covers null as well as a short list: both nullopt and {50} end as {40, 80}.
    // Code after Initialize can therefore index entries 0 and 1.
    if (!Level1RandomRange || Level1RandomRange->size() < 2) {
        LogReplaced("lava_quest_level1_random_range holds fewer than 2 entries, read as [40, 80]");
        Level1RandomRange = std::vector<std::int32_t>{40, 80};
    }
    SaneDifficulties(DifficultyFirstN, "lava_quest_difficulty_firstn");
    SaneDifficulties(DifficultyCycle, "lava_quest_difficulty_cycle");
}

// Adds one to the stored count, so it must be called once per passed level; ClearEnrollingRecord
// starts it again from 0.
void ViziReruvEnrollRecord::RecordLevelPassCountWhenEnrolling() {
    data_.set__enrollinglevelpasscount(data_._enrollinglevelpasscount() + 1);
    Changed();
}

void ViziReruvEnrollRecord::RecordSignUpPopupShown() {
    data_.set__signuppopupshown(true);
    Changed();
}

void ViziReruvEnrollRecord::ClearEnrollingRecord() {
    data_.set__enrollinglevelpasscount(0);
    data_.set__signuppopupshown(false);
    Changed();
}

void ViziReruvRaceRecord::RecordPlayerHeadType(std::int32_t headType) {
    data_.set__curplayerheadtype(headType);
    Changed();
}

void ViziReruvRaceRecord::RecordCurProgress(std::int32_t progress) {
    data_.set__curprogress(progress);
    Changed();
}

void ViziReruvRaceRecord::RecordNexProgress(std::int32_t progress) {
    data_.set__nextprogress(progress);
    Changed();
}

void ViziReruvRaceRecord::RecordCurPlayerCount(std::int32_t count) {
    data_.set__curplayercount(count);
    Changed();
}

void ViziReruvRaceRecord::RecordNextPlayerCount(std::int32_t count) {
    data_.set__nextplayercount(count);
    Changed();
}

// Assign replaces the whole list, so an empty argument empties it.
void ViziReruvRaceRecord::RecordCurBots(const Bots& bots) {
    data_.mutable__curbots()->Assign(bots.begin(), bots.end());
    Changed();
}

void ViziReruvRaceRecord::RecordNextBots(const Bots& bots) {
    data_.mutable__nextbots()->Assign(bots.begin(), bots.end());
    Changed();
}

void ViziReruvRaceRecord::RecordFailBots(const Bots& bots) {
    data_.mutable__failbots()->Assign(bots.begin(), bots.end());
    Changed();
}

// Appends one count per call, unlike the other Record methods, which overwrite. The list's order
// is the order of the calls, and only Clear empties it.
void ViziReruvRaceRecord::RecordProgressPlayerCountList(std::int32_t count) {
    data_.add__stepplayercountlist(count);
    Changed();
}

void ViziReruvRaceRecord::RecordRaceResult(std::int32_t result) {
    data_.set__racingresult(result);
    Changed();
}

// Writes the fields directly instead of through the Record methods, so the change is reported
// once, after the last field. The result goes to -1, not 0, because 0 means a lost race.
void ViziReruvRaceRecord::Clear() {
    data_.set__curplayerheadtype(0);
    data_.set__curprogress(0);
    data_.set__nextprogress(0);
    data_.set__curplayercount(0);
    data_.set__nextplayercount(0);
    data_.clear__curbots();
    data_.clear__nextbots();
    data_.clear__failbots();
    data_.clear__stepplayercountlist();
    data_.set__racingresult(ViziReruvConst::RacingResultCleared);
    Changed();
}

ViziReruvRecord::ViziReruvRecord() {
    Init();
}

// The action captures this record's address, which is why the record cannot be copied. A part left
// out here would change without marking the record for saving.
void ViziReruvRecord::Init() {
    auto dirty = [this] { MarkDirty(); };
    StateRecord.SetMarkDirtyAction(dirty);
    TimeRecord.SetMarkDirtyAction(dirty);
    LifeInfoRecord.SetMarkDirtyAction(dirty);
    SingleLoopRecord.SetMarkDirtyAction(dirty);
    RaceCommonRecord.SetMarkDirtyAction(dirty);
    EnrollRecord.SetMarkDirtyAction(dirty);
    RaceRecord.SetMarkDirtyAction(dirty);
}

// Parsing goes into a temporary, so a parse that throws leaves the live parts untouched. Only the
// messages inside the parts are replaced, so the actions set by Init stay in place.
void ViziReruvRecord::ParseFrom(const std::string& bytes) {
    Pb::ViziReruvRecord stored;
    ActivityCore::ParseMessage(stored, bytes, stored.GetTypeName());
    CopyInto(StateRecord.Message(), stored.staterecord());
    CopyInto(TimeRecord.Message(), stored.timerecord());
    CopyInto(LifeInfoRecord.Message(), stored.lifeinforecord());
    CopyInto(SingleLoopRecord.Message(), stored.singlelooprecord());
    CopyInto(RaceCommonRecord.Message(), stored.racecommonrecord());
    CopyInto(EnrollRecord.Message(), stored.vizireruvenrollrecord());
    CopyInto(RaceRecord.Message(), stored.vizireruvracerecord());
}

// Gathers copies of the seven parts into one message, the same shape ParseFrom reads.
void ViziReruvRecord::WriteTo(std::string& out) {
    Pb::ViziReruvRecord whole;
    *whole.mutable_staterecord() = StateRecord.Message();
    *whole.mutable_timerecord() = TimeRecord.Message();
    *whole.mutable_lifeinforecord() = LifeInfoRecord.Message();
    *whole.mutable_singlelooprecord() = SingleLoopRecord.Message();
    *whole.mutable_racecommonrecord() = RaceCommonRecord.Message();
    *whole.mutable_vizireruvenrollrecord() = EnrollRecord.Message();
    *whole.mutable_vizireruvracerecord() = RaceRecord.Message();
    // Has to run after the parts are copied in and before serializing; it works on the copy, not
    // on the live parts.
    ActivityCore::FillMembers(whole);
    whole.SerializeToString(&out);
}

// A null user and an empty name both give "You".
std::string CurRacingPlayer::GetName() const {
    const std::string name = user_ ? ViziReruvUtil::GetTitleCaseString(user_->UserName()) : std::string();
    return name.empty() ? "You" : name;
}

std::string BotPlayer::GetName() const {
    return ViziReruvUtil::GetTitleCaseString(name_);
}

// The current player is put first, so the result has at least one entry even with no bots.
RacingPlayers ViziReruvUtil::FillRacingPlayersWithCurUser(std::int32_t curPlayerHeadType,
                                                          const ViziReruvRaceRecord::Bots& bots) {
    // Stays null when the provider is not initialized or throws a logic_error; CurRacingPlayer
    // accepts that. Other exception types pass through to the caller.
    std::shared_ptr<const ActivityCore::IFakeUserInfo> user;
    if (ActivityCore::TileProvider::IsInitialize()) {
        try {
            user = ActivityCore::TileProvider::GetCurrentUserInfo();
        } catch (const std::logic_error&) {
            // No player host in this launch: the player is shown as "You".
        }
    }
    RacingPlayers players{std::make_shared<CurRacingPlayer>(std::move(user), curPlayerHeadType)};
    for (auto& bot : FillRacingPlayersWithoutCurUser(bots)) players.push_back(std::move(bot));
    return players;
}

// Keeps the bots' order, which lets entry i be matched with bots[i]. Names go in as stored and get
// their casing in GetName.
RacingPlayers ViziReruvUtil::FillRacingPlayersWithoutCurUser(const ViziReruvRaceRecord::Bots& bots) {
    RacingPlayers players;
    players.reserve(bots.size());
    for (const auto& bot : bots)
        players.push_back(std::make_shared<BotPlayer>(bot.botname(), bot.botheadtype()));
    return players;
}

// Works in place, so length and spacing stay the same: "anna MARIA mcDonald" gives "Anna MARIA
// Mcdonald". The casts to unsigned char are needed because the ctype functions are undefined for
// negative values, which bytes of non-ASCII text can be.
std::string ViziReruvUtil::GetTitleCaseString(const std::string& name) {
    std::string out = name;
    std::size_t i = 0;
    while (i < out.size()) {
        while (i < out.size() && std::isspace(static_cast<unsigned char>(out[i]))) ++i;
        std::size_t end = i;
        while (end < out.size() && !std::isspace(static_cast<unsigned char>(out[end]))) ++end;
        // One lower-case letter is enough to have the word recased; without one it is skipped,
        // which keeps "MARIA".
        bool hasLower = false;
        for (std::size_t k = i; k < end; ++k)
            hasLower = hasLower || std::islower(static_cast<unsigned char>(out[k]));
        if (hasLower) {
            bool first = true;
            for (std::size_t k = i; k < end; ++k) {
                const auto c = static_cast<unsigned char>(out[k]);
                // Other characters are stepped over without using up the capital, so "7up" becomes
                // "7Up".
                if (!std::isalpha(c)) continue;
                out[k] = static_cast<char>(first ? std::toupper(c) : std::tolower(c));
                first = false;
            }
        }
        i = end;
    }
    return out;
}

// A cleared, lost or timed-out race all count as no success.
bool ViziReruvDetailData::IsSuccess() const {
    return race_._racingresult() == ViziReruvConst::RacingResultWin;
}

std::pair<std::int32_t, std::int32_t> ViziReruvDetailData::GetTargetProgress() const {
    return {ViziReruvConst::TargetProgress, ViziReruvConst::TotalPlayersCount};
}

ProgressInfo ViziReruvDetailData::GetCurProgress() const {
    return {race_._curprogress(), race_._curplayercount(),
            ViziReruvUtil::FillRacingPlayersWithCurUser(race_._curplayerheadtype(), CurBots())};
}

// After a win the fallen are the recorded bots; otherwise the list holds the player alone, even if
// bots fell in the same step.
RacingPlayers ViziReruvDetailData::GetFailPlayers() const {
    if (IsSuccess()) return ViziReruvUtil::FillRacingPlayersWithoutCurUser(FailBots());
    return ViziReruvUtil::FillRacingPlayersWithCurUser(race_._curplayerheadtype(), {});
}

ProgressInfo ViziReruvDetailData::GetNextProgress() const {
    return {race_._nextprogress(), race_._nextplayercount(),
            ViziReruvUtil::FillRacingPlayersWithCurUser(
                race_._curplayerheadtype(), {race_._nextbots().begin(), race_._nextbots().end()})};
}

// The total is shared equally by integer division and the remainder is dropped: 3 players left get
// 3333 each, and 1 coin goes to nobody. The count test also guards the division against 0.
std::int32_t ViziReruvDetailData::GetPlayerRewardCoin() const {
    if (!IsSuccess() || race_._nextplayercount() <= 0) return 0;
    return ViziReruvConst::TotalRewardCoin / race_._nextplayercount();
}

// Only a won race in the Settling state answers false; a lost one being settled can still be
// tapped away.
bool ViziReruvDetailData::CanShowTapToContinue() const {
    return !(state_ == ActivityStateV2::Settling && IsSuccess());
}

}  // namespace ActivityViziReruv
