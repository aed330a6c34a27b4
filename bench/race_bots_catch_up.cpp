// One catch-up of a client race's four opponents after the app was closed for 72 hours, at a
// 1-minute bot step (4320 steps a bot), the host's tuning read as the game reads it.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/client/activity_core_types.h"
#include "activities/pvp/activity_bot.h"

namespace {

using namespace ActivityCore;
using QxFramework::DateTime;

// One object fills all three roles that TileProvider::Initialize takes, which is why the benchmark
// passes the same pointer three times.
struct Host final : ITileProvider, ITileDurnel, IActivityPvpBotDDA {
    const std::vector<std::string>& GetCmsNames() override { return names; }
    std::function<void(const std::string&)> RequestBotFakeUsersFunc() override { return nullptr; }
    std::function<FakeUserList(const std::string&)> GetBotFakeUsersFunc() override { return nullptr; }
    std::shared_ptr<const IFakeUserInfo> GetCurrentUserInfo() override { return nullptr; }
    std::int32_t GetCurrentLevel() override { return 1; }
    std::int32_t GetLevelCost() override { return 0; }
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override { return {}; }
    void SaveBytes(const std::string&, const std::string&) override {}
    // Loads give back nothing and saves are dropped, so no state passes from one run to the next
    // through the host.
    std::string LoadBytes(const std::string&) override { return {}; }
    // The same tuple whatever the argument, which keeps the tuning equal for all bots and
    // iterations.
    std::tuple<std::int32_t, float, float> GetDynamicParam(std::int32_t) override { return {2, 0.9f, 1.1f}; }
    std::vector<std::string> names{"Ada", "Bo", "Cy", "Di"};
};

struct Info final : Core::Interface::IInfo {
    Corvane::Activities::ActivityState GetState() const override {
        return Corvane::Activities::ActivityState::Active;
    }
    // Matches the activityId set on the bot rows in the benchmark below.
    std::int32_t ActivityId() const override { return 11; }
    const std::string& Name() const override { return name; }
    std::int32_t Classic() const override { return 1; }
    bool IsSwitchOnByServer() const override { return false; }
    std::optional<Corvane::ServerData::Requests::ActivityRelated::Data::LoopInfo> GetLoopInfo()
        const override {
        return std::nullopt;
    }
    std::int32_t GetRepeatJoinCount() const override { return 1; }
    void AddUpdateCallback(const UpdateCallback&) override {}
    void RemoveUpdateCallback(const UpdateCallback&) override {}
    std::string name = "race";
};

void BM_RaceBotsCatchUp72Hours(benchmark::State& state) {
    auto host = std::make_shared<Host>();
    TileProvider::Initialize(host, host, host);
    PVP::PvpConfig config;
    config.botCalculateDuration = 1;
    config.botRefreshDuration = 1;
    std::vector<Raw::ActivityBotRawMeta> rows;
    for (int id = 1; id <= 4; ++id) {
        Raw::ActivityBotRawMeta row;
        row.botUserId = id;
        row.activityId = 11;
        row.targetCost = 500;
        // The two faster speeds grow with the id, from 0.02 and 0.03 for bot 1 to 0.08 and 0.12
        // for bot 4, while the two slow ones are shared, so the four bots don't run on identical
        // rows.
        row.normalV = 0.02f * id;
        row.quickV = 0.03f * id;
        row.verySlowV = 0.005f;
        row.slowV = 0.01f;
        rows.push_back(row);
    }
    config.botRawMetas = rows;
    Info info;
    PVP::PvpRecord record;
    // Info, config and record are declared before the controller, so they are destroyed after it.
    PVP::Bot::ActivityBotController controller(info, config, record);
    controller.InitBots(1.1f);
    const DateTime start(2026, 3, 10, 12);
    // 259,200 seconds on, which is noon on 13 March.
    const DateTime back = start.AddSeconds(72 * 3600);
    const PVP::ActivityBotEnterModel user{40, 120, 10000000, false};
    for (auto _ : state) {
        state.PauseTiming();
        // Each record is overwritten in place, keeping the bot's id but putting its progress and
        // time back to the start. Without this, later iterations would go on from what the last
        // catch-up left instead of repeating the full 72 hours. The reset is kept out of the
        // timing.
        for (const auto& bot : controller.Bots())
            *bot->GetInfo() = PVP::Bot::ActivityBotRecord(bot->GetInfo()->BotUserId(), "bot", 10, start);
        state.ResumeTiming();
        controller.UpdateBotInfos(false, back, user);
        // Reading a result after the update keeps the compiler from treating the work as unused.
        benchmark::DoNotOptimize(controller.Bots().front()->GetInfo()->CupNumber());
    }
    // One item is one bot step: 4 bots x 72 hours x 60 minutes gives 17,280 an iteration. Change
    // this along with the rows, the time away or the step length.
    state.SetItemsProcessed(state.iterations() * 4 * 72 * 60);
    TileProvider::Reset();
}
BENCHMARK(BM_RaceBotsCatchUp72Hours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
