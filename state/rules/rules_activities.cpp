/*
 * Keeps the one receiver of activity updates, gives event types their text names and writes a won
 * level to the log. Callers reach the receiver through Instance(), which answers a plain
 * IActivityUpdates with empty methods until SetInstance puts another in its place. The name switch
 * also decides which raw numbers are members, so the two answers cannot drift apart.
 */
#include "state/rules/rules_activities.h"

#include <utility>

#include "core/log/log_manager.h"
#include "core/pattern/singleton.h"

namespace Corvane::ServerData::Requests::ActivityRelated {

namespace {

// A singleton, so that tests start with the silent one again.
class InstalledActivities : public QxLib::Basic::Pattern::Singleton<InstalledActivities> {
public:
    // Never null: it starts as a silent object, and SetInstance turns a null into a new silent
    // one, so Instance() dereferences it without a check.
    std::shared_ptr<IActivityUpdates> Activities = std::make_shared<IActivityUpdates>();
};

}  // namespace

void LevelPassUpdateModel::LogString() const {
    using Basic::Log::LogManager;
    LogManager::LogFatal("LevelType:" + std::to_string(LevelType));
    LogManager::LogFatal("CupPower:" + std::to_string(CupPower));
    for (const auto& [id, count] : LevelTilesInfo)
        LogManager::LogFatal("LevelTilesInfo." + std::to_string(id) + ":" + std::to_string(count));
    LogManager::LogFatal("TotalGoldenCount:" + std::to_string(TotalGoldenCount));
    LogManager::LogFatal("CollectGoldenCount:" + std::to_string(CollectGoldenCount));
}

const char* ActivityTypeName(ActivityType type) {
    switch (type) {
        case ActivityType::Unknown:
            return "Unknown";
        case ActivityType::DuzeVezu:
            return "DuzeVezu";
        case ActivityType::FlowerFestival:
            return "FlowerFestival";
        case ActivityType::GoldenCup:
            return "GoldenCup";
        case ActivityType::BountyTreasure:
            return "BountyTreasure";
        case ActivityType::WaterRace:
            return "WaterRace";
        case ActivityType::BalloonRise:
            return "BalloonRise";
        case ActivityType::WeeklyContest:
            return "WeeklyContest";
        case ActivityType::RemoveAd:
            return "RemoveAd";
        case ActivityType::SpaceRace:
            return "SpaceRace";
        case ActivityType::BumperDuel:
            return "BumperDuel";
        case ActivityType::NoviceIceBreaking:
            return "NoviceIceBreaking";
        case ActivityType::UserSurvey:
            return "UserSurvey";
        case ActivityType::WeekendDeal:
            return "WeekendDeal";
        case ActivityType::TreasureFever:
            return "TreasureFever";
        case ActivityType::GoldenTreasure:
            return "GoldenTreasure";
        case ActivityType::MagicBeans:
            return "MagicBeans";
    }
    // Reached by a number without a case, such as 9; IsActivityType relies on this empty text. The
    // switch has no default, so a compiler can warn when a new member lacks its case.
    return "";
}

bool IsActivityType(std::int32_t number) {
    // The fixed int32 underlying type makes the cast defined for every input: 4 gives "GoldenCup"
    // and true, 1 gives "" and false.
    return *ActivityTypeName(static_cast<ActivityType>(number)) != '\0';
}

IActivityUpdates& IActivityUpdates::Instance() {
    // The reference stays good only while that object is installed, since SetInstance lets go of
    // the old one.
    return *InstalledActivities::Instance().Activities;
}

void IActivityUpdates::SetInstance(std::shared_ptr<IActivityUpdates> activities) {
    InstalledActivities::Instance().Activities =
        activities ? std::move(activities) : std::make_shared<IActivityUpdates>();
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated
