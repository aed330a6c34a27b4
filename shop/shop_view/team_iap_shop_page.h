#pragma once
// The shop page of the home tab bar: the shop list built afresh each time the tab shows. It tells
// the shop view service that a shop tab exists, so openings that prefer the tab switch to it; a
// swipe or a tab press onto it sets the purchase reports' source.
#include <cstddef>
#include <string>

#include "engine/ref.h"
#include "ui_kit/scroll/ui_section_view.h"

namespace Corvane::IAP::Shop {

class IAPShopView;

class TeamIAPShopPage : public UI::UiSectionPage {
public:
    static constexpr const char* ShopTag = "shop";

    engine::Ref<IAPShopView> _shopView;

    void OnInit() override;
    void WillAppear() override;
    void WillDisappear() override;

protected:
    void OnDestroy() override;

private:
    void OnPageWillChange(int index, const std::string& reason);

    engine::Ref<UI::UiSectionView> _sectionView;
    std::size_t _pageWillChange = 0;
    bool _subscribed = false;
};

}  // namespace Corvane::IAP::Shop
