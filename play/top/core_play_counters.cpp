/*
 * Keeps the running totals of the top-left counters and writes them to their labels. Reset puts a
 * counter back to zero. The two coin counters hand their flight to a CorePlayFlyCoinView and raise
 * the total from its callbacks, or at once when there is no view to fly with, while the tile
 * counter adds directly. Callbacks hold an engine::Ref to the counter and test it, since a flight
 * can outlast the counter.
 */
#include "play/top/core_play_counters.h"

#include <string>
#include <utility>

#include "level/progress/level_type.h"
#include "play/top/top_bar_events.h"
#include "play/view/current_game.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

namespace {

using Home::Level::LevelType;

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

// Falls back to Normal when no game is running or it has no level info.
LevelType CurrentLevelType() {
    auto* game = CurrentGame::Find();
    const auto* level = game ? game->GetLevelInfo() : nullptr;
    return level ? level->LevelType() : LevelType::Normal;
}

}  // namespace

bool IsCoinLevelRow(const Home::Level::ConfigLevelListRow* row) {
    return row && row->LevelType() == static_cast<std::int32_t>(LevelType::Coin);
}

void CorePlayManyCoins::Reset() {
    _coinNumber = 0;
    SetText(coinNumber, "x0");
}

void CorePlayManyCoins::ShowNumber() {
    SetText(coinNumber, "x" + std::to_string(static_cast<std::int32_t>(_coinNumber)));
}

void CorePlayManyCoins::Play(std::int32_t addNumber, engine::Vector3 position,
                             std::function<void()> finished) {
    if (auto* start = coinTransform.Get()) ArtCore::WorldSpace::SetPosition(start, position);
    auto* fly = flyCoinView.Get();
    // With no coins the fly view would call only its final callback and the number would never be
    // added, so it is added here. This also keeps the division below from dividing by zero.
    if (!fly || fly->count < 1) {
        _coinNumber += static_cast<float>(addNumber);
        ShowNumber();
        if (finished) finished();
        return;
    }
    // Adding 10 with 4 coins gives 2.5 per coin; from zero the label, cut to whole numbers, reads
    // x2, x5, x7, x10.
    const float perCoin = static_cast<float>(addNumber) / static_cast<float>(fly->count);
    engine::Ref<CorePlayManyCoins> self = this;
    fly->PlayCoinChangeAnim(
        [self, perCoin] {
            if (!self) return;
            self->_coinNumber += perCoin;
            self->ShowNumber();
        },
        std::move(finished), 0);
}

bool CorePlayTiles::CanShow() {
    auto& events = ITopBarEvents::Instance();
    if (events.TopActivityType() != ITopBarEvents::TileCollectEventType) return false;
    if (events.TileCollectEventState() != ITopBarEvents::ActivityStateActive) return false;
    const auto tasks = events.TileCollectTaskStates();
    // An empty task list hides the counter, and also keeps back() from being called on it.
    return !tasks.empty() && tasks.back() != ITopBarEvents::TaskStateCompleted;
}

void CorePlayTiles::Reset() {
    _tiles = 0;
    Refresh();
    // The multiplier is read here and kept until the next Reset; with 2, collecting 3 tiles adds
    // 6.
    _multiplier = ITopBarEvents::Instance().GetTileMultiplier(CurrentLevelType());
}

void CorePlayTiles::OnTilesCollected(std::int32_t count) {
    if (!IsShowing()) return;
    _tiles += count * _multiplier;
    Refresh();
}

void CorePlayTiles::Refresh() {
    SetText(tilesNumber, "x" + std::to_string(_tiles));
    // A zero total, as after Reset, updates the text without a shake.
    if (_tiles != 0)
        if (auto* a = animator.Get()) a->SetTrigger(ShakeTrigger);
}

void CorePlayCoin::Reset() {
    _coinNumber = 0;
    SetText(coinText, "+0");
}

void CorePlayCoin::Play(std::int32_t addNumber, engine::Vector3 position, std::function<void()> finished) {
    engine::Ref<CorePlayCoin> self = this;
    // The caller's callback sits outside the check on self, so it still runs if the counter is
    // gone.
    auto arrived = [self, addNumber, finished = std::move(finished)] {
        if (self) {
            self->_coinNumber += addNumber;
            SetText(self->coinText, "+" + std::to_string(self->_coinNumber));
            if (auto* a = self->coinAnimator.Get()) a->SetTrigger(ShakeTrigger);
            Infrastructure::Vibration::VibrationManager::Instance().PlayVibration(
                Infrastructure::Vibration::VibrationUtil::GetWeakType(), 0);
        }
        if (finished) finished();
    };
    auto* fly = flyCoinView.Get();
    if (!fly) {
        arrived();
        return;
    }
    ArtCore::WorldSpace::SetPosition(fly->GetTransform(), position);
    fly->PlayCoinChangeAnim(nullptr, std::move(arrived), 0);
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
