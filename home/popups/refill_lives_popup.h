#pragma once
// The out-of-lives popups: a full refill for coins, a rewarded ad, an offer banner, or (in a
// team) the free lives team mates sent. RefillLivesPopupUtil picks the team popup when teams are
// switched on, else the plain one; both show the lives, the time to the next life and the refill
// price through NoMoreSpaceElementView.
//
//   RefillLivesPopupUtil::ShowRefillLivesPopup(PopupTitleType::NoMoreLife, 1, [] { ... });
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/hide_ad_banner_in_popup.h"
#include "home/popup_stack/popup/popup_base.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Corvane::Shop {
class IAPBannerView;
}

namespace Corvane::Home::Popup {

enum class NoMoreSpacePopupTitleType : std::int32_t { RefillLife = 0, NoMoreLife = 1 };
enum class NoMoreSpacePopupFromScene : std::int32_t { HomeScene = 0, CorePlayScene = 1 };

class PopupNoMoreSpaceParam : public PopupNoneParam {
public:
    NoMoreSpacePopupTitleType PopupTitleType = NoMoreSpacePopupTitleType::RefillLife;
    NoMoreSpacePopupFromScene FromScene = NoMoreSpacePopupFromScene::HomeScene;
};

// The texts of both popups, by text id with the English fallback.
struct RefillLivesTexts {
    static constexpr std::int32_t RefillLifeTitleId = 102001;
    static constexpr const char* RefillLifeTitle = "Refill Lives!";
    static constexpr std::int32_t NoMoreLifeTitleId = 102002;
    static constexpr const char* NoMoreLifeTitle = "No More Lives!";
    static constexpr std::int32_t RefillButtonId = 104007;
    static constexpr const char* RefillButton = "Refill         <sprite index=5> {0}";
    static constexpr std::int32_t CoinsShortId = 103000;
    static constexpr const char* CoinsShort = "Not enough coins";
    static constexpr std::int32_t NoFreeLivesId = 700075;
    static constexpr const char* NoFreeLives = "You don't have any free lives.";
};

// The content block: title, hearts, countdown and refill price, refreshed while shown.
class NoMoreSpaceElementView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> countDownText;
    engine::Ref<engine::ui::Text> refillCoinText;
    engine::Ref<engine::ui::Text> heartText;
    engine::Ref<engine::ui::Text> titleText;

    void Show(NoMoreSpacePopupTitleType titleType);
    void Hide();
    void RefreshUi();
    bool Listening() const { return listening_; }

protected:
    void OnDestroy() override;

private:
    NoMoreSpacePopupTitleType _titleType = NoMoreSpacePopupTitleType::RefillLife;
    bool listening_ = false;
};

// What both popups share: the refill for coins, the shop, the offer banner and the guard
// against a second purchase tap.
class RefillLivesPopupBase : public PopupBaseV2<PopupNoMoreSpaceParam>, public IHideAdBannerInPopup {
public:
    static constexpr const char* BannerStartPage = "life";
    static constexpr const char* BannerChance = "coin_buy_life";
    static constexpr float CoinGuardSeconds = 0.1f;
    static constexpr float AdGuardSeconds = 0.5f;
    static constexpr float ToastSeconds = 3;

    engine::Ref<engine::GameObject> bannerWithAdParent;

    bool CanBeReusable() override { return false; }
    engine::Vector3 GetContentScale() override;
    // The banner ad gives way while an offer banner shows here.
    bool ShouldHideAdBanner() override { return _iapBannerView != nullptr; }
    bool ShouldRecoverAdBanner() override { return _iapBannerView != nullptr; }

    void OnRefillButtonClicked();
    void OnCloseButtonClicked();
    void JumpIAPShop(std::function<void()> closeAction);
    // The offer banner's purchase.
    void OnBannerBought();

    bool IsClickedBuy() const { return _isClickedBuy; }
    Shop::IAPBannerView* Banner() const { return _iapBannerView; }
    bool FromPlayScene() const;

protected:
    void OnFinish() override;
    void DidAppear() override;

    virtual const char* ShopStartPage() const = 0;
    void ShowBanner(engine::GameObject* parent);
    void RestoreContentPosition();
    void GuardFor(float seconds);
    void Close();
    static void Toast(std::int32_t id, const char* fallback);

    bool _isClickedBuy = false;
    bool _closing = false;
    Shop::IAPBannerView* _iapBannerView = nullptr;
    engine::Ref<engine::GameObject> _iapBannerObject;
    engine::Vector3 _contentOriginPos{};
    bool _contentOriginRecorded = false;
};

class NoMoreSpacePopup : public RefillLivesPopupBase {
public:
    static constexpr const char* RewardAdChance = "reward_buy_life";

    engine::Ref<NoMoreSpaceElementView> elementView;
    engine::Ref<NoMoreSpaceElementView> adElementView;
    engine::Ref<engine::GameObject> bannerWithoutAdParent;

    void OnWatchAdButtonClicked();
    bool CanShowRewardAd() const { return _canShowRewardAd; }

protected:
    void OnInit() override;
    void WillAppear() override;
    void WillDisappear() override;
    const char* ShopStartPage() const override { return "life"; }

private:
    bool _canShowRewardAd = false;
};

class RefillLivesTeamPopup : public RefillLivesPopupBase {
public:
    engine::Ref<NoMoreSpaceElementView> adElementView;
    engine::Ref<engine::GameObject> corePlayHasFreeLifeView;
    engine::Ref<engine::ui::Text> corePlayHasFreeLifeCount;
    engine::Ref<engine::GameObject> corePlayNoFreeLifeView;
    engine::Ref<engine::GameObject> homeFreeLifeView;
    engine::Ref<engine::ui::Text> homeFreeLifeCount;
    engine::Ref<engine::GameObject> homeFreeLifeRedDotView;

    void OnTeamUseFreeLivesBtnClicked();
    void OnTeamNoFreeLivesBtnClicked();
    void OnHomeFreeLivesBtnClicked();

    // The free lives that can be used now: as many as were sent, but no more than the lives
    // missing; never negative.
    static std::int32_t UsableFreeLives(std::int32_t sent);
    bool UsingFreeLives() const { return _usingFreeLives; }

protected:
    void OnInit() override;
    void WillAppear() override;
    void WillDisappear() override;
    const char* ShopStartPage() const override { return "coreplay"; }

private:
    // One use of the free lives at a time: a second tap while the answers are out is ignored.
    bool _usingFreeLives = false;
};

class RefillLivesPopupUtil {
public:
    RefillLivesPopupUtil() = delete;

    // The team popup when teams are switched on, else the plain one. A popup that cannot open
    // is logged and `popupCloseAction` runs at once, so a caller waiting on it goes on.
    static void Show(std::shared_ptr<PopupNoMoreSpaceParam> param, std::function<void()> popupCloseAction);
    // `fromScene`: 0 the home scene, 1 the play scene.
    static void ShowRefillLivesPopup(PopupTitleType titleType, std::int32_t fromScene,
                                     std::function<void()> callback);
};

}  // namespace Corvane::Home::Popup
