// The race field of the analytics reports and the team-service lookup of the activities.
#include "activities/activity_es_common_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/activity_module.h"
#include "activities/i_activity_race_stats_logic_script.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "modules/app/launch/zur_helper.h"

namespace {

using namespace Corvane::Activities;

// Only the id, the two race counts and the racing flag differ between records; the other numbers
// are fixed at 0, so the expected text depends on these four alone.
struct Record final : IRaceRecordGetter {
    Record(std::int32_t id, std::int32_t races, std::int32_t loop, bool racing)
        : id_(id), races_(races), loop_(loop), racing_(racing) {}
    std::int32_t ActivityId() const override { return id_; }
    std::int32_t LtRaceCount() const override { return races_; }
    std::int32_t LtWinCount() const override { return 0; }
    std::int32_t LtFailCount() const override { return 0; }
    std::int32_t LoopRaceCount() const override { return loop_; }
    std::int32_t LoopWinCount() const override { return 0; }
    std::int32_t LoopFailCount() const override { return 0; }
    bool IsInRace() const override { return racing_; }
    std::int32_t LtContinuousStatus() const override { return 0; }
    std::int32_t LtContinuousCount() const override { return 0; }
    std::int32_t id_, races_, loop_;
    bool racing_;
};

// Plays both the race script and its own stats service, so a test fills `records` directly and
// takes the service away with `withService`.
class Stats final : public engine::Behaviour, public IActivityRaceStatsLogicScript, public IDataQueryService {
public:
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object) override { co_return; }
    IActivityRaceChangeObserver* RaceChangeObserver() override { return nullptr; }
    IDataQueryService* GetStatsService() override { return withService ? this : nullptr; }
    std::vector<std::shared_ptr<const IRaceRecordGetter>> GetAllRecords() const override { return records; }
    std::pair<bool, std::int32_t> GetRecentlyRaceInfo(std::int32_t) const override { return {false, 0}; }
    std::shared_ptr<const IRaceRecordGetter> GetRecord(std::int32_t) const override { return nullptr; }

    bool withService = true;
    std::vector<std::shared_ptr<const IRaceRecordGetter>> records;
};

// Turns the result into one string, so that a missing field, a value of another type and a real
// text each fail with a readable difference.
std::string Field(ActivityEsCommonField& field) {
    const auto fields = field.EsCommonFields();
    if (fields.Count() == 0) return "(none)";
    const auto* text = fields.Get(ActivityEsCommonField::Key).As<std::string>();
    return text ? *text : "(not a text)";
}

TEST(ActivityEsCommonField, ListsTheRecordsAndAddsNothingWithoutThem) {
    engine::Engine engine;
    ActivityEsCommonField field;
    EXPECT_EQ(Field(field), "(none)");

    // The field is never given this component and has to find it by itself under the ZurHelper
    // parent. With its record list still empty, nothing may be added.
    auto* stats = engine::GameObject::Create("stats", Zur::ZurHelper::GetParent())->AddComponent<Stats>();
    EXPECT_EQ(Field(field), "(none)");
    stats->records = {std::make_shared<Record>(11, 7, 2, true), std::make_shared<Record>(12, 5, 1, false)};
    // Each record reads id_races_loop and "|" joins them. The second one is not racing, so its
    // counts 5 and 1 are reported as 0.
    EXPECT_EQ(Field(field), "11_7_2|12_0_0");
    // The records are still there, but without a service they can't be reached.
    stats->withService = false;
    EXPECT_EQ(Field(field), "(none)");
}

TEST(ActivityModule, TeamServicesComeThroughTheRegisteredLookup) {
    struct Service {
        int value = 7;
    };
    // Without a registered function the lookup answers null, which the last check returns to.
    EXPECT_EQ(ActivityModule::GetTeamModuleService<Service>(), nullptr);
    auto service = std::make_shared<Service>();
    // A shared_ptr<void> carries no type, so the function itself must compare the type asked for
    // and return null for others, as the request for int shows.
    ActivityModule::RegisterTeamDataServiceGetFunc([service](std::type_index type) -> std::shared_ptr<void> {
        return type == typeid(Service) ? service : nullptr;
    });
    ASSERT_NE(ActivityModule::GetTeamModuleService<Service>(), nullptr);
    EXPECT_EQ(ActivityModule::GetTeamModuleService<Service>()->value, 7);
    EXPECT_EQ(ActivityModule::GetTeamModuleService<int>(), nullptr);
    // The registration is static and would outlive this test, along with the service its lambda
    // holds; an empty function takes it back.
    ActivityModule::RegisterTeamDataServiceGetFunc({});
    EXPECT_EQ(ActivityModule::GetTeamModuleService<Service>(), nullptr);
}

}  // namespace
