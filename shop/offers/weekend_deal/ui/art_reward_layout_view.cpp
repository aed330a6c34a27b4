/*
 * Builds a centred row of reward icons, turning the loose list into reward data and each entry
 * into a child object placed by its index.
 */
#include "shop/offers/weekend_deal/ui/art_reward_layout_view.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "home/currency/art_currency_view.h"

namespace ArtActivityWeekendDeal::View {

void ArtRewardLayoutView::SetRewards(const Logic::Object& rewards) {
    SetRewards(ArtReward::Def::ReadRewardList(rewards));
}

void ArtRewardLayoutView::SetRewards(const std::vector<ArtReward::Def::RewardData>& rewards) {
    auto* self = GetGameObject();
    if (rewards.empty()) {
        self->SetActive(false);
        return;
    }
    self->SetActive(true);
    // The list must not be empty here, as size() - 1 is unsigned and would wrap. Three items give
    // 3 * 130 + 2 * 20 = 430.
    const float width =
        static_cast<float>(rewards.size()) * cellSize + static_cast<float>(rewards.size() - 1) * spacing;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        auto* rect = engine::ui::RectTransform::Create("Reward" + std::to_string(i), self);
        rect->SetSizeDelta({cellSize, cellSize});
        // With three items, x is -215 + 65 + i * 150, so the icons sit at -150, 0 and 150.
        rect->SetAnchoredPosition(
            {-width / 2 + cellSize / 2 + static_cast<float>(i) * (cellSize + spacing), 0});
        auto* currency = rect->GetGameObject()->AddComponent<ArtCurrency::View::ArtCurrencyView>();
        currency->SetCurrencyType(rewards[i].Type);
        currency->SetInfo(rewards[i].Info);
    }
}

}  // namespace ArtActivityWeekendDeal::View
