#pragma once
// Takes an effect view from its pool under a parent, active. An effect without its pool (a screen
// run without the launch's preload) is simply not shown, so nothing is taken and nothing logged.
#include "engine/game_object.h"
#include "ui_kit/pools/recyclable_game_object_manager.h"

namespace Corvane::GamePlayer::View::CorePlay::Effects {

// The pooled object's component T; null, with nothing taken, when there is none.
template <class T>
T* TakePooled(Infrastructure::Recyclable::RecyclablePoolName pool, engine::GameObject* parent) {
    auto* pools = Infrastructure::Recyclable::RecyclableGameObjectManager::Instance();
    if (!parent || !pools || !pools->IsPoolExist(pool)) return nullptr;
    auto* object = pools->GetObject(pool, parent);
    if (!object) return nullptr;
    auto* view = object->GetComponent<T>();
    if (!view) {
        pools->RecycleObject(pool, object);
        return nullptr;
    }
    object->SetActive(true);
    return view;
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Effects
