/*
 * Shows a list of rewards in one of several prepared layouts. SetRewardList hides the layouts,
 * lets ChooseRewardLayout pick one by count, rebuilds its grid if it holds too many views, then
 * fills the views in order and shows the layout. ArtCurrencyHelper does the same filling for a
 * single currency view. The registration at the end reads the layouts and grid settings from the
 * view asset.
 */
#include "shop/shop_view/art/art_reward_list_view.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "shop/shop_view/art/art_reward_layout.h"
#include "ui_kit/views/art_grid_layout.h"

namespace ArtIAPCell::View {

namespace {

using ArtCurrency::View::ArtCurrencyView;

// Objects being destroyed can still turn up in the search, so each view is checked from its own
// object up to, but not including, the root. Without this, views of a grid just cleared would be
// counted and filled along with the new ones.
std::vector<ArtCurrencyView*> LiveCurrencyViews(engine::GameObject* root) {
    std::vector<ArtCurrencyView*> views;
    for (auto* view : root->GetComponentsInChildren<ArtCurrencyView>(true)) {
        bool dying = false;
        for (auto* go = view->GetGameObject(); go && go != root; go = go->Parent())
            dying |= go->DestroyPending();
        if (!dying) views.push_back(view);
    }
    return views;
}

}  // namespace

void ArtCurrencyHelper::SetRewardData(const std::optional<IAPRewardData>& item) {
    // None leaves the view showing what it had.
    if (!item) return;
    SetAssetId(item->RewardId);
    SetAssetNum(item->Num);
}

void ArtCurrencyHelper::SetAssetId(std::int32_t assetId) {
    if (currencyView) currencyView->SetCurrencyType(assetId);
}

void ArtCurrencyHelper::SetAssetNum(std::int32_t num) {
    if (currencyView)
        currencyView->SetInfo(
            std::make_shared<ArtCurrency::Def::CurrencyInfo>(ArtCurrency::Def::CurrencyInfo{num}));
}

void ArtIAPRewardListView::SetRewardList(const std::vector<IAPRewardData>& items) {
    if (items.empty() || rewardLayouts.empty()) {
        GetGameObject()->SetActive(false);
        return;
    }
    std::vector<int> counts;
    std::vector<engine::GameObject*> objects;
    // Both lists grow together, so the chosen index fits objects but not rewardLayouts: if the
    // second of three entries has no object, index 1 means the third entry.
    for (const auto& entry : rewardLayouts) {
        auto* object = entry.layout.Get();
        if (!object) continue;
        object->SetActive(false);
        counts.push_back(entry.count);
        objects.push_back(object);
    }
    const int n = static_cast<int>(items.size());
    const auto chosen = ChooseRewardLayout(counts, n);
    // When no layout fits, such as 4 items with layouts for 3 and 5, all of them stay hidden.
    if (!chosen) return;
    engine::GameObject* layout = objects[*chosen];
    auto views = LiveCurrencyViews(layout);
    // Taken when the smallest layout is still too big, say 2 items on 3 views: the grid is laid
    // out again for n. The views must then be collected anew, as the old pointers belong to the
    // cleared children.
    if (n < static_cast<int>(views.size())) {
        if (auto grid = layout->GetComponentsInChildren<ArtCore::ArtGridLayoutView>(true); !grid.empty()) {
            grid.front()->ClearAllChild();
            grid.front()->totalCount = n;
            grid.front()->Layout();
            views = LiveCurrencyViews(layout);
        }
    }
    // Items beyond the last view are not shown: 7 items in a largest layout of 5 views show the
    // first 5.
    for (std::size_t i = 0; i < views.size() && i < items.size(); ++i) {
        views[i]->SetCurrencyType(items[i].RewardId);
        views[i]->SetInfo(
            std::make_shared<ArtCurrency::Def::CurrencyInfo>(ArtCurrency::Def::CurrencyInfo{items[i].Num}));
    }
    // Shown last, once its views hold the new values.
    layout->SetActive(true);
}

void RegisterArtRewardViewComponents() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<ArtCurrencyHelper>(
        "ArtCurrencyHelper", [](engine::Component& c, const ComponentFields& f) {
            static_cast<ArtCurrencyHelper&>(c).currencyView = f.RefAs<ArtCurrencyView>("currencyView");
        });
    engine::view::ComponentRegistry::Register<ArtRewardLayoutView>(
        "ArtRewardLayoutView", [](engine::Component& c, const ComponentFields& f) {
            auto& layout = static_cast<ArtRewardLayoutView&>(c);
            layout.xMaxCount = f.Int("xMaxCount", layout.xMaxCount);
            layout.yMaxCount = f.Int("yMaxCount", layout.yMaxCount);
            layout.dirX = engine::view::Float(f, "dirX", layout.dirX);
            layout.dirY = engine::view::Float(f, "dirY", layout.dirY);
            const auto zero = f.Numbers("zeroPoint");
            // Anything but exactly three numbers leaves the default point.
            if (zero.size() == 3)
                layout.zeroPoint = {static_cast<float>(zero[0]), static_cast<float>(zero[1]),
                                    static_cast<float>(zero[2])};
        });
    engine::view::ComponentRegistry::Register<ArtIAPRewardListView>(
        "ArtIAPRewardListView", [](engine::Component& c, const ComponentFields& f) {
            auto& list = static_cast<ArtIAPRewardListView&>(c);
            // Asset order is kept, and it matters: of two layouts with the same exact count, the
            // later one is chosen.
            for (const ComponentFields& entry : f.Items("rewardLayouts"))
                list.rewardLayouts.push_back({entry.Int("count"), entry.RefObject("layout")});
        });
}

}  // namespace ArtIAPCell::View
