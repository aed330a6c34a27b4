#pragma once
// The pages of an offer banner. Every cell fills its title, description, price button and red
// badge from its offer and buys the product on its button; one purchase at a time per cell.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ref.h"
#include "shop/banner/iap_banner_meta.h"
#include "shop/banner/ui/iap_banner_parts.h"
#include "shop/shop_view/art/iap_records.h"
#include "ui_kit/scroll/ui_page_view.h"

namespace Corvane::IAP::IAPBanner::Ui {

using Infrastructure::Component::UiPageView::UiPageViewCell;
using Infrastructure::Component::UiPageView::UiPageViewMeta;

// A page meta of the banner: the offer rides along with the cell asset's address.
UiPageViewMeta MakePageMeta(const std::shared_ptr<Corvane::Shop::IAPBannerMeta>& meta);
std::shared_ptr<Corvane::Shop::IAPBannerMeta> OfferOf(const UiPageViewMeta& viewMeta);

class BaseIAPBannerCell : public UiPageViewCell {
public:
    static constexpr const char* DefaultTitle = "Special Offer";
    static constexpr const char* DefaultTag = "10% OFF";

    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> desText;
    engine::Ref<engine::ui::Text> buttonText;
    engine::Ref<SubComponents::RedCircleTag> redCircleTag;
    std::shared_ptr<Corvane::Shop::IAPBannerMeta> IAPBannerMeta;

    void UpdateUi(const UiPageViewMeta& viewMeta) override;
    void OnClickBtn();
    virtual void HandleCellClick(std::function<void()> cellFail, std::function<void()> cellSucceed);
    virtual std::string GetButtonText();
    std::string Title() const;
    bool CanClick() const { return _canClick; }

protected:
    void BuyProduct(std::function<void()> cellFail, std::function<void()> cellSucceed);
    bool Filled() const { return IAPBannerMeta && IAPBannerMeta->ViewData; }

private:
    bool _canClick = true;
};

// The classic cells: coins and items of the product and the chance bonus.
class IAPBannerCell1And2 : public BaseIAPBannerCell {
public:
    engine::Ref<SubComponents::IAPBannerProductAssets> productAssets;
    engine::Ref<SubComponents::IAPBannerBonus> bonus;
    void UpdateUi(const UiPageViewMeta& viewMeta) override;
};

class IAPBannerCell31 : public IAPBannerCell1And2 {};

// The art normal cell of the "art.iap" package inside a banner page.
class IAPBannerCell102 : public BaseIAPBannerCell {
public:
    static constexpr const char* SetDataContext = "IAPBannerCell102.SetData";
    void UpdateUi(const UiPageViewMeta& viewMeta) override;

private:
    bool _wired = false;
};

// The art pass cell: the right box for lives, else the host's extra reward, with the offer's
// description and price.
class IAPBannerCell103 : public BaseIAPBannerCell {
public:
    static constexpr const char* SetDataContext = "IAPBannerCell103.SetData";
    void UpdateUi(const UiPageViewMeta& viewMeta) override;

private:
    bool _wired = false;
};

// The art weekend deal cell: the host's extra reward and the time left in the deal's loop.
class IAPBannerCell104 : public BaseIAPBannerCell {
public:
    static constexpr const char* SetDataContext = "IAPBannerCell104.SetData";
    static constexpr std::int32_t WeekendDealActivityType = 40;
    void UpdateUi(const UiPageViewMeta& viewMeta) override;
    ArtIAPCell::Def::IAPBasicCellData BasicData(std::int32_t loopSecondsLeft) const;

private:
    bool _wired = false;
};

// One of three cells by the offer's chance.
class IAPBannerCellMapper : public UiPageViewCell {
public:
    engine::Ref<BaseIAPBannerCell> cellTypeByLife;
    engine::Ref<BaseIAPBannerCell> cellTypeByProp;
    engine::Ref<BaseIAPBannerCell> cellTypeByNoSpace;
    engine::Ref<BaseIAPBannerCell> currentCellType;
    void UpdateUi(const UiPageViewMeta& viewMeta) override;
};

}  // namespace Corvane::IAP::IAPBanner::Ui
