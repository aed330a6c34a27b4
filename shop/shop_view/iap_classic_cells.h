#pragma once
// The shop's classic cells, which fill their own texts, tag objects and currency views instead of
// an "art.iap" view: the coin cell (1), the pack cells (10, 11, 12, 16) and the pack cell with the
// weekend deal's timer (15). Their countdown is the product cell's: shown and ticking while the
// product's window runs out.
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "shop/shop_view/iap_cells.h"
#include "state/store/asset2.h"

namespace ArtCurrency::View {
class ArtCurrencyView;
}
namespace Corvane::Activity::Entrance::Ui {
class ActivityTimerView;
}

namespace Corvane::IAP::Shop::Cell {

// The corner tag: one object per tag type 1 to 4; the fourth carries the product's own tag text.
class IAPCellTagView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> tag1, tag2, tag3, tag4;
    engine::Ref<engine::ui::Text> tag4Text;

    void UpdateUI(const IAPCellMeta& meta);
};

// A pack's items other than coins, in the layout made for four, five or six of them; any other
// count leaves the view as it is.
class IAPShopCellRewardView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> fourLayoutViewRoot, fiveLayoutViewRoot, sixLayoutViewRoot;

    void SetRewards(const std::vector<ServerData::Model::Asset2>& items);
};

class IAPCell1 : public IAPProductCell {
protected:
    void Fill() override;
};

// The pack cells: tag, title, price, items and the coins.
class IAPClassicPackCell : public IAPProductCell {
public:
    engine::Ref<IAPCellTagView> tagView;
    engine::Ref<IAPShopCellRewardView> _rewardView;

protected:
    void Fill() override;
};

class IAPCell10 : public IAPClassicPackCell {};
class IAPCell11 : public IAPClassicPackCell {};
class IAPCell12 : public IAPClassicPackCell {};
class IAPCell16 : public IAPClassicPackCell {};

// A pack cell that counts down the weekend deal (activity 40) instead of the product's window.
class IAPCell15 : public IAPBaseCell {
public:
    static constexpr std::int32_t WeekendDealActivityType = 40;
    static constexpr std::int32_t OverStateTextId = 151309;

    engine::Ref<IAPCellTagView> tagView;
    engine::Ref<engine::ui::Text> title, price, coinNumText;
    std::vector<engine::Ref<ArtCurrency::View::ArtCurrencyView>> itemViews;
    engine::Ref<Activity::Entrance::Ui::ActivityTimerView> countDown;

    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    void Release() override;
};

// Registers the classic cells and their parts for view assets.
void RegisterClassicCellComponents();

}  // namespace Corvane::IAP::Shop::Cell
