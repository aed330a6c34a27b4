#pragma once
// The classic reward popup and its card-book form (the same popup on the card-book view asset).
// Neither is pooled nor hidden when another popup opens above it. Their presentations come with
// the reward views; until their view assets ship, a push fails with the popup manager's error
// naming the missing address.
#include "home/popup/asset_popup_param.h"
#include "home/popup/popup_base.h"

namespace Corvane::Home::Popup::Assets {

class AssetsPopup : public PopupBaseV2<AssetPopupParam> {
public:
    bool CanBeAutoDeactive() override { return false; }
    bool CanBeReusable() override { return false; }
};

class AssetsCardBookPopup final : public AssetsPopup {};

}  // namespace Corvane::Home::Popup::Assets
