#pragma once
// The shop page of the home tab bar: the shop list built afresh each time the tab shows. It tells
// the shop view service that a shop tab exists, so openings that prefer the tab switch to it; a
// swipe or a tab press onto it sets the purchase reports' source. Its sample cells show no appear
// animation. TeamIAPTopHeightLayout trims the page's header on a short screen without a top inset.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "ui_kit/scroll/ui_section_view.h"

namespace Corvane::Home::View {
class BaseCoinView;
}

namespace Corvane::IAP::Shop {

class IAPShopView;

class TeamIAPShopPage : public UI::UiSectionPage {
public:
    static constexpr const char* ShopTag = "shop";

    engine::Ref<IAPShopView> _shopView;
    // Holds the list's scroll view and its sample cells.
    engine::Ref<engine::GameObject> shopScrollView;
    engine::Ref<Home::View::BaseCoinView> coinView;
    engine::Ref<Home::View::BaseCoinView> artCoinView;

    void OnInit() override;
    void WillAppear() override;
    void WillDisappear() override;
    // After every rebuild of the list: the buttons' pictures draw on the default layer.
    void ChangeBtnLayer();
    // Every live page's counters show the balance: a purchase effect whose coins landed elsewhere
    // (the classic reward popup flies them to the home page's bar) leaves them held otherwise.
    static void ShowBalanceOnEveryPage();

protected:
    void OnDestroy() override;

private:
    void OnPageWillChange(int index, const std::string& reason);

    engine::Ref<UI::UiSectionView> _sectionView;
    std::size_t _pageWillChange = 0;
    bool _subscribed = false;
    static std::vector<engine::Ref<TeamIAPShopPage>>& Pages();
};

class TeamIAPTopHeightLayout : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> headerGo;
    bool TopOffsetLayout = false;
    float TopOffset = 0;

protected:
    void Awake() override;
};

}  // namespace Corvane::IAP::Shop
