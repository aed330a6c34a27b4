#pragma once
// The counts of the level just won, for the home's fly-in, and whether the double buff counts
// for the level being played. It subscribes to the level acts when made, before the race logic
// starts, so its level-end reset runs before the logic writes the new counts. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "home/outlet/art_tile_plugins.h"
#include "modules/act/i_zur_act_service.h"

namespace ZurActivityDivoVaruv {

class DivoVaruvCollectItemPlugin final : public engine::Behaviour,
                                         public ArtTile::Outlet::IArtTileDoubleBuffPlugin,
                                         public ArtTile::Outlet::IArtTileHomeActivityCollectPlugin {
public:
    static constexpr float CollectInterval = 0.15f;

    std::int32_t collectNum = 0;
    std::int32_t collectDoubleNum = 0;

    bool DoubleBuffState() const override { return doubleBuffState_; }
    void SetDoubleBuffState(bool state) override { doubleBuffState_ = state; }
    std::int32_t CalculateDoubleBuffCollect(std::int32_t normalCollectNum) override;
    std::int32_t GetBaseCollectNumber() override { return collectNum; }

    std::int32_t ActivityId() const override;
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override;
    float Interval() const override { return CollectInterval; }
    // The fly-in has no view of its own yet: both end at once.
    engine::Routine Load(std::function<void()> finishCb) override;
    engine::Routine Play(float delay, std::function<void()> finishCb) override;
    std::int32_t GetCollectNumber() override;

    // The host says the event takes part and the timed buff (810) has time left.
    bool HasDoubleBuff() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool doubleBuffState_ = false;
    std::vector<Zur::Unsubscribe> subscriptions_;
};

}  // namespace ZurActivityDivoVaruv
