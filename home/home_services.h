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

namespace Corvane::Home {

enum class PopupTitleType : std::int32_t { RefillLife = 0, NoMoreLife = 1 };

// Where a level start came from; the home view starts the next level when the event
// "HomeViewShowNextLevel" carries one.
enum class PreGamePopupSource : std::int32_t { none = 0, home = 1, Level_failed = 2, story = 3, zur = 9 };
inline constexpr const char* HomeViewShowNextLevelEvent = "HomeViewShowNextLevel";

// The asset popup's content: the reward text and its text ids.
struct AssetPopupData {
    std::string Reward;
    std::int32_t TitleId = 0;
    std::int32_t TipId = 0;
    std::int32_t DetailsId = 0;
    std::function<void()> OnClick;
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
