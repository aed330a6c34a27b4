#pragma once
// What the parts of a pull-the-pin level know of each other: the level's state, the entity
// kinds, and the small interfaces the level's behaviours find each other by.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace ArtCore {
class ArtPrefab;
}

namespace ArtPullPins::Raw {

enum class GameState : std::int32_t { Ongoing = 0, Succeed = 1, Failed = 2 };

enum class EntityType : std::int32_t {
    Default = 0,
    Stone = 1,
    Coal = 2,
    Coin = 3,
    Ice = 4,
    Water = 5,
    Bomb = 6
};

const char* EntityTypeName(EntityType type);

class IEntity {
public:
    virtual ~IEntity() = default;
    virtual void InitEntity() = 0;
    virtual EntityType GetEntityType() = 0;
};

class IGameStateChangeReceiver {
public:
    virtual ~IGameStateChangeReceiver() = default;
    virtual void OnGameStateChanged(GameState state) = 0;
};

class IBoolResultProvider {
public:
    virtual ~IBoolResultProvider() = default;
    virtual bool GetBoolResult() = 0;
};

// A part of a level that needs the scene view showing it.
class IArtPpScenePrefabSetter {
public:
    virtual ~IArtPpScenePrefabSetter() = default;
    virtual void Set(ArtCore::ArtPrefab* ppScenePrefab) = 0;
};

// Components of T on `root` and below in hierarchy order, leaving out objects switched off
// (by themselves; `root` counts as on). Unlike GetComponentsInChildren it does not rely on the
// active flags, which a tree being switched on updates from the top while its callbacks run.
template <class T>
void CollectActive(engine::GameObject* root, std::vector<T*>& out) {
    if (!root) return;
    for (auto* t : root->GetComponents<T>()) out.push_back(t);
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (root->Child(i)->ActiveSelf()) CollectActive(root->Child(i), out);
}

class PullPinsConst {
public:
    static constexpr const char* EntityStateChange = "ArtPullPins_EntityStateChange_";
    // The event on which entities of `type` publish their state changes.
    static std::string GetEventName(EntityType type);
};

}  // namespace ArtPullPins::Raw
