#pragma once
// What the player-state actions tell the on-device activities (timed events). The activity
// framework comes later and installs its manager here; until then nothing listens.
//
//   IActivityUpdates::SetInstance(std::make_shared<MyActivityManager>());
//   IActivityUpdates::Instance().UpdateByLevelBegin(LevelBeginModel{});
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>

namespace Corvane::ServerData::Requests::ProductRelated {
class DurnelProduct;
}  // namespace Corvane::ServerData::Requests::ProductRelated

namespace Corvane::ServerData::Requests::ActivityRelated {

// The numeric id of an event, as the server rows and both activity frameworks number them.
enum class ActivityType : std::int32_t {
    Unknown = 0,
    DuzeVezu = 2,
    FlowerFestival = 3,
    GoldenCup = 4,
    BountyTreasure = 5,
    WaterRace = 6,
    BalloonRise = 7,
    WeeklyContest = 8,
    RemoveAd = 10,
    SpaceRace = 11,
    BumperDuel = 12,
    NoviceIceBreaking = 20,
    UserSurvey = 30,
    WeekendDeal = 40,
    TreasureFever = 50,
    GoldenTreasure = 70,
    MagicBeans = -1,
};

// The member name of a type; empty for a number that is no member.
const char* ActivityTypeName(ActivityType type);
// Whether the number is a member.
bool IsActivityType(std::int32_t number);

// A level starts.
struct LevelBeginModel {};

// A won level, built by the level flow.
struct LevelPassUpdateModel {
    std::int32_t LevelType = 0;  // Normal 0, Hard 1, SuperHard 2, Coin 3, MiniGame 4
    std::int32_t CupPower = 0;
    std::map<std::int32_t, std::int32_t> LevelTilesInfo;  // tile id -> tiles of that id in the level
    std::int32_t TotalGoldenCount = 0;
    std::int32_t CollectGoldenCount = 0;

    // Each field as one error-log line, the tile counts one line a tile id.
    void LogString() const;
};

// A lost level.
struct LevelFailUpdateModel {};

class IActivityUpdates {
public:
    virtual ~IActivityUpdates() = default;

    // Every activity recomputes its state.
    virtual void TryUpdateInfo() {}
    virtual void TryJoinActivity(ActivityType) {}
    virtual void TryJoinActivities() {}
    virtual void UpdateByLevelBegin(const LevelBeginModel&) {}
    virtual void UpdateByLevelPass(const LevelPassUpdateModel&) {}
    // Null: no model.
    virtual void UpdateByLevelFail(const LevelFailUpdateModel*) {}
    virtual void UpdateByBuyProduct(const ProductRelated::DurnelProduct&) {}
    virtual void UpdateByOpenActivityPopup(ActivityType) {}
    virtual void UpdateByBackToHome() {}
    virtual void UpdateByStorySceneFinished(std::int32_t) {}
    virtual void UpdateBySurveyDownloadFinished(std::int32_t) {}
    virtual void UpdateBySurveyQuestionFinished(std::int32_t, std::int32_t, std::int32_t) {}
    virtual void UpdateBySurveyError(std::int32_t) {}
    virtual void UpdateByUserSurveyAutoPopGuideShow() {}
    // The system of that type claims the reward at task and index (nothing without one).
    virtual void ClaimReward(ActivityType, std::int32_t, std::int32_t) {}
    // The system of that type adds collected items (developer tools; nothing without one).
    virtual void AddItemNumber(ActivityType, std::int32_t) {}

    // The installed activities; one that ignores everything until the framework installs its own.
    static IActivityUpdates& Instance();
    // Null puts the silent one back.
    static void SetInstance(std::shared_ptr<IActivityUpdates> activities);
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated
