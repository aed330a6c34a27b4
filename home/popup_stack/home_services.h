#pragma once
// What the feature modules' host asks of the home screen and its popups: entering the next
// level, the coin fly-in, toasts and the popups it opens for modules.
//
// Until the home screen is built, the service installed is HomeServicesStandIn: there is no
// home view to play on and no popup opens. A popup that never opens never closes, so its close
// callback runs at once, as after closing without a purchase; the coin fly-in ends at once. Its
// toasts are the game's TipsManager's. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "home/popup_stack/popup/asset_popup_param.h"
#include "state/rules/reward2.h"
#include "ui_binding/views/act_type.h"

namespace Corvane::Home {

enum class PopupTitleType : std::int32_t { RefillLife = 0, NoMoreLife = 1 };

// Where a level start came from; the home view starts the next level when the event
// "HomeViewShowNextLevel" carries one.
enum class PreGamePopupSource : std::int32_t {
    none = 0,
    home = 1,
    Level_failed = 2,
    story = 3,
    activity_bumper_duel = 8,
    zur = 9
};
inline constexpr const char* HomeViewShowNextLevelEvent = "HomeViewShowNextLevel";

// One request to show a granted reward (AssetsPopupHelper.Push). Built by the caller, read once.
struct AssetPopupData {
    // Required.
    ServerData::Model::Reward2 Reward;
    std::vector<ServerData::Model::Reward2> ExtraRewards;
    // At the claim, and (classic popup only) once its animations are over.
    std::function<void()> OnClick;
    std::function<void()> OnClose;
    std::int32_t TitleId = 151119;
    // The tip line (classic) or the button caption (art view).
    std::int32_t TipId = 104005;
    // Art view only, as are Delay, the prop and life points, the box paths and the curve points.
    std::int32_t DetailsId = 0;
    float Delay = 0;
    ArtConst::ArtAnchorType PropCollectPoint = ArtConst::ArtAnchorType::HomeLevelButton;
    ArtConst::ArtAnchorType LifeCollectPoint = ArtConst::ArtAnchorType::HomeTopLifeButtonIcon;
    ArtConst::ArtAnchorType CoinCollectPoint = ArtConst::ArtAnchorType::HomeTopCoinView;
    // Where a box flies from; zero = none.
    engine::Vector3 StartPoint{};
    bool IsBox = false;
    Popup::Assets::AssetsPopupScene FromScene = Popup::Assets::AssetsPopupScene::Home;
    Popup::Assets::BoxFlyType FlyType = Popup::Assets::BoxFlyType::HomeLevelBox;
    float InputScale = 0;
    std::string BoxBodyPath;
    std::string BoxOpenPath;
    std::string BoxClosePath;
    engine::Vector3 ControlPoint{};
    engine::Vector3 EndPoint{};
    // The art view moves the coins itself; none are flown for it.
    bool UseCoinMoveAni = false;
};

class IHomeServices {
public:
    virtual ~IHomeServices() = default;

    // HomeViewHelper: the play scene of the next level, when there is one.
    virtual void GotoNextLevel() = 0;
    virtual void PlayHomeCoinAnim(std::int32_t count, std::function<void()> finishCb) = 0;
    // TipsManager: a toast for `seconds`; ignored while another shows.
    virtual void ShowTips(const std::string& text, float seconds) = 0;
    // RefillLivesPopupUtil.
    virtual void ShowRefillLivesPopup(PopupTitleType titleType, std::int32_t fromScene,
                                      std::function<void()> callback) = 0;
    // The buy-booster popup of an asset id; `onClose(isBuySuccess)` when it closes.
    virtual void PushBuyPropPopup(std::int32_t showType, std::function<void(bool isBuySuccess)> onClose) = 0;
    // The purchase-success popup of a reward text.
    virtual void PushPurchaseSuccessPopup(const std::string& rewardStr, std::function<void()> onClose) = 0;
    // AssetsPopupHelper: `loadFinished` once it has loaded, `finishCb` once it has finished.
    virtual void PushAssetsPopup(const AssetPopupData& data, std::function<void()> finishCb,
                                 std::function<void()> loadFinished) = 0;

    static IHomeServices& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<IHomeServices> services);
};

class HomeServicesStandIn final : public IHomeServices {
public:
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t count, std::function<void()> finishCb) override;
    void ShowTips(const std::string& text, float seconds) override;
    // Closes at once without a life gained, so a caller waiting on it goes on.
    void ShowRefillLivesPopup(PopupTitleType, std::int32_t, std::function<void()> callback) override {
        if (callback) callback();
    }
    void PushBuyPropPopup(std::int32_t showType, std::function<void(bool)> onClose) override;
    void PushPurchaseSuccessPopup(const std::string& rewardStr, std::function<void()> onClose) override;
    void PushAssetsPopup(const AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()> loadFinished) override;
};

}  // namespace Corvane::Home
