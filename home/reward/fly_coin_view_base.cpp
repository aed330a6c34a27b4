/*
 * Copies a coin fly view by instantiating its view asset again and handing over the settings.
 */
#include "home/reward/fly_coin_view_base.h"

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace Corvane::Home::View {

FlyCoinViewBase* FlyCoinViewBase::Clone(engine::GameObject* parent) const {
    if (!madeFrom) return nullptr;
    engine::GameObject* made = nullptr;
    try {
        made = madeFrom.Instantiate(parent);
    } catch (...) {
        // No copy: the caller's coins count in without a flight.
        Basic::Log::LogManager::LogFatal("FlyCoinView copy failed", std::current_exception(), "CommonReward",
                                         "P1");
        return nullptr;
    }
    if (!made) return nullptr;
    auto* copy = made->GetComponent<FlyCoinViewBase>();
    if (!copy) {
        // Without the fly component the new object is useless, so it is not left behind under the
        // parent.
        engine::Object::Destroy(made);
        return nullptr;
    }
    // Passed on too, so a copy can itself be cloned.
    copy->madeFrom = madeFrom;
    copy->CopySettingsFrom(*this);
    return copy;
}

}  // namespace Corvane::Home::View
