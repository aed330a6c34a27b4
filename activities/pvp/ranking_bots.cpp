/*
 * Moves the scores of an activity's ranking bots over time and works out the difficulty they run
 * with. The controller pairs strategy rows with stored bot records in InitBots, which must run
 * first, since both update methods walk the list it builds. Scores then change by one of two
 * paths: UpdateBotInfos has each bot replay the minutes since its last update through the score
 * model, while UpdateBotRecords takes finished scores from outside. Both hand the bots they moved
 * to PersistHelper. The kKeys table decides which config entries an activity reads; an activity
 * absent from it gets fixed fallback values.
 */
#include "activities/pvp/ranking_bots.h"

#include <cmath>

#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "activities/pvp/bot_model.h"
#include "activities/pvp/pvp_record.h"
#include "state/config/server_config.h"

namespace Corvane::ServerData::Requests::ActivityRelated::BotRelated {

namespace {

using QxFramework::DateTime;
namespace Model = ActivityCore::PVP::Bot;
using Helper::PersistHelper;

struct ActivityKeys {
    ActivityType type;
    const char* interval;
    double defaultInterval;
    const char* firstN;
    const char* random;
};

// The default durations are in minutes. Rows are found by type, so their order is free, but a
// second row for the same type would never be reached because KeysOf returns the first match.
constexpr ActivityKeys kKeys[] = {
    {ActivityType::FlowerFestival, "flower_festival_bot_calculate_duration", 2,
     "flower_festival_difficulty_firstn", "flower_festival_difficulty_random"},
    {ActivityType::GoldenCup, "golden_cup_bot_calculate_duration", 10, "golden_cup_difficulty_firstn",
     "golden_cup_difficulty_random"},
    {ActivityType::WaterRace, "water_race_bot_calculate_duration", 1, "water_race_difficulty_firstn",
     "water_race_difficulty_random"},
    {ActivityType::WeeklyContest, "weekly_contest_bot_calculate_duration", 360,
     "weekly_contest_difficulty_firstn", "weekly_contest_difficulty_random"},
    {ActivityType::SpaceRace, "space_race_progress_bot_calculate_duration", 1,
     "space_race_progress_difficulty_firstn", "space_race_progress_difficulty_random"},
};

// Null for an activity not in the table; callers must check it before reading a key.
const ActivityKeys* KeysOf(ActivityType type) {
    for (const auto& keys : kKeys)
        if (keys.type == type) return &keys;
    return nullptr;
}

constexpr double kTicksPerMinute = 60.0 * DateTime::TicksPerSecond;

// Signed and fractional: 90 seconds give 1.5, and a "to" earlier than "from" gives a negative
// value.
double MinutesBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>((to - from).count()) / kTicksPerMinute;
}

// When the manager has no tuning object, a default DynamicParam is used, so the score model can be
// built either way.
Model::DynamicParam Tuning(std::int32_t activityType) {
    auto dda = Data::ActivityManager::Instance().PvpBotDDA();
    if (!dda) return {};
    return Model::DynamicParam::Of(dda->GetDynamicParam(static_cast<ActivityType>(activityType)));
}

// The speeds are passed by position, with VerySlowV before SlowV, so the order here has to stay in
// step with the fields of BotSpeeds.
Model::BotSpeeds SpeedsOf(const StrategyRow& row) {
    return {row.TargetCost, row.NormalV, row.QuickV, row.VerySlowV, row.SlowV};
}

}  // namespace

ActivityRankingBot::ActivityRankingBot(Attributes::ActivityRankingBotInfo botInfo, StrategyRow rawMeta,
                                       float difficulty)
    : _botInfo(std::move(botInfo)), _rawMeta(std::move(rawMeta)), _difficulty(difficulty) {}

double ActivityRankingBot::GetRefreshDuration(ActivityType activityType) {
    if (activityType == ActivityType::WeeklyContest)
        return ::Corvane::Config::ServerConfig::GameIntValue("weekly_contest_bot_refresh_duration", 720);
    return 1;
}

bool ActivityRankingBot::TryUpdateInfo(bool isForce, const DateTime& lastTime,
                                       const ActivityRankingBotEnterModel& enterModel, double timeInterval) {
    // Time has to move forward even for a forced update; a repeated or older lastTime leaves the
    // bot untouched.
    if (_botInfo.LastTime() >= lastTime) return false;
    // Strictly less, so a gap of exactly the refresh duration already goes through.
    if (!isForce && MinutesBetween(_botInfo.LastTime(), lastTime) <
                        GetRefreshDuration(static_cast<ActivityType>(_rawMeta.ActivityType)))
        return false;
    // A bot without a real date has no span to replay. This call only sets its starting score and
    // starts its clock at lastTime; movement begins with the next accepted update.
    if (_botInfo.IsDefaultDate()) {
        _botInfo.Update(static_cast<float>(_rawMeta.InitialValue), lastTime);
        return false;
    }
    // One read of the tuning serves every step.
    const Model::BotScoreModel model(SpeedsOf(_rawMeta), _difficulty, Tuning(_rawMeta.ActivityType));
    // Taken once, as the user's cost is fixed for the whole call, unlike the comparison of cups,
    // which changes as the score grows.
    const bool reached = model.UserReachedTarget(enterModel.UserCost);
    // The elapsed time is cut into whole intervals plus a rest. With an interval of 2 and 5
    // minutes elapsed, that means two steps up to minute 4 and a rest of 1 minute.
    const Model::StepPlan plan =
        Model::PlanSteps(MinutesBetween(_botInfo.LastTime(), lastTime), timeInterval);
    const auto step =
        DateTime::Duration(static_cast<std::int64_t>(std::llround(timeInterval * kTicksPerMinute)));
    DateTime at = _botInfo.LastTime();
    float score = _botInfo.CupNumber();
    for (std::int64_t i = 0; i < plan.steps; ++i) {
        // Whether the bot leads the user is decided again at each step, since it may overtake in
        // the middle of a long gap and its speed depends on that.
        score = model.Advance(score, timeInterval, enterModel.UserCupNumber < Model::TruncateCups(score),
                              reached);
        at = at.Add(step);
    }
    // The rest is measured from where the steps ended, so rounding of the step length to ticks
    // does not build up, and the clock lands exactly on lastTime.
    if (plan.rest > 0) {
        score = model.Advance(score, MinutesBetween(at, lastTime),
                              enterModel.UserCupNumber < Model::TruncateCups(score), reached);
        at = lastTime;
    }
    // Stores the time the score stands for, not simply lastTime: with no rest, that is the end of
    // the last whole step.
    _botInfo.Update(score, at);
    return true;
}

// A projection that leaves the bot unchanged. It uses the difficulty passed in, not the bot's own,
// and covers all the minutes in a single advance with the lead decided once at the start, so it
// can differ from the stepped result of TryUpdateInfo over the same span.
float ActivityRankingBot::CalculationCupNumber(double minutes, float difficulty,
                                               const ActivityRankingBotEnterModel& enterModel) const {
    const Model::BotScoreModel model(SpeedsOf(_rawMeta), difficulty, Tuning(_rawMeta.ActivityType));
    return model.Advance(_botInfo.CupNumber(), minutes, enterModel.UserCupNumber < _botInfo.GetCupNumber(),
                         model.UserReachedTarget(enterModel.UserCost));
}

// Here the caller supplies the target cost, and reaching it exactly counts: a cost of 100 against
// a target of 100 is reached.
float ActivityRankingBot::GetOriginalSpeed(const ActivityRankingBotEnterModel& enterModel,
                                           float botTargetCost) const {
    return Model::OriginalSpeed(SpeedsOf(_rawMeta), enterModel.UserCupNumber < _botInfo.GetCupNumber(),
                                static_cast<float>(enterModel.UserCost) >= botTargetCost);
}

// Returns copies in table order, skipping null rows; a missing table gives an empty list, and
// InitBots then creates no bots.
std::vector<StrategyRow> ActivityRankingBotController::GetBotStrategyRawMetaByActivityType(
    ActivityType activityType) const {
    std::vector<StrategyRow> rows;
    // Held: the table cache may drop its list while the loop runs.
    const auto all = ::Corvane::Config::ServerConfig::GetRawMetas<StrategyRow>();
    if (!all) return rows;
    for (const auto& row : *all)
        if (row && row->ActivityType == static_cast<std::int32_t>(activityType)) rows.push_back(*row);
    return rows;
}

double ActivityRankingBotController::GetTimeIntervalWithUpdateBot() const {
    const ActivityKeys* keys = KeysOf(_activityType);
    if (!keys) return 5;
    // The fallback passes through an integer, so a fractional default in kKeys would lose its
    // fraction.
    return ::Corvane::Config::ServerConfig::GameIntValue(keys->interval,
                                                         static_cast<std::int32_t>(keys->defaultInterval));
}

// Rebuilds the bot list from scratch. The strategy rows decide which bots exist: a stored bot
// whose row is gone is not created, while one with a row resumes from its stored state.
void ActivityRankingBotController::InitBots(float difficulty) {
    _bots.clear();
    const auto rows = GetBotStrategyRawMetaByActivityType(_activityType);
    const auto stored = PersistHelper::LoadBotInfos(_activityType);
    std::vector<std::string> names;
    if (const auto cms = ::Corvane::Config::ServerConfig::GetRawMetas<::Corvane::Config::CmsNameRawMeta>())
        for (const auto& row : *cms)
            if (row) names.push_back(row->En);
    Model::NamePool pool(std::move(names));
    for (const auto& row : rows) {
        auto it = stored.find(row.BotUserId);
        // Only bots without a stored record draw a name and take the row's initial value, so known
        // bots keep both name and score across restarts.
        Attributes::ActivityRankingBotInfo info =
            it != stored.end()
                ? Attributes::ActivityRankingBotInfo(it->second)
                : Attributes::ActivityRankingBotInfo(row.BotUserId, pool.Draw(std::to_string(row.BotUserId)),
                                                     static_cast<float>(row.InitialValue));
        // New bots are recorded at once, so the next InitBots finds them. This must come before
        // the next line, which moves info away.
        if (it == stored.end()) PersistHelper::RecordBotInfo(_activityType, info.Record());
        _bots.emplace_back(std::move(info), row, difficulty);
    }
}

void ActivityRankingBotController::UpdateBotInfos(bool isForce, const DateTime& lastTime,
                                                  const ActivityRankingBotEnterModel& enterModel) {
    const double interval = GetTimeIntervalWithUpdateBot();
    // Only bots that report a move are written, which spares the store when an update comes too
    // early.
    for (auto& bot : _bots)
        if (bot.TryUpdateInfo(isForce, lastTime, enterModel, interval))
            PersistHelper::RecordBotInfo(_activityType, bot.GetInfo().Record());
}

void ActivityRankingBotController::UpdateBotRecords(
    const ZurActivityBotUpdateInterface::Gen::BotSet& botSet) {
    // One timestamp for the whole set. It also becomes the point from which a later built-in
    // update counts elapsed minutes.
    const DateTime now = DateTime::Now();
    for (auto& bot : _bots) {
        auto it = botSet.find(bot.GetInfo().BotUserId());
        // Bots missing from the set keep their score and time, and ids in the set that match no
        // bot are ignored.
        if (it == botSet.end()) continue;
        bot.GetInfo().Update(it->second.CupNumber, now);
        PersistHelper::RecordBotInfo(_activityType, bot.GetInfo().Record());
    }
}

std::vector<Attributes::ActivityRankingBotInfo> ActivityRankingBotController::GetBotInfos() const {
    std::vector<Attributes::ActivityRankingBotInfo> infos;
    // The cast is needed because GetInfo has no const overload; the info is only read here.
    for (const auto& bot : _bots) infos.push_back(const_cast<ActivityRankingBot&>(bot).GetInfo());
    return infos;
}

// The callback already runs during construction, so whatever it captures must be ready by then.
ActivityRankingBotDifficulty::ActivityRankingBotDifficulty(ActivityType activityType,
                                                           std::function<std::int32_t()> repeatJoinCount)
    : _activityType(activityType), _func(std::move(repeatJoinCount)) {
    RefreshDifficulty();
}

// The result is cached, so a changed join count shows in GetBotDifficulty only after this is
// called again. Without a callback the count is taken as 1.
void ActivityRankingBotDifficulty::RefreshDifficulty() {
    _difficulty = GetDifficultyU(_func ? _func() : 1);
}

std::string ActivityRankingBotDifficulty::GetFirstNKey() const {
    const ActivityKeys* keys = KeysOf(_activityType);
    return keys ? keys->firstN : "";
}

std::string ActivityRankingBotDifficulty::GetDifficultyRandomKey() const {
    const ActivityKeys* keys = KeysOf(_activityType);
    return keys ? keys->random : "";
}

float ActivityRankingBotDifficulty::GetDifficultyU(std::int32_t repeatJoinCount) const {
    const std::string firstKey = GetFirstNKey();
    // An activity without difficulty lists gets 1 before any config is read.
    if (firstKey.empty()) return 1;
    const auto first = ::Corvane::Config::ServerConfig::GameFloatArrayValue(firstKey);
    const auto random = ::Corvane::Config::ServerConfig::GameFloatArrayValue(GetDifficultyRandomKey());
    // An absent list reads as empty: no first list gives 1, as does no random list once past it.
    return Model::DifficultyFromLists(first.empty() ? nullptr : &first, random.empty() ? nullptr : &random,
                                      repeatJoinCount);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::BotRelated
