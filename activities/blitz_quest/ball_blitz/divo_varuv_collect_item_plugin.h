#pragma once
// The counts of the level just won, for the home's fly-in, and whether the double buff counts
// for the level being played. It subscribes to the level acts when made, before the race logic
// starts, so its level-end reset runs before the logic writes the new counts. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "activities/blitz_quest/ball_blitz/views/divo_varuv_view_records.h"
#include "activities/contests/home_collect/home_collect_plugin.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/animations/activity_collect_data.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "modules/act/i_zur_act_service.h"

namespace ArtActivityDivoVaruv::Art {
class ArtDivoVaruvIconPrefab;
}
namespace Corvane::Home::Animations {
class ArtActivityCollectNormalPrefab;
}

namespace ZurActivityDivoVaruv {

// What the fly-in shows.
using ActivityCollectData = Corvane::Home::Animations::ActivityCollectData;

class DivoVaruvCollectItemPlugin final : public engine::Behaviour,
                                         public ArtTile::Outlet::IArtTileDoubleBuffPlugin,
                                         public ArtTile::Outlet::IArtTileHomeActivityCollectPlugin {
public:
    static constexpr float CollectInterval = 0.15f;
    static constexpr std::int32_t CurrencyId = 400016;
    // The home screen's shared collect view.
    static constexpr const char* CollectViewPath =
        Corvane::Activities::Contests::HomeCollectPlugin::CollectViewAddress;

    // The home icon, set by the icon plug-in; none until it exists.
    engine::Ref<ArtActivityDivoVaruv::Art::ArtDivoVaruvIconPrefab> IconPrefab;

    std::int32_t collectNum = 0;
    std::int32_t collectDoubleNum = 0;

    bool DoubleBuffState() const override { return doubleBuffState_; }
    void SetDoubleBuffState(bool state) override { doubleBuffState_ = state; }
    std::int32_t CalculateDoubleBuffCollect(std::int32_t normalCollectNum) override;
    std::int32_t GetBaseCollectNumber() override { return collectNum; }

    std::int32_t ActivityId() const override;
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override;
    // The icon's replay of the list it is about to show, and a margin.
    float Interval() const override;
    engine::Routine Load(std::function<void()> finishCb) override;
    engine::Routine Play(float delay, std::function<void()> finishCb) override;
    std::int32_t GetCollectNumber() override;

    // The icon's bar, reward and badge for what the last win reached.
    void PlayProgressAnim();
    // The progress records the icon replays: one per milestone from the last unpaid one.
    ArtActivityDivoVaruv::Def::ProgressList GetProgressList() const;
    const ActivityCollectData& LastFlight() const { return lastFlight_; }
    // The shared collect view once loaded; shown only while it flies.
    Corvane::Home::Animations::ArtActivityCollectNormalPrefab* CollectView() const {
        return collectView_.Get();
    }

    // The host says the event takes part and the timed buff (810) has time left.
    bool HasDoubleBuff() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool doubleBuffState_ = false;
    engine::Ref<Corvane::Home::Animations::ArtActivityCollectNormalPrefab> collectView_;
    engine::Ref<engine::GameObject> rootParent_;
    ActivityCollectData lastFlight_;
    std::vector<Zur::Unsubscribe> subscriptions_;
};

}  // namespace ZurActivityDivoVaruv
