#pragma once
// A stand-in offer banner for the popups that sell through one: every chance gets one entry, and
// the view claims when the test tells it to.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shop/iap_banner.h"
#include "state/store/asset_enum.h"

namespace playscene {

// An offer banner that sells the booster: one entry, a view that claims when told to.
class BannerShop final : public Corvane::Shop::IAPBannerManager {
public:
    Corvane::Shop::IAPBannerMetas GetBannerMetasByChance(
        const std::string& chance, const Corvane::Shop::IAPBannerViewData& data) override {
        asked.push_back(chance + " " + std::to_string(data.ViewAssetEnum));
        auto meta = std::make_shared<Corvane::Shop::IAPBannerMeta>();
        return {meta};
    }
    std::int32_t ChanceRewardAssetCount(std::int32_t asset) override {
        return asset == Corvane::ServerData::Actions::ToInt(Corvane::ServerData::Actions::AssetEnum::undo)
                   ? 5
                   : 1;
    }
    std::vector<std::string> asked;
};

class BannerView final : public Corvane::Shop::IAPBannerView {
public:
    void Init(bool) override {}
    void UpdateUi(const std::string&, const std::string&, const Corvane::Shop::IAPBannerMetas&,
                  const Corvane::Shop::IAPBannerViewData&, std::function<void()> onClaim,
                  engine::GameObject*) override {
        claim = std::move(onClaim);
    }
    void Display() override { ++displayed; }
    void Close() override {}
    std::function<void()> claim;
    int displayed = 0;
};

}  // namespace playscene
