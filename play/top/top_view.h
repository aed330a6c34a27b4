#pragma once
// The play screen's top bar: the level number, the part indicator of levels of several parts,
// the settings button with the level-type icon, the countdown of timed coin levels and at most
// one top-left counter (coins, golden tiles or collected tiles). It counts the coins and golden
// tiles the replay reports into the level's statistics and flies them in.
//
//   topView->AutoLayout();
//   topView->Init(hasMultiPart, onTimeout);
//   topView->timerView->StartTimer();        // at every tap
//   topView->PlayHideAnimation(done);        // on a win
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/text.h"
#include "level/progress/level_raw_meta.h"
#include "play/top/core_play_counters.h"
#include "play/top/core_play_golden_collect.h"
#include "play/top/game_play_timer_view.h"
#include "play/top/i_top_view.h"
#include "play/top/level_type_view.h"
#include "ui_kit/animation/do_tween_animation.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

class TopViewPartIndicator : public engine::Behaviour {
public:
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> localMoveAnimation;

    void PlayNextPartAnimation();
};

class TopView : public engine::Behaviour, public ITopView {
public:
    using DoTweenAnimation = Infrastructure::Animation::DoTween::DoTweenAnimation;

    static constexpr const char* TopViewPrefabPath =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Top/TopView.prefab";
    static constexpr std::int32_t LevelTextId = 100100;
    static constexpr const char* LevelTextDefault = "Level {0}";

    engine::Ref<DoTweenAnimation> showAnimation;
    engine::Ref<DoTweenAnimation> hideAnimation;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<GamePlayTimerView> timerView;
    engine::Ref<TopViewPartIndicator> topViewPartIndicator;
    engine::Ref<LevelTypeView> settingsButton;
    engine::Ref<CorePlayGoldenCollect> corePlayGolden;
    engine::Ref<CorePlayTiles> corePlayTiles;
    engine::Ref<CorePlayCoin> corePlayCoin;
    engine::Ref<CorePlayManyCoins> corePlayManyCoins;
    std::function<void()> _topUpFinishedCallback;
    // The current level's list row; none for a level the list does not have.
    std::shared_ptr<const Home::Level::ConfigLevelListRow> _rawMeta;

    void AutoLayout();
    // Sorts the bar above the part's tiles, shows it, picks the counter, the level text, the
    // countdown (timed coin levels) and the level-type icon. Needs the game being played.
    void Init(bool hasMultiPart, std::function<void()> onTimerFinish);
    void PlayNextPartAnimation(bool isFirstPart);

    void SetCoin(std::int32_t number, const Corvane::Data::TileDataPtr& tileData,
                 std::function<void()> finish) override;
    void OnTilesCollected(std::int32_t count) override;

    // The coins collected in the level.
    std::int32_t GetCoin() const;
    // `callback` (may be empty) when the hide tween has ended, at once when there is none.
    void PlayHideAnimation(std::function<void()> callback);
    void HideAnimationFinish();
    void StartGame();
    void Release();
    void SyncCoinData() {}

protected:
    void Awake() override;
};

// Files the top bar's components for view assets.
void RegisterTopViewComponents();

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
