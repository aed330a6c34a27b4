#pragma once
// A pool of view objects. Its objects are made from the pool's original (a view asset, or code
// that builds the object under a parent); idle ones wait inactive under the manager's object
// and are reused first in, first out.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "ui_kit/pools/base_recyclable_pool.h"

namespace engine::view {
class ViewAsset;
}

namespace Infrastructure::Recyclable {

// What a view-object pool makes its objects from, and the pool it belongs to.
class RecyclableOriginal {
public:
    using Make = std::function<engine::GameObject*(engine::GameObject* parent)>;

    RecyclableOriginal() = default;
    RecyclableOriginal(RecyclablePoolName poolId, Make make) : poolId_(poolId), make_(std::move(make)) {}
    static RecyclableOriginal FromViewAsset(RecyclablePoolName poolId,
                                            std::shared_ptr<const engine::view::ViewAsset> asset);

    RecyclablePoolName GetPoolId() const { return poolId_; }
    explicit operator bool() const { return static_cast<bool>(make_); }
    engine::GameObject* Instantiate(engine::GameObject* parent) const {
        return make_ ? make_(parent) : nullptr;
    }

private:
    RecyclablePoolName poolId_ = RecyclablePoolName::TileViewPool;
    Make make_;
};

// The poolable component type of a pool's objects; a type that is no RecyclableMono has none.
class RecyclableType {
public:
    template <class T>
    static RecyclableType Of() {
        RecyclableType type;
        type.type_ = typeid(T);
        if constexpr (std::is_base_of_v<RecyclableMono, T>) {
            type.get_ = [](engine::GameObject& object) -> RecyclableMono* {
                return object.GetComponent<T>();
            };
            type.getOrAdd_ = [](engine::GameObject& object) -> RecyclableMono* {
                if (auto* found = object.GetComponent<T>()) return found;
                return object.AddComponent<T>();
            };
        }
        return type;
    }

    std::type_index Type() const { return type_; }
    // The object's component of the type; null when it has none or for other types.
    RecyclableMono* Get(engine::GameObject& object) const { return get_ ? get_(object) : nullptr; }
    // The object's component of the type, added when it has none; null for other types.
    RecyclableMono* GetOrAdd(engine::GameObject& object) const {
        return getOrAdd_ ? getOrAdd_(object) : nullptr;
    }

private:
    std::type_index type_ = typeid(void);
    std::function<RecyclableMono*(engine::GameObject&)> get_;
    std::function<RecyclableMono*(engine::GameObject&)> getOrAdd_;
};

class RecyclableGameObjectPool : public BaseRecyclablePool {
public:
    // `holder`: where the idle objects lie (the manager's object).
    RecyclableGameObjectPool(RecyclablePoolName poolName, RecyclableOriginal original, RecyclableType type,
                             std::int32_t countLimit, bool isAlwaysNew, engine::GameObject* holder);
    ~RecyclableGameObjectPool() override;

    void WarmPool(std::int32_t count);
    // Inactive, under `parent`: the oldest idle object, else a new one.
    engine::GameObject* GetGameObject(engine::GameObject* parent);
    void RecycleObject(engine::GameObject* obj);
    // Destroys the idle objects without telling them.
    void ClearPool();
    void DestroyPool();

    std::size_t IdleCount() const { return _objects.size(); }

private:
    engine::GameObject* GetNewObject(engine::GameObject* parent);
    engine::GameObject* GetOldObject();
    RecyclableMono* GetRecyclableMono(engine::GameObject* obj) const;
    void DestroyObject(engine::GameObject* obj);

    RecyclableOriginal _originalObject;
    RecyclableType _type;
    engine::Ref<engine::GameObject> holder_;
    std::deque<engine::Ref<engine::GameObject>> _objects;
};

}  // namespace Infrastructure::Recyclable
