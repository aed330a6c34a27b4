#include "play/replay/replay_effects.h"

#include <utility>

namespace Corvane::GamePlayer::View::ActionHandlers {

namespace {

std::shared_ptr<IReplayEffects>& Slot() {
    static std::shared_ptr<IReplayEffects> effects = std::make_shared<ReplayEffectsStandIn>();
    return effects;
}

}  // namespace

IReplayEffects& IReplayEffects::Instance() {
    return *Slot();
}

// Drops the slot's share of the previous object; references taken from Instance earlier do not
// keep it alive.
void IReplayEffects::SetInstance(std::shared_ptr<IReplayEffects> effects) {
    Slot() = effects ? std::move(effects) : std::make_shared<ReplayEffectsStandIn>();
}

}  // namespace Corvane::GamePlayer::View::ActionHandlers
