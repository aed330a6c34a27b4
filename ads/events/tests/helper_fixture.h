#pragma once
// A started ad-event helper against a local collector, on the manual clock: due times and record
// times move only when the test says.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/events/ad_event_port.h"
#include "ads/events/ad_event_utils.h"
#include "ads/events/ad_helper.h"
#include "ads/events/ad_helper_ad_manager.h"
#include "ads/events/ad_helper_clock.h"
#include "ads/events/ad_helper_main_loom.h"
#include "ads/events/device_utils.h"
#include "ads/events/thread_switcher.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "tools/ad_event_collector/ad_event_collector.h"

namespace com::plovra::helper::fixture {

inline constexpr std::int64_t kStart = 1'767'000'000'000;  // the manual wall clock's start

// Nothing of a started helper left: not started, no listeners, no queued work, the real clocks.
inline void ResetHelper() {
    ThreadSwitcher::FlushForTests();
    ThreadSwitcher::ClearForTests();
    AdEventUtils::SetCollectorBaseForTests("");
    AdHelperCallbacks::Instance().ResetForTests();
    AdEventPort::ResetForTests();
    AdHelperAdManager::ResetForTests();
    AdHeplerChanceUtils::ResetForTests();
    AdHelper::ResetForTests();
    AdHelperMainLoom::ResetForTests();
    AdHelperClock::UseRealForTests();
}

// Waits until the serial thread holds `count` messages (a failed upload's retry queued, say).
inline bool WaitPending(std::size_t count) {
    for (int i = 0; i < 30000; ++i) {
        if (ThreadSwitcher::PendingForTests() >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class HelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThreadSwitcher::FlushForTests();
        ThreadSwitcher::ClearForTests();  // nothing left over from another test
        AdHelperClock::UseManualForTests(kStart);
        AdEventUtils::SetCollectorBaseForTests(collector_.BaseUrl());
    }

    void TearDown() override {
        ResetHelper();
        engine::Lifecycle::ResetForTests();
    }

    void Start(bool manualMode = false) {
        AdHelper::Init(AdHelperConfigParam{}, manualMode, false);
        engine_.RunFrames(1);
    }

    // Moves both clocks and lets the serial thread run what became due.
    void Advance(std::int64_t ms) {
        AdHelperClock::AdvanceForTests(ms);
        ThreadSwitcher::FlushForTests();
    }

    // Waits for `count` POSTs in all (generous limit; not a timing check).
    std::vector<::corvane::tools::AdEventCollector::Post> WaitPosts(std::size_t count) {
        EXPECT_TRUE(collector_.WaitForPosts(count, std::chrono::seconds(30)))
            << "only " << collector_.Posts().size();
        return collector_.Posts();
    }

    static std::vector<std::string> Names(const std::vector<EventV1::GEvent>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.event_name());
        return names;
    }

    ::corvane::tools::AdEventCollector collector_{::corvane::tools::AdEventCollector::Options{}};
    engine::Engine engine_;
};

inline MaxNetworkResponse Response(const std::string& network, MaxNetworkResponse::AdLoadState state,
                                   std::int64_t latency,
                                   std::map<std::string, std::string> credentials = {}) {
    MaxNetworkResponse r;
    r.loadState = state;
    r.mediatedNetworkName = network;
    r.adapterVersion = "1.2.3";
    r.latencyMillis = latency;
    r.credentials = std::move(credentials);
    if (state == MaxNetworkResponse::AdLoadState::FailedToLoad) {
        r.errorCode = 204;
        r.errorMessage = "no fill";
    }
    return r;
}

inline MaxAdInfo AdInfo(const std::string& unit, const std::string& format, const std::string& network,
                        double revenue) {
    MaxAdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = format;
    info.networkName = network;
    info.networkPlacement = network + "-placement";
    info.placement = "lives";
    info.revenue = revenue;
    using S = MaxNetworkResponse::AdLoadState;
    info.waterfallInfo =
        MaxWaterfallInfo{{Response("Google AdMob", S::FailedToLoad, 120, {{"placement_id", "adm-1"}}),
                          Response(network, S::AdLoaded, 80, {{"placement_id", "net-1"}}),
                          Response("Mintegral", S::AdLoadNotAttempted, 0)}};
    return info;
}

}  // namespace com::plovra::helper::fixture
