#pragma once
// The props carnival on the home entrance: its icon (won levels of the target, the last win kept
// off until its fly-in lands) and the "+1" fly-in after a won level.
#include <cstdint>
#include <string>

#include "activities/streaks/props_carnival/streak_home_plugins.h"
#include "home/tile_art/icon_data.h"

namespace ZurActivityZodidAzodadev {

inline constexpr const char* IconPath = "Packages/art.props.carnival/Assets/Art/ArtZodidAzodadevIcon.prefab";

// "Completed" when the count reached the target, else "Incomplete".
std::string GetStatusText(std::int32_t current, std::int32_t target);
// The icon's record from the saved count, the fly-in still due and the target.
ArtTile::ArtActivityIcon::IconData IconDataOf(std::int32_t activityId, std::int32_t curProgress,
                                              std::int32_t collectCount, std::int32_t targetProgress);

class ZodidAzodadevHomeIconPlugin final : public ZurActivityStreaks::StreakHomeIconPlugin {
public:
    static constexpr const char* IconTitle = "ZodidAzodadev";

    std::int32_t ActivityId() const override;
    std::string Title() const override { return IconTitle; }
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override;
    bool ActivityEnabled() const override;
    void OnUpdateIconData() override;

protected:
    const char* IconPath() const override { return ZurActivityZodidAzodadev::IconPath; }
    std::string PluginName() const override { return "ZodidAzodadevHomeIconPlugin"; }
    ArtConst::ArtAnchorType Anchor() const override {
        return ArtConst::ArtAnchorType::ActivityIconZodidAzodadev;
    }
    const char* PopupLogicPath() const override;
    void Start() override;
};

class ZodidAzodadevHomeIconCollectPlugin final : public ZurActivityStreaks::StreakHomeCollectPlugin {
public:
    static constexpr std::int32_t CurrencyId = 530;

    std::int32_t ActivityId() const override;
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override;
    // 1 while the last won level's point has not flown in.
    std::int32_t GetCollectNumber() override;

protected:
    ArtConst::ArtAnchorType Anchor() const override {
        return ArtConst::ArtAnchorType::ActivityIconZodidAzodadev;
    }
    void OnTouchIcon() override;
    // Without an icon the point is not kept off it any longer.
    void OnNoTarget() override;
};

}  // namespace ZurActivityZodidAzodadev
