/*
 * Moves the scores of a race's bots forward in time and keeps the stored entries in step with
 * them. InitBots has to run first: it pairs each strategy row of the activity with its entry in
 * the race record, making those that are not there, and later updates walk that list of bots. An
 * update either sends the whole state out as an act, whose answer is applied by UpdateBotRecords,
 * or lets each bot catch up through BotScoreModel. A bot holds its entry by shared pointer, so a
 * score changed through the bot is the one then handed to the record.
 */
#include "activities/pvp/activity_bot.h"

#include <cmath>

#include "activities/pvp/pvp_players.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "modules/act/i_zur_act_service.h"

namespace ActivityCore::PVP {

ActivityBotDifficulty::ActivityBotDifficulty(std::function<std::int32_t()> repeatJoinCount,
                                             const IPvpConfig& config)
    : _repeatJoinCount(std::move(repeatJoinCount)), _config(config) {
    // Runs in the body because it calls _repeatJoinCount and reads _config, which must both be set
    // by then.
    RefreshDifficulty();
}

float ActivityBotDifficulty::GetDifficultyU(std::int32_t repeatJoinCount) const {
    return Bot::DifficultyFromLists(_config.GetBotFirstNDifficulty(), _config.GetBotDifficultyRandom(),
                                    repeatJoinCount);
}

}  // namespace ActivityCore::PVP

namespace ActivityCore::PVP::Bot {

namespace {

using QxFramework::DateTime;

constexpr double kTicksPerMinute = 60.0 * DateTime::TicksPerSecond;
constexpr float kLuaWaitSeconds = 0.8f;

// Fractions of a minute are kept; the result is negative when `to` lies before `from`.
double MinutesBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>((to - from).count()) / kTicksPerMinute;
}

// Rounds to the nearest tick, so many steps added up can drift a little from the exact span.
// TryUpdateInfo therefore measures its rest from the time it has reached, not from the plan.
DateTime::Duration MinutesSpan(double minutes) {
    return DateTime::Duration(static_cast<std::int64_t>(std::llround(minutes * kTicksPerMinute)));
}

}  // namespace

// The integer division cuts fractions of a second. No time zone is applied: the wall-clock value
// is counted from 1970 as it stands.
std::int64_t UnixSeconds(const DateTime& time) {
    return (time - DateTime(1970, 1, 1)).count() / DateTime::TicksPerSecond;
}

ActivityBot::ActivityBot(std::shared_ptr<ActivityBotRecord> botRecord, Raw::ActivityBotRawMeta rawMeta,
                         float difficulty, const IPvpConfig& config)
    : _botRecord(std::move(botRecord)),
      _rawMeta(std::move(rawMeta)),
      _difficulty(difficulty),
      _config(config) {}

BotSpeeds ActivityBot::Speeds() const {
    return {_rawMeta.targetCost, _rawMeta.normalV, _rawMeta.quickV, _rawMeta.verySlowV, _rawMeta.slowV};
}

bool ActivityBot::TryUpdateInfo(bool isForce, const DateTime& lastTime,
                                const ActivityBotEnterModel& enterModel, double timeInterval) {
    ActivityBotRecord& entry = *_botRecord;
    // Holds for a forced call too: an entry already computed up to lastTime must not be advanced
    // over the same span again.
    if (entry.LastTime() >= lastTime) return false;
    if (!isForce && MinutesBetween(entry.LastTime(), lastTime) < _config.GetBotRefreshDuration())
        return false;
    // An entry without a real date has no span to catch up on, so it takes the row's initial value
    // at lastTime and the next call counts from there.
    if (entry.IsDefaultDate()) {
        entry.Update(static_cast<float>(_rawMeta.initialValue), lastTime);
        return false;
    }
    // One read of the tuning serves every step of this catch-up.
    const BotScoreModel model(Speeds(), _difficulty,
                              DynamicParam::Of(TileProvider::GetDynamicParam(_rawMeta.activityId)));
    const bool reached = model.UserReachedTarget(enterModel.UserCost);
    // With 12 minutes to catch up and a step of 5, this gives two whole steps and leaves a rest of
    // 2 minutes.
    const StepPlan plan = PlanSteps(MinutesBetween(entry.LastTime(), lastTime), timeInterval);
    DateTime at = entry.LastTime();
    float score = entry.CupNumber();
    const DateTime::Duration step = MinutesSpan(timeInterval);
    // Whether the bot leads is judged anew before every step, since its score may pass the user's
    // cups midway; a tie counts as not ahead. The user's own numbers stay fixed for the whole
    // catch-up.
    for (std::int64_t i = 0; i < plan.steps; ++i) {
        score = model.Advance(score, timeInterval, enterModel.UserCupNumber < TruncateCups(score), reached);
        at = at.Add(step);
        entry.Update(score, at);
    }
    // Ends exactly on lastTime, so the next catch-up starts there without a gap or an overlap.
    if (plan.rest > 0) {
        const double rest = MinutesBetween(at, lastTime);
        score = model.Advance(score, rest, enterModel.UserCupNumber < TruncateCups(score), reached);
        entry.Update(score, lastTime);
    }
    return true;
}

// Judges "target reached" by the cost the caller passes, not by the row's targetCost.
float ActivityBot::GetOriginalSpeed(const ActivityBotEnterModel& enterModel, float botTargetCost) const {
    const bool ahead = enterModel.UserCupNumber < _botRecord->GetCupNumber();
    return OriginalSpeed(Speeds(), ahead, static_cast<float>(enterModel.UserCost) >= botTargetCost);
}

// A forecast that leaves the entry unchanged. The whole time is one stretch with the lead judged
// once at its start, so the result can differ from TryUpdateInfo, which judges it at each step.
float ActivityBot::CalculationCupNumber(double time, float difficulty,
                                        const ActivityBotEnterModel& enterModel) const {
    const BotScoreModel model(Speeds(), difficulty,
                              DynamicParam::Of(TileProvider::GetDynamicParam(_rawMeta.activityId)));
    const bool ahead = enterModel.UserCupNumber < _botRecord->GetCupNumber();
    return model.Advance(_botRecord->CupNumber(), time, ahead, model.UserReachedTarget(enterModel.UserCost));
}

// Holds references to all three, which must outlive the controller.
ActivityBotController::ActivityBotController(Core::Interface::IInfo& info, const IPvpConfig& config,
                                             PvpRecord& record)
    : _info(info), _config(config), _record(record) {}

// Rows keep their config order, which InitBots carries over to its bots and entries. Without a
// config list the result is empty.
std::vector<Raw::ActivityBotRawMeta> ActivityBotController::GetBotStrategyRawMetaByActivityType(
    std::int32_t activityId) const {
    std::vector<Raw::ActivityBotRawMeta> rows;
    if (const auto* all = _config.GetBotStrategyRawMetas()) {
        for (const auto& row : *all)
            if (row.activityId == activityId) rows.push_back(row);
    }
    return rows;
}

// Can be called again: the bots are rebuilt, while entries found by botUserId keep their name and
// score.
std::tuple<bool, std::vector<std::shared_ptr<ActivityBotRecord>>, bool> ActivityBotController::InitBots(
    float difficulty) {
    _bots.clear();
    const auto rows = GetBotStrategyRawMetaByActivityType(_info.ActivityId());
    const BotInfoMap& stored = _record.LoadBotInfos();
    // Taken before the loop records new entries, so the last result describes the record as it was
    // on entry.
    const std::size_t storedBefore = stored.size();
    NamePool names(TileProvider::GetCmsNames());
    bool made = false;
    std::vector<std::shared_ptr<ActivityBotRecord>> entries;
    for (const auto& row : rows) {
        std::shared_ptr<ActivityBotRecord> entry;
        if (auto it = stored.find(row.botUserId); it != stored.end()) entry = it->second;
        // Also covers an id stored with a null pointer. Only a new entry draws a name.
        if (!entry) {
            entry =
                std::make_shared<ActivityBotRecord>(row.botUserId, names.Draw(std::to_string(row.botUserId)),
                                                    static_cast<float>(row.initialValue));
            _record.RecordBotInfo(entry);
            made = true;
        }
        _bots.push_back(CreateBot(entry, row, difficulty));
        entries.push_back(entry);
    }
    return {made, std::move(entries), storedBefore < 1};
}

// InitBots makes its bots through this virtual, so a derived controller can supply its own kind.
std::unique_ptr<ActivityBot> ActivityBotController::CreateBot(std::shared_ptr<ActivityBotRecord> botInfo,
                                                              const Raw::ActivityBotRawMeta& meta,
                                                              float difficulty) {
    return std::make_unique<ActivityBot>(std::move(botInfo), meta, difficulty, _config);
}

// True means only that the act was sent. The wait may run out with no answer, and its outcome is
// not looked at.
bool ActivityBotController::SendLuaUpdate(bool isForce, const ActivityBotEnterModel& enterModel) {
    Zur::IZurActService* bus = Zur::IZurActService::GetInstance();
    if (!bus) return false;
    Zur::ZurActActivityBotUpdated act;
    act.activityName = _info.Name();
    act.activityId = _info.ActivityId();
    if (const auto loop = _info.GetLoopInfo()) {
        act.startTime = UnixSeconds(loop->StartTime);
        act.endTime = UnixSeconds(loop->EndTime);
    }
    act.userCupNumber = enterModel.UserCupNumber;
    act.userCost = enterModel.UserCost;
    act.userCupNumberMax = enterModel.UserCupNumberMax;
    for (const auto& [id, entry] : _record.LoadBotInfos())
        act.botInfos.push_back(Logic::Object::Make<BotLuaInput>(
            BotLuaInput{entry->BotUserId(), entry->CupNumber(), UnixSeconds(entry->LastTime())}));
    act.currTime = UnixSeconds(DateTime::Now());
    act.isForce = isForce;
    act.grade = Grade();
    act.needStop = enterModel.NeedStop;
    RuvelCoroutine::WaitBlockForSeconds(bus->WaitForAct(std::move(act)), kLuaWaitSeconds, nullptr);
    return true;
}

// Bots the set does not name keep both score and time; ids in the set that match no bot are
// ignored.
void ActivityBotController::UpdateBotRecords(const ZurActivityBotUpdateInterface::Gen::BotSet& botSet) {
    const DateTime now = DateTime::Now();
    for (const auto& bot : _bots) {
        const auto& entry = bot->GetInfo();
        auto it = botSet.find(entry->BotUserId());
        if (it == botSet.end()) continue;
        entry->Update(it->second.CupNumber, now);
        _record.RecordBotInfo(entry);
    }
}

void ActivityBotController::UpdateBotInfos(bool isForce, const DateTime& lastTime,
                                           const ActivityBotEnterModel& enterModel) {
    if (PvpStrategyHelper::IsNewStrategyOpen(_record.BotModel())) {
        // Once the act is out the built-in model must not run as well, or both would move the same
        // scores.
        if (SendLuaUpdate(isForce, enterModel)) return;
        if (!_loggedNoActBus) {
            _loggedNoActBus = true;
            Basic::Log::LogManager::LogFatal(
                "bot strategy " + *_record.BotModel() + " has no act bus; the built-in model moves the bots",
                std::exception_ptr(), "PvpSystem", "P2");
        }
    }
    const double interval = _config.GetBotCalculateDuration();
    // Only bots that were advanced are recorded again.
    for (const auto& bot : _bots)
        if (bot->TryUpdateInfo(isForce, lastTime, enterModel, interval))
            _record.RecordBotInfo(bot->GetInfo());
}

}  // namespace ActivityCore::PVP::Bot
