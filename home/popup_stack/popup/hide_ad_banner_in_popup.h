#pragma once
// A popup that keeps the banner ad hidden while it is open on the play screen, and says whether
// the banner comes back when it closes. The ads' popup banner manager asks it.
namespace Corvane::Home::Popup {

class IHideAdBannerInPopup {
public:
    virtual ~IHideAdBannerInPopup() = default;
    virtual bool ShouldHideAdBanner() = 0;
    virtual bool ShouldRecoverAdBanner() = 0;
};

}  // namespace Corvane::Home::Popup
