#pragma once
// The second-step reminder views of the quit-level retention popup: the two treasures' (the
// event's item, the task's requirement shown full as "5/5", the task's reward), the balloon
// rise's (the reward under the event's name) and the season pass's (the keys shown full, the
// task's free reward with its row, in the premium frame once the pass is bought). The plug-ins write the
// keys; the views only show them. The view classes are generated from the packages' view assets.
#include "content/Catalog/Packages/art.activity.balloon.rise/Assets/Art/art_activity_ballon_rise_remain_prefab_prefab.h"
#include "content/Catalog/Packages/art.activity.bounty.treasure/Assets/Art/art_activity_bounty_treasure_remain_prefab_prefab.h"
#include "content/Catalog/Packages/art.activity.golden.treasure/Assets/Art/art_activity_golden_treasure_remain_prefab_prefab.h"
#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_activity_duze_vezu_remain_prefab_prefab.h"
#include "core/logic/object.h"

namespace ArtActivityGoldenTreasure {
inline constexpr const char* RemainViewAddress =
    "Packages/art.activity.golden.treasure/Assets/Art/ArtActivityGoldenTreasureRemainPrefab.view";
namespace Art {
class ArtActivityGoldenTreasureRemainPrefab : public Gen::ActivityGoldenTreasureRemainPrefab {
public:
    void ShowItem(const Logic::Object& value) override;
    void ShowLeftItem(const Logic::Object& value) override;
};
}  // namespace Art
}  // namespace ArtActivityGoldenTreasure

namespace ArtActivityBountyTreasure {
inline constexpr const char* RemainViewAddress =
    "Packages/art.activity.bounty.treasure/Assets/Art/ArtActivityBountyTreasureRemainPrefab.view";
namespace Art {
class ArtActivityBountyTreasureRemainPrefab : public Gen::ActivityBountyTreasureRemainPrefab {
public:
    void ShowItem(const Logic::Object& value) override;
    void ShowLeftItem(const Logic::Object& value) override;
};
}  // namespace Art
}  // namespace ArtActivityBountyTreasure

namespace ArtActivityBalloonRise {
inline constexpr const char* RemainViewAddress =
    "Packages/art.activity.balloon.rise/Assets/Art/ArtActivityBallonRiseRemainPrefab.view";
namespace Art {
class ArtActivityBalloonRiseRemainPrefab : public Gen::ActivityBalloonRiseRemainPrefab {
public:
    void ShowItem(const Logic::Object& value) override;
};
}  // namespace Art
}  // namespace ArtActivityBalloonRise

namespace ArtActivityDuzeVezu {
inline constexpr const char* RemainViewAddress =
    "Packages/art.activity.tile.pass/Assets/Art/ArtActivityDuzeVezuRemainPrefab.view";
namespace Art {
class ArtActivityDuzeVezuRemainPrefab : public Gen::ActivityDuzeVezuRemainPrefab {
public:
    void ShowItem(const Logic::Object& value) override;
    void ShowLeftItem(const Logic::Object& value) override;
};
}  // namespace Art
}  // namespace ArtActivityDuzeVezu

namespace Corvane::Activities::Contests {
// The four views' components for view assets. Once.
void RegisterRemainViews();
}  // namespace Corvane::Activities::Contests
