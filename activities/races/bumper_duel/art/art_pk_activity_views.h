#pragma once
// The behaviours of the duel's view package: the state part of the main popup (its buttons,
// crowns and state animations, and the match that the start button plays once), the duel bar
// (two names, two scores and a marker placed by the player's share), the result sequence (the
// level's points fly into the bar one by one, then the popup hides and closes) and its catch
// area. They report what the player did through the logic component of their view.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "activities/races/bumper_duel/art/art_pk_activity_defs.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_kit/views/art_view.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Text;
}
namespace Logic::Ui {
class UiLogic;
}
namespace ArtCore {
class ArtAssetRewardTipsDisPlayer;
class VertexScaler;
}  // namespace ArtCore

namespace ArtPKActivity::View {

// The bar's arithmetic: the player's share of two scores and a side's score while it counts up.
struct DuelBarMath {
    // 0.5 when both are 0, else left / (left + right).
    static float GetX(float left, float right);
    // The shown score at fraction f of the count-up, never past the now score.
    static float ScoreAt(float last, float now, float f);
    // The marker's share once `added` of the player's gain arrived; a group without a gain
    // keeps the last share.
    static float ShareAfterAdd(const Def::DuelGroup& group, std::int32_t added);
};

class ArtDuelInfoView final : public ArtCore::ArtView {
public:
    engine::Ref<engine::GameObject> scoreResult, leftMargin, rightMargin;
    engine::Ref<engine::ui::Text> leftScore, rightScore, leftName, rightName;
    float delay = 0.5f;
    float duration = 1.0f;

    void BindViewData(const Def::DuelGroup& group);
    void BindViewDataAndPlay(const Def::DuelGroup& group);
    void UpdateByAddNum(std::int32_t added);
    const std::optional<Def::DuelGroup>& Info() const { return _info; }

protected:
    void OnDisable() override;

private:
    void UpdateByScore(float left, float right, bool movePos);
    void UpdatePositionByX(float x);
    engine::Routine PlayScoreAnim(Def::DuelGroup group);

    std::optional<Def::DuelGroup> _info;
};

class ArtBumperView final : public ArtCore::ArtView {
public:
    static constexpr const char* CanJoin = "CanJoin";
    static constexpr const char* Match = "Match";
    static constexpr const char* MatchResult = "MatchResult";
    static constexpr const char* Active = "Active";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* Win = "Win";
    static constexpr const char* Lost = "Lost";

    engine::Ref<engine::anim::Animator> stateChangeAnimator;
    engine::Ref<engine::GameObject> startButton, playButton, finishButton, timeGameObject, winKingObject,
        lostKingObject;
    engine::Ref<ArtCore::ArtAssetRewardTipsDisPlayer> tipsDisPlayer;
    engine::Ref<Logic::Ui::UiLogic> uiLogic;
    float finishResultDelay = 0.5f;

    void UpdateState(const std::string& state);
    void OnClickStartButton();
    bool IsMatching() const { return _isClickStart && !_matchEnded; }

private:
    void UpdateButtonActive(const std::string& state);
    engine::Routine PlayMatchAnim();
    engine::Routine PlayFinishResultAnim(std::string name);
    void ShowStartReward();

    bool _isClickStart = false;
    bool _matchEnded = false;
};

class ArtBumperResultAnim final : public ArtCore::ArtView {
public:
    engine::Ref<engine::anim::Animator> stateAnimator;
    engine::Ref<ArtCore::VertexScaler> titleAnim;
    // The amount the level brought, as "+N", counting down as the points arrive.
    engine::Ref<engine::ui::Text> numText;
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<Logic::Ui::UiLogic> uiLogic;
    // The flying item's look, where the flights start, and the catch area they fly to.
    engine::Ref<engine::GameObject> flyItem, flyFrom, catchArea;
    engine::Ref<ArtDuelInfoView> infoView;
    float delay = 0.5f;
    float flyDuration = 0.5f;
    float flyGap = 0.1f;
    // Past the last flight by this much, the popup hides with what has arrived.
    float arrivalGrace = 1.0f;

    void SetAddCount(const std::int32_t& count);
    void OnClickClaimButton();
    void OnCollect();
    std::int32_t Collected() const { return _nowCount; }

protected:
    void OnDisable() override;

private:
    engine::Routine PlayShowAnim();
    engine::Routine PlayCollectAnim();
    engine::Routine PlayHideAnim();
    void Close();

    std::int32_t _maxCount = 0;
    std::int32_t _nowCount = 0;
    bool _hiding = false;
    bool _closed = false;
};

// The catch area: a flying item that enters it counts as arrived and bursts there.
class ArtBumperCollectTrigger final : public ArtCore::ArtView {
public:
    engine::Ref<ArtBumperResultAnim> view;
    // The burst shown at each arrival, for a second from the last one.
    engine::Ref<engine::GameObject> collectParticle;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void PlayCollectParticle();
};

// The behaviours' components for the view assets. Once.
void RegisterArtPKActivityViews();

}  // namespace ArtPKActivity::View
