#pragma once
// Trigger zones and counters: a zone counts each collider once for the whole level (an entity
// zone only entities of its kind in the wanted state, judged at their first entry); counters
// count zone events or published entity changes against a threshold, tell their progress views
// and answer the level's end rules.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "engine/behaviour.h"
#include "engine/physics/collider2d.h"
#include "engine/ref.h"
#include "pull_pins/runtime/entities.h"
#include "pull_pins/runtime/entity_collider_cache.h"
#include "pull_pins/runtime/entity_generators.h"
#include "pull_pins/runtime/game_types.h"

namespace ArtPullPins::Raw {

class ITrigger {
public:
    virtual ~ITrigger() = default;
    virtual void OnTriggered() = 0;
};

class ITriggerConsumer {
public:
    virtual ~ITriggerConsumer() = default;
    virtual void ConsumeEvent() = 0;
};

class BaseTrigger : public engine::Behaviour, public ITrigger, public engine::physics::ICollisionHandler2D {
public:
    // Those that are ITriggerConsumers hear each event, in order.
    std::vector<engine::Ref<engine::Behaviour>> consumers;
    void OnTriggered() override;
};

class BasicTrigger : public BaseTrigger {
public:
    std::vector<std::string> targetLayer{"PullPins01", "PullPins02", "PullPinsNone"};
    void OnTriggerEnter2D(engine::physics::Collider2D& other) override;

protected:
    void Awake() override { layers_ = LayerMask(targetLayer); }

private:
    std::uint32_t layers_ = 0;
    std::set<const engine::physics::Collider2D*> seen_;
};

template <class TEntity, class TCompare>
class EntityTrigger : public BaseTrigger {
public:
    std::vector<std::string> targetLayer;
    TCompare compareStateType{};

    void OnTriggerEnter2D(engine::physics::Collider2D& other) override {
        if (!((layers_ >> other.GetGameObject()->Layer()) & 1u) || !seen_.insert(&other).second) return;
        IEntity* entity = EntityColliderCache::GetIEntity(&other);
        auto* kind = dynamic_cast<TEntity*>(entity);
        if (kind && compareStateType.IsPassStateCheck(kind)) OnTriggered();
    }

protected:
    void Awake() override { layers_ = LayerMask(targetLayer); }

private:
    std::uint32_t layers_ = 0;
    std::set<const engine::physics::Collider2D*> seen_;
};

class CoalTrigger : public EntityTrigger<Coal, CoalComparer> {};
class CoinTrigger : public EntityTrigger<Coin, CoinComparer> {};
class IceTrigger : public EntityTrigger<Ice, IceComparer> {};

class ICounter {
public:
    virtual ~ICounter() = default;
    virtual void AddOne() = 0;
    virtual void MinusOne() = 0;
    virtual float GetCurrentProgress() = 0;
};

class IProgressChangeReceiver {
public:
    virtual ~IProgressChangeReceiver() = default;
    // From 0 to 1.
    virtual void OnProgressChanged(float progress) = 0;
};

class BaseCounter : public engine::Behaviour, public ICounter, public IBoolResultProvider {
public:
    std::vector<engine::Ref<engine::Behaviour>> progressChangeReceivers;
    int thresholdCount = 0;
    int currentCount = 0;  // reset to 0 a frame after the counter is made

    void AddOne() override;
    void MinusOne() override;
    // Not clamped: 11 of 10 is 1.1.
    float GetCurrentProgress() override;
    bool GetBoolResult() override;

protected:
    // The reset waits for the first enable: a routine needs a live host.
    void OnEnable() override;
    void Broadcast();

private:
    static engine::Routine ResetNextFrame(engine::Ref<BaseCounter> self);
    bool resetStarted_ = false;
};

class TriggerCounter : public BaseCounter, public ITriggerConsumer {
public:
    void ConsumeEvent() override { AddOne(); }
};

template <class TState>
class EntityStateChangeCounter : public BaseCounter {
public:
    TState targetState{};

protected:
    virtual EntityType GetEntityType() { return EntityType::Default; }
    void Start() override {
        Basic::EventBus::EventBus::RemoveListener(PullPinsConst::GetEventName(GetEntityType()), Listener());
        Basic::EventBus::EventBus::AddListener(PullPinsConst::GetEventName(GetEntityType()), Listener());
    }
    void OnDestroy() override {
        Basic::EventBus::EventBus::RemoveListener(PullPinsConst::GetEventName(GetEntityType()), Listener());
    }

private:
    Basic::EventBus::EventCallback Listener() {
        return Basic::EventBus::EventCallback(this, &EntityStateChangeCounter::OnEvent);
    }
    void OnEvent(Basic::EventBus::EventParam* param) {
        auto* change = dynamic_cast<Basic::EventBus::GenericEventParam<TState>*>(param);
        if (change && change->P1 == targetState) AddOne();
    }
};

class CoalStateCounter : public EntityStateChangeCounter<CoalState> {
protected:
    EntityType GetEntityType() override { return EntityType::Coal; }
};

class CoinStateCounter : public EntityStateChangeCounter<CoinType> {
protected:
    EntityType GetEntityType() override { return EntityType::Coin; }
};

}  // namespace ArtPullPins::Raw
