#include "shop/shop_view/shop_view_components.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/view/base_coin_view.h"
#include "shop/iap_shop.h"
#include "shop/shop_view/art/art_card_bubble.h"
#include "shop/shop_view/art/art_reward_list_view.h"
#include "shop/shop_view/iap_art_cells.h"
#include "shop/shop_view/iap_cell_makers.h"
#include "shop/shop_view/iap_cells.h"
#include "shop/shop_view/iap_classic_cells.h"
#include "shop/shop_view/iap_coin_view.h"
#include "shop/shop_view/iap_shop_view.h"
#include "shop/shop_view/team_iap_shop_page.h"
#include "ui_kit/views/art_view_template.h"

namespace Corvane::IAP::Shop {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

void ApplyCellFields(Cell::IAPBaseCell& cell, const ComponentFields& f) {
    cell.cellButton = f.RefAs<engine::ui::Button>("cellButton");
    if (engine::Component* bg = f.Ref("bg"))
        cell.bg = dynamic_cast<engine::ui::RectTransform*>(bg->GetTransform());
}

void ApplyShopView(engine::Component& c, const ComponentFields& f) {
    auto& view = static_cast<IAPShopView&>(c);
    view.scrollView = f.RefAs<UI::IAPScrollView>("scrollView");
    if (!view.scrollView) return;
    for (const ComponentFields& entry : f.Items("sampleCells")) {
        auto asset = ArtCore::ArtViewTemplate::Parse(entry, "prefab");
        if (!asset) continue;
        const int type = entry.Int("type");
        view.scrollView->sampleCells.push_back({type, [asset, type](engine::GameObject* parent) {
                                                    engine::GameObject* made = asset->Instantiate(parent);
                                                    if (auto* cell = made->GetComponent<UI::BaseScrollCell>())
                                                        return cell;
                                                    // A cell type owned above the shop.
                                                    if (UI::BaseScrollCell* cell =
                                                            Cell::IAPCellMakers::Make(type, *made))
                                                        return cell;
                                                    return made->AddComponent<UI::BaseScrollCell>();
                                                }});
    }
}

}  // namespace

void RegisterShopViewComponents() {
    ArtIAPCell::Art::RegisterArtCardBubbleComponent();
    ArtIAPCell::View::RegisterArtRewardViewComponents();
    Cell::RegisterArtCellComponents();
    Cell::RegisterClassicCellComponents();
    ComponentRegistry::Register<Corvane::Shop::IAPShop>(
        "IAPShop", [](engine::Component& c, const ComponentFields& f) {
            auto& shop = static_cast<Corvane::Shop::IAPShop&>(c);
            shop.ApplyTemplateFields(f);
            std::vector<engine::Ref<Home::View::BaseCoinView>> counters;
            for (const char* name : {"coinView", "artCoinView"})
                if (auto* counter = f.RefAs<Home::View::BaseCoinView>(name)) counters.emplace_back(counter);
            shop.initCoinViews = [counters] {
                for (const auto& counter : counters)
                    if (auto* c = counter.Get()) c->Init();
            };
            shop.updateCoinViews = [counters] {
                for (const auto& counter : counters)
                    if (auto* c = counter.Get()) c->UpdateCoinCount();
            };
            if (auto* button = f.RefAs<engine::ui::Button>("closeButton")) {
                engine::Ref<Corvane::Shop::IAPShop> self = &shop;
                button->onClick.Add([self] {
                    if (self) self->OnClickCloseBtn();
                });
            }
        });
    ComponentRegistry::Register<IAPShopView>("IAPShopView", ApplyShopView);
    ComponentRegistry::Register<Cell::IAPProductCell>(
        "IAPProductCell", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<Cell::IAPProductCell&>(c);
            ApplyCellFields(cell, f);
            cell.title = f.RefAs<engine::ui::Text>("title");
            cell.coin = f.RefAs<engine::ui::Text>("coin");
            cell.price = f.RefAs<engine::ui::Text>("price");
            cell.tagText = f.RefAs<engine::ui::Text>("tagText");
            cell.redTag = f.RefObject("redTag");
            cell.purpleTag = f.RefObject("purpleTag");
            cell.countDown = f.RefAs<engine::ui::Text>("countDown");
            cell.countDownRoot = f.RefObject("countDownRoot");
            cell.items = f.RefAs<engine::ui::Text>("items");
        });
    ComponentRegistry::Register<Cell::IAPMoreCell>(
        "IAPMoreCell", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<Cell::IAPMoreCell&>(c);
            cell.moreButton = f.RefAs<engine::ui::Button>("moreButton");
            if (engine::Component* bg = f.Ref("bg"))
                cell.bg = dynamic_cast<engine::ui::RectTransform*>(bg->GetTransform());
        });
    ComponentRegistry::Register<UI::BaseScrollCell>(
        "IAPFixedCell", [](engine::Component& c, const ComponentFields& f) {
            if (engine::Component* bg = f.Ref("bg"))
                static_cast<UI::BaseScrollCell&>(c).bg =
                    dynamic_cast<engine::ui::RectTransform*>(bg->GetTransform());
        });
    ComponentRegistry::Register<TeamIAPShopPage>(
        "TeamIAPShopPage", [](engine::Component& c, const ComponentFields& f) {
            auto& page = static_cast<TeamIAPShopPage&>(c);
            page._shopView = f.RefAs<IAPShopView>("shopView");
            page.shopScrollView = f.RefObject("shopScrollView");
            page.coinView = f.RefAs<Home::View::BaseCoinView>("coinView");
            page.artCoinView = f.RefAs<Home::View::BaseCoinView>("artCoinView");
        });
    ComponentRegistry::Register<TeamIAPTopHeightLayout>(
        "TeamIAPTopHeightLayout", [](engine::Component& c, const ComponentFields& f) {
            auto& layout = static_cast<TeamIAPTopHeightLayout&>(c);
            layout.headerGo = f.RefObject("headerGo");
            layout.TopOffsetLayout = f.Bool("TopOffsetLayout");
            layout.TopOffset = engine::view::Float(f, "TopOffset");
        });
    ComponentRegistry::Register<View::IAPCoinView>(
        "IAPCoinView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<View::IAPCoinView&>(c);
            view.buttonGo = f.RefObject("buttonGo");
            view.button = f.RefAs<engine::ui::Button>("button");
            view.iapSource = f.String("iapSource");
            view.startPage = f.String("startPage");
            view.initiativeEntryShop = f.Bool("initiativeEntryShop");
        });
}

}  // namespace Corvane::IAP::Shop
