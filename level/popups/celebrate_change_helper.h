#pragma once
// The celebration the level pass popup plays before its result when a win qualifies: the
// popup's own animation (first try, or after a failure) or the protagonist's view, loaded when
// needed. CelebrateChangeHelper picks the target once per popup, forwards the popup's skip and
// tip requests to it and reports the celebration's end to the popup. Main thread only.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Corvane::AnimationScript::Base {
class AnimationScriptGroup;
}

namespace Corvane::GamePlayer::Popup::LevelPass::View {

using AnimationScriptGroup = AnimationScript::Base::AnimationScriptGroup;

// Whether a win is celebrated: after a failure, on the first try, or not at all.
enum class CelebrationKind { None, AfterFailure, FirstTry };

struct CelebrationFlags {
    bool failed = false;
    bool firstTrySwitch = false;
    bool noFirstTrySwitch = false;
    bool enoughLevel = false;
    // The duel result comes first and is never preceded by a celebration.
    bool duel = false;
};

CelebrationKind DecideCelebration(const CelebrationFlags& flags);
// The flags of the win being shown, from the failure mark and the settings.
CelebrationFlags CurrentCelebrationFlags();

inline constexpr const char* LevelPassV3TapCount = "level_pass_v3_tap_count";
inline constexpr const char* CompleteCelebrateTipsClickTimesKey = "complete_celebrate_tips_click_times";
inline constexpr std::int32_t CompleteCelebrateTipsClickTimesDefault = 3;

// The "Tap to Continue" tip of the plain celebration, shown until it has been skipped often
// enough.
class LevelPassPopupV3TipView : public engine::Behaviour {
public:
    static constexpr std::int32_t TipTextId = 104001;
    static constexpr const char* TipText = "Tap to Continue";

    engine::Ref<engine::ui::Text> tipText;
    engine::Ref<AnimationScriptGroup> showTAni;
    engine::Ref<AnimationScriptGroup> showFAni;

    void InitView();
    void PlayShowAni(bool isFirst);
    static bool NeedShowTap();
    static void OnTapClick();
};

class CelebrateTarget : public engine::Behaviour {
public:
    virtual void InitUi() {}
    virtual void WillAppear(std::function<void()> animEndAction);
    virtual void OnClickSkipBtn() {}
    virtual void ShowTipAni(bool) {}
};

class CelebrateTargetNormal : public CelebrateTarget {
public:
    engine::Ref<AnimationScriptGroup> firstWinTAsg;
    engine::Ref<AnimationScriptGroup> firstWinFAsg;
    engine::Ref<LevelPassPopupV3TipView> tipView;

    void InitUi() override;
    void WillAppear(std::function<void()> animEndAction) override;
    void OnClickSkipBtn() override;
    void ShowTipAni(bool isFirst) override;

private:
    std::function<void()> _animEndAction;
};

// The target on the protagonist's celebration view; its view's end ends the celebration.
class CelebrateTargetByProtagonist : public CelebrateTarget {
public:
    static constexpr const char* LevelPassV3TapCount = View::LevelPassV3TapCount;

    void SetAbout(engine::GameObject* view, bool isFirstWin, bool showTip);
    void OnClickSkipBtn() override;
    void OnTapClick();

    bool IsFirstWin() const { return isFirstWin_; }
    bool IsShowTapToContinue() const { return showTip_; }
    bool SpineAppear() const { return spineAppear_; }

private:
    engine::Ref<engine::GameObject> _mPrefab;
    bool isFirstWin_ = false;
    bool showTip_ = false;
    bool spineAppear_ = false;
};

class CelebrateChangeHelper : public engine::Behaviour {
public:
    static constexpr const char* CelebrateUiTypeKey = "celebrate_ui_type";
    static constexpr const char* ProtagonistViewUri = "ArtCelebrateByLeadItemPrefab";
    static constexpr const char* OpenContextName = "ArtCelebrateByLeadItemPrefab.Open";

    engine::Ref<CelebrateTarget> popupChangeOld;

    void Init(std::function<void()> animEndAction) { _animEndAction = std::move(animEndAction); }
    void WillAppear(std::function<void()> animEndAction);
    void ShowTipAni(bool isFirst);
    void OnClickSkipBtn();

    // The target in use; the first read chooses it. Empty while the protagonist view loads.
    CelebrateTarget* ChangeTarget();
    // "celebrate_ui_type" is 2, read once for the run.
    static bool UsingChange();
    static void UsingChange(bool on);
    static void ResetUsingChangeForTests();

private:
    static engine::Routine OpenNewCelebrate(engine::Ref<CelebrateChangeHelper> self);

    engine::Ref<CelebrateTarget> _changeTarget;
    std::function<void()> _animEndAction;
    bool _hasInitTarget = false;
    bool _targetChosen = false;
};

}  // namespace Corvane::GamePlayer::Popup::LevelPass::View
