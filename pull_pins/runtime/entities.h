#pragma once
// The bodies that flow through a level: water drops, coals, coins and ice. Each registers its
// collider with the registry when it starts, spreads its state to the entities it touches (a
// burning coal lights a cold one, a watered-down coal douses a burning one, a burning coal melts
// frozen ice and is doused by it, melting ice melts frozen ice, a gold coin gilds a silver one)
// and publishes each change of its own state on the event bus.
#include <memory>
#include <string>

#include "core/event_bus/event_bus.h"
#include "engine/behaviour.h"
#include "engine/physics/collider2d.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_renderer.h"
#include "pull_pins/runtime/game_types.h"

namespace ArtPullPins::Raw {

class IEntityCollision {
public:
    virtual ~IEntityCollision() = default;
    virtual void OnCollisionWithOtherEntity(IEntity* other) = 0;
};

template <class TParam>
class IEntityInitialize {
public:
    virtual ~IEntityInitialize() = default;
    virtual void InitWithInitialParameter(const TParam& param) = 0;
};

class BaseEntity : public engine::Behaviour, public IEntity, public engine::physics::ICollisionHandler2D {
public:
    void InitEntity() override;
    EntityType GetEntityType() override { return EntityType::Default; }

    template <class T>
    void PublishStateChange(T value) {
        Basic::EventBus::EventBus::Trigger(PullPinsConst::GetEventName(GetEntityType()),
                                           Basic::EventBus::GenericEventParam<T>(value));
    }

    void OnCollisionEnter2D(const engine::physics::Collision2D& collision) override { Touch(collision); }
    void OnCollisionStay2D(const engine::physics::Collision2D& collision) override { Touch(collision); }

protected:
    void Start() override { InitEntity(); }

private:
    void Touch(const engine::physics::Collision2D& collision);
};

enum class IceState : std::int32_t { Freeze = 0, Vaporizing = 1 };
enum class CoinType : std::int32_t { Gold = 0, Silver = 1 };
enum class CoalState : std::int32_t { NotBurning = 0, Burning = 1, WateredDown = 2 };

struct WaterInitParam {
    std::string waterMaterial;
};
struct IceInitParam {
    IceState iceState = IceState::Freeze;
};
struct CoinInitParam {
    CoinType coinType = CoinType::Gold;
};
struct CoalInitParam {
    CoalState state = CoalState::NotBurning;
};

class Water : public BaseEntity, public IEntityInitialize<WaterInitParam>, public IEntityCollision {
public:
    EntityType GetEntityType() override { return EntityType::Water; }
    void InitWithInitialParameter(const WaterInitParam& param) override { material_ = param.waterMaterial; }
    void OnCollisionWithOtherEntity(IEntity*) override {}
    // The generator's material, shared by its drops.
    const std::string& Material() const { return material_; }

private:
    std::string material_;
};

class Ice : public BaseEntity, public IEntityInitialize<IceInitParam>, public IEntityCollision {
public:
    IceState State = IceState::Freeze;
    engine::Ref<engine::anim::Animator> animator;  // the melt, started by enabling it
    engine::Ref<engine::fx::ParticleSystem> fogParticle;

    EntityType GetEntityType() override { return EntityType::Ice; }
    void InitWithInitialParameter(const IceInitParam& param) override { State = param.iceState; }
    void OnCollisionWithOtherEntity(IEntity* other) override;
    void Vaporize();
    void ShowFog();
};

class Coin : public BaseEntity, public IEntityInitialize<CoinInitParam>, public IEntityCollision {
public:
    CoinType Type = CoinType::Gold;
    std::shared_ptr<engine::ui::Sprite> gold, silver;
    engine::Ref<engine::ui::SpriteRenderer> spriteRenderer;

    EntityType GetEntityType() override { return EntityType::Coin; }
    void InitWithInitialParameter(const CoinInitParam& param) override { ChangeCoinType(param.coinType); }
    void OnCollisionWithOtherEntity(IEntity* other) override;
    void ChangeCoinType(CoinType type);
};

class Coal : public BaseEntity, public IEntityInitialize<CoalInitParam>, public IEntityCollision {
public:
    CoalState State = CoalState::NotBurning;
    engine::Ref<engine::fx::ParticleSystem> fireParticle, igniteParticle;

    EntityType GetEntityType() override { return EntityType::Coal; }
    void InitWithInitialParameter(const CoalInitParam& param) override;
    void OnCollisionWithOtherEntity(IEntity* other) override;
    void ChangeState(CoalState state);
    void FromNotBurningToBurning();
    void FromBurningToNotBurning();
    void FromBurningToWateredDown();

private:
    void Particles(bool play);
};

// What an entity trigger asks of an entering entity.
template <class TEntity>
class IEntityStateCompare {
public:
    virtual ~IEntityStateCompare() = default;
    virtual bool IsPassStateCheck(TEntity* entity) const = 0;
};

struct WaterComparer : IEntityStateCompare<Water> {
    bool IsPassStateCheck(Water*) const override { return true; }
};
struct IceComparer : IEntityStateCompare<Ice> {
    IceState state = IceState::Freeze;
    bool IsPassStateCheck(Ice* e) const override { return e && e->State == state; }
};
struct CoinComparer : IEntityStateCompare<Coin> {
    CoinType coinType = CoinType::Gold;
    bool IsPassStateCheck(Coin* e) const override { return e && e->Type == coinType; }
};
struct CoalComparer : IEntityStateCompare<Coal> {
    CoalState state = CoalState::NotBurning;
    bool IsPassStateCheck(Coal* e) const override { return e && e->State == state; }
};

}  // namespace ArtPullPins::Raw
