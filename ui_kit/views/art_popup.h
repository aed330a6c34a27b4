#pragma once
// The common popup frame and the popup entrance. ArtCommonPopupView lays out a main
// background, a centre panel, a title, a decorative circle and a bottom area (one button, two
// buttons or a line of text) from fixed tables chosen by a height class and a bottom type.
// ArtPopupAniView gives a popup view its entrance whenever it is shown: the dimming cover fades
// in while the content pops from 1.03 to 0.98 and back to its own scale.
//
//   frame->popupBottomType(PopupBottomType::TwoButton);
//   frame->popupHeightType(PopupHeightType::Middle);
//
// Main thread only.
#include <array>
#include <functional>
#include <memory>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/logic/ui_behaviour.h"
#include "ui_kit/views/art_text_view.h"

namespace ArtCore {

enum class PopupBottomType : int { None = 0, OneButton = 1, TwoButton = 2, Text = 3 };
enum class PopupHeightType : int { Low = 0, Middle = 1, High = 2 };

class ArtCommonPopupView : public Logic::Ui::UiBehaviour {
public:
    // A bottom-area template: makes its instance under the parent.
    using Template = std::shared_ptr<const engine::view::ViewAsset>;

    engine::Transform* CenterTrans() const { return centerTrans; }
    int TitContent() const { return mTitleContent; }
    void TitContent(int textId);
    PopupBottomType popupBottomType() const { return mPopupBottomType; }
    void popupBottomType(PopupBottomType type);
    PopupHeightType popupHeightType() const { return mPopupHeightType; }
    void popupHeightType(PopupHeightType type);
    bool CenterBgActive() const { return mCenterBgActive; }
    void CenterBgActive(bool active);
    float BgHeight() const { return mBgHeight; }
    void BgHeight(float height);
    float BgHeightOffset() const { return mBgHeightOffset; }
    void BgHeightOffset(float offset);
    float CenterHeight() const { return mCenterHeight; }
    void CenterHeight(float height);
    float CenterOffset() const { return mCenterOffset; }
    void CenterOffset(float offset);
    float BottomOffset() const { return mBottomOffset; }
    void BottomOffset(float offset);
    float UpOffset() const { return mUpOffset; }
    void UpOffset(float offset);
    float BgCircleHeight() const { return mBgCircleHeight; }
    void BgCircleHeight(float height);

    // Applies the stored layout once.
    void UpdateView();
    void SetPopupHeight();
    void SetCenterByBottom();
    void SetBottomType();

    ArtLanguageView* titleText = nullptr;
    engine::ui::Image* bgLeft = nullptr;
    engine::ui::Image* bgRight = nullptr;
    engine::Transform* bgCircle = nullptr;
    engine::ui::Image* centerBgLeft = nullptr;
    engine::ui::Image* centerBgRight = nullptr;
    engine::Transform* bottomNodeTrans = nullptr;
    engine::Transform* upNodeTrans = nullptr;
    engine::Transform* centerTrans = nullptr;
    // For OneButton, TwoButton and Text, in that order.
    std::array<Template, 3> bottomTypePrefabs{};
    engine::GameObject* centerBgObj = nullptr;
    ArtLanguageView* titleText1 = nullptr;
    PopupBottomType mPopupBottomType = PopupBottomType::None;
    PopupHeightType mPopupHeightType = PopupHeightType::Low;
    int mTitleContent = 0;
    float mBgHeight = 7.8f;
    float mBgHeightOffset = 5;
    float mBgCircleHeight = 7.8f;
    float mCenterHeight = 0;
    float mCenterOffset = 0;
    float mUpOffset = 0;
    float mBottomOffset = 0;
    bool mCenterBgActive = true;
    bool hasInit = false;

protected:
    void Start() override;

private:
    void ApplyBg();
    void ApplyCenter();
};

class ArtPopupAniView : public engine::Behaviour {
public:
    static constexpr float CoverSeconds = 0.35f;
    static constexpr float PopScale = 1.03f;
    static constexpr float UndershootScale = 0.98f;
    static constexpr float PopSeconds = 0.15f;
    static constexpr float SettleSeconds = 0.07f;

    void PlayShow();
    void HandleCover(bool visible, bool animated);
    void ShowCover(bool animated);
    void HideCover(bool animated);
    void HandleContent(bool visible, bool animated, std::function<void()> finish);
    engine::Routine ShowContent(bool animated, std::function<void()> finish);
    void HideContent(bool animated, std::function<void()> finish);
    void InitScale();
    float GetCoverAlpha() const { return coverAlpha; }
    engine::Vector3 GetContentScale() const { return {1, 1, 1}; }

    engine::ui::Image* cover = nullptr;
    engine::Transform* contentTransform = nullptr;
    float coverAlpha = 0.8f;
    bool isShowAnimated = true;
    engine::tween::TweenPtr tween;
    engine::tween::TweenPtr tween1;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine Entrance(engine::Ref<ArtPopupAniView> self, engine::Ref<engine::Transform> content,
                                    bool animated, std::function<void()> finish);
};

}  // namespace ArtCore
