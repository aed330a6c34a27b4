#pragma once
// The level popups the play screen opens itself: the out-of-space offer at a full tray, the
// in-level settings and the buy-booster offer of an empty booster button. Each takes its
// parameter record, fills the out fields and then calls `onClose`, which reads them.
//
//   auto param = std::make_shared<PopupOutOfSpaceParam>();
//   param->ReviveNumber = revives;
//   IPlayPopups::Instance().ShowOutOfSpacePopup(param, [param] { if (param->IsClickedContinue) ... });
//
// The level popups install themselves with SetInstance. Until then PlayPopupsStandIn is
// installed: no popup opens and each closes at once untouched, so the player gives up at a
// full tray, does not quit and buys nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "state/store/asset_enum.h"
#include "ui_binding/views/act_type.h"

namespace Corvane::GamePlayer::View {

struct PopupOutOfSpaceParam {
    // In: revives bought at step prices in this level.
    std::int32_t ReviveNumber = 0;
    // In: pays for the chosen revive (an AssetEnum id) before the offer closes; false when the
    // payment failed, and the offer then stays open. Sets IsPaid when it went through.
    std::function<bool(std::int32_t assetEnum)> PayRevive;
    // Out: the revive chosen, an AssetEnum id.
    std::int32_t AssetEnum = 0;
    // Out: the player continues.
    bool IsClickedContinue = false;
    // Out: PayRevive went through; a continue without it is paid once the offer has closed.
    bool IsPaid = false;
};

struct CorePlaySettingsPopupParam {
    // Out: the player pressed quit.
    bool ShouldQuit = false;
};

struct BuyPropPopupParam {
    ServerData::Actions::AssetEnum ShowType = ServerData::Actions::AssetEnum::none;
    // Where a bought booster flies to.
    ArtConst::ArtAnchorType ArtAnchorType = ArtConst::ArtAnchorType::None;
    // The reason the purchase reports.
    std::string Source = "prop";
    // Out: the purchase went through.
    bool IsBuySuccess = false;
};

class IPlayPopups {
public:
    using Close = std::function<void()>;

    virtual ~IPlayPopups() = default;
    virtual void ShowOutOfSpacePopup(std::shared_ptr<PopupOutOfSpaceParam> param, Close onClose) = 0;
    virtual void ShowCorePlaySettingsPopup(std::shared_ptr<CorePlaySettingsPopupParam> param,
                                           Close onClose) = 0;
    virtual void ShowBuyPropPopup(std::shared_ptr<BuyPropPopupParam> param, Close onClose) = 0;

    static IPlayPopups& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<IPlayPopups> popups);
};

class PlayPopupsStandIn final : public IPlayPopups {
public:
    void ShowOutOfSpacePopup(std::shared_ptr<PopupOutOfSpaceParam>, Close onClose) override {
        Closed(onClose);
    }
    void ShowCorePlaySettingsPopup(std::shared_ptr<CorePlaySettingsPopupParam>, Close onClose) override {
        Closed(onClose);
    }
    void ShowBuyPropPopup(std::shared_ptr<BuyPropPopupParam>, Close onClose) override { Closed(onClose); }

private:
    static void Closed(const Close& onClose) {
        if (onClose) onClose();
    }
};

}  // namespace Corvane::GamePlayer::View
