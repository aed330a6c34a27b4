/*
 * Runs the top bar of a level: sets up its counters, level text, timer and settings icon, and
 * passes play events on to them. Init reads the current level's row and decides from it whether
 * the timer or the level text shows, and which corner counter does. SetCoin then updates the level
 * statistics and starts a fly-in only on a counter that was chosen there. Completion handlers are
 * moved along to whichever part finishes the work, or called directly when no part does.
 */
#include "play/top/top_view.h"

#include <exception>
#include <string>
#include <utility>

#include "board/data/level_golden_tile_helper.h"
#include "board/data/tile_type_values.h"
#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "launch/language/language_manager.h"
#include "level/session/level_manager.h"
#include "play/board_view/tile_view.h"
#include "play/view/current_game.h"
#include "play/view/game_player_view_helper.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_text_view.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

namespace {

using ArtCore::WorldSpace;
using Home::Level::LevelManager;
using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;
using Infrastructure::Layout::LayoutControl;

bool IsGoldenTile(std::int32_t tileId) {
    for (std::int32_t id : Corvane::Data::LevelGoldenTileHelper::GetGoldenTileIds())
        if (id == tileId) return true;
    return false;
}

// Fills the translated format with the level number. If the translation cannot be formatted, the
// error is logged and the default text is used, so a bad translation does not stop Init.
std::string LevelTextFor(std::int32_t levelNumber) {
    const std::string number = std::to_string(levelNumber);
    const std::string format = Basic::Language::LanguageManager::Instance().GetTextWithId(
        TopView::LevelTextId, TopView::LevelTextDefault);
    try {
        return ArtCore::ArtLanguageView::Format(format, {number});
    } catch (const std::exception&) {
        // A translation asking for more than the level number.
        Basic::Log::LogManager::LogFatal("level text " + format, std::current_exception(), "CorvaneView",
                                         "P2");
        return ArtCore::ArtLanguageView::Format(TopView::LevelTextDefault, {number});
    }
}

}  // namespace

void TopViewPartIndicator::PlayNextPartAnimation() {
    if (auto* move = localMoveAnimation.Get()) DoTweenAnimationExtension::Play(move, true);
}

void TopView::Awake() {
    if (auto* hide = hideAnimation.Get()) {
        hide->hasOnComplete = true;
        engine::Ref<TopView> self = this;
        // Appended, so handlers already on the tween stay. The Ref is tested because the tween may
        // end after the view has gone.
        hide->onComplete.push_back([self] {
            if (self) self->HideAnimationFinish();
        });
    }
}

// Adjusts both the resting height and the end height of the show tween, so that the tween ends
// where the layout wants the bar. It works on the current values, so a second call would adjust
// the adjusted ones again. The tween is recreated to take up its new end value.
void TopView::AutoLayout() {
    auto* transform = GetTransform();
    auto local = WorldSpace::LocalPosition(transform);
    local.y = LayoutControl::GetLayoutY(local.y);
    WorldSpace::SetLocalPosition(transform, local);
    if (auto* show = showAnimation.Get()) {
        show->endValueV3.y = LayoutControl::GetLayoutY(show->endValueV3.y);
        show->RecreateTween();
    }
}

void TopView::Init(bool hasMultiPart, std::function<void()> onTimerFinish) {
    // Init needs a running game: Get gives a reference with no test, unlike the Find used by the
    // other methods.
    auto& game = CurrentGame::Get();
    const auto& parts = game.GetLevelPlayDatas();
    const auto part = game.CurPartIndex();
    if (auto* sorting = GetComponent<engine::ui::Canvas>();
        sorting && part >= 0 && part < static_cast<std::int32_t>(parts.size()))
        sorting->SetSortingOrder(parts[static_cast<std::size_t>(part)]->MaxZ() * 10 + 11);

    DoTweenAnimationExtension::Play(showAnimation.Get(), true);
    if (auto* indicator = topViewPartIndicator.Get()) indicator->GetGameObject()->SetActive(hasMultiPart);

    auto& levels = LevelManager::Instance();
    // The cast gives null when the level's row is of another type, so later uses must allow for a
    // null _rawMeta.
    _rawMeta = std::dynamic_pointer_cast<const Home::Level::ConfigLevelListRow>(
        levels.GetLevelListRawMeta(levels.GetCurrentLevelIndexFromZero()));

    // The counters get their row before the selection below, which calls their CanShow and Reset.
    if (auto* coins = corePlayManyCoins.Get()) coins->SetLevelRow(_rawMeta);
    if (auto* coin = corePlayCoin.Get()) coin->SetLevelRow(_rawMeta);
    // Among equal priorities the order of this list decides, so the golden counter is asked before
    // the others of its rank. Counters that are not set come in as null and are skipped.
    SelectLeftTopComponent({corePlayGolden.Get(), corePlayManyCoins.Get(), corePlayTiles.Get()});

    // The order of the tests matters: the row is dereferenced only after IsCoinLevelRow has
    // accepted it.
    const bool timed = IsCoinLevelRow(_rawMeta.get()) && _rawMeta->LevelDuration() > 0;
    if (auto* text = levelText.Get()) {
        text->GetGameObject()->SetActive(!timed);
        if (!timed) {
            text->SetText(LevelTextFor(levels.GetCurrentLevelIndex()));
            // Without the part indicator the text moves to its parent's origin.
            if (!hasMultiPart) WorldSpace::SetLocalPosition(text->GetTransform(), {0, 0, 0});
        }
    }
    if (auto* timer = timerView.Get()) {
        timer->GetGameObject()->SetActive(timed);
        // Only a timed level takes the finish handler. The countdown itself waits for StartGame.
        if (timed) timer->Init(_rawMeta->LevelDuration(), std::move(onTimerFinish));
    }
    if (auto* settings = settingsButton.Get()) settings->Init();
}

void TopView::PlayNextPartAnimation(bool isFirstPart) {
    if (isFirstPart) return;
    if (auto* indicator = topViewPartIndicator.Get()) indicator->PlayNextPartAnimation();
}

void TopView::SetCoin(std::int32_t number, const Corvane::Data::TileDataPtr& tileData,
                      std::function<void()> finish) {
    auto* game = CurrentGame::Find();
    auto* statistics = game ? game->LevelStatistics() : nullptr;
    // Added before any fly-in starts, so GetCoin is ahead of what has visibly arrived.
    if (statistics) statistics->AddCoin(number);
    auto* view = GamePlayerViewHelper::GetTileView(tileData);
    const std::int32_t tileId = tileData ? tileData->TileId() : 0;
    // Counted whether or not the counter shows; only a counter that shows plays its fly-in.
    if (tileData && IsGoldenTile(tileId)) {
        if (statistics) statistics->AddGoldenTile();
        auto* golden = corePlayGolden.Get();
        if (view && golden && golden->IsShowing()) {
            golden->Play(WorldSpace::Position(view->GetTransform()), view->GetTransform()->localScale,
                         std::move(finish));
            // The handler has been moved into the fly-in, which now calls it; returning here keeps
            // the direct call at the end for the cases without one.
            return;
        }
    } else if (tileData && tileId == Corvane::Data::TileTypeValues::NormalCoinId) {
        auto* coins = corePlayManyCoins.Get();
        if (view && coins && coins->IsShowing()) {
            coins->Play(number, WorldSpace::Position(view->GetTransform()), std::move(finish));
            return;
        }
    }
    // Reached by other tiles, by a missing tile or tile view, and by a counter that is absent or
    // hidden: the caller is told at once and does not wait for a flight.
    if (finish) finish();
}

void TopView::OnTilesCollected(std::int32_t count) {
    if (auto* tiles = corePlayTiles.Get()) tiles->OnTilesCollected(count);
}

std::int32_t TopView::GetCoin() const {
    auto* game = CurrentGame::Find();
    auto* statistics = game ? game->LevelStatistics() : nullptr;
    return statistics ? statistics->CoinCollectCount : 0;
}

void TopView::PlayHideAnimation(std::function<void()> callback) {
    // Stored before the tween starts, because the handler added in Awake picks it up from here
    // when the tween ends.
    _topUpFinishedCallback = std::move(callback);
    if (auto* hide = hideAnimation.Get()) {
        DoTweenAnimationExtension::Play(hide, true);
        return;
    }
    // Without the tween nothing would ever end the hide.
    HideAnimationFinish();
}

void TopView::HideAnimationFinish() {
    // Emptied before the call, so it runs once per hide, and a callback that starts another hide
    // does not have its new handler wiped.
    if (auto callback = std::exchange(_topUpFinishedCallback, nullptr)) callback();
}

void TopView::StartGame() {
    if (auto* timer = timerView.Get()) timer->StartTimer();
}

void TopView::Release() {
    if (auto* timer = timerView.Get()) timer->Release();
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
