#pragma once
// The shop cells' reward views.
//
// ArtCurrencyHelper: a currency icon with its amount, written from a reward record.
//
// ArtIAPRewardListView: a reward list drawn in the layout made for its length (see
// ChooseRewardLayout); a layout of more slots than items has its grid rebuilt to the item count.
// An empty list, or a view without layouts, hides the view.
//
// Main thread only.
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/currency/art_currency_view.h"
#include "shop/shop_view/art/iap_records.h"

namespace ArtIAPCell::View {

using Def::IAPRewardData;

class ArtCurrencyHelper : public engine::Behaviour {
public:
    engine::Ref<ArtCurrency::View::ArtCurrencyView> currencyView;

    // None leaves the view as it was.
    void SetRewardData(const std::optional<IAPRewardData>& item);
    void SetAssetId(std::int32_t assetId);
    // A new info object each time, so the amount always redraws.
    void SetAssetNum(std::int32_t num);
};

class ArtIAPRewardListView : public engine::Behaviour {
public:
    struct RewardLayout {
        int count = 0;
        engine::Ref<engine::GameObject> layout;
    };
    std::vector<RewardLayout> rewardLayouts;

    void SetRewardList(const std::vector<IAPRewardData>& items);
};

// Registers the reward views' components for view assets.
void RegisterArtRewardViewComponents();

}  // namespace ArtIAPCell::View
