#pragma once
// The offer at a full tray: a continue that frees the tray (a bag-spring revive) for coins, free
// while the player's free recovery applies, or closing, which gives the level up. The popup only
// answers the choice in its parameter; the play view revives (taking the coins) or fails the
// level when it closes. Never reused.
//
//   PopupManager::Instance().Push<OutOfSpacePopup>(param, [param] { if (param->IsClickedContinue) ... });
//
// Main thread only.
#include <cstdint>

#include "engine/ref.h"
#include "home/popup/popup_base.h"
#include "play/view/play_popups.h"
#include "state/store/asset_enum.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Corvane::GamePlayer::Popup::OutOfSpace {

// How often the popup showed since the last won level, kept in the preferences.
class OutOfSpaceHelper {
public:
    static constexpr const char* OutOfSpaceShowTimesByLevelKey = "out_of_space_show_times_by_level";

    OutOfSpaceHelper() = delete;
    static void IncreaseOutOfSpaceShowTimes();
    static std::int32_t GetOutOfSpaceShowTimes();
    static void ClearOutOfSpaceShowTimes();
};

class OutOfSpacePopup : public Home::Popup::PopupBaseV2<View::PopupOutOfSpaceParam> {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;

    static constexpr std::int32_t ContentTextId = 100129;
    static constexpr const char* ContentText = "Clear {0} tiles from the tray and keep playing!";
    static constexpr std::int32_t ContinueTextId = 104008;
    static constexpr const char* ContinueText = "Continue\n<sprite index=5> {0}";

    engine::Ref<engine::ui::Text> content;
    engine::Ref<engine::ui::Text> numberGreen;
    engine::Ref<engine::ui::Text> priceText;
    // The continue button's faces: free when the price is 0, else paid.
    engine::Ref<engine::GameObject> freeFace;
    engine::Ref<engine::GameObject> paidFace;

    bool CanBeReusable() override { return false; }

    void ContinueButtonPressed();
    void CloseButtonPressed();

    // The coin revive of the next step: 507, then 511 to 514, which stays.
    static AssetEnum GetBagSpring(std::int32_t reviveNumber);
    AssetEnum OfferedAsset() const { return _assetEnum; }

protected:
    void OnInit() override;

private:
    void Close();

    AssetEnum _assetEnum = AssetEnum::bag_spring;
    bool _isClickedBuy = false;
};

}  // namespace Corvane::GamePlayer::Popup::OutOfSpace
