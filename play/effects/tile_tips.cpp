/*
 * Shows a pooled bubble with an icon over a tile and takes it back after a fixed time. The helper
 * places the bubble and calls ShowTips, which starts the Show coroutine: it loads the icon, turns
 * the bubble on, gives it a draw order and schedules Hide. Since bubbles are reused, each show
 * carries a number from _shown, and a late step whose number is out of date does nothing. The draw
 * order counter is shared by all bubbles.
 */
#include "play/effects/tile_tips.h"

#include <optional>
#include <string>
#include <utility>

#include "board/config/board_models.h"
#include "board/config/config_enums.h"
#include "board/config/tile_models.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "play/board_view/checker_board_view.h"
#include "play/board_view/tile_view.h"
#include "play/effects/effect_pool.h"
#include "play/effects/effect_sprite.h"
#include "play/view/game_player_view_helper.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Tips {

namespace {

using Infrastructure::Recyclable::RecyclableGameObjectManager;
using Infrastructure::Recyclable::RecyclablePoolName;

// The blocker's awaited tile's icon: "" for a blocker without one, none for another tile.
std::optional<std::string> TipsIconName(const Corvane::Data::TileData& tile) {
    if (!tile.IsBlockerTile()) return std::nullopt;
    const auto& model = tile.GetModel();
    const auto* blocker = model ? model->AsBlocker() : nullptr;
    // Only a conditional match names a tile to wait for; other blockers get the empty name.
    if (!blocker || blocker->MatchCondition.MatchType != Corvane::Config::MatchType::Conditional) return "";
    const auto condition = blocker->MatchCondition.GetConditionTile();
    if (!condition || condition->TileId <= 0 || !tile.Models()) return "";
    const auto& awaited = tile.Models()->GetTileModel(condition->TileId);
    return awaited ? awaited->Icon : "";
}

}  // namespace

int TileTips::_tipsOrder = 0;

void TileTips::OnRecyclableRecycled() {
    // Makes the numbers of pending steps stale. After show 1 the recycling sets 2 and the next
    // show takes 3, so a hide left from show 1 cannot take the bubble from its new user.
    ++_shown;
    GetGameObject()->SetActive(false);
}

int TileTips::GetSortingOrder() const {
    auto* group = GetComponent<engine::ui::Canvas>();
    return group ? group->SortingOrder() : 0;
}

engine::Routine TileTips::ResetTipsIcon(TileTips* tips, Corvane::Data::TileDataPtr tileData) {
    if (!tips || !tileData) co_return;
    auto name = TipsIconName(*tileData);
    if (!name) co_return;
    auto loading = Effects::LoadTileAtlasSprite(engine::Ref<engine::Component>(tips), tips->tipsIcon, *name);
    co_yield std::move(loading);
}

void TileTips::ShowTips(const Corvane::Data::TileDataPtr& tileData) {
    // The number is raised before the load starts, so a second call on the same bubble overrides
    // one still loading.
    QxFramework::CoroutineUtil::StartCoroutine(Show(this, tileData, ++_shown));
}

// Takes its arguments by value because the coroutine outlives the call that started it.
engine::Routine TileTips::Show(engine::Ref<TileTips> self, Corvane::Data::TileDataPtr tileData,
                               std::uint64_t shown) {
    auto icon = ResetTipsIcon(self.Get(), tileData);
    co_yield std::move(icon);
    // During the load the bubble may have been destroyed, recycled or shown again.
    if (!self || self->_shown != shown) co_return;
    // Turned on only after the icon step, so the display time does not include the loading.
    self->GetGameObject()->SetActive(true);
    if (auto* group = self->GetComponent<engine::ui::Canvas>()) {
        group->SetOverrideSorting(true);
        // The first bubble gets 1001, the second 1002, so the later one lies on top.
        group->SetSortingOrder(BaseSortingOrder + ++_tipsOrder);
    } else {
        ++_tipsOrder;
    }
    // A bubble whose pool went away with the level is gone, and so is this call.
    auto hide = [self, shown] {
        if (self) self->Hide(shown);
    };
    QxFramework::CoroutineUtil::DispatchAfter(ShowDuration,
                                              QxFramework::CoroutineUtil::Action(std::move(hide)));
}

void TileTips::Hide(std::uint64_t shown) {
    if (_shown != shown) return;
    RecyclableGameObjectManager::Instance()->RecycleObject(GetPoolId(), GetGameObject());
}

void TileTipsHelper::ShowTips(GameViewService& service, const Corvane::Data::TileDataPtr& tileData) {
    auto* tileView = tileData ? GamePlayerViewHelper::GetTileView(tileData) : nullptr;
    auto* board = service.GetObj<CheckerBoard::ICheckerBoardView>();
    auto* parent = board ? board->GetEffectParentView() : nullptr;
    // Checked before the pool is asked, so no bubble is taken that could not be placed.
    if (!tileView || !parent) return;
    auto* tips = Effects::TakePooled<TileTips>(RecyclablePoolName::TileTipsPool, parent->GetGameObject());
    if (!tips) return;
    ArtCore::WorldSpace::SetPosition(tips->GetTransform(),
                                     ArtCore::WorldSpace::Position(tileView->GetTransform()));
    tips->ShowTips(tileData);
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori::TileAsset::Tips
