/*
 * Turns tray changes into calls to show or remove the warning glow, and keeps the glow's particle
 * looping. WarningTipsControl reads the tray's facts anew on each OnBagChanged and applies two
 * checks, each with its own switch and level. WarningTipsView loops by restarting the particle
 * from its completion callback, where _isPlay decides whether the cycle that just ended was the
 * last.
 */
#include "play/guides/warning_tips.h"

#include <utility>

#include "engine/game_object.h"
#include "level/session/level_manager.h"
#include "play/view/current_game.h"
#include "state/config/client_config.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::Guide {

namespace {

using Config::ClientConfig;

bool CheckOn(const char* switchKey, const char* levelKey) {
    if (!ClientConfig::GameBoolValue(switchKey, false)) return false;
    // The level itself is included: with a configured 20, index 20 passes and 19 does not. An
    // unset level reads 0.
    return Home::Level::LevelManager::Instance().GetCurrentLevelIndex() >=
           ClientConfig::GameIntValue(levelKey, 0);
}

}  // namespace

bool WarningTipsHelper::HasMatchingTilesCheckOn() {
    return CheckOn("high_pressure_has_matching_tiles_switch",
                   "high_pressure_has_matching_tiles_switch_level");
}

bool WarningTipsHelper::NoMatchingTilesCheckOn() {
    return CheckOn("high_pressure_no_matching_tiles_switch", "high_pressure_no_matching_tiles_switch_level");
}

WarningTipsControl::WarningTipsControl(IWarningTips* warningTips, GuideTrayFacts tray)
    : _warningTips(warningTips), _tray(std::move(tray)) {}

void WarningTipsControl::OnBagChanged() {
    if (!_warningTips) return;
    const bool pressure = _tray.isHighPressure && _tray.isHighPressure();
    // The finder runs only when a check needs it.
    auto matching = [this] { return _tray.hasMatchingTiles && _tray.hasMatchingTiles(); };
    // Both checks can be on together. Under pressure this one acts when a match exists and the
    // next when none does, so the argument tells the two cases apart.
    if (WarningTipsHelper::HasMatchingTilesCheckOn()) {
        if (!pressure)
            _warningTips->RemoveWarningAnimation(true);
        else if (matching())
            _warningTips->WarningAnimation(true);
    }
    if (WarningTipsHelper::NoMatchingTilesCheckOn()) {
        if (!pressure)
            _warningTips->RemoveWarningAnimation(true);
        else if (!matching())
            _warningTips->WarningAnimation(false);
    }
}

void WarningTipsView::Init() {
    auto* game = View::CurrentGame::Find();
    const auto* level = game ? game->GetLevelInfo() : nullptr;
    if (!level) return;
    using Home::Level::LevelType;
    // Other level types keep the position and particle scale they already have.
    if (level->LevelType() != LevelType::Normal && level->LevelType() != LevelType::Coin) return;
    ArtCore::WorldSpace::SetLocalPosition(GetTransform(), {0, 0, 0});
    if (particle)
        particle->GetTransform()->localScale =
            isBig ? engine::Vector3{10.9f, 10, 1} : engine::Vector3{9.6f, 10, 1};
}

void WarningTipsView::Play() {
    _isPlay = true;
    GetGameObject()->SetActive(true);
    PlayOnce();
}

void WarningTipsView::Stop() {
    // With a particle the object stays active here; the callback in PlayOnce hides it when the
    // running cycle ends.
    _isPlay = false;
    // Without a particle there is no cycle to wait for.
    if (!particle) GetGameObject()->SetActive(false);
}

void WarningTipsView::PlayOnce() {
    if (!particle) return;
    // The callback can fire after the view is gone, so it holds a Ref and tests it first.
    engine::Ref<WarningTipsView> self = this;
    particle->Play({}, [self] {
        if (!self) return;
        if (self->_isPlay)
            self->PlayOnce();
        else
            self->GetGameObject()->SetActive(false);
    });
}

}  // namespace Corvane::GamePlayer::Guide
