#pragma once
// The balloon rise's introduction, opened from the button on its strip: how the event works, and
// "Tap to Continue". A tap closes it once its entrance has played.
//
//   BalloonRiseIntroPopup::Open();
//
// Main thread only.
#include <cstdint>

#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Activity::Systems::BalloonRise {

class BalloonRiseIntroPopup : public Home::Popup::PopupBaseV2<Home::Popup::PopupNoneParam> {
public:
    static constexpr float CoverAlpha = 0.9f;
    // The content's height in layout units; a shorter screen shrinks it.
    static constexpr float ContentHeight = 11.7f;

    engine::Ref<engine::ui::Text> titleText, titleShadowText, disc1Text, disc2Text, disc3Text, disc4Text,
        tipText;

    static void Open();
    // From the view: taps may close the popup from now on.
    void SetCanClick() { canClick_ = true; }
    bool CanClick() const { return canClick_; }
    void OnClickCloseBtn();
    // The content's scale on a screen of this layout height.
    static float ScaleFor(float layoutHeight);

    float GetCoverAlpha() override { return CoverAlpha; }
    engine::Vector3 GetContentScale() override;

protected:
    void WillAppear() override;
    void DidAppear() override;
    void WillDisappear() override;

private:
    bool canClick_ = false;
};

// The popup's component for its view asset. Once.
void RegisterBalloonRiseIntroPopup();

}  // namespace Corvane::Activity::Systems::BalloonRise
