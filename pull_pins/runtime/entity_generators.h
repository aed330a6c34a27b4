#pragma once
// Generators fill a level with entities when it starts, spread over about generateTime seconds
// at 60 frames a second; zones destroy entities or move them to another physics layer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/physics/collider2d.h"
#include "engine/routine.h"
#include "pull_pins/runtime/entities.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtPullPins::Raw {

template <class TParam>
class IEntityGenerator {
public:
    virtual ~IEntityGenerator() = default;
    virtual TParam GetInitialState() = 0;
    virtual engine::Routine Generate() = 0;
    virtual float GetRadius() = 0;
};

// The common part of every generator: what it clones and where.
class EntityGeneratorBase : public engine::Behaviour {
public:
    std::vector<ArtCore::ObjectTemplate> entityList;
    int generateCount = 100;
    int sortingOrder = 0;

    static constexpr float kRadius = 0.3f;
    engine::Vector3 GetInitialOffset();
    // Clones made so far (diagnostics and tests).
    int Generated() const { return generated_; }

protected:
    void Start() override;
    virtual engine::Routine Run() = 0;
    // A clone of a random template under this generator, ordered and placed; null when the
    // template made nothing.
    engine::GameObject* Clone();
    int generated_ = 0;
};

template <class TEntity, class TParam>
class EntityGenerator : public EntityGeneratorBase, public IEntityGenerator<TParam> {
public:
    TParam initialState{};

    TParam GetInitialState() override { return initialState; }
    float GetRadius() override { return kRadius; }
    engine::Routine Generate() override;

protected:
    engine::Routine Run() override { return Generate(); }
};

class CoalGenerator : public EntityGenerator<Coal, CoalInitParam> {};
class CoinGenerator : public EntityGenerator<Coin, CoinInitParam> {};
class IceGenerator : public EntityGenerator<Ice, IceInitParam> {};
class WaterGenerator : public EntityGenerator<Water, WaterInitParam> {};

// Keeps a water drop's child at world scale 1 whatever the level's scale.
class Fluid : public engine::Behaviour {
protected:
    void Update() override;
};

// Destroys the objects on its target layers that enter its trigger.
class EntityDestroyer : public engine::Behaviour, public engine::physics::ICollisionHandler2D {
public:
    std::vector<std::string> targetLayer;
    void OnTriggerEnter2D(engine::physics::Collider2D& other) override;

protected:
    void Awake() override;

private:
    std::uint32_t layers_ = 0;
};

// Moves objects that enter its trigger from one physics layer to another.
class EntityLayerChanger : public engine::Behaviour, public engine::physics::ICollisionHandler2D {
public:
    std::string fromLayer, toLayer;
    void OnTriggerEnter2D(engine::physics::Collider2D& other) override;

protected:
    void Awake() override;

private:
    int from_ = -1, to_ = -1;
};

// Physics layer numbers of names; unknown names are left out.
std::uint32_t LayerMask(const std::vector<std::string>& names);

}  // namespace ArtPullPins::Raw
