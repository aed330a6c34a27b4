#pragma once
// An event's home collect plug-in: it keeps the count of the last won level for the home screen,
// decides at level start whether that level's count is doubled, and flies the items onto the
// event's home icon. One design, four copies (the members below) differing in a few constants.
//
//   module->AddComponent<ZurActivityGoldenCup::ArtTileHomeActivityCollectPlugin>();
//
// Level start clears the counts and fixes the double buff; the level end clears them again
// before the level pass hands in the new count; a play shows them and clears them. Main thread
// only.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "modules/act/i_zur_act_service.h"
#include "ui_binding/views/act_type.h"

namespace Zur {
class IActivityEventConfig;
}
namespace ZurTile {
class IZurActivityIcon;
}
namespace Corvane::Home::Animations {
class ArtActivityCollectNormalPrefab;
struct ActivityCollectData;
}  // namespace Corvane::Home::Animations

namespace Corvane::Activities::Contests {

struct HomeCollectTraits {
    std::int32_t activityId = 0;  // when the module's config is missing
    ArtConst::ArtAnchorType anchor = ArtConst::ArtAnchorType::None;
    std::int32_t currencyId = 0;
    std::int32_t collectType = 1;
    // Holds the counts only: its icon draws its own animation.
    bool countsOnly = false;
};

class HomeCollectPlugin : public engine::Behaviour,
                          public ArtTile::Outlet::IArtTileHomeActivityCollectPlugin,
                          public ArtTile::Outlet::IArtTileDoubleBuffPlugin {
public:
    static constexpr float CollectInterval = 0.15f;
    static constexpr const char* CollectViewAddress =
        "Packages/art.home.ani/Assets/Art/ArtActivityCollectNormalPrefab.view";
    static constexpr std::int32_t DoubleBuffAsset = 810;

    std::int32_t ActivityId() const override;
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override;
    float Interval() const override { return CollectInterval; }
    engine::Routine Load(std::function<void()> finishCb) override;
    engine::Routine Play(float delay, std::function<void()> finishCb) override;
    std::int32_t GetCollectNumber() override;

    bool DoubleBuffState() const override { return doubleBuffState_; }
    void SetDoubleBuffState(bool state) override { doubleBuffState_ = state; }
    std::int32_t CalculateDoubleBuffCollect(std::int32_t normalCollectNum) override;
    std::int32_t GetBaseCollectNumber() override { return collectNum_; }

    // The event is listed for the buff and the buff has time left.
    bool HasDoubleBuff() const;
    void ResetCollectState();
    // What the collect view is given at the next play.
    Home::Animations::ActivityCollectData CollectData() const;
    const HomeCollectTraits& Traits() const { return traits_; }
    Home::Animations::ArtActivityCollectNormalPrefab* CollectView() const { return view_.Get(); }

protected:
    explicit HomeCollectPlugin(HomeCollectTraits traits) : traits_(traits) {}
    // The module's config component; null when none is placed.
    virtual const Zur::IActivityEventConfig* Config() const = 0;
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine RunPlay(engine::Ref<HomeCollectPlugin> self, float delay,
                                   std::function<void()> finishCb);
    ZurTile::IZurActivityIcon* Icon(engine::GameObject* anchor) const;
    void SetCollectNormalPrefab(bool state, engine::GameObject* parent);

    HomeCollectTraits traits_;
    bool doubleBuffState_ = false;
    std::int32_t collectNum_ = 0;
    std::int32_t collectDoubleNum_ = 0;
    mutable ZurTile::IZurActivityIcon* icon_ = nullptr;
    mutable engine::Ref<engine::Component> iconOwner_;
    engine::Ref<Home::Animations::ArtActivityCollectNormalPrefab> view_;
    engine::Ref<engine::GameObject> rootParent_;
    Zur::Unsubscribe offClick_, offEnd_;
};

}  // namespace Corvane::Activities::Contests

// The members: Vozezi Ziv (cups), Vizuzu Davodede (flowers), Duze Vezu (keys), Deduve Dirurezo.
namespace ZurActivityGoldenCup {
class ArtTileHomeActivityCollectPlugin final : public Corvane::Activities::Contests::HomeCollectPlugin {
public:
    ArtTileHomeActivityCollectPlugin();

protected:
    const Zur::IActivityEventConfig* Config() const override;
};
}  // namespace ZurActivityGoldenCup

namespace ZurActivityFlowerFestival {
class ArtTileHomeActivityCollectPlugin final : public Corvane::Activities::Contests::HomeCollectPlugin {
public:
    ArtTileHomeActivityCollectPlugin();

protected:
    const Zur::IActivityEventConfig* Config() const override;
};
}  // namespace ZurActivityFlowerFestival

namespace ZurActivityDuzeVezu {
class ArtTileHomeActivityCollectPlugin final : public Corvane::Activities::Contests::HomeCollectPlugin {
public:
    ArtTileHomeActivityCollectPlugin();

protected:
    const Zur::IActivityEventConfig* Config() const override;
};
}  // namespace ZurActivityDuzeVezu

namespace ZurActivityGoldenTreasure {
class ArtTileHomeActivityCollectPlugin final : public Corvane::Activities::Contests::HomeCollectPlugin {
public:
    ArtTileHomeActivityCollectPlugin();

protected:
    const Zur::IActivityEventConfig* Config() const override;
};
}  // namespace ZurActivityGoldenTreasure
