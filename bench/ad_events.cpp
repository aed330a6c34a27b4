// The ad-event helper's serial-thread work: a request summary of a ten-network waterfall built
// and serialised, and the looper's queue taking and giving back messages.
#include <benchmark/benchmark.h>

#include "ads/events/ad_event_utils.h"
#include "ads/events/event_factory.h"
#include "ads/events/thread_switcher.h"
#include "ads/events/wrap_ad.h"

namespace {

using namespace com::plovra::helper;

// Builds a waterfall in which nine networks fail and the tenth fills, so the event code meets both
// outcomes and a full list of responses.
MaxAdInfo TenNetworkAd() {
    MaxAdInfo info;
    info.adUnitIdentifier = "reward-unit";
    info.adFormat = "REWARDED";
    info.networkName = "AppLovin";
    info.placement = "lives";
    info.revenue = 0.012;
    MaxWaterfallInfo waterfall;
    const char* networks[] = {"Google AdMob", "Meta Audience Network",
                              "Unity Ads",    "Liftoff Monetize",
                              "DT Exchange",  "Mintegral",
                              "Verve",        "InMobi",
                              "IronSource",   "AppLovin"};
    // Each entry starts as a failed load with the same error, credentials and latency, so the
    // entries differ only by name until the last one is changed below.
    for (const char* name : networks) {
        MaxNetworkResponse r;
        r.mediatedNetworkName = name;
        r.loadState = MaxNetworkResponse::AdLoadState::FailedToLoad;
        r.errorCode = 204;
        r.errorMessage = "no fill";
        r.credentials = {{"placement_id", "p-123456"}};
        r.latencyMillis = 150;
        waterfall.networkResponses.push_back(r);
    }
    // Only the load state of the last entry changes. That entry is "AppLovin", the name also set
    // as the ad's networkName, so the filled response and the ad agree; reordering the names would
    // break this.
    waterfall.networkResponses.back().loadState = MaxNetworkResponse::AdLoadState::AdLoaded;
    info.waterfallInfo = waterfall;
    return info;
}

void BM_RequestSummaryBuiltAndSerialised(benchmark::State& state) {
    EventParamUtils::initNetworkNameToList();
    // The ad is built once and stays const, so an iteration pays for building and serialising the
    // event but not for the waterfall's strings.
    const WrapAd ad(TenNetworkAd(), AdFormat::rewardedvideo, 1000);
    for (auto _ : state) {
        auto event = EventFactory::BuildRequestEvent(ad, AdFormat::rewardedvideo, 1000);
        auto bytes = AdEventUtils::CreateUploadData(event);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_RequestSummaryBuiltAndSerialised);

void BM_LooperQueueOfPendingMessages(benchmark::State& state) {
    const auto pending = state.range(0);
    for (auto _ : state) {
        // A new queue for each iteration keeps messages from piling up between rounds; its
        // construction and destruction are timed too.
        MessageQueue queue;
        // The due times are scattered, so messages don't arrive in time order: i = 0, 1, 2, 3
        // gives 0, 2919, 838, 3757. No time repeats within 200 messages, because 7919 and 5000
        // share no factor.
        for (std::int64_t i = 0; i < pending; ++i)
            queue.EnQueueAtTime(Message{[] {}, 0, nullptr}, (i * 7919) % 5000);
        std::int64_t head = 0;
        // Only the return value steers the loop; head is not read here. An empty result from Next
        // also ends the drain, so the loop can't spin on a queue that still reports a head.
        while (queue.HeadWhen(head)) {
            auto msg = queue.Next();
            if (!msg) break;
        }
    }
    state.SetItemsProcessed(state.iterations() * pending);
}
BENCHMARK(BM_LooperQueueOfPendingMessages)->Arg(10)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
