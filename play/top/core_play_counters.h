#pragma once
// The coin and tile counters of the top bar's top-left corner: the many-coins counter of coin
// levels, the tile counter of the tile-collecting event, and the single-coin counter the bar
// carries without using.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/text.h"
#include "level/progress/level_raw_meta.h"
#include "play/top/core_play_fly.h"
#include "play/top/left_top_component.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

// The level-list row of a coin level shows coin counters.
bool IsCoinLevelRow(const Home::Level::ConfigLevelListRow* row);

class LeftTopComponentBehaviour : public engine::Behaviour, public ILeftTopComponent {
public:
    engine::GameObject* ViewObject() override { return GetGameObject(); }
    bool IsShowing() const override { return isShowing_; }
    void SetIsShowing(bool isShowing) override { isShowing_ = isShowing; }

private:
    bool isShowing_ = false;
};

class CorePlayManyCoins : public LeftTopComponentBehaviour {
public:
    engine::Ref<CorePlayFlyCoinView> flyCoinView;
    engine::Ref<engine::ui::Text> coinNumber;
    // Where the coins start: put at the matched tile.
    engine::Ref<engine::Transform> coinTransform;
    // The running total stays a float: the text can show one less than the exact sum.
    float _coinNumber = 0;

    // The current level's list row; none hides the counter.
    void SetLevelRow(std::shared_ptr<const Home::Level::ConfigLevelListRow> row) {
        levelRow_ = std::move(row);
    }

    std::int32_t GetPriority() override { return static_cast<std::int32_t>(PriorityEnum::Coin); }
    bool CanShow() override { return IsCoinLevelRow(levelRow_.get()); }
    void Reset() override;

    // `addNumber` coins fly from `position` (world), shared among the fly view's coins;
    // `finished` (may be empty) after the last.
    void Play(std::int32_t addNumber, engine::Vector3 position, std::function<void()> finished);

private:
    void ShowNumber();

    std::shared_ptr<const Home::Level::ConfigLevelListRow> levelRow_;
};

class CorePlayTiles : public LeftTopComponentBehaviour {
public:
    static constexpr const char* ShakeTrigger = "TriggerShake";

    engine::Ref<engine::ui::Text> tilesNumber;
    engine::Ref<engine::anim::Animator> animator;
    std::int32_t _tiles = 0;
    std::int32_t _multiplier = 1;

    std::int32_t GetPriority() override { return static_cast<std::int32_t>(PriorityEnum::Tiles); }
    // The tile-collecting event is at the top, running, and its last task is still open.
    bool CanShow() override;
    void Reset() override;
    // Adds count × multiplier while the counter shows.
    void OnTilesCollected(std::int32_t count);

private:
    void Refresh();
};

class CorePlayCoin : public LeftTopComponentBehaviour {
public:
    static constexpr const char* ShakeTrigger = "TriggerShake";

    engine::Ref<CorePlayFlyCoinView> flyCoinView;
    engine::Ref<engine::ui::Text> coinText;
    // The coin layer, shaken at each arrival.
    engine::Ref<engine::anim::Animator> coinAnimator;
    std::int32_t _coinNumber = 0;

    void SetLevelRow(std::shared_ptr<const Home::Level::ConfigLevelListRow> row) {
        levelRow_ = std::move(row);
    }

    std::int32_t GetPriority() override { return static_cast<std::int32_t>(PriorityEnum::Coin); }
    bool CanShow() override { return IsCoinLevelRow(levelRow_.get()); }
    void Reset() override;
    // One flight from `position`; the number is added when it arrives.
    void Play(std::int32_t addNumber, engine::Vector3 position, std::function<void()> finished);

private:
    std::shared_ptr<const Home::Level::ConfigLevelListRow> levelRow_;
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
