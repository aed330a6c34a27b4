#pragma once
// The star chests' settlement: the level-complete popup of a won level on the modules' own level
// road ("Well Done!", the earned stars one after the other, the level clock, the collected items
// and continue). While the rating prompt is due, continue waits until the stars have ended and the
// prompt has shown.
//
//   RuvelCoroutine::StartCoroutine(CollectStarArtHelper::OpenActivity(items, param, nullptr, done));
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/contests/star_chest/ui/collect_star_item_view.h"
#include "activities/contests/star_chest/ui/collect_star_view_app.h"
#include "content/Catalog/Packages/art.activity.collect-star/Assets/Art/art_activity_collect_star_settlement_prefab_prefab.h"
#include "engine/routine.h"
#include "ui_binding/views/i_art_prefab.h"

namespace Corvane::Home::Level {
struct PopupLevelPassParam;
}

namespace ArtActivityCollectStar::Art {

class ArtActivityCollectStarSettlementPrefab final : public Gen::ActivityCollectStarSettlementPrefab {
public:
    static constexpr const char* StarState = "Effect_Boom_Star";
    // The stars' delays (seconds): before the first, between the first and second, between the
    // second and third; the end is told 0.3 s after the last.
    float star1Time = 0.3f;
    float star1To2Time = 0.35f;
    float star2To3Time = 0.35f;
    static constexpr float EndDelay = 0.3f;
    static constexpr const char* ItemTemplatePath =
        "Packages/art.activity.collect-star/Assets/Art/ActivityCollectStarCollectItem.view";

    void SetActivityData(const Logic::Object& value) override;
    void SetCollectItemData(const Logic::Object& value) override;
    void SetLevelType(const std::int32_t& levelType) override;

    // The stars the sequence shows for a count: 1 and 2 as given, anything else 3.
    static std::int32_t ShownStars(std::int32_t starCount);
    // The sequence's whole length for a count, to its end.
    float StarSeconds(std::int32_t starCount) const;
    static std::string TimeText(std::int32_t seconds);
    // The k-th of n shown items (1-based list position i) in a row of width w.
    static float ItemX(float width, std::int32_t shownCount, std::int32_t position);
    const std::vector<engine::Ref<CollectStarItemView>>& PlacedItems() const { return placed_; }

private:
    static engine::Routine PlayStar(engine::Ref<ArtActivityCollectStarSettlementPrefab> self,
                                    std::int32_t count);
    void ShowStar(std::int32_t index);

    std::vector<engine::Ref<CollectStarItemView>> placed_;
};

// The view classes and components. Once.
void RegisterCollectStarViews();

}  // namespace ArtActivityCollectStar::Art

namespace Corvane::Activity::Systems::CollectStar {

class CollectStarArtHelper {
public:
    static constexpr const char* SettlementPath =
        "Packages/art.activity.collect-star/Assets/Art/ArtActivityCollectStarSettlementPrefab.prefab";
    static constexpr const char* RouteName = "ArtActivityCollectStarSettlementPrefab.Open";
    static constexpr std::int32_t TitleTextId = 100106;
    static constexpr std::int32_t ContinueTextId = 100107;

    using CollectItems = std::vector<std::map<std::string, std::string>>;
    using Param = std::shared_ptr<Corvane::Home::Level::PopupLevelPassParam>;

    // Shows the settlement over the items and calls finishCb once on every way out; continue
    // marks the parameter's IsClickedContinue, the close button leaves it unset.
    static engine::Routine OpenActivity(CollectItems collectItems, Param param, std::function<void()> onShown,
                                        std::function<void()> finishCb);
    static engine::Routine OpenActivityUI(
        std::shared_ptr<ArtCore::IArtOpenContext> context, Logic::Object data,
        ArtCore::OpenResult<ArtActivityCollectStar::Art::ArtActivityCollectStarSettlementPrefab> callback);
    // One item per map in order; a count that is not an integer shows as 0, logged.
    static ArtActivityCollectStar::Def::CollectItemDataList GetCollectItemDatas(
        const CollectItems& collectItems);
    [[noreturn]] static void InvalidCall();

    // The level-pass screen of the modules' own levels and the event's components. At launch.
    static void Install();
};

}  // namespace Corvane::Activity::Systems::CollectStar
