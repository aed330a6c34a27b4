#pragma once
// How other screens and feature modules open the shop: the shop tab when the home screen has one
// and the caller prefers it, else the shop popup; and the product groups the next shop to appear
// scrolls to. Lives on the bootstrap object.
//
//   service->ShowShopView(/*tabFirst=*/true, "homepage", "top_add_coin", /*initiativeEntryShop=*/true);
#include <string>

#include "modules/strategy/zur_shop_interface.h"

namespace Corvane::IAP::Shop {

class IAPShopViewService final : public Zur::ZurAppService<ZurShopInterface::App>,
                                 public ZurShopInterface::Gen::IShopViewService {
public:
    static constexpr const char* CardPackGroups = "cardpack_01|cardpack_02|cardpack_03";
    static constexpr const char* RouteContextName = "IAPShopViewService.ShowShopView";

    IAPShopViewService() : ZurAppService(ZurShopInterface::App::Instance()) {}

    void ShowShopView(bool tabFirst, std::string startPage, std::string iapSource,
                      bool initiativeEntryShop) override;
    void ShowShopViewAndScrollToCardPack(bool tabFirst, std::string startPage, std::string iapSource,
                                         bool initiativeEntryShop) override;
    void MarkTabShopView() override { _hasTabShopView = true; }
    void SetScrollToGroupId(std::string groupId) override { _groupId = std::move(groupId); }
    std::string GetAndResetScrollToGroupId() override;

    bool HasTabShopView() const { return _hasTabShopView; }

private:
    std::string _groupId;
    bool _hasTabShopView = false;
};

}  // namespace Corvane::IAP::Shop
