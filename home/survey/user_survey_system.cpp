/*
 * Picks which surveys to download and which one to offer, from the config rows and the per-survey
 * status in the player state. Init builds the chance table once and hands it to two tasks: one
 * keeps a current survey for the fixed entrance and watches its end by timer, the other remembers
 * the last trigger and searches when asked. The Update methods write the status or count, rerun
 * the entrance search or set the trigger. Nothing caches the status, so each search reads it
 * again. A change of the entrance survey travels back through RaiseUpdate to the listeners.
 */
#include "home/survey/user_survey_system.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <utility>

#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "core/log/log_manager.h"
#include "core/timer/grand_tick_timer.h"
#include "home/survey/user_survey_const.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::UserSurvey {
namespace {

using Basic::Log::LogManager;

constexpr const char* kModule = "UserSurveySystem";
constexpr const char* kPriority = "P3";
// These paths go to SetEntry together with the map they name, so a path and its map must be
// changed as a pair.
constexpr const char* kProgressPath = "activity.user_survey.SurveyProgressDict";
constexpr const char* kStatusPath = "activity.user_survey.SurveyStatusDict";

// Read-only lookup that creates nothing: a missing player state, record or survey part gives
// nullptr, which callers turn into Unknown or 0.
const ServerData::Attributes::user_survey_record* ReadRecord() {
    const auto* root = ServerData::Durnel::RootAttr();
    if (!root) return nullptr;
    const auto& records = root->activity().activity_records();
    auto found = records.find(UserSurveyActivityType);
    if (found == records.end() || !found->second.has_user_survey()) return nullptr;
    return &found->second.user_survey();
}

// Unlike ReadRecord, this creates the record and its survey part when absent, because operator[]
// and mutable_user_survey insert. Without a player state there is nowhere to write, so it throws
// instead of losing the write.
ServerData::Attributes::user_survey_record& MutableRecord() {
    auto* root = ServerData::Durnel::RootAttr();
    if (!root) throw std::logic_error("user survey record before the player state");
    auto& records = *root->mutable_activity()->mutable_activity_records();
    return *records[UserSurveyActivityType].mutable_user_survey();
}

std::int32_t ReadEntry(const google::protobuf::Map<std::int32_t, std::int32_t>& map, std::int32_t key) {
    auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

SurveyMeta MetaOf(const SurveyRow& row, std::int32_t chance, std::int32_t param) {
    return SurveyMeta{row.SurveyId, row.SurveyJsonId, GetReward(row), chance, param};
}

// Adding and removing both build the callback here, so they name the same object and method. It
// holds a raw pointer, so the task must be unregistered before it dies.
GrandTickTimer::TickCallback TickOf(FixedEntranceSurveyTask* task) {
    return GrandTickTimer::TickCallback(task, &FixedEntranceSurveyTask::TimerTick);
}

}  // namespace

std::optional<ServerData::Model::Reward2> GetReward(const SurveyRow& row) {
    // The basic survey is tested first, so whatever text its row holds is neither parsed nor
    // logged.
    if (row.SurveyId == UserSurveyConst::BasicSurveyId || row.SurveyAssetList.empty()) return std::nullopt;
    // A text that does not read pays nothing: never the parser's fallback coins.
    std::string why;
    auto reward = ServerData::Helper::RewardHelper::TryParseReward(row.SurveyAssetList, &why);
    if (!reward)
        LogManager::LogFatal("survey " + std::to_string(row.SurveyId) +
                                 " reward invalid: " + row.SurveyAssetList + " (" + why + ")",
                             nullptr, kModule, kPriority);
    return reward;
}

UserSurveyStatus UserSurveyRecord::GetStatus(std::int32_t surveyId) {
    const auto* record = ReadRecord();
    // A missing entry reads as 0, which is Unknown, so a survey never touched counts as not
    // downloaded.
    return record ? static_cast<UserSurveyStatus>(ReadEntry(record->surveystatusdict(), surveyId))
                  : UserSurveyStatus::Unknown;
}

std::int32_t UserSurveyRecord::GetFinishedCount(std::int32_t surveyId) {
    const auto* record = ReadRecord();
    return record ? ReadEntry(record->surveyprogressdict(), surveyId) : 0;
}

void UserSurveyRecord::SetStatus(std::int32_t surveyId, UserSurveyStatus status) {
    Infrastructure::Durnel::Attr::SetEntry(kStatusPath, *MutableRecord().mutable_surveystatusdict(), surveyId,
                                           static_cast<std::int32_t>(status));
}

void UserSurveyRecord::SetFinishedCount(std::int32_t surveyId, std::int32_t count) {
    Infrastructure::Durnel::Attr::SetEntry(kProgressPath, *MutableRecord().mutable_surveyprogressdict(),
                                           surveyId, count);
}

std::optional<SurveyWindow> WindowOf(const SurveyRow& row) {
    using namespace std::chrono;
    if (row.StartTime.empty()) return std::nullopt;
    local_days startDay = local_days(year(2023) / January / 1);
    // The digit test comes before std::stoi, which would throw on text without digits. "2023-1-1"
    // has eight characters but fails on the dashes.
    bool valid = row.StartTime.size() == 8 && std::all_of(row.StartTime.begin(), row.StartTime.end(),
                                                          [](char c) { return c >= '0' && c <= '9'; });
    if (valid) {
        const int y = std::stoi(row.StartTime.substr(0, 4));
        const unsigned m = static_cast<unsigned>(std::stoi(row.StartTime.substr(4, 2)));
        const unsigned d = static_cast<unsigned>(std::stoi(row.StartTime.substr(6, 2)));
        const year_month_day date{year(y), month(m), day(d)};
        // Eight digits can still be no date: "20230230" passes the digit test, fails here, and
        // startDay stays at 2023-01-01.
        valid = date.ok();
        if (valid) startDay = local_days(date);
    }
    if (!valid)
        LogManager::LogFatal("ConfigServerSurveyRawMeta StartTime: " + row.StartTime + " invalid", nullptr,
                             kModule, kPriority);
    SurveyWindow window;
    window.Start = time_point_cast<milliseconds>(startDay);
    // Duration counts hours and the end is exclusive: "20240301" with 48 holds from 1 March 00:00
    // until just before 3 March 00:00.
    window.End = window.Start + hours(row.Duration);
    return window;
}

// Null and switched-off rows are dropped here, which is why the tasks dereference their rows
// unchecked. A chance without enabled rows gets no key, so an empty table means no survey is
// enabled.
ChanceTable BuildChanceTable(const std::vector<SurveyRowPtr>& rows) {
    ChanceTable table;
    for (const auto& row : rows)
        if (row && row->SurveySwitch) table[row->SurveyChance].push_back(row);
    for (auto& [chance, list] : table) {
        switch (chance) {
            case SurveyChance::LevelFinish:
            case SurveyChance::StoryFinish:
                // Ascending threshold, so the searches meet the easiest survey first. The sort is
                // stable: params 5, 3, 5 become 3, 5, 5 with the two fives in config order.
                std::stable_sort(list.begin(), list.end(), [](const SurveyRowPtr& a, const SurveyRowPtr& b) {
                    return a->SurveyChanceParam < b->SurveyChanceParam;
                });
                break;
            case SurveyChance::FixedEntrance:
                // The lowest Priority number is offered first, and equal numbers keep config
                // order.
                std::stable_sort(list.begin(), list.end(), [](const SurveyRowPtr& a, const SurveyRowPtr& b) {
                    return a->Priority < b->Priority;
                });
                break;
            case SurveyChance::Basic:
                break;
            default:
                LogManager::LogFatal("No such chance", nullptr, kModule, kPriority);
                break;
        }
    }
    return table;
}

// --- fixed entrance ---

FixedEntranceSurveyTask::FixedEntranceSurveyTask(std::shared_ptr<UserSurveyInfo> info,
                                                 std::vector<SurveyRowPtr> rows)
    : info_(std::move(info)), rows_(std::move(rows)) {
    // No change action can be set yet, so a survey found here is announced to nobody; readers get
    // it from GetValidSurvey.
    FindOutValidSurvey();
}

FixedEntranceSurveyTask::~FixedEntranceSurveyTask() {
    // The timer holds a raw pointer to this task, so a tick after destruction would run on freed
    // memory.
    StopTick();
}

void FixedEntranceSurveyTask::StopTick() {
    // The flag makes repeated calls harmless and leaves the timer alone when nothing was
    // registered.
    if (!ticking_) return;
    ticking_ = false;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, TickOf(this));
}

// Takes the first row in priority order that is downloaded and whose window holds now. With an
// inactive info it returns before touching current_ or the tick.
void FixedEntranceSurveyTask::FindOutValidSurvey() {
    if (!info_ || !info_->IsActive()) return;
    const auto now = core::LocalNow();
    SurveyRowPtr found;
    for (const auto& row : rows_) {
        if (UserSurveyRecord::GetStatus(row->SurveyId) != UserSurveyStatus::DownloadSuccess) continue;
        auto window = WindowOf(*row);
        if (window && window->Holds(now)) {
            found = row;
            break;
        }
    }
    // Compares row pointers, so finding the same row again raises no update. current_ is set
    // before the action runs, so a listener that asks GetValidSurvey sees the new survey, or none.
    if (found != current_) {
        current_ = found;
        if (changed_) changed_();
    }
    // Unregistering before registering keeps at most one callback, however often the search runs;
    // without a current survey no tick is needed.
    StopTick();
    if (current_) {
        ticking_ = true;
        GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, TickOf(this));
    }
}

void FixedEntranceSurveyTask::TimerTick(core::LocalDateTime now) {
    if (!current_) return;
    auto window = WindowOf(*current_);
    // A full search runs only once the window has ended, so an ordinary tick costs one window
    // computation. The end itself counts as over, matching the exclusive end in Holds.
    if (!window || now >= window->End) FindOutValidSurvey();
}

std::optional<SurveyMeta> FixedEntranceSurveyTask::GetValidSurvey() {
    if (!current_) return std::nullopt;
    return MetaOf(*current_, static_cast<std::int32_t>(SurveyChance::FixedEntrance), 0);
}

core::LocalDateTime FixedEntranceSurveyTask::GetEndTime() {
    if (current_)
        if (auto window = WindowOf(*current_)) return window->End;
    return core::LocalNow();
}

std::int32_t FixedEntranceSurveyTask::GetFinishedQuestionCount(std::int32_t surveyId) {
    return UserSurveyRecord::GetFinishedCount(surveyId);
}

// Yields at most one survey: the first unfinished row whose window holds now.
std::vector<SurveyMeta> FixedEntranceSurveyTask::GetNeedDownloadSurveys() {
    if (!info_ || !info_->IsActive()) return {};
    const auto now = core::LocalNow();
    for (const auto& row : rows_) {
        auto window = WindowOf(*row);
        if (!window || !window->Holds(now)) continue;
        const auto status = UserSurveyRecord::GetStatus(row->SurveyId);
        if (status == UserSurveyStatus::Finish) continue;
        // A downloaded but unfinished survey blocks the rows behind it. With statuses Finish,
        // DownloadSuccess, Unknown the result is empty, and the third row is requested only after
        // the second is finished or its window closes.
        if (status == UserSurveyStatus::DownloadSuccess) return {};
        return {MetaOf(*row, static_cast<std::int32_t>(SurveyChance::FixedEntrance), row->SurveyChanceParam)};
    }
    return {};
}

// --- automatic ---

bool AutoPopSurveyTaskUpdate::ValidAtChance(const SurveyRow& row) const {
    switch (pending_) {
        case SurveyChance::LevelFinish: {
            const auto* root = ServerData::Durnel::RootAttr();
            return root && root->level().current_level() > row.SurveyChanceParam;
        }
        case SurveyChance::StoryFinish:
            return storyCount_ >= row.SurveyChanceParam;
        default:
            return false;
    }
}

// Answers for the last trigger only. While a survey fits, pending_ stays, so repeated calls return
// the same one until its status changes; when none fits, the trigger is used up and later calls
// return nothing until the next one.
std::optional<SurveyMeta> AutoPopSurveyTaskUpdate::GetValidSurvey() {
    auto list = table_.find(pending_);
    if (list != table_.end())
        for (const auto& row : list->second)
            if (UserSurveyRecord::GetStatus(row->SurveyId) == UserSurveyStatus::DownloadSuccess &&
                ValidAtChance(*row))
                return MetaOf(*row, static_cast<std::int32_t>(pending_), row->SurveyChanceParam);
    pending_ = SurveyChance::Unknown;
    return std::nullopt;
}

std::vector<SurveyMeta> AutoPopSurveyTaskUpdate::GetNeedDownloadSurveys() {
    std::vector<SurveyMeta> out;
    for (const auto& [chance, list] : table_) {
        // Fixed entrance rows depend on a time window, so the other task handles them.
        if (chance == SurveyChance::Unknown || chance == SurveyChance::FixedEntrance) continue;
        for (const auto& row : list) {
            const auto status = UserSurveyRecord::GetStatus(row->SurveyId);
            if (status == UserSurveyStatus::Finish) continue;
            if (status == UserSurveyStatus::Unknown) out.push_back(MetaOf(*row, 0, 0));
            // Looks no further than the first unfinished row of each chance. Statuses Finish,
            // Unknown, Unknown request only the second survey; if that one is already downloaded,
            // the chance requests nothing.
            break;
        }
    }
    return out;
}

// --- system ---

void UserSurveySystem::Init() {
    using ServerData::Requests::Request;
    // Must come before the fixed task is built, since the task keeps the info it is given. If the
    // manager has none, the info from the constructor stays.
    if (auto managed =
            Request::GetInfo<UserSurveyInfo>(ServerData::Requests::ActivityRelated::ActivityType::UserSurvey))
        info_ = std::move(managed);
    std::vector<SurveyRowPtr> rows;
    if (auto metas = Config::ServerConfig::GetRawMetas<SurveyRow>())
        for (const auto& row : *metas) rows.push_back(row);
    table_ = BuildChanceTable(rows);
    switch_ = !table_.empty();
    auto fixedRows = table_.find(SurveyChance::FixedEntrance);
    fixed_ = std::make_unique<FixedEntranceSurveyTask>(
        info_, fixedRows == table_.end() ? std::vector<SurveyRowPtr>{} : fixedRows->second);
    auto_ = std::make_unique<AutoPopSurveyTaskUpdate>(table_);
    // The captured this stays valid because the system owns the task that holds the action.
    fixed_->AddSurveyChanged([this] { RaiseUpdate(UserSurveyTaskChanged); });
}

std::vector<SurveyMeta> UserSurveySystem::GetNeedDownloadSurveys() {
    // Before Init the tasks are null, so this returns an empty list.
    if (!switch_ || !auto_ || !fixed_) return {};
    auto out = auto_->GetNeedDownloadSurveys();
    for (auto& meta : fixed_->GetNeedDownloadSurveys()) out.push_back(std::move(meta));
    return out;
}

int UserSurveySystem::AddUpdateCallback(UpdateCallback callback) {
    const int token = nextToken_++;
    callbacks_[token] = std::move(callback);
    return token;
}

void UserSurveySystem::RemoveUpdateCallback(int token) {
    callbacks_.erase(token);
}

void UserSurveySystem::RaiseUpdate(std::int32_t source) {
    // Iterates over a copy because a callback may add or remove callbacks, which could invalidate
    // the loop. The count check skips one removed earlier in the same round; one added meanwhile
    // waits for the next update.
    auto copy = callbacks_;
    for (auto& [token, callback] : copy)
        if (callback && callbacks_.count(token)) callback(source);
    activityCallbacks_.Invoke(
        static_cast<ServerData::Requests::ActivityRelated::ActivityUpdateSource>(source));
}

void UserSurveySystem::UpdateByLevelPass() {
    // The entrance search runs at once, while the automatic task only notes the trigger and
    // searches when GetValidSurvey is called.
    if (fixed_) fixed_->FindOutValidSurvey();
    if (auto_) auto_->UpdateByLevelFinish();
}

void UserSurveySystem::UpdateByBackToHome() {
    if (fixed_) fixed_->FindOutValidSurvey();
}

void UserSurveySystem::UpdateByStoryFinished(std::int32_t count) {
    if (auto_) auto_->UpdateByStoryFinish(count);
}

void UserSurveySystem::UpdateByQuestionFinished(std::int32_t surveyId, std::int32_t finished,
                                                std::int32_t total) {
    UserSurveyRecord::SetFinishedCount(surveyId, finished);
    // With 5 questions, a count of 4 is only stored; 5 of 5 also sets Finish. The search follows
    // the status write so that it passes over this survey and the entrance moves to the next one.
    if (finished == total) {
        UserSurveyRecord::SetStatus(surveyId, UserSurveyStatus::Finish);
        if (fixed_) fixed_->FindOutValidSurvey();
    }
}

void UserSurveySystem::UpdateByUserSurveyDownloadFinish(std::int32_t surveyId) {
    UserSurveyRecord::SetStatus(surveyId, UserSurveyStatus::DownloadSuccess);
}

void UserSurveySystem::UpdateByUserSurveyError(std::int32_t surveyId) {
    // Back to Unknown, the survey no longer qualifies for an offer and can be listed for download
    // again.
    UserSurveyRecord::SetStatus(surveyId, UserSurveyStatus::Unknown);
}

void UserSurveySystem::UpdateByUserSurveyAutoPopGuideShow() {
    if (auto_) auto_->UpdateByGuideShow();
}

ActivityInterface::ActivityState UserSurveyInfo::GetState() const {
    // Once a meta is set it alone decides, and SetSwitchOn has no effect on the state.
    const bool on = meta_ ? meta_->SwitchOn() : switchOn_;
    return on ? ActivityInterface::ActivityState::Active : ActivityInterface::ActivityState::NotEnable;
}

void RegisterUserSurveyActivity() {
    namespace Activity = ServerData::Requests::ActivityRelated;
    Activity::Config::Activity row;
    row.Type = Activity::ActivityType::UserSurvey;
    row.Info = [] { return std::make_shared<UserSurveyInfo>(); };
    row.Record = [] {
        return std::optional(
            Activity::Helper::PersistHelper::NewRecord(ServerData::Attributes::activity_record::kUserSurvey));
    };
    // The system starts with a default info of its own, which Init replaces with the managed one.
    row.System = [] { return std::make_shared<UserSurveySystem>(); };
    Activity::Config::ActivityTable::Register(9, std::move(row));
}

}  // namespace Corvane::UserSurvey
