#pragma once
// The pages of an offer banner. Every cell fills its title, description, button and red badge
// from its offer and buys the product on its button (the pass cell opens the pass's purchase
// screen instead); one purchase at a time per cell.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ref.h"
#include "shop/banner/iap_banner_meta.h"
#include "shop/banner/ui/iap_banner_parts.h"
#include "shop/shop_view/art/iap_records.h"
#include "ui_kit/scroll/ui_page_view.h"

namespace Corvane::Activity::Entrance::Ui {
class ActivityTimerView;
}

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

// The classic cell with the weekend deal's countdown, for rows whose countdown type is 1.
class IAPBannerCell15And16 : public BaseIAPBannerCell {
public:
    static constexpr std::int32_t WeekendDealActivityType = 40;
    static constexpr std::int32_t OverStateTextId = 151309;

    engine::Ref<SubComponents::IAPBannerProductAssets> productAssets;
    engine::Ref<Activity::Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<SubComponents::IAPBannerBonus> bonus;
    void UpdateUi(const UiPageViewMeta& viewMeta) override;
    void Release() override;
};

// What the pass's purchase screen needs from a banner: what a purchase runs and whom to report.
struct PassBuyRequest {
    std::function<void()> BuySuccessContinue;
    std::function<void()> BuySuccessClose;
    std::string IapMedia;
    std::string IapSource;
};

// The pass's cell: a tap opens the pass's purchase screen instead of buying at once. The screen
// lives above the banner, so the pass hands its opener over at start-up.
class IAPBannerCell11And12 : public BaseIAPBannerCell {
public:
    static constexpr const char* DefaultButtonText = "Activate";
    // Opens the purchase screen; onClose runs once it has closed, bought or not.
    using BuyPopupOpener = std::function<void(PassBuyRequest request, std::function<void()> onClose)>;
    static void SetBuyPopupOpener(BuyPopupOpener opener);

    engine::Ref<SubComponents::IAPBannerBonus> bonus;
    void UpdateUi(const UiPageViewMeta& viewMeta) override;
    void HandleCellClick(std::function<void()> cellFail, std::function<void()> cellSucceed) override;
    std::string GetButtonText() override;

private:
    std::function<void()> _cellFail;
    std::function<void()> _cellSucceed;
    bool _buySuccess = false;
};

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
