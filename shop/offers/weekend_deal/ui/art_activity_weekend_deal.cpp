/*
 * Opens the weekend deal popup from its packaged view and registers the popup class and reward row
 * that this view is built from, which must happen before the first open.
 */
#include "shop/offers/weekend_deal/ui/art_activity_weekend_deal.h"

#include <utility>

#include "engine/ui/view/component_registry.h"
#include "shop/offers/weekend_deal/ui/art_reward_layout_view.h"

namespace ArtActivityWeekendDeal {

engine::Routine Open::WeekendDealUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, Logic::Object data,
                                    WeekendDealUIResult cb) {
    return ArtCore::IArtPrefab::Open<Gen::IActivityWeekendDealPopupPrefab>(
        std::move(ctx), WeekendDealPopupAddress, std::move(data),
        [cb = std::move(cb)](Gen::IActivityWeekendDealPopupPrefab* view, std::exception_ptr error) {
            // cb may be empty, in which case neither the view nor the error is passed on.
            if (cb) cb(view, std::move(error));
        });
}

void RegisterArtActivityWeekendDeal() {
    Gen::ActivityWeekendDealPopupPrefab::Register<Art::ArtActivityWeekendDealPopupPrefab>();
    engine::view::ComponentRegistry::Register<View::ArtRewardLayoutView>(
        "WeekendDealRewardLayoutView", [](engine::Component& c, const engine::view::ComponentFields& f) {
            auto& view = static_cast<View::ArtRewardLayoutView&>(c);
            // A field absent from the asset keeps the component's own value, 130 for the cell and
            // 20 for the gap unless changed before.
            view.cellSize = static_cast<float>(f.Number("cellSize", view.cellSize));
            view.spacing = static_cast<float>(f.Number("spacing", view.spacing));
        });
}

}  // namespace ArtActivityWeekendDeal
