#pragma once
// The parts of the out-of-space offer: the element that offers one revive (its count, its text
// and its continue buttons), the continue button with its free and paid faces, the revive count
// icon, and the revive icon of a step's style.
//
//   element->Init(AssetEnum::bag_spring, OutOfSpaceElementView::ContentTextId, [](bool canPay) {...});
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "state/store/asset_enum.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Corvane::GamePlayer::Popup {

// The count of tiles a revive clears, shown in green.
class BagSpringMoveIcon : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> numberGreen;
    void Init(std::int32_t num);
};

// The revive icon in the colour of a step.
class ReviveIconReplace : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> icon;
    bool isBigIcon = false;
    // Styles 2 to 4 are the yellow, green and blue revives; any other is the plain one.
    void LoadSpriteRenderer(std::int32_t style);
    static std::string SpriteName(std::int32_t style, bool isBigIcon);
};

}  // namespace Corvane::GamePlayer::Popup

namespace Corvane::GamePlayer::Popup::OutOfSpace {

class OutOfSpaceContinueBtn : public engine::Behaviour {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;
    static constexpr std::int32_t ContinueTextId = 104008;
    static constexpr const char* ContinueText = "Continue\n<sprite index=5> {0}";
    static constexpr const char* ShopStartPage = "no_more_space";
    static constexpr const char* ShopUiSource = "level_recover_popup";

    engine::Ref<engine::ui::Text> priceText;
    // Free while the price is 0, else paid.
    engine::Ref<engine::GameObject> freeFace;
    engine::Ref<engine::GameObject> paidFace;

    // `clickAction(true)` when the player can pay the revive, false when the coins are short.
    void Setup(AssetEnum assetEnum, std::function<void(bool)> clickAction);
    // Short coins also open the shop while it is switched on, else a toast says so.
    void ButtonPressed();
    AssetEnum Asset() const { return _assetEnum; }

private:
    AssetEnum _assetEnum = AssetEnum::bag_spring;
    std::function<void(bool)> _clickAction;
};

class OutOfSpaceElementView : public engine::Behaviour {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;
    static constexpr std::int32_t ContentTextId = 100129;
    static constexpr const char* ContentText = "Clear {0} tiles from the tray and keep playing!";
    static constexpr std::int32_t AdContentTextId = 100128;
    static constexpr const char* AdContentText = "Clear {0} tiles from the tray: pay or watch a video!";

    // Either may be absent (the ad element has none).
    engine::Ref<OutOfSpaceContinueBtn> continueBtn;
    engine::Ref<OutOfSpaceContinueBtn> continueBtnExtra;
    engine::Ref<BagSpringMoveIcon> bagSpringMoveIcon;
    engine::Ref<engine::ui::Text> content;

    // Shows the asset's tile count and the text of `languageId` with it; the continue buttons
    // report through `clickAction`.
    void Init(AssetEnum assetEnum, std::int32_t languageId, std::function<void(bool)> clickAction);
    // The ad element's watch button.
    void WatchAdButtonPressed();

private:
    std::function<void(bool)> _clickAction;
};

// Files the offer's parts for view assets.
void RegisterOutOfSpaceElementComponents();

}  // namespace Corvane::GamePlayer::Popup::OutOfSpace
