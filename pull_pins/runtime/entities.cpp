/*
 * Spreads state between bodies that touch. A contact goes through Touch, which looks up the entity
 * behind the other collider and hands it to this entity's own reaction. A reaction reads the
 * other's state and changes its own, leaving the other body to its own contact callback; only a
 * burning coal changes its partner too, when it melts ice.
 */
#include "pull_pins/runtime/entities.h"

#include "pull_pins/runtime/entity_collider_cache.h"

namespace ArtPullPins::Raw {

void BaseEntity::InitEntity() {
    if (auto* collider = GetComponent<engine::physics::Collider2D>())
        EntityColliderCache::RegisterIEntity(this, collider);
}

// Both first and continuing contacts arrive here, so a state that changes while two bodies already
// rest together still spreads. Colliders with no registered entity, such as plain walls, are
// ignored.
void BaseEntity::Touch(const engine::physics::Collision2D& collision) {
    IEntity* other = EntityColliderCache::GetIEntity(collision.collider.Get());
    if (!other || other == this) return;
    if (auto* self = dynamic_cast<IEntityCollision*>(this)) self->OnCollisionWithOtherEntity(other);
}

void Ice::OnCollisionWithOtherEntity(IEntity* other) {
    auto* ice = dynamic_cast<Ice*>(other);
    if (!ice || other->GetEntityType() != EntityType::Ice) return;
    // Once this piece is vaporizing the test fails, so continuing contact does not publish the
    // change again.
    if (State == IceState::Freeze && ice->State == IceState::Vaporizing) {
        Vaporize();
        PublishStateChange(State);
    }
}

void Ice::Vaporize() {
    State = IceState::Vaporizing;
    if (animator) animator->SetEnabled(true);
}

void Ice::ShowFog() {
    if (fogParticle) fogParticle->Play();
}

void Coin::OnCollisionWithOtherEntity(IEntity* other) {
    auto* coin = dynamic_cast<Coin*>(other);
    if (!coin || other->GetEntityType() != EntityType::Coin) return;
    // The change goes one way: gold never turns silver through contact.
    if (Type == CoinType::Silver && coin->Type == CoinType::Gold) {
        ChangeCoinType(CoinType::Gold);
        PublishStateChange(Type);
    }
}

void Coin::ChangeCoinType(CoinType type) {
    Type = type;
    if (spriteRenderer) spriteRenderer->SetSprite(type == CoinType::Gold ? gold : silver);
}

void Coal::Particles(bool play) {
    for (auto* p : {fireParticle.Get(), igniteParticle.Get()}) {
        if (!p) continue;
        if (play)
            p->Play();
        else
            p->Stop();
    }
}

// A starting state is not published, and a coal that starts burning plays its fire but not the
// ignite effect.
void Coal::InitWithInitialParameter(const CoalInitParam& param) {
    State = param.state;
    if (State == CoalState::Burning && fireParticle) fireParticle->Play();
}

void Coal::OnCollisionWithOtherEntity(IEntity* other) {
    if (auto* coal = dynamic_cast<Coal*>(other); coal && other->GetEntityType() == EntityType::Coal) {
        // The two cases need different states of the other coal. A cold coal lights from a burning
        // one and can later be doused by a watered-down one; a watered-down coal matches neither
        // case and stays so.
        if (coal->State == CoalState::Burning && State == CoalState::NotBurning) FromNotBurningToBurning();
        if (coal->State == CoalState::WateredDown && State == CoalState::Burning) FromBurningToWateredDown();
        return;
    }
    if (auto* ice = dynamic_cast<Ice*>(other); ice && other->GetEntityType() == EntityType::Ice) {
        // The coal handles both sides, since ice reacts only to other ice. Vaporize ends the
        // frozen state, so a second burning coal touching the same ice stays lit.
        if (State == CoalState::Burning && ice->State == IceState::Freeze) {
            ice->Vaporize();
            FromBurningToWateredDown();
        }
    }
}

// Sets the state and effects without publishing, unlike the From methods below.
void Coal::ChangeState(CoalState state) {
    State = state;
    Particles(state == CoalState::Burning);
}

void Coal::FromNotBurningToBurning() {
    State = CoalState::Burning;
    Particles(true);
    PublishStateChange(State);
}

void Coal::FromBurningToNotBurning() {
    State = CoalState::NotBurning;
    Particles(false);
    PublishStateChange(State);
}

void Coal::FromBurningToWateredDown() {
    State = CoalState::WateredDown;
    Particles(false);
    PublishStateChange(State);
}

}  // namespace ArtPullPins::Raw
