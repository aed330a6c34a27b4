#pragma once
// The vivud oredaz on the home entrance: its icon (the step within the task under way, the
// countdown, the rewards waiting) and the "+1" fly-in after a won level in game. The icon also
// follows the saved "state" and "needCheckTaskFinished" and refreshes after each claim.
#include <cstdint>
#include <string>

#include "activities/streaks/props_carnival/streak_home_plugins.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_loop_manager.h"

namespace ZurActivityDivozAdudoz {

inline constexpr const char* IconPath =
    "Packages/art.activity.vivud.oredaz/Assets/Art/ArtDivozAdudozIcon.prefab";

class DivozAdudozHomeIconPlugin final : public ZurActivityStreaks::StreakHomeIconPlugin {
public:
    static constexpr const char* IconTitle = "DivozAdudoz";

    DivozAdudozLoopManager* loopManager = nullptr;

    std::int32_t ActivityId() const override;
    std::string Title() const override { return IconTitle; }
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override;
    // Switched on and the run not closed.
    bool ActivityEnabled() const override;
    void OnUpdateIconData() override;

protected:
    const char* IconPath() const override { return ZurActivityDivozAdudoz::IconPath; }
    std::string PluginName() const override { return "DivozAdudozHomeIconPlugin"; }
    ArtConst::ArtAnchorType Anchor() const override {
        return ArtConst::ArtAnchorType::ActivityIconDivozAdudoz;
    }
    const char* PopupLogicPath() const override;
    // A pending fly-in refreshes the icon when it lands.
    bool RefreshOnUpdate() const override;
    void Start() override;

private:
    // The saved keys are watched frame by frame while the plugin lives.
    engine::Routine Watch();
    void Tick();
    void ActivityStateChanged(std::int32_t state);

    std::int32_t seenState_ = -1;
    bool seenNeedCheck_ = false;
    bool refreshNextFrame_ = false;
};

class DivozAdudozHomeIconCollectPlugin final : public ZurActivityStreaks::StreakHomeCollectPlugin {
public:
    std::int32_t ActivityId() const override;
    // Always on the left.
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override;
    // Set by a level end in game; kept in memory only.
    std::int32_t GetCollectNumber() override { return collectNumber_; }

protected:
    ArtConst::ArtAnchorType Anchor() const override {
        return ArtConst::ArtAnchorType::ActivityIconDivozAdudoz;
    }
    void OnFlyStart() override;
    void OnTouchIcon() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::int32_t collectNumber_ = 0;
    Zur::Unsubscribe offLevelEnd_;
};

}  // namespace ZurActivityDivozAdudoz
