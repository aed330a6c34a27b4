#pragma once
// The pools of view objects by name, on an object of their own that survives scene changes and
// holds the idle objects, inactive and outside every screen. Misuse is reported ("Recyclable"
// "P2") and answered with false or null.
//
//   auto* pools = RecyclableGameObjectManager::Instance();
//   pools->InitObjectPool(RecyclableOriginal::FromViewAsset(RecyclablePoolName::TileViewPool, asset),
//                         RecyclableType::Of<TileView>(), 30, false);
//   engine::GameObject* tile = pools->GetObject(RecyclablePoolName::TileViewPool, board);
//   tile->SetActive(true);
//   ...
//   pools->RecycleObject(RecyclablePoolName::TileViewPool, tile);
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>

#include "core/pattern/mono_singleton.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "ui_kit/pools/recyclable_game_object_pool.h"

namespace Infrastructure::Recyclable {

class RecyclableGameObjectManager : public QxLib::Basic::Pattern::MonoSingleton<RecyclableGameObjectManager> {
public:
    // Answers false for a missing original or a name that has a pool already (which stays).
    bool InitObjectPool(RecyclableOriginal originalObject, RecyclableType recyclableMonoType,
                        std::int32_t countLimit, bool isAlwaysNew);
    void WarmObjectPool(RecyclablePoolName poolName, std::int32_t count);
    // Inactive: the caller activates it.
    engine::GameObject* GetObject(RecyclablePoolName poolName, engine::GameObject* parent);
    // An object of a name without pool is destroyed.
    void RecycleObject(RecyclablePoolName poolName, engine::GameObject* obj);
    bool IsPoolExist(RecyclablePoolName poolName) const;
    RecyclableGameObjectPool* TryGetPool(RecyclablePoolName poolName) const;
    void ClearPoolByName(RecyclablePoolName poolName);
    void ClearAllPool();
    void DestroyPoolByName(RecyclablePoolName poolName);
    void DestroyAllPool();

    // The manager's transform (made with the manager on first use).
    static engine::Transform* Trans();

protected:
    void OnCreate() override;
    void OnClean() override;

private:
    std::map<RecyclablePoolName, std::unique_ptr<RecyclableGameObjectPool>> _recyclablePools;
    static engine::Ref<engine::Transform> _tHolder;
};

}  // namespace Infrastructure::Recyclable
