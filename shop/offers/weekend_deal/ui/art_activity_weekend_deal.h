#pragma once
// The view package "art.activity.weekenddeal": the weekend deal popup, its texts, reward row and
// countdown filled from data keys, its close and buy buttons reported as the action keys
// "actionOnCloseBtnClick" and "actionOnBuyClick". The opener does the rest.
//
//   co_yield ArtActivityWeekendDeal::Open::WeekendDealUI(ctx, {}, [](auto* view, std::exception_ptr e)
//   {...});
//
// Main thread only.
#include <exception>
#include <functional>
#include <memory>

#include "content/Catalog/Packages/art.activity.weekenddeal/Assets/Prefab/art_activity_weekend_deal_popup_prefab_prefab.h"
#include "engine/routine.h"

namespace ArtActivityWeekendDeal {

inline constexpr const char* PackageName = "art.activity.weekenddeal";
inline constexpr const char* WeekendDealPopupAddress =
    "Packages/art.activity.weekenddeal/Assets/Prefab/ArtActivityWeekendDealPopupPrefab.view";

namespace Art {
// The buy press is the opener's to handle.
class ArtActivityWeekendDealPopupPrefab : public Gen::ActivityWeekendDealPopupPrefab {};
}  // namespace Art

namespace Open {
using WeekendDealUIResult = std::function<void(Gen::IActivityWeekendDealPopupPrefab*, std::exception_ptr)>;
// No parent; `cb` gets the view or the open's error, once.
engine::Routine WeekendDealUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                              WeekendDealUIResult cb);
}  // namespace Open

// The view class and the reward row's component, for the view asset. Once, at start-up.
void RegisterArtActivityWeekendDeal();

}  // namespace ArtActivityWeekendDeal
