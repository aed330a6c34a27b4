#include "home/reward/fly_coin_view_base.h"

#include "engine/game_object.h"
#include "engine/object.h"

namespace Corvane::Home::View {

FlyCoinViewBase* FlyCoinViewBase::Clone(engine::GameObject* parent) const {
    engine::GameObject* made = madeFrom ? madeFrom.Instantiate(parent) : nullptr;
    if (!made) return nullptr;
    auto* copy = made->GetComponent<FlyCoinViewBase>();
    if (!copy) {
        engine::Object::Destroy(made);
        return nullptr;
    }
    copy->madeFrom = madeFrom;
    copy->CopySettingsFrom(*this);
    return copy;
}

}  // namespace Corvane::Home::View
