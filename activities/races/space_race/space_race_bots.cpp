/*
 * Picks the race's bots from the activity's bot rows and keeps those with a clear margin short of
 * the requirement. The controller parses nothing itself: a bot reads its margin and grade from its
 * row when built, and InitBots then compares that grade with the player's. The requirement is held
 * by the controller and copied into the bots, where it is tested after the built-in model's
 * updates.
 */
#include "activities/races/space_race/space_race_bots.h"

#include <charconv>
#include <set>

#include "activities/pvp/pvp_players.h"

namespace ActivityCore::PVP::Bot {

std::pair<std::int32_t, std::string> ParseSpaceRaceBotParameters(const std::string& customParameters) {
    const auto bar = customParameters.find('|');
    if (bar == std::string::npos || customParameters.find('|', bar + 1) != std::string::npos) return {0, ""};
    const std::string first = customParameters.substr(0, bar);
    std::int32_t clear = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), clear);
    // from_chars stops at the first character that is no digit and may already have stored a
    // number, so "5x|grade2" has to be reset to give 0. The grade is kept even then.
    if (error != std::errc() || end != first.data() + first.size()) clear = 0;
    return {clear, customParameters.substr(bar + 1)};
}

SpaceRaceBot::SpaceRaceBot(std::shared_ptr<ActivityBotRecord> botRecord, Raw::ActivityBotRawMeta rawMeta,
                           float difficulty, const IPvpConfig& config)
    : ActivityBot(std::move(botRecord), rawMeta, difficulty, config) {
    std::tie(_clearNumber, _grade) = ParseSpaceRaceBotParameters(rawMeta.customParameters);
}

bool SpaceRaceBot::TryUpdateInfo(bool isForce, const QxFramework::DateTime& lastTime,
                                 const ActivityBotEnterModel& enterModel, double timeInterval) {
    const bool updated = ActivityBot::TryUpdateInfo(isForce, lastTime, enterModel, timeInterval);
    // Runs after the base has moved the score, so the margin is tested on the new value. The
    // result stays the base's own answer.
    TryClearItem();
    return updated;
}

void SpaceRaceBot::TryClearItem() {
    // A 0 on either side switches the fallback off: a bot without a clear margin, or one not yet
    // given a requirement.
    if (_clearNumber == 0 || _requirement == 0) return;
    // With requirement 30 and margin 5, a bot at 24 cups keeps them (6 left), while one at 25 (5
    // left) goes back to 0.
    if (static_cast<float>(_requirement) - GetInfo()->CupNumber() <= static_cast<float>(_clearNumber))
        GetInfo()->Update(0, QxFramework::DateTime::Now());
}

std::unique_ptr<ActivityBot> SpaceRaceBotController::CreateBot(std::shared_ptr<ActivityBotRecord> botInfo,
                                                               const Raw::ActivityBotRawMeta& meta,
                                                               float difficulty) {
    return std::make_unique<SpaceRaceBot>(std::move(botInfo), meta, difficulty, _config);
}

void SpaceRaceBotController::SetBotsRequirement(std::int32_t requirement) {
    _requirement = requirement;
    for (const auto& bot : _bots)
        if (auto* race = dynamic_cast<SpaceRaceBot*>(bot.get())) race->SetRequirement(requirement);
}

std::string SpaceRaceBotController::Grade() const {
    std::string grade = _gradeText;
    // The search restarts from the beginning after a cut, so a "grade" formed by joining the two
    // sides is removed too. The text shrinks by five each time, which ends the loop.
    for (auto at = grade.find("grade"); at != std::string::npos; at = grade.find("grade")) grade.erase(at, 5);
    return grade;
}

std::tuple<bool, std::vector<std::shared_ptr<ActivityBotRecord>>, bool> SpaceRaceBotController::InitBots(
    float difficulty) {
    _bots.clear();
    const auto rows = GetBotStrategyRawMetaByActivityType(_info.ActivityId());
    const BotInfoMap& stored = _record.LoadBotInfos();
    // Taken before the passes below record their entries.
    const bool hadNone = stored.empty();
    NamePool names(TileProvider::GetCmsNames());
    bool appended = false;
    std::vector<std::shared_ptr<ActivityBotRecord>> entries;
    std::set<std::int32_t> taken;
    auto pass = [&](bool sameGrade) {
        for (const auto& row : rows) {
            if (_bots.size() >= BotPlayerCount) return;
            if (!sameGrade && taken.count(row.botUserId)) continue;
            std::shared_ptr<ActivityBotRecord> entry;
            // A stored entry is reused as it is; a bot without one draws a name and starts from
            // the row's initial value.
            if (auto it = stored.find(row.botUserId); it != stored.end()) entry = it->second;
            if (!entry)
                entry = std::make_shared<ActivityBotRecord>(row.botUserId,
                                                            names.Draw(std::to_string(row.botUserId)),
                                                            static_cast<float>(row.initialValue));
            // Built before the grade test because the constructor is what parses the grade. A
            // rejected bot is dropped here without being recorded or marked as taken, so the
            // second pass can still pick its row.
            auto bot = std::make_unique<SpaceRaceBot>(entry, row, difficulty, _config);
            bot->SetRequirement(_requirement);
            if (sameGrade && bot->GetGrade() != _gradeText) continue;
            _bots.push_back(std::move(bot));
            _record.RecordBotInfo(entry);
            entries.push_back(entry);
            taken.insert(row.botUserId);
            appended = true;
        }
    };
    // For "grade2" and rows of grades 1, 2, 2, 3, 1, the first pass takes rows two and three, the
    // second takes rows one and four, and the full count then ends it.
    pass(true);
    if (_bots.size() < BotPlayerCount) pass(false);
    return {appended, std::move(entries), hadNone};
}

}  // namespace ActivityCore::PVP::Bot
