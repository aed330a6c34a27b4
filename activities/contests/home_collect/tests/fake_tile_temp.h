/*
 * Takes the place of the host component that the plug-ins look up under the bootstrap root. A test
 * writes the public fields, and the getters behind them return those values whatever context they
 * are passed. The other members give a fixed answer or do nothing, apart from the coin animation,
 * which calls its callback at once. Nothing is reset between calls, so a value holds until the
 * test changes it.
 */
#pragma once
// The events' host API in tests: answers what each case sets and nothing else.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/component.h"
#include "modules/host/i_zur_tile_temp.h"

namespace contesttest {

// A component and the host interface in one, so that it can be added to the root object and found
// there by its interface.
class FakeTileTemp final : public engine::Component, public ZurTile::IZurTileTemp {
public:
    std::set<std::int32_t> doubleBuffActivities;
    // Returned for whatever asset is asked about; 0 stands for no running buff.
    std::int32_t doubleBuffSeconds = 0;
    std::int32_t goldenCollect = 0, bountyCollect = 0, flowerCollect = 0;
    // The empty optional means no reward, on which the second reminder step answers without
    // opening a view.
    ZurTile::TaskReward goldenReward{0, std::nullopt}, bountyReward{0, std::nullopt},
        balloonReward{0, std::nullopt};
    ZurTile::PassReward duzeVezuReward{0, 0, std::nullopt, false};
    // The count first and the asset id second, the order in which the second reminder step unpacks
    // them.
    std::pair<std::int32_t, std::int32_t> parsed{0, 0};
    int parseCalls = 0;

    std::int32_t GetBountyTreasureCollectNum(const ZurTile::CalculateContext&) override {
        return bountyCollect;
    }
    ZurTile::TaskReward GetBountyTreasureReward(const ZurTile::CalculateContext&) override {
        return bountyReward;
    }
    std::int32_t GetGoldenTreasureCollectNum(const ZurTile::CalculateContext&) override {
        return goldenCollect;
    }
    ZurTile::TaskReward GetGoldenTreasureReward(const ZurTile::CalculateContext&) override {
        return goldenReward;
    }
    std::int32_t GetFlowerFestivalCollectNum(const ZurTile::CalculateContext&) override {
        return flowerCollect;
    }
    std::int32_t GetSpaceRaceCollectNum(const ZurTile::CalculateContext&) override { return 0; }
    std::int32_t GetViziReruvCollectNum(const ZurTile::CalculateContext&) override { return 0; }
    ZurTile::TaskReward GetBalloonRiseReward(const ZurTile::CalculateContext&) override {
        return balloonReward;
    }
    ZurTile::PassReward GetDuzeVezuReward(const ZurTile::CalculateContext&) override {
        return duzeVezuReward;
    }
    Corvane::Activities::IActivityLogicScript* GetActivityLogicScript(std::int32_t) override {
        return nullptr;
    }
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override {
        // Finishes inside the call, so no frame passes before the caller goes on. The test is
        // needed because calling an empty std::function throws.
        if (finishCb) finishCb();
    }
    void EventTrigger(const std::string&, Basic::EventBus::EventParam&) override {}
    std::string ActivityAssetPreload(const std::string&, std::int32_t, const std::string&) override {
        return {};
    }
    std::string GetActivityAssetPath(const std::string&, std::int32_t, const std::string&) override {
        return {};
    }
    bool ActivityAssetIsDownload(const std::string&) override { return true; }
    void RegisterActivityDownload(const std::string&, std::function<void()>) override {}
    bool ActivitySupportDoubleBuff(std::int32_t activityId) override {
        return doubleBuffActivities.count(activityId) > 0;
    }
    std::int32_t GetUnlimitedAssetRemainingTime(ZurTile::AssetEnum) override { return doubleBuffSeconds; }
    void PiggyBankReporterIAPShow(const std::string&, const std::string&) override {}
    void PiggyBankBuy(const std::string&, const std::string&, bool, std::int32_t,
                      std::function<void()>) override {}
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    std::pair<std::int32_t, std::int32_t> ParseReward(const std::string&) override {
        ++parseCalls;
        return parsed;
    }
    engine::Routine OpenCommonRewardPopup(std::int32_t, std::int32_t, std::int32_t, std::string,
                                          std::function<void()>, std::function<void()>) override {
        // An empty routine; neither callback is called, so code that waits for one of them would
        // not go on.
        return {};
    }
    std::int32_t GetAssetCount(ZurTile::AssetEnum) override { return 0; }
    void ChangeAssetCount(ZurTile::AssetEnum, std::int32_t, const std::string&) override {}
    void GotoGame(const std::string&) override {}
    void ClaimReward(const std::string&, const std::string&) override {}
};

}  // namespace contesttest
