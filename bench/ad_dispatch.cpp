// The ad layer's road for one SDK callback: converted on the SDK's thread, queued to the main
// thread and handed to every listener (the analysis report with its ES reporter, the unit
// strategies), one frame per event; and the show-interceptor chain that every show asks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/tests/ad_test_host.h"

namespace {

using namespace adtest;

struct Allow final : AdLoad::IAdShowInterceptor {
    bool OnAdShowInterceptor(AdType, const std::string&) override { return false; }
    std::string InterceptorReason() override { return "allow"; }
};

void BM_RewardedLoadReachesEveryListener(benchmark::State& state) {
    AdLayerFixture f;
    f.host->config["dynamic_ad_reward_id"] = std::vector<std::string>{"rew1", "rew2", "rew3"};
    f.Init();
    f.Pump();
    Corvane::Ads::Mediation::AdInfo info;
    info.AdUnitIdentifier = "rew2";
    info.NetworkName = "AppLovin";
    info.Revenue = 0.004;
    for (auto _ : state) {
        f.sdk->Events().Rewarded.OnAdLoaded("rew2", info);
        f.engine.RunFrames(1);
        f.es->sent.clear();
    }
}
BENCHMARK(BM_RewardedLoadReachesEveryListener);

void BM_CanShowAsksEveryInterceptor(benchmark::State& state) {
    AdLayerFixture f;
    auto b = f.Builder();
    std::vector<std::shared_ptr<AdLoad::IAdShowInterceptor>> chain;
    for (int i = 0; i < state.range(0); ++i) chain.push_back(std::make_shared<Allow>());
    b.SetAdShowInterceptors(chain);
    f.Init(b);
    for (auto _ : state) benchmark::DoNotOptimize(QxAdManager::CanShowAd(AdType::Reward, "level_end"));
}
BENCHMARK(BM_CanShowAsksEveryInterceptor)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
