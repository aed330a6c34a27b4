#pragma once
// The classic reward popup and its card-book form (the same popup on the card-book view asset).
// Neither is pooled nor hidden when another popup opens above it. What the popup shows is up to
// the host component on its view asset (IAssetsPopupHost, brought by the reward views): before
// the popup appears the host completes the parameters, picks the presentation and wraps the
// callbacks. A popup object without a host shows nothing of its own.
#include "home/popup_stack/popup/asset_popup_param.h"
#include "home/popup_stack/popup/popup_base.h"

namespace Corvane::Home::Popup::Assets {

class AssetsPopup;

class IAssetsPopupHost {
public:
    virtual ~IAssetsPopupHost() = default;
    // Called as the popup is about to appear, with its parameters in place.
    virtual void PopupWillAppear(AssetsPopup& popup) = 0;
};

class AssetsPopup : public PopupBaseV2<AssetPopupParam> {
public:
    bool CanBeAutoDeactive() override { return false; }
    bool CanBeReusable() override { return false; }

protected:
    void WillAppear() override;
};

class AssetsCardBookPopup final : public AssetsPopup {};

}  // namespace Corvane::Home::Popup::Assets
