#pragma once
// The "pool_pursuit" look of the boat race: the detail view (join and finish windows), the rank
// view (the track with five lanes and three prize slots) and its lanes, and the opener that
// fills a view's keys and turns its buttons into callbacks.
//
//   CoroutineUtil::StartCoroutine(ArtWaterRaceOpen::ArtWaterRaceDetailPrefab(intro, button, left,
//                                                                            play, close, shown, failed));
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activities/core/pvp_list/pvp_list_cell.h"
#include "activities/races/water_race/art/water_race_rank_info.h"
#include "content/Catalog/Packages/art.activity.water.race/Assets/Art/art_water_race_detail_prefab_prefab.h"
#include "content/Catalog/Packages/art.activity.water.race/Assets/Art/art_water_race_rank_prefab_prefab.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "ui_binding/views/act_type.h"

namespace Corvane::AnimationScript::Base {
class AnimationScriptBase;
}

namespace ArtActivityWaterRace::Art {

// "{d}d {h}h" from a day up, else "hh:mm:ss"; the finished text at 0.
std::string CountdownText(std::int64_t seconds);

class ArtWaterRaceDetailPrefab final : public Gen::WaterRaceDetailPrefab {
public:
    void PlayCountdown(const std::int32_t& seconds) override;

protected:
    void Update() override;

private:
    std::optional<std::int64_t> endMs_;
};

class ArtWaterRaceRankPrefab;
class WaterRaceRankPlayerEvent;

// One lane: the racer runs from its last score to its score now, its counter riding with it; a
// racer that reaches the target jumps at the finish and then runs the lane's finish action.
class ArtWaterRaceRankCellPrefab final : public engine::Behaviour,
                                         public Corvane::Activity::Systems::Pvp::IPvpListCell {
public:
    static constexpr float MaxDuring = 1.5f;
    // The finish jump of the placeholder art.
    static constexpr float FinishJump = 0.4f;

    engine::Ref<engine::ui::Text> nameText, teamNameText, rankText;
    engine::Ref<engine::GameObject> playerTrans, startPosTrans, endPosTrans, rewardTrans;
    std::int32_t curIndex = 0;
    // The view whose prize slot opens when this racer arrives.
    engine::Ref<ArtWaterRaceRankPrefab> rankPrefab;

    void SetInfo(const Def::RankInfo& rankInfo, std::int32_t maxScore, std::int32_t index,
                 std::function<void()> finishAction);
    void PlayMoveAni(std::int32_t maxScore, std::function<void()> finishAction);
    void SetStartPos();
    std::string GetClanId() override { return _rankInfo.TeamId; }

    const Def::RankInfo& Info() const { return _rankInfo; }
    bool Moving() const { return _moving; }
    float RunDuration() const { return _duration; }
    // The racer's local x at a score.
    float PositionOf(float score) const;

protected:
    void Update() override;

private:
    void ReadMarkers();
    void Arrive();
    WaterRaceRankPlayerEvent* PlayerEvent() const;

    Def::RankInfo _rankInfo;
    std::int32_t _maxScore = 0;
    std::int32_t _startScore = 0;
    std::int32_t _endScore = 0;
    float _initPosX = 0;
    float _finishPosX = 0;
    bool _moving = false;
    float _elapsed = 0;
    float _duration = 0;
    bool _needChangeRankText = false;
    std::int32_t _curRank = 0;
    float _jumpLeft = -1;
    std::function<void()> _finishAction;
};

// The art icon's clip events: its idle clip calls PlayNormalParticle on the animator beside it.
class WaterRaceIconEvent final : public engine::Behaviour {
public:
    static constexpr const char* NormalParticleEvent = "PlayNormalParticle";

    engine::Ref<Corvane::AnimationScript::Base::AnimationScriptBase> iconNormalParticle;

    void PlayNormalParticle();

protected:
    void Awake() override;
};

// What the racer's finish jump calls on its way (in place of the jump clip's events): the
// success burst when the racer lands at the target, then the opening of its rank's prize box.
class WaterRaceRankPlayerEvent final : public engine::Behaviour {
public:
    engine::Ref<ArtWaterRaceRankPrefab> rankPrefab;
    engine::Ref<ArtWaterRaceRankCellPrefab> rankCellPrefab;
    engine::Ref<Corvane::AnimationScript::Base::AnimationScriptBase> successParticle;

    void PlayBoxDisAppear();
    void PlayPlayerSuccess();
};

class ArtWaterRaceRankPrefab final : public Gen::WaterRaceRankPrefab {
public:
    static constexpr float DisappearCoord = 9999;

    std::vector<engine::Ref<ArtWaterRaceRankCellPrefab>> rankCellPrefabs;

    void PlayCountdown(const std::int32_t& seconds) override;
    void SetMaxScore(const std::int32_t& value) override { _maxScore = value; }
    void SetRankInfoList(const Logic::Object& value) override;
    void SetRankRewardList(const Logic::Object& value) override;
    void SetRewardInfoList(const Logic::Object& value) override;

    void CheckBox();
    // The player's racer has finished its jump: the reward goes to the caller.
    void OnFinish();
    void OnClickReward(std::int32_t index);
    void PlayBoxDisappear(std::int32_t laneIndex);
    // Prize box `index`'s world position; zero outside the boxes.
    engine::Vector3 GetBoxPos(std::int32_t index) const;
    void DoAction(ArtConst::ActType actType, const Logic::Object& data);
    engine::GameObject* RewardSlot(std::int32_t index) const;
    std::int32_t MaxScore() const { return _maxScore; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::optional<Def::RankInfoList> _rankInfos;
    std::optional<Def::RankRewardList> _rankRewardList;
    std::optional<Def::RewardInfoList> _rewardInfoList;
    std::int32_t _maxScore = 0;
    std::optional<std::int64_t> endMs_;
};

// The components of the package's view assets. Once.
void RegisterWaterRaceArtViews();

}  // namespace ArtActivityWaterRace::Art

namespace ArtActivityWaterRace {

class ArtWaterRaceOpen {
public:
    ArtWaterRaceOpen() = delete;
    static constexpr const char* DetailAsset =
        "Packages/art.activity.water.race/Assets/Art/ArtWaterRaceDetailPrefab.prefab";
    static constexpr const char* RankAsset =
        "Packages/art.activity.water.race/Assets/Art/ArtWaterRaceRankPrefab.prefab";

    // Opens the detail view and waits for one of its buttons; the view closes after either. A
    // view that cannot open is logged and runs `failed` alone.
    static engine::Routine ArtWaterRaceDetailPrefab(std::string intro, std::string button,
                                                    std::int32_t endTime, std::function<void()> clickButton,
                                                    std::function<void()> clickClose,
                                                    std::function<void()> showAction,
                                                    std::function<void()> failed = {});
    // Opens the rank view and watches its keys until it closes: the player's arrival runs
    // `receiveAward`, the close button `clickClose`; the caller closes it with CloseRankView.
    static engine::Routine ArtWaterRaceRankPrefab(
        std::string intro, std::int32_t maxScore, std::int32_t endTime, Def::RankInfoList rankInfoList,
        Def::RankRewardList rewardRankList, Def::RewardInfoList rewardInfoList,
        std::function<void()> receiveAward, std::function<void()> clickClose,
        std::function<void()> showAction, std::function<void()> failed = {});
    static void DoRankAction(ArtConst::ActType actType, const Logic::Object& data);
    static void CloseRankView();
    static engine::Vector3 GetBoxPos(std::int32_t index);
    // The rank view opened last while it is open.
    static Art::ArtWaterRaceRankPrefab* CurrentRankView();
};

}  // namespace ArtActivityWaterRace
