#pragma once
// The duel's screens: the main popup (join after the match, play, claim the held rank), the
// result popup of a won level (its points fly into the duel bar, then the pass popup follows),
// the tip over the play screen (attempt and points of the level), the home flow item
// "ShowBumperDuelStatusPopup" and the entrance icon. The texts, states and scores they show come
// from BumperDuelDataHelper. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/entrance/activity_view_flow_helper.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup/popup_base.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace ActivityBumperDuel {

struct BumperDuelScreenConst {
    static constexpr const char* FlowName = "ShowBumperDuelStatusPopup";
    static constexpr const char* PopupAddress = "Packages/art.pk.activity/Assets/Art/ArtBumperPopup.prefab";
    static constexpr const char* ResultAddress =
        "Packages/art.pk.activity/Assets/Art/ArtBumperResultPopup.prefab";
    static constexpr const char* TipAddress = "Packages/art.pk.activity/Assets/Art/ArtBumperTip.prefab";
    static constexpr const char* IconAddress = "Packages/art.pk.activity/Assets/Art/BumperDuelIcon.prefab";
    static constexpr const char* DualStateCanJoin = "CanJoin";
    static constexpr const char* DualStateActivity = "Activity";
    static constexpr const char* DualStateFinishWin = "FinishWin";
    static constexpr const char* DualStateFinishLost = "FinishLost";
    static constexpr const char* PointEmote = "<sprite=11>";
};

struct BumperItem {
    std::string Name;
    std::int32_t LastScore = 0;
    std::int32_t NowScore = 0;
};

struct DuelGroup {
    BumperItem SelfItem;
    BumperItem RivalItem;
};

// What the screens show of the duel; without a registered duel the queries give the empty text,
// 0, false or no group.
struct BumperDuelDataHelper {
    static bool RCSwitch();
    static std::int32_t GetBumperResultPopupCollectNum();
    // The result popup comes before the pass popup of a won level that brought points.
    static bool GetBumperResultRewardSwitch();
    static std::string GetDuelState();
    static std::optional<DuelGroup> GetDuelGroup(bool isLevelPass, bool needRefresh);
    static bool IsBumperDuelEnable();
    static std::int32_t GetCountdownTime();
    static std::string GetTitle();
    static std::string GetJoinDesc();
    static std::string GetGameDesc();
    static std::string GetStartButtonText();
    static std::string GetPlayButtonText();
    static std::string GetClaimButtonText();
    static std::string GetCountdownFinishText();
    static std::string GetBoxReward();
    static std::string GetStartReward();
    static std::string GetBumperTipPopupTitle();
    static std::string GetBumperTipPopupSubheading();
    static std::string GetBumperResultPopupTitle();
    static std::string GetBumperResultPopupDesc();
    static std::string GetBumperResultDescTitle();
    static std::string GetBumperResultPopupTap();
    // "1st", "2nd", "3rd", else the number and "th".
    static std::string GetTimesDesc(std::int32_t times);
    // At most 10 characters whole, a longer name as its first 7 and "...".
    static std::string GetNameLimit10(const std::string& name);
    static std::string CountdownText(std::int32_t seconds);
};

// The duel bar's arithmetic: the self share of two scores and the scores while they count up.
struct DuelBarMath {
    // 0.5 when both are 0, else left / (left + right).
    static float GetX(float left, float right);
    // The shown score at fraction f of the count-up, never past the now score.
    static float ScoreAt(float last, float now, float f);
    // The marker's share after `added` of the self side's gain arrived; a group with no self
    // gain keeps the last share.
    static float ShareAfterAdd(const DuelGroup& group, std::int32_t added);
};

// The duel bar: names, scores and a marker between its two ends by the self share.
class ArtDuelInfoView final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> scoreResult, leftMargin, rightMargin;
    engine::Ref<engine::ui::Text> leftScore, rightScore, leftName, rightName;
    float delay = 0.5f;
    float duration = 1.0f;

    void BindViewData(const DuelGroup& group);
    void BindViewDataAndPlay(const DuelGroup& group);
    void UpdateByAddNum(std::int32_t added);
    const std::optional<DuelGroup>& Info() const { return _info; }

protected:
    void OnDisable() override;

private:
    void UpdateByScore(float left, float right, bool movePos);
    void UpdatePositionByX(float x);
    engine::Routine PlayScoreAnim(DuelGroup group);

    std::optional<DuelGroup> _info;
};

// The main popup: its objects follow "dualState"; the start button plays the match, then joins.
class ArtBumperPopup final : public Corvane::Home::Popup::PopupBaseV2<Corvane::Home::Popup::PopupNoneParam> {
public:
    engine::Ref<engine::ui::Text> titleText, joinDescText, gameDescText, startButtonText, playButtonText,
        claimButtonText, countdownText, boxRewardText;
    engine::Ref<engine::GameObject> startButton, playButton, finishButton, timeGameObject, winKingObject,
        lostKingObject;
    engine::Ref<ArtDuelInfoView> duelInfo;
    float matchDuration = 0.6f;
    // Whether the popup was opened by a tap, and what runs when its work ends.
    bool isUserClick = false;
    std::function<void()> finishCb;

    void UpdateState(const std::string& state);
    void OnClickCloseButton();
    void OnClickStartButton();
    void OnClickPlayButton();
    void OnClickClaimButton();
    bool IsMatching() const { return _isClickStart && !_matchEnded; }

protected:
    void WillAppear() override;
    void Update() override;

private:
    void UpdateButtonActive(const std::string& state);
    engine::Routine PlayMatchAnim();
    void OnMatchAnimationEnd();
    void Finish();

    bool _isClickStart = false;
    bool _matchEnded = false;
    bool _finished = false;
    std::int32_t _countdown = 0;
    double _countdownLeft = 0;
};

// The result popup of a won level: the points fly into the duel bar, one arrival at a time, and
// the popup closes after the last; `onClose` runs exactly once whatever ends it.
class ArtBumperResultPopup final
    : public Corvane::Home::Popup::PopupBaseV2<Corvane::Home::Popup::PopupNoneParam> {
public:
    engine::Ref<engine::ui::Text> titleText, descText, descTitleText, tapText, collectText;
    engine::Ref<engine::GameObject> claimButton, flyItem, flyFrom, catchArea;
    engine::Ref<ArtDuelInfoView> duelInfo;
    float delay = 0.5f;
    float flyDuration = 0.5f;
    float flyGap = 0.1f;
    // Past the last flight by this much, the popup closes with what has arrived.
    float arrivalGrace = 1.0f;

    void SetAddCount(std::int32_t count);
    void OnClickClaimButton();
    void OnCollect();
    void SetOnClose(std::function<void()> onClose) { _onClose = std::move(onClose); }
    std::int32_t Collected() const { return _nowCount; }

protected:
    void WillAppear() override;
    void OnDestroy() override;

private:
    engine::Routine PlayShowAnim();
    engine::Routine PlayCollectAnim();
    engine::Routine PlayHideAnim();
    void RunClose();

    std::int32_t _maxCount = 0;
    std::int32_t _nowCount = 0;
    bool _hiding = false;
    std::function<void()> _onClose;
};

// The tip over the play screen: shown, then gone by itself.
class ArtBumperTipPopup final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> titleText, subheadingText;
    float startDelay = 0.1f;
    float showDuration = 1.5f;
    std::function<void()> onFinishAnimation;

protected:
    void Start() override;

private:
    engine::Routine PlayAnim();
};

struct BumperDuelArtHelper {
    // The main popup; finishCb runs when its work ends (also when it does not open).
    static void OpenPopup(bool isUserClick, std::function<void()> finishCb);
    // The result popup; onClose runs once when it closes, does not open, or its items do not
    // all arrive.
    static void OpenResult(std::function<void()> onClose);
    // The tip under `root` while the duel runs and the level has points.
    static void OpenTip(engine::Transform* root, std::function<void()> finishCb);
};

class BumperDuelPopupFlow final : public Corvane::Activity::IActivityPopupFlow {
public:
    std::vector<Corvane::Activity::ActivityFlowItem> GetFlowItems() override;
    static bool CanShowRankPopup();
    static bool CanShowJoinPopup();
    static bool CanShow() { return CanShowRankPopup() || CanShowJoinPopup(); }
    static void DoShowInFlow(std::function<void()> finishCb);
};

// The screens' components, the flow, the icon and the level hooks.
void RegisterBumperDuelScreens();

}  // namespace ActivityBumperDuel
