#pragma once
// The hand-written side of the ball blitz views (their classes are generated from the package's
// view assets): the entrance icon's replay of a won level (bars filling one after another, the
// reward changing, the multiplier badge), the main popup with the streak ladder, the leaderboard
// and its climb, the milestone popup and its rows, the rules and start popups. Views never write
// game state; the popup logics fill their keys and wait on their action keys. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/blitz_quest/ball_blitz/views/divo_varuv_icon_prefab.h"
#include "activities/blitz_quest/ball_blitz/views/divo_varuv_reward_item_prefab.h"
#include "activities/blitz_quest/ball_blitz/views/divo_varuv_view_records.h"
#include "activities/blitz_quest/ball_blitz/views/ranking_item_ui_prefab.h"
#include "content/Catalog/Packages/art.activity.ball.blitz/Assets/Art/art_divo_varuv_reward_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.activity.ball.blitz/Assets/Art/art_divo_varuv_rule_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.activity.ball.blitz/Assets/Art/art_divo_varuv_sign_up_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.activity.ball.blitz/Assets/Art/art_divo_varuv_uiprefab_prefab.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/ui/anim/curve.h"
#include "ui_kit/scroll/base_scroll_view.h"

namespace engine::anim {
class Animator;
}

namespace ArtActivityDivoVaruv::View {

// Seconds left as the popups and the icon show them: "1d 5h", else "01:02:05".
std::string TimeLeftText(std::int64_t seconds);

// The icon's multiplier badge.
class DivoVaruvIconMultiply {
public:
    static constexpr const char* ShowState = "multiply_show";
    static constexpr const char* HideState = "multiply_hide";
    float changeMultiplyInterval = 0.3f;
    float hideInterval = 0.5f;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::ui::Text> multiply;

    // The badge's text is drawn inside the icon's mask.
    void Create();
    engine::Routine PlayChangeMultiplyAnim(std::string curMultiply);
    engine::Routine PlayKeepMultiplyAnim();
    float GetClipDuration(const std::string& clipName) const;
    float GetChangeMultiplyAnimDuration() const;
    float GetKeepMultiplyAnimDuration() const;
};

// The icon's milestone bar.
class DivoVaruvProgress {
public:
    float duration = 0.85f;
    float particleInterval = 0.2f;
    float nextProgressInterval = 0.15f;
    std::shared_ptr<Def::ProgressData> LastProgressData;
    engine::Ref<engine::ui::Image> fill;
    float barWidth = 70;

    void SetProgress(const Def::ProgressData& data);
    // A first single record without a last one is set at once; anything else replays.
    void SetProgress(const Def::ProgressList& list, engine::Behaviour& host);
    engine::Routine PlayProgressAnim(Def::ProgressList list);
    engine::Routine PlayProgressAnim(Def::ProgressData data, bool isPlayParticle);
    void SetEndAction(std::function<void()> action) { _endAction = std::move(action); }
    void SetProgressFullAction(std::function<void()> action) { _progressFullAction = std::move(action); }
    float GetProgressAnimDuration(const Def::ProgressList& list) const;
    // The bar's fill, 0 to 1.
    float Shown() const { return shown_; }
    // Bars filled to the end during replays, and resets to 0 between them.
    int FullCount() const { return fulls_; }
    int ResetCount() const { return resets_; }

private:
    void Draw(float fraction);
    static float Fraction(const Def::ProgressData& data);

    std::function<void()> _endAction;
    std::function<void()> _progressFullAction;
    float shown_ = 0;
    int fulls_ = 0;
    int resets_ = 0;
};

}  // namespace ArtActivityDivoVaruv::View

namespace ArtActivityDivoVaruv::Art {

inline constexpr const char* IconPath = "Packages/art.activity.ball.blitz/Assets/Art/ArtDivoVaruvIcon.prefab";
inline constexpr const char* MainViewPath =
    "Packages/art.activity.ball.blitz/Assets/Art/ArtDivoVaruvUIPrefab.prefab";
inline constexpr const char* RewardViewPath =
    "Packages/art.activity.ball.blitz/Assets/Art/ArtDivoVaruvRewardUIPrefab.prefab";
inline constexpr const char* RuleViewPath =
    "Packages/art.activity.ball.blitz/Assets/Art/ArtDivoVaruvRuleUIPrefab.prefab";
inline constexpr const char* SignUpViewPath =
    "Packages/art.activity.ball.blitz/Assets/Art/ArtDivoVaruvSignUpUIPrefab.prefab";

// Text ids of the views, with their fallbacks.
inline constexpr std::int32_t LockedHintTextId = 152213;
inline constexpr std::int32_t DoubleBuffHintTextId = 151205;
inline constexpr std::int32_t MultiplyHintTextId = 152204;

class ArtDivoVaruvIconPrefab final : public Gen::DivoVaruvIconPrefab {
public:
    static constexpr const char* ProgressAni = "progress_ani";
    static constexpr const char* ProgressHide = "progress_hide";
    static constexpr const char* CurrencyChange = "curency_change";

    float progressAnimTime = 0.3f;
    float hideInterval = 0.3f;
    float multiplyInterval = 0.2f;
    View::DivoVaruvProgress divoVaruvProgress;
    View::DivoVaruvIconMultiply divoVaruvIconMultiply;

    void SetProgress(const Logic::Object& value) override;
    void SetProgressState(const bool& value) override { _hasProgress = value; }
    void SetCurMultiply(const std::string& value) override { _curMultiply = value; }
    void SetRewardList(const Logic::Object& value) override;
    void PlayProgressAnim(const Logic::Object& value) override;
    void PlayProgressHideAnim();
    float GetIconAnimDuration(const Def::ProgressList& list, bool multiplyChange) const;

    // What the icon draws now: the reward shown, the badge's text, the particle.
    std::string RewardShown() const;
    std::string BadgeText() const;
    bool ParticleShown() const;
    // Steps of the replay as they were played, in order ("progress_ani", "full", "progress_hide",
    // "keep" or "change").
    const std::vector<std::string>& Played() const { return played_; }

protected:
    void Awake() override;
    bool OnWillLastMultiplySetText(const ArtCore::ContextPtr& context, const std::string& value) override;

private:
    engine::Routine ProgressAnimControl(Def::ProgressList list);
    engine::Routine ProgressHideAnim();
    void PlayMultiplyAnim();
    void ShowReward(std::size_t index);

    Def::RewardList _rewardDataList;
    std::string _lastMultiply;
    std::string _curMultiply;
    bool _hasProgress = false;
    std::vector<std::string> played_;
};

// One leaderboard row, a cell of the main popup's table; the popup also holds one as the overlay
// that stands for the player during a climb. Its content (the first child) is what slides, hides
// and sits one row up before a climb.
class ArtRankingItemUIPrefab final : public Gen::RankingItemUIPrefab {
public:
    static constexpr float RowPitch = 2.13f;
    static constexpr int BadgeCount = 3;

    // Easing of the slide down into place.
    engine::anim::AnimationCurve moveCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);

    // Writes the record into the row's own "rankingData", telling its bindings.
    void SetRankingData(const Def::RankingData& data);
    // The record in "rankingData", or null.
    Def::RankingData* GetRankingData() const;
    // The same, as a record that is empty when there is none.
    const Def::RankingData& Record() const;
    void SetRanking(const std::int32_t& ranking) override;
    void SetTeamInfo(const Logic::Object& value) override;
    void SetRewardInfo(const std::string& value) override { _rewardInfo = value; }
    void SetAnimState(const bool& state) override;
    void ResetState();
    void SetShowState(const bool& state) override;
    void SetCurrency(const std::shared_ptr<ArtActivityDivoVaruv::Def::RewardData>& reward);
    // Moves the content down to its place over `moveTime`, then calls back.
    void PlayAnimScrollDown(std::function<void()> callback, float moveTime);
    // Where the team bubble opens and what it is opened from: the row's content unless the asset
    // names others.
    engine::Ref<engine::Transform> bubbleParent;
    engine::Ref<engine::ui::RectTransform> bubbleTriggerCollider;

    // Taps: the reward bubble and the team bubble ("BubbleViewTeam"); nothing without their
    // text. True when a bubble was asked for.
    bool OnRewardClick();
    bool OnItemClick();

    // What the row draws now.
    std::string RankText() const;
    int BadgeShown() const { return badge_; }
    std::int32_t RewardTypeShown() const { return rewardType_; }
    float ContentOffset() const;
    bool ContentShown() const;
    engine::GameObject* Content() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetOffset(float offset);

    std::string _rewardInfo;
    std::string _teamId;
    int badge_ = -1;
    std::int32_t rewardType_ = 0;
    std::function<void()> slideDone_;
};

// The climb's timings, carried by the main popup's asset beside its view: the step time, the
// waits around the climb, a step's factor over the climb's progress (0 to 1) and the step time's
// factor over the climb's length divided by 20.
struct DivoVaruvClimbTiming {
    float itemScrollTime = 0.15f;
    float itemStartInterval = 0.2f;
    float itemShowInterval = 0.2f;
    float itemHideAnimTime = 0.2f;
    engine::anim::AnimationCurve tableItemScrollTimeScaleCurve =
        engine::anim::AnimationCurve::Linear(0, 1, 1, 0.5f);
    engine::anim::AnimationCurve itemScrollTimeCurve = engine::anim::AnimationCurve::Linear(0, 1, 1.4f, 0.3f);
};

class ArtDivoVaruvClimbTimings final : public engine::Behaviour {
public:
    DivoVaruvClimbTiming timing;
};

class ArtDivoVaruvUIPrefab final : public Gen::DivoVaruvUIPrefab,
                                   public Corvane::UI::IBaseScrollViewPositionChange {
public:
    static constexpr std::size_t SlotCount = 5;
    static constexpr float UnitPixels = 30;
    static constexpr float HasProgressGrow = 1.86f;
    static constexpr float FinishShrink = 3.22f;
    static constexpr const char* MultiplyInfoShow = "multiplyInfo_show";

    // Without the asset's timings a climb uses these.
    DivoVaruvClimbTiming timing;

    void SetMultiply(const Logic::Object& value) override;
    void PlayMultiplyAnim(const bool& value) override;
    void SetProgress(const Logic::Object& value) override;
    void SetRewardData(const Logic::Object& value) override;
    void PlayCountdown(const std::int32_t& seconds) override;
    void SetRankingData(const Logic::Object& value) override;
    void SetDataItems(const Logic::Object& value) override;
    void SetLastRankingData(const Logic::Object& value) override;
    void ShowFirstFlowState(const bool& value) override;

    // Hands ranks over to the overlay during a climb; the table calls it whenever it moves.
    void OnScrollViewContentPositionChange() override;

    // The ladder's slots as drawn ("x3"; empty for a hidden slot).
    std::vector<std::string> SlotTexts() const;
    // The rows that have a cell of the table now, in list order.
    std::vector<engine::Ref<ArtRankingItemUIPrefab>> Rows() const;
    // The row of the list's `index` when it has a cell now, else null.
    ArtRankingItemUIPrefab* RowAt(int index) const;
    // The list's record at `index` as the table holds it; null outside the list.
    const Def::RankingData* ItemAt(int index) const;
    ArtRankingItemUIPrefab* Overlay() const { return overlay_.Get(); }
    bool Climbing() const { return inCellUpAniming; }
    // The mask over the popup that takes every tap while a climb runs.
    bool AnimMaskShown() const;
    // The leaderboard area's height in units, and the content's scroll (0 at the top).
    float AreaHeight() const { return areaHeight_; }
    float ContentScroll() const;
    // The step time of a climb over `distance` places: itemScrollTime × itemScrollTimeCurve(distance / 20).
    float RealScrollTime(int distance) const;
    // A step's time once `currentRank` of the climb's `distanceRank` steps are made.
    float GetNextRankDistanceDuration(int currentRank, int distanceRank) const;

protected:
    void Awake() override;
    void Update() override;
    bool OnWillHasProgressSetActive(const ArtCore::ContextPtr& context, const bool& value) override;
    bool OnWillFinishStateSetActive(const ArtCore::ContextPtr& context, const bool& value) override;

private:
    engine::Routine PlayListAnim(std::int32_t lastRanking, std::int32_t selfRanking);
    void SetSelfRanking(std::int32_t ranking);
    void PlayItemDownScroll(std::int32_t index);
    // The first row below the overlay by rank, or null.
    ArtRankingItemUIPrefab* GetAllVisibleCells() const;
    // Changes the rows' item at `index` and rebinds its cell, if it has one.
    void RefreshItem(int index, const std::function<void(Def::RankingData&)>& change);
    // Changes the area's height by `deltaUnits` and raises it by `riseUnits`.
    void Resize(float deltaUnits, float riseUnits);
    // Fits the area to the screen's height, keeping its top edge (not on a pad).
    void AutoLayout();
    // Takes the timings of the asset's ArtDivoVaruvClimbTimings, when it has one.
    void ReadTimings();
    // The table's y, in its own units, of the centre of the list's row `index`.
    float RowY(int index) const;
    float ContentY() const;

    Def::RankingData _rankingData;
    bool hasRankingData_ = false;
    Logic::Object items_;
    engine::Ref<ArtRankingItemUIPrefab> overlay_;
    std::vector<engine::Ref<engine::ui::Text>> slots_;
    std::string curMultiplyText_;
    float itemRealScrollTime = 0.15f;
    bool inCellUpAniming = false;
    std::vector<std::int32_t> hasChangeRankIndex;
    float areaHeight_ = 0;
    std::optional<std::int64_t> endMs_;
};

// One milestone row, a cell of the milestone popup's table.
class ArtDivoVaruvRewardItemPrefab final : public Gen::DivoVaruvRewardItemPrefab {
public:
    void SetRewardData(const Logic::Object& value) override;
    // The record in "itemData"; empty when there is none.
    Def::RewardItemData ItemData() const;
    // A tap: only a locked row answers, with its hint in the text bubble or its box's contents in
    // the reward bubble; the text shown.
    std::string OnItemClick();
    std::string BubbleShown() const { return bubble_; }

protected:
    void OnEnable() override;

private:
    std::string bubble_;
    bool wired_ = false;
};

class ArtDivoVaruvRewardUIPrefab final : public Gen::DivoVaruvRewardUIPrefab {
public:
    void PlayCountdown(const std::int32_t& seconds) override;
    void SetProgressData(const Logic::Object& value) override;
    void SetRewardData(const Logic::Object& value) override;
    void SetDataItems(const Logic::Object& value) override;
    // The rows that have a cell of the table now, in list order.
    std::vector<engine::Ref<ArtDivoVaruvRewardItemPrefab>> Rows() const;
    // The row the list was scrolled to.
    int ScrolledIndex() const { return scrolled_; }

protected:
    void Update() override;
    void OnDidItemListSetDataItems(const ArtCore::ContextPtr& context, const Logic::Object& value) override;

private:
    int scrolled_ = 0;
    std::optional<std::int64_t> endMs_;
};

// Calls its action when the intro animation ends.
struct IntroAnimationEvent {
    std::function<void()> finishAction;
    void ShowFinish() {
        if (finishAction) finishAction();
    }
};

class ArtDivoVaruvRuleUIPrefab final : public Gen::DivoVaruvRuleUIPrefab {
public:
    // The intro's length when the asset carries no animation of its own.
    float introSeconds = 0.6f;
    IntroAnimationEvent introAnimEvent;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0;
    bool introDone_ = false;
};

class ArtDivoVaruvSignUpUIPrefab final : public Gen::DivoVaruvSignUpUIPrefab {
public:
    void PlayCountdown(const std::int32_t& seconds) override;

protected:
    void Update() override;

private:
    std::optional<std::int64_t> endMs_;
};

// The current multiplier's hint: the text of 152204 with the number after its "x".
std::string MultiplyHint(const std::string& multiplyText);

// The view classes for the view assets. Once.
void RegisterDivoVaruvViews();

}  // namespace ArtActivityDivoVaruv::Art
