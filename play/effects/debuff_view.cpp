/*
 * Ties a debuff's view to its tile's record: it switches the tile's taps, picks the sprite name
 * and loads the sprite in a coroutine. Init comes first, since the later calls work on the tile
 * and debuff it stores. Each load takes a new number, and a check of that number tells whether its
 * result is still wanted.
 */
#include "play/effects/debuff_view.h"

#include <string>
#include <utility>

#include "board/config/config_enums.h"
#include "board/config/debuff_model.h"
#include "board/data/tile_type_values.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "play/effects/effect_sprite.h"
#include "play/view/game_player_view_helper.h"

namespace Corvane::GamePlayer::View::CorePlay::Dori {

namespace {

using Corvane::Data::TileTypeValues;

bool StopsTaps(std::int32_t debuffId) {
    return debuffId == TileTypeValues::DebuffSandId || debuffId == TileTypeValues::DebuffIceId ||
           debuffId == TileTypeValues::DebuffGrassId;
}

}  // namespace

void DebuffView::Init(const Corvane::Data::TileDataPtr& tileData) {
    _tileData = tileData;
    _debuffData = tileData ? tileData->GetDebuffData() : nullptr;
    // Set both ways, so binding a tile without a blocking debuff turns its taps on.
    if (_tileData) _tileData->SetResponseToPointerClick(!(_debuffData && StopsTaps(_debuffData->DebuffId())));
    QxFramework::CoroutineUtil::StartCoroutine(ResetIcon(this, -1));
}

std::string DebuffView::IconName(std::int32_t state) const {
    if (!_debuffData) return {};
    const auto& model = _debuffData->GetDebuffModel();
    if (!model || model->Icon.empty()) return {};
    if (model->DispelType != Corvane::Config::DispelType::StateChange) return model->Icon;
    // With icon "a" and current state 1, a state of -1 gives "a_1".
    if (state == -1) state = _debuffData->GetCurrentState();
    std::string name = model->Icon;
    name += "_";
    name += std::to_string(state);
    return name;
}

engine::Routine DebuffView::ResetIcon(DebuffView* view, std::int32_t state) {
    if (!view) co_return;
    const std::uint64_t request = ++view->_iconRequest;
    engine::Ref<DebuffView> self = view;
    // If Init takes number 1 and StateChange then takes 2, the first load's check fails, as 1 is
    // no longer the latest.
    auto still = [self, request] { return self && self->_iconRequest == request; };
    auto loading = Effects::LoadTileAtlasSprite(engine::Ref<engine::Component>(view), view->image,
                                                view->IconName(state), std::move(still));
    co_yield std::move(loading);
}

void DebuffView::StateChange(std::int32_t state) {
    QxFramework::CoroutineUtil::StartCoroutine(ResetIcon(this, state));
}

void DebuffView::SandDisappearAnimation() {
    if (_tileData) _tileData->SetResponseToPointerClick(true);
    GetGameObject()->SetActive(false);
}

void DebuffView::Unregister() {
    // Another view may hold the entry for the same record by now, and that entry must stay.
    if (_debuffData && GamePlayerViewHelper::GetDebuffView(_debuffData) == this)
        GamePlayerViewHelper::RemoveDebuffView(_debuffData);
}

void DebuffView::OnDestroy() {
    Unregister();
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Dori
