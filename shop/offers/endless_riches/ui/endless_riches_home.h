#pragma once
// The endless riches event on the home screen: its entrance icon counting down to the loop's end,
// the home flow item "ShowEndlessFortune" that opens the popup by itself once per loop, and the
// "Home" module asset's logic script with the popup. Both openers open the asset, wait until its
// popup has closed and release it. The module asset
// (Packages/zur.activity.endless.riches/Assets/Prefab/ActivityEndlessRiches.prefab) carries the
// plug-ins and launches with the feature modules. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/timer/grand_tick_timer.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "home/tile_art/icon_data.h"
#include "modules/app/launch/i_zur_launch.h"
#include "modules/app/launch/zur_launch_module.h"
#include "modules/app/open/zur_logic_script.h"
#include "modules/strategy/art_tile_flow_chance_outlet.h"
#include "shop/offers/endless_riches/endless_loop_manager.h"
#include "shop/offers/endless_riches/endless_riches_const.h"
#include "shop/offers/endless_riches/endless_riches_offers.h"

namespace ZurActivityEndlessRiches {

inline constexpr const char* PackageName = "zur.activity.endless.riches";
inline constexpr const char* HomeAsset = "Home";
inline constexpr const char* FlowName = "ShowEndlessFortune";
inline constexpr const char* IconTitle = "EndlessRiches";

// What an opener hands the "Home" asset's script.
struct HomeOpenData {
    UpEventData UpEvent;
    bool IsUserClick = false;

    static HomeOpenData IconTap() { return {{Const::IapMedia, Const::IapSourceClick}, true}; }
    static HomeOpenData Flow() { return {{Const::IapMedia, Const::IapSourceAuto}, false}; }
};

// Whether the event runs: a loop found within 0.3 s by the manager on this object.
class BaseBehaviour : public engine::Behaviour {
public:
    static constexpr float BlockSeconds = 0.3f;

    bool ActivityEnabled() const;
    EndlessLoopManager& Manager() const;
};

class ArtTileHomeActivityIconPlugin final : public BaseBehaviour,
                                            public ArtTile::Outlet::IArtTileHomeActivityIconPlugin {
public:
    std::int32_t ActivityId() const override;
    std::string Title() const override { return IconTitle; }
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override { return 0; }
    bool ActivityEnabled() const override { return BaseBehaviour::ActivityEnabled(); }
    void CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                          engine::GameObject* parent) override;
    void UpdateGameObject(engine::GameObject* viewGameObject) override;
    std::function<void()> ActiveChangeHandler() const override { return activeChange_; }
    void SetActiveChangeHandler(std::function<void()> handler) override {
        activeChange_ = std::move(handler);
    }

    // The icon of a loop: its countdown to the loop's end (local seconds) and the corner mark
    // toward the side it sits on.
    static ArtTile::ArtActivityIcon::IconData IconDataOf(
        const ActivityLoop& loop, std::int32_t activityId,
        ArtTile::Outlet::ArtTileHomeActivityLocation location);
    const std::optional<ActivityLoop>& AvailableLoop() const { return _availableLoop; }
    engine::GameObject* Icon() const { return icon_.Get(); }
    void TimerTick(core::LocalDateTime now);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine Create(engine::Ref<ArtTileHomeActivityIconPlugin> self,
                                  std::function<void(engine::GameObject*)> onResult,
                                  engine::Ref<engine::GameObject> parent);
    static engine::Routine UpdateIconData(engine::Ref<ArtTileHomeActivityIconPlugin> self,
                                          engine::Ref<engine::GameObject> icon);

    std::optional<ActivityLoop> _availableLoop;
    std::function<void()> activeChange_;
    engine::Ref<engine::GameObject> icon_;
};

class ArtTileFlowChancePlugin final : public BaseBehaviour, public ArtTile::Outlet::IArtTileFlowChancePlugin {
public:
    std::string FlowName() const override { return ZurActivityEndlessRiches::FlowName; }
    bool CanShow() const override;
    bool NeedInteract() const override { return true; }
    void Show(std::function<void()> onComplete) override;
};

class HomeLogicScript final : public engine::Behaviour, public Zur::IZurLogicScript<> {
public:
    // The popup view's address (the home config's `View`).
    std::string View;

    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
    engine::Routine OnOpen(std::shared_ptr<Zur::IZurLogicContext> ctx);
    void TimerTick(core::LocalDateTime now);

protected:
    void OnDestroy() override;

private:
    UpEventData _upEventData;
    bool _isUserClick = false;
    std::optional<ActivityLoop> _loop;
    engine::Ref<engine::GameObject> _popup;
};

// Opens the "Home" asset, waits until its popup has closed (or could not open) and releases it.
engine::Routine OpenHome(HomeOpenData data);

// The module asset's script: the plug-ins beside it do the work.
class ActivityEndlessRichesLogicScript final : public engine::Behaviour, public Zur::IZurLogicScript<> {
public:
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
};

// Opens the module asset under the bootstrap root; a failure is logged ("Launch
// ZurActivityEndlessRiches Failed") and the launch goes on.
class ZurActivityEndlessRichesLaunchModule final : public engine::Behaviour, public Zur::IZurLaunch {
public:
    static constexpr const char* AssetPath =
        "Packages/zur.activity.endless.riches/Assets/Prefab/ActivityEndlessRiches.prefab";
    static constexpr const char* LaunchFailed = "Launch ZurActivityEndlessRiches Failed";

    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    engine::Routine OnZurWillZurDestroy() override;

private:
    engine::Ref<engine::GameObject> module_;
};

Zur::ZurLaunchType LaunchType();

// The module's components and the views of its assets. Once.
void RegisterEndlessRichesComponents();

}  // namespace ZurActivityEndlessRiches
