/*
 * Moves the race through closing, enrolling, racing and settling, and works out how the field
 * shrinks at each step. Level results, the return home, the start button and shown popups drive
 * the transitions, and the hooks around them update the records, send acts and emit root events.
 * RacingState writes the next step into the race record, and the success popup copies next to
 * current, which must happen before another step can be computed. The racing_ object lives only
 * during the race, while the record keeps its figures through settling until the hooks that leave
 * settling clear them.
 */
#include "activities/blitz_quest/lava_quest/vizi_reruv_system.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "activities/blitz_quest/lava_quest/vizi_reruv_home.h"
#include "activities/zur_activity_launcher.h"
#include "core/logic/pb/boot.h"
#include "engine/random.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/host/i_zur_tile_temp.h"

namespace ActivityViziReruv {

namespace {

using ActivityCore::TileProvider;

// One slot shared by all systems, made on first use. While it is null, Art() falls back to the
// host.
std::shared_ptr<IViziReruvArt>& TestArt() {
    static std::shared_ptr<IViziReruvArt> art;
    return art;
}

// Forwards each question to the host with the race's own asset names. It keeps a reference and
// owns nothing, so the host component must outlive it.
class HostArtService final : public IViziReruvArt {
public:
    explicit HostArtService(ZurTile::IZurTileTemp& temp) : temp_(temp) {}
    std::string PreloadIcon() override {
        return temp_.ActivityAssetPreload(ViziReruvConst::ArtSnapName, ViziReruvConst::ViziReruvActivityId,
                                          ViziReruvConst::IconAssetName);
    }
    std::string IconPath() override {
        return temp_.GetActivityAssetPath(ViziReruvConst::ArtSnapName, ViziReruvConst::ViziReruvActivityId,
                                          ViziReruvConst::IconAssetName);
    }
    bool IsDownloaded(const std::string& path) override { return temp_.ActivityAssetIsDownload(path); }
    void OnDownloaded(const std::string& path, std::function<void()> action) override {
        temp_.RegisterActivityDownload(path, std::move(action));
    }

private:
    ZurTile::IZurTileTemp& temp_;
};

// The host is looked up again on each call, so a host component that appears later is found. The
// result is null when there is neither a test service nor a host.
std::shared_ptr<IViziReruvArt> Art() {
    if (TestArt()) return TestArt();
    return HostArt();
}

// Without an act service the act is dropped, and the state change that sent it goes on.
template <class T>
void Send(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

// A count from a computed value: +infinity or anything past the integers counts as the largest,
// so the bounds below apply to it.
std::int32_t ToCount(double value) {
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so these cases
    // are settled before the cast. NaN becomes 0, which the clamp in GetNextPlayerCount then
    // raises to 1.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// GetTempA divides by this value, so zero, negative, infinite and NaN difficulties are replaced by
// 0.2.
float SaneDifficulty(float difficulty) {
    return std::isfinite(difficulty) && difficulty > 0 ? difficulty : 0.2f;
}

std::vector<std::string> CmsNames() {
    try {
        return TileProvider::GetCmsNames();
    } catch (const std::logic_error&) {
        return {};  // no name host in this launch: the bots are numbered
    }
}

// A launch without the tile host reads as 0, so a race can still start. Exceptions other than
// logic_error pass through.
std::int32_t HostInt(std::int32_t (*read)()) {
    try {
        return read();
    } catch (const std::logic_error&) {
        return 0;
    }
}

}  // namespace

std::shared_ptr<IViziReruvArt> HostArt() {
    auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    if (!temp) return nullptr;
    return std::make_shared<HostArtService>(*temp);
}

// ---- the step maths ----

float RacingState::GetTempA(std::int32_t totalLevelCost, float difficulty) {
    // A cost below 1 would make the divisor zero or negative, so a fixed 100 stands in. Otherwise
    // a cost of 1000 at difficulty 0.2 gives 10000 / 200 = 50, and a higher cost or difficulty
    // leaves fewer players.
    if (totalLevelCost < 1) return 100.0f;
    return 10000.0f / (static_cast<float>(totalLevelCost) * SaneDifficulty(difficulty));
}

// The list holds the starting count at index 0 and the count after step n at index n, so step n
// needs at least n entries. A shorter list or a missing level 1 range leaves the count at 0, which
// the final clamp turns into 1. A step outside the race gives 0 without the clamp.
std::int32_t RacingState::GetNextPlayerCount(std::int32_t nextStep, float difficulty,
                                             std::int32_t totalLevelCost,
                                             const std::vector<std::int32_t>& list,
                                             const ViziReruvConfig& config, const RandomRange& random) {
    if (nextStep < 1 || nextStep > ViziReruvConst::TargetProgress) return 0;
    const std::int32_t before = list.empty() ? ViziReruvConst::TotalPlayersCount : list.back();
    std::int32_t count = 0;
    if (nextStep == 1) {
        const auto& range = config.Level1RandomRange;
        if (range && range->size() >= 2) {
            const std::int32_t low = (*range)[0];
            const std::int32_t high = (*range)[1];
            // The upper bound is exclusive, so a range of 50 to 60 yields 50 to 59. An empty or
            // reversed range gives its low value without a draw.
            count = high > low ? random(low, high) : low;
        }
    } else if (list.size() >= static_cast<std::size_t>(nextStep)) {
        // Steps 2 to 5 scale from the count after step 1, not from the previous step.
        const std::int32_t s1 = list[1];
        const std::int32_t last = list.back();
        const float a = GetTempA(totalLevelCost, difficulty);
        if (nextStep <= 5) {
            // With an exponent of -1 and 60 players after step 1, step 2 gives 60 / 2 = 30 and
            // step 4 gives 60 / 4 = 15. A positive exponent would grow the field, so the result is
            // capped at the step 1 count.
            const double scaled = std::ceil(
                std::pow(static_cast<double>(nextStep), static_cast<double>(config.Level2To5B)) * s1);
            count = std::min(ToCount(scaled), s1);
        } else if (nextStep == 6) {
            const auto lastF = static_cast<float>(last);
            // Goes halfway from the last count towards a: with 20 left and a at 10 it keeps 20 -
            // 0.5 * 10 = 15. When a is above the last count the difference is 0 and nobody drops
            // out here, though Level6Max can still cut the field.
            const float kept = std::ceil(lastF - 0.5f * (lastF - std::min(a, lastF)));
            count = std::min(ToCount(kept), config.Level6Max);
        } else {
            // The last step goes all the way to a, rounded up, but never above the count before
            // it.
            count = std::min(last, ToCount(std::ceil(a)));
        }
    }
    // The survivors list is cut to this count less the player, and nobody comes back.
    return std::clamp(count, 1, std::max(1, before));
}

// The first races take their own entries in order, and later ones go round the cycle. With 3 first
// entries and a cycle of 2, race 4 takes cycle[0], race 5 cycle[1] and race 6 cycle[0] again.
// Counts below 1 are treated as race 1, and an empty cycle gives 0.2.
float RacingState::GetCurDifficulty(std::int32_t raceCount, const ViziReruvConfig& config) {
    static const std::vector<float> none;
    const auto& firstN = config.DifficultyFirstN ? *config.DifficultyFirstN : none;
    const auto& cycle = config.DifficultyCycle ? *config.DifficultyCycle : none;
    const auto n = static_cast<std::size_t>(std::max(raceCount, 1));
    if (n <= firstN.size()) return SaneDifficulty(firstN[n - 1]);
    if (cycle.empty()) return 0.2f;
    return SaneDifficulty(cycle[(n - firstN.size() - 1) % cycle.size()]);
}

// All names are drawn before the first head type, so a scripted random source has to supply its
// values in that order.
RacingState::Bots RacingState::CreateStartViziReruvBots(const std::vector<std::string>& localNames,
                                                        const RandomRange& random) {
    std::vector<std::string> names;
    for (const auto& name : localNames)
        if (!name.empty()) names.push_back(name);
    // Repeats in the source do not help to fill the field, so the choice between redrawing and
    // numbering rests on distinct names.
    const std::set<std::string> distinct(names.begin(), names.end());
    const bool enough = distinct.size() >= static_cast<std::size_t>(ViziReruvConst::RacingDisplayMaxPlayers);
    std::set<std::string> taken;
    std::vector<std::string> picked;
    for (std::int32_t i = 0; i < ViziReruvConst::RacingDisplayMaxPlayers; ++i) {
        auto draw = [&] {
            return names.empty()
                       ? std::string("Player")
                       : names[static_cast<std::size_t>(random(0, static_cast<std::int32_t>(names.size())))];
        };
        std::string name = draw();
        if (enough) {
            // Drawn again on a repeat; a source stuck on taken names ends on the first free one.
            for (int redraws = 0; taken.count(name) && redraws < 1000; ++redraws) name = draw();
            // A free name must exist here: there are at least as many distinct names as bots, and
            // fewer than that are taken so far.
            for (std::size_t k = 0; taken.count(name) && k < names.size(); ++k) name = names[k];
        } else if (taken.count(name)) {
            // The first holder keeps the plain name, so three draws of "Sam" become "Sam", "Sam 2"
            // and "Sam 3".
            std::int32_t number = 2;
            while (taken.count(name + " " + std::to_string(number))) ++number;
            name += " " + std::to_string(number);
        }
        taken.insert(name);
        picked.push_back(std::move(name));
    }
    Bots bots;
    for (auto& name : picked) {
        Pb::ViziReruvBot bot;
        bot.set_botname(name);
        bot.set_botheadtype(random(ViziReruvConst::BotHeadTypeMin, ViziReruvConst::BotHeadTypeMax));
        bots.push_back(std::move(bot));
    }
    return bots;
}

// The two counts cover the whole field without the player, while curStepBots holds just the bots
// kept for display, so the counts can be far larger than the list. Fail bots are copies taken from
// the list as it stood before the step.
std::pair<RacingState::Bots, RacingState::Bots> RacingState::CalculateNextStepBots(
    std::int32_t curStepBotCount, std::int32_t nextStepBotCount, const Bots& curStepBots,
    const RandomRange& random) {
    Bots survivors = curStepBots;
    const std::int32_t eliminated = curStepBotCount - nextStepBotCount;
    // A growing count eliminates nobody: there are no fail bots and the list stays as it is.
    if (eliminated < 0) return {{}, survivors};
    // Only bots at the front of the list can be picked as failing. The limit is one less than the
    // step's display size.
    const auto pool = std::min<std::int32_t>(static_cast<std::int32_t>(survivors.size()),
                                             ViziReruvConst::RacingDisplayMaxStepPlayers - 1);
    // The smallest limit wins: with 40 eliminated, a fail limit of 5 and a pool of 9, 5 bots are
    // picked. As picks never exceeds the pool, there are enough different indices for both loops
    // below to end.
    const std::int32_t picks = std::min({eliminated, ViziReruvConst::RacingDisplayMaxFailPlayers, pool});
    std::vector<std::int32_t> indices;
    auto unused = [&indices](std::int32_t index) {
        return std::find(indices.begin(), indices.end(), index) == indices.end();
    };
    // Repeated draws are skipped, so the indices stay distinct. The bound of 1000 keeps a source
    // that repeats itself from looping forever.
    for (int draws = 0; static_cast<std::int32_t>(indices.size()) < picks && draws < 1000; ++draws) {
        const std::int32_t index = random(0, pool);
        if (unused(index)) indices.push_back(index);
    }
    // A source stuck on picked places: the first free ones.
    for (std::int32_t index = 0; static_cast<std::int32_t>(indices.size()) < picks; ++index)
        if (unused(index)) indices.push_back(index);
    Bots fail;
    for (std::int32_t index : indices) fail.push_back(curStepBots[static_cast<std::size_t>(index)]);
    std::vector<std::int32_t> sorted = indices;
    // Erasing from the highest index down keeps the lower ones valid. For picks 2 and 5, removing
    // 2 first would shift the bot at 5 to 4.
    std::sort(sorted.rbegin(), sorted.rend());
    for (std::int32_t index : sorted) survivors.erase(survivors.begin() + index);
    // The display list may not hold more bots than are left in the race: with 24 kept and 14
    // remaining, the last 10 go without being listed as failed. A shorter list is never padded.
    if (nextStepBotCount >= 0 && survivors.size() > static_cast<std::size_t>(nextStepBotCount))
        survivors.resize(static_cast<std::size_t>(nextStepBotCount));
    return {std::move(fail), std::move(survivors)};
}

// Current and next start out equal, which means no step is waiting to be shown. The bots list is
// likewise stored in both places, so the first step has a field to cut down.
void RacingState::InitRacingInfo() {
    race_.Clear();
    race_.RecordPlayerHeadType(ViziReruvConst::CurPlayerHeadType);
    // A starting value that holds until settling, where OnStateDidChangedFromRacingToSettling
    // writes the outcome.
    race_.RecordRaceResult(ViziReruvConst::RacingResultWin);
    const Bots bots = CreateStartViziReruvBots(CmsNames(), random_);
    race_.RecordCurProgress(0);
    race_.RecordNexProgress(0);
    race_.RecordCurPlayerCount(ViziReruvConst::TotalPlayersCount);
    race_.RecordNextPlayerCount(ViziReruvConst::TotalPlayersCount);
    race_.RecordProgressPlayerCountList(ViziReruvConst::TotalPlayersCount);
    race_.RecordCurBots(bots);
    race_.RecordNextBots(bots);
    // The difficulty is fixed for the whole race here, and later steps read it back from the
    // record.
    common_.RecordDifficulty(GetCurDifficulty(life_.GetLifeRacingStartCount(), config_));
    common_.RecordRaceStartLevel(HostInt(&TileProvider::GetCurrentLevel));
    // The baseline for the steps: CalculateNextStepInfo subtracts it, so only cost added since the
    // start counts.
    common_.RecordRaceStartLevelCost(HostInt(&TileProvider::GetLevelCost));
}

// Writes only the next side of the record. The current side stays until OnPopupShown copies it
// over, so the screens can still show the field before the step.
void RacingState::CalculateNextStepInfo() {
    const std::int32_t current = race_.GetCurProgress();
    // At 7 the last step is already behind the player and there is none left to compute.
    if (current > 6) return;
    if (current < race_.GetNextProgress()) return;  // the last won step is not seen yet
    const std::int32_t next = current + 1;
    race_.RecordNexProgress(next);
    const std::int32_t cost = HostInt(&TileProvider::GetLevelCost) - common_.GetRacingStartLevelCost();
    const std::int32_t count = GetNextPlayerCount(next, common_.GetDifficulty(), cost,
                                                  race_.GetProgressPlayerCountList(), config_, random_);
    race_.RecordNextPlayerCount(count);
    race_.RecordProgressPlayerCountList(count);
    // Both counts include the player, who is not a bot, hence the two subtractions. Going from 60
    // to 30 players means 59 to 29 bots, so 30 are eliminated.
    auto [fail, survivors] =
        CalculateNextStepBots(race_.GetCurPlayerCount() - 1, count - 1, race_.GetCurBots(), random_);
    race_.RecordFailBots(fail);
    race_.RecordNextBots(survivors);
}

// ---- the system ----

ViziReruvSystem::ViziReruvSystem() : random_(&engine::Random::Range) {}

void ViziReruvSystem::SetArtForTests(std::shared_ptr<IViziReruvArt> art) {
    TestArt() = std::move(art);
}

// A config of another type is tolerated here and makes IsConfigValid false, but the record is used
// unchecked by nearly every hook, so the start stops without it.
void ViziReruvSystem::InitConfigAndRecord(ActivityCore::Core::Interface::IConfig& config,
                                          ActivityCore::IZurSerializable& record) {
    config_ = dynamic_cast<ViziReruvConfig*>(&config);
    record_ = dynamic_cast<ViziReruvRecord*>(&record);
    if (!record_) throw std::logic_error("the lava race opened without its record");
    record_->Init();
}

bool ViziReruvSystem::IsConfigValid() const {
    return config_ && config_->RewardCount > 0;
}

const ActivityCore::Core::Config& ViziReruvSystem::GetConfig() const {
    if (config_) return *config_;
    return emptyConfig_;
}

// The new object refers to the records and the config without copying them, so config_ must be set
// and all of them must outlive it. The lambda reads random_ at each draw, so a source set later
// also reaches a race under way.
void ViziReruvSystem::MakeRacingState() {
    racing_ = std::make_unique<RacingState>(
        record_->LifeInfoRecord, record_->RaceCommonRecord, record_->RaceRecord, *config_,
        [this](std::int32_t low, std::int32_t high) { return random_(low, high); });
}

// The flags and racing_ live only in memory and are rebuilt from the loaded state. A resumed race
// gets no InitRacingInfo, which would clear its saved progress.
void ViziReruvSystem::OnStateLoadedWhenColdStart() {
    enrolling_ = State() == ActivityStateV2::Enrolling;
    settling_ = State() == ActivityStateV2::Settling;
    if (State() == ActivityStateV2::Racing) MakeRacingState();
}

void ViziReruvSystem::InitFinish() {
    if (State() == ActivityStateV2::Closing) TryToDriveFromClosingToEnrolling("ColdStart");
}

std::int32_t ViziReruvSystem::LoopId() const {
    return ActivityTimer() ? ActivityTimer()->GetLoopId() : 0;
}

// The win key is added only when a value is given, so listeners to start events do not see it.
// Without a boot object nothing is emitted.
void ViziReruvSystem::EmitRootEvent(const char* name, std::optional<bool> isWin) const {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) return;
    Logic::Dictionary data;
    data[ActivityCore::Const::EventKeyActivityId] = Logic::Object(GetActivityId());
    if (isWin) data[ActivityCore::Const::EventKeyIsWin] = Logic::Object(*isWin);
    boot->Emit(boot->NewContext("ActivityEvent"), name, Logic::Object(std::move(data)));
}

void ViziReruvSystem::OnStateDidChangeFromClosingToEnrolling() {
    PvpStateBase::OnStateDidChangeFromClosingToEnrolling();
    // The limit is stored with the loop, and the reward popup compares against this stored value,
    // not the config.
    record_->SingleLoopRecord.RecordLoopRaceWinCountLimit(config_->RewardCount);
    enrolling_ = true;
    const std::int32_t loopId = LoopId();
    const std::int32_t activityId = ViziReruvConst::ViziReruvActivityId;
    // This may run long after the hook, when the download ends. It holds the two ids by value and
    // no pointer to the system, and it reports the loop that was current at enrolment.
    auto started = [activityId, loopId] { Send(Zur::ZurActActivityStart{activityId, loopId, {}}); };
    auto art = Art();
    const std::string path = art ? art->IconPath() : std::string();
    // A missing art service leaves the path empty, so the first test also keeps the null pointer
    // from being used. The act may wait for the art, but the root event below goes out at once.
    if (path.empty() || art->IsDownloaded(path))
        started();
    else
        art->OnDownloaded(path, started);
    EmitRootEvent(ActivityCore::Const::EventActivityLoopStart, std::nullopt);
}

void ViziReruvSystem::OnStateWillChangeFromEnrollingToClosing() {
    Send(Zur::ZurActActivityFinish{ViziReruvConst::ViziReruvActivityId, LoopId(), {}});
    PvpStateBase::OnStateWillChangeFromEnrollingToClosing();
    record_->EnrollRecord.ClearEnrollingRecord();
    enrolling_ = false;
}

void ViziReruvSystem::OnStateWillChangeFromEnrollingToRacing() {
    record_->EnrollRecord.ClearEnrollingRecord();
    enrolling_ = false;
}

// The racing state must exist before it can fill the record, and the record must be filled before
// the report reads it.
void ViziReruvSystem::OnStateDidChangeFromEnrollingToRacing() {
    PvpStateBase::OnStateDidChangeFromEnrollingToRacing();
    MakeRacingState();
    racing_->InitRacingInfo();
    ReportRaceStart();
    Send(Zur::ZurActActivityTaskBegin{ViziReruvConst::ViziReruvActivityId, LoopId(), 1, 1, {}});
    EmitRootEvent(ActivityCore::Const::EventActivityRaceStart, std::nullopt);
}

// The report and the act read the record before the outcome is written to it. Dropping racing_
// last ends CanShowRacingPopup and stops further steps.
void ViziReruvSystem::OnStateWillChangeFromRacingToSettling(const std::string& source) {
    ReportRaceEnd(source);
    Zur::ZurActActivityTaskEnd act;
    act.ActivityId = ViziReruvConst::ViziReruvActivityId;
    act.LoopId = LoopId();
    act.TaskIndex = 1;
    act.MaxTaskIndex = 1;
    // The rank is the number of players left after the latest computed step. A lost level computes
    // its step first, so the rank then reflects the field after that level.
    act.Rank = record_->RaceRecord.GetNextPlayerCount();
    act.EndReason = source == ViziReruvConst::RacingWin ? 0 : source == ViziReruvConst::RacingFail ? 1 : 2;
    Send(std::move(act));
    racing_.reset();
}

// Only a win raises the loop's won count, which OnPopupShown later compares with the limit.
void ViziReruvSystem::OnStateDidChangedFromRacingToSettling(const std::string& source) {
    settling_ = true;
    auto& race = record_->RaceRecord;
    if (source == ViziReruvConst::RacingTimeout) {
        race.RecordRaceResult(ViziReruvConst::RacingResultTimeout);
    } else if (source == ViziReruvConst::RacingFail) {
        race.RecordRaceResult(ViziReruvConst::RacingResultFail);
    } else if (source == ViziReruvConst::RacingWin) {
        race.RecordRaceResult(ViziReruvConst::RacingResultWin);
        record_->SingleLoopRecord.RecordLoopRaceWonCount();
    }
    EmitRootEvent(ActivityCore::Const::EventActivityRaceEnd,
                  race.GetRacingResult() == ViziReruvConst::RacingResultWin);
}

void ViziReruvSystem::OnStateWillChangeFromSettlingToClosing() {
    Send(Zur::ZurActActivityFinish{ViziReruvConst::ViziReruvActivityId, LoopId(), {}});
    PvpStateBase::OnStateWillChangeFromSettlingToClosing();
    record_->RaceCommonRecord.Clear();
    record_->RaceRecord.Clear();
    settling_ = false;
}

// The loop goes on, so no finish act is sent and the won count in SingleLoopRecord is left alone.
void ViziReruvSystem::OnStateWillChangeFromSettlingToEnrolling() {
    record_->RaceCommonRecord.Clear();
    record_->RaceRecord.Clear();
    settling_ = false;
}

void ViziReruvSystem::OnStateDidChangeFromSettlingToEnrolling() {
    enrolling_ = true;
}

// A race that runs out of time goes to settling, so its timeout popup can still be shown. An
// enrolment has nothing to settle and closes directly.
void ViziReruvSystem::OnLoopTimeOver() {
    if (State() == ActivityStateV2::Racing) TryToDriveFromRacingToSettling(ViziReruvConst::RacingTimeout);
    if (State() == ActivityStateV2::Enrolling)
        TryToDriveFromEnrollingToClosing(ViziReruvConst::RacingTimeout);
}

// Without an art service the art counts as not ready, so no enrolment opens. An empty path means
// there is nothing to download.
void ViziReruvSystem::WhenArtReady(ArtUse use, void (ViziReruvSystem::*update)()) {
    auto art = Art();
    bool ready = false;
    if (art) {
        const std::string path = use == ArtUse::Preload ? art->PreloadIcon() : art->IconPath();
        ready = path.empty() || art->IsDownloaded(path);
    }
    // A race under way counts every level; only a new enrolment waits for the art.
    if (ready || State() == ActivityStateV2::Racing) (this->*update)();
}

void ViziReruvSystem::UpdateByLevelPass() {
    WhenArtReady(ArtUse::Preload, &ViziReruvSystem::UpdateStateByLevelPass);
}

void ViziReruvSystem::UpdateByLevelFail() {
    WhenArtReady(ArtUse::Preload, &ViziReruvSystem::UpdateStateByLevelFail);
}

// Coming home only asks for the path and starts no download.
void ViziReruvSystem::UpdateByBackHome() {
    WhenArtReady(ArtUse::Path, &ViziReruvSystem::UpdateStateByBackHome);
}

// The state is read again before each step, so one pass can both open the enrolment and count in
// it. That single pass is enough for CanShowSignUpPopup.
void ViziReruvSystem::UpdateStateByLevelPass() {
    if (State() == ActivityStateV2::Closing) TryToDriveFromClosingToEnrolling("LevelPass");
    if (State() == ActivityStateV2::Enrolling) record_->EnrollRecord.RecordLevelPassCountWhenEnrolling();
    if (State() == ActivityStateV2::Racing && racing_) {
        racing_->CalculateNextStepInfo();
        // The seventh won step goes straight to settling, without waiting for a success popup.
        if (racing_->IsProgressFullAfterLevelPass())
            TryToDriveFromRacingToSettling(ViziReruvConst::RacingWin);
    }
}

void ViziReruvSystem::UpdateStateByLevelFail() {
    if (State() != ActivityStateV2::Racing || !racing_) return;
    // Must come before the transition, which drops racing_ and reports the next player count. If a
    // won step is still unseen, this call changes nothing and that step's count is reported.
    racing_->CalculateNextStepInfo();
    TryToDriveFromRacingToSettling(ViziReruvConst::RacingFail);
}

void ViziReruvSystem::UpdateStateByBackHome() {
    if (State() == ActivityStateV2::Closing) TryToDriveFromClosingToEnrolling("BackHome");
}

void ViziReruvSystem::OnStartClick() {
    TryToDriveFromEnrollingToRacing("StartClick");
}

// Showing a popup is what moves the race on, and each popup counts only in its own state, so a
// late or repeated one changes nothing.
void ViziReruvSystem::OnPopupShown(const std::string& popupName) {
    const ActivityStateV2 state = State();
    auto& race = record_->RaceRecord;
    if (popupName == ViziReruvConst::ViziReruvSignUpPopupShown) {
        if (state == ActivityStateV2::Enrolling) record_->EnrollRecord.RecordSignUpPopupShown();
    } else if (popupName == ViziReruvConst::ViziReruvSuccessPopupShown) {
        if (state != ActivityStateV2::Racing) return;
        // Making current equal to next marks the step as seen. It turns CanShowSuccessPopup off
        // and lets the next won level compute a step.
        race.RecordCurProgress(race.GetNextProgress());
        race.RecordCurPlayerCount(race.GetNextPlayerCount());
        race.RecordCurBots(race.GetNextBots());
    } else if (popupName == ViziReruvConst::ViziReruvRewardPopupShown) {
        if (state != ActivityStateV2::Settling) return;
        const auto& loop = record_->SingleLoopRecord;
        // Time is checked before the win count. With a limit of 3, a second win inside the loop
        // leads back to enrolling, while a third sends the reward act and closes; once time is
        // over it closes without that act.
        if (!ActivityTimer() || !ActivityTimer()->IsInValidTime()) {
            TryToDriveFromSettingToClosing(ViziReruvConst::ViziReruvRewardPopupShownWithTimeout);
        } else if (loop.GetLoopRaceWonCount() < loop.GetLoopRaceWinCountLimit()) {
            TryToDriveFromSettlingToEnrolling(ViziReruvConst::ViziReruvRewardPopupShownWithoutEx);
        } else {
            Send(Zur::ZurActActivityTaskGetReward{
                ViziReruvConst::ViziReruvActivityId, LoopId(), 1, 1, 0, 0, {}});
            TryToDriveFromSettingToClosing(ViziReruvConst::ViziReruvRewardPopupShownWithWinLimit);
        }
    } else if (popupName == ViziReruvConst::ViziReruvFailPopupShown) {
        if (state != ActivityStateV2::Settling) return;
        if (ActivityTimer() && ActivityTimer()->IsInValidTime())
            TryToDriveFromSettlingToEnrolling(ViziReruvConst::ViziReruvFailPopupShownWithoutTimeOut);
        else
            TryToDriveFromSettingToClosing(ViziReruvConst::ViziReruvFailPopupShownWithTimeout);
    } else if (popupName == ViziReruvConst::ViziReruvTimeoutPopupShown) {
        if (state == ActivityStateV2::Settling)
            TryToDriveFromSettingToClosing(ViziReruvConst::ViziReruvTimeoutPopupShown);
    }
}

// At least one level must be passed during the enrolment, and the popup is offered once for each
// enrolment record.
bool ViziReruvSystem::CanShowSignUpPopup() const {
    if (State() != ActivityStateV2::Enrolling || !enrolling_) return false;
    const auto& enroll = record_->EnrollRecord;
    return !enroll.IsSignUpPopupShown() && enroll.GetLevelPassCountWhenEnrolling() >= 1;
}

bool ViziReruvSystem::CanShowRacingPopup() const {
    return racing_ && racing_->CanShowSuccessPopup();
}

const ActivityCore::ActivityLoopInfo* ViziReruvSystem::GetCurLoopInfo() const {
    return ActivityTimer() ? ActivityTimer()->GetCurLoopInfo() : nullptr;
}

// Null outside racing and settling, where the race record has been cleared and holds no race to
// show.
std::shared_ptr<const IViziReruvDetailData> ViziReruvSystem::GetViziReruvDetailData() const {
    if (!HasDetailData()) return nullptr;
    return std::make_shared<ViziReruvDetailData>(record_->RaceRecord.Message(), State());
}

bool ViziReruvSystem::HasDetailData() const {
    return State() == ActivityStateV2::Racing || State() == ActivityStateV2::Settling;
}

std::pair<std::int32_t, std::int32_t> ViziReruvSystem::GetCurrentProgress() const {
    if (!HasDetailData()) return {0, 0};
    return {record_->RaceRecord.GetCurProgress(), record_->RaceRecord.GetCurPlayerCount()};
}

// The record already reads as a win while the race runs, so -1 is returned in every state but
// settling.
std::int32_t ViziReruvSystem::GetSettlingResult() const {
    return State() == ActivityStateV2::Settling ? record_->RaceRecord.GetRacingResult() : -1;
}

// The record is null until InitConfigAndRecord has run, and the count is 0 until then.
std::int32_t ViziReruvSystem::GetWonCount() const {
    return record_ ? record_->SingleLoopRecord.GetLoopRaceWonCount() : 0;
}

std::int32_t ViziReruvSystem::GetWinCountLimit() const {
    return record_ ? record_->SingleLoopRecord.GetLoopRaceWinCountLimit() : 0;
}

// ---- the reports ----

void ViziReruvSystem::ReportRaceStart() const {
    if (Reporter())
        Reporter()->ReportActivityRaceStart(record_->RaceCommonRecord, record_->SingleLoopRecord, 1, 1);
}

void ViziReruvSystem::ReportRaceEnd(const std::string& source) const {
    if (Reporter())
        Reporter()->ReportActivityRaceEnd(record_->RaceCommonRecord, record_->SingleLoopRecord, 1, 1,
                                          record_->RaceRecord.GetNextPlayerCount(), source);
}

// The cast passes a null system through and also gives null for a system of another type.
std::shared_ptr<IViziReruv> GetViziReruv() {
    auto system = Corvane::Activities::ActivityZurHelper::GetSystemBase(ViziReruvConst::ViziReruvActivityId);
    return std::dynamic_pointer_cast<ViziReruvSystem>(system);
}

void RegisterViziReruv() {
    RegisterViziReruvHome();
    // The empty functions take no field values from the view asset for these two components.
    engine::view::ComponentRegistry::Register<ViziReruvLogicScript>(
        "ViziReruvLogicScript", [](engine::Component&, const engine::view::ComponentFields&) {});
    engine::view::ComponentRegistry::Register<ViziReruvConfig>(
        "ViziReruvConfig", [](engine::Component&, const engine::view::ComponentFields&) {});
    Corvane::Activities::ZurActivityRegister::AddRow(
        ViziReruvConst::ViziReruvActivityId,
        Corvane::Activities::ZurActivityRow::Of<ViziReruvLogicScript>(
            "ViziReruvLogicScript", ViziReruvConst::Address,
            &Corvane::Activities::ZurActivityLauncher::FillLavaQuestParams));
}

}  // namespace ActivityViziReruv
