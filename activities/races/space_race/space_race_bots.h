#pragma once
// The space race's opponents: four bots chosen for the player's grade (bot rows whose custom
// parameters read "clear|gradeN"), topped up from the other rows in row order; a bot with a
// clear margin falls back to 0 whenever the built-in model leaves it within that margin of the
// requirement, so under that model it never finishes.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "activities/pvp/activity_bot.h"

namespace ActivityCore::PVP::Bot {

// "5|grade2" -> (5, "grade2"); anything but two parts -> (0, ""); a first part that is no
// integer -> 0.
std::pair<std::int32_t, std::string> ParseSpaceRaceBotParameters(const std::string& customParameters);

class SpaceRaceBot final : public ActivityBot {
public:
    SpaceRaceBot(std::shared_ptr<ActivityBotRecord> botRecord, Raw::ActivityBotRawMeta rawMeta,
                 float difficulty, const IPvpConfig& config);

    bool TryUpdateInfo(bool isForce, const QxFramework::DateTime& lastTime,
                       const ActivityBotEnterModel& enterModel, double timeInterval) override;
    void TryClearItem();
    void SetRequirement(std::int32_t requirement) { _requirement = requirement; }
    const std::string& GetGrade() const { return _grade; }
    std::int32_t ClearNumber() const { return _clearNumber; }

private:
    std::int32_t _clearNumber = 0;
    std::string _grade;
    std::int32_t _requirement = 0;
};

class SpaceRaceBotController final : public ActivityBotController {
public:
    static constexpr std::size_t BotPlayerCount = 4;

    SpaceRaceBotController(Core::Interface::IInfo& info, const IPvpConfig& config, PvpRecord& record,
                           std::string grade, std::int32_t requirement)
        : ActivityBotController(info, config, record),
          _gradeText(std::move(grade)),
          _requirement(requirement) {}

    std::tuple<bool, std::vector<std::shared_ptr<ActivityBotRecord>>, bool> InitBots(
        float difficulty) override;
    std::unique_ptr<ActivityBot> CreateBot(std::shared_ptr<ActivityBotRecord> botInfo,
                                           const Raw::ActivityBotRawMeta& meta, float difficulty) override;
    void SetGrade(std::string grade) { _gradeText = std::move(grade); }
    void SetBotsRequirement(std::int32_t requirement);

protected:
    // The strategy gets the grade's number: "grade2" goes as "2".
    std::string Grade() const override;

private:
    std::string _gradeText;
    std::int32_t _requirement = 0;
};

}  // namespace ActivityCore::PVP::Bot
