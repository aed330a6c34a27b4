/*
 * Stores the settings of bodies and colliders and leaves the simulating to PhysicsWorld, which
 * picks them up when it next syncs. Shape setters raise a version number that tells the world to
 * rebuild the fixtures, while body setters just store their value. Enabling a collider adds it to
 * the world; disabling or destroying it takes it out.
 */
#include "engine/physics/collider2d.h"

#include <stdexcept>

#include "engine/physics/physics_world.h"

namespace engine::physics {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
}

void Rigidbody2D::SetDensity(float density) {
    // Written as a negated comparison so that NaN is refused along with negative values; zero
    // passes.
    if (!(density >= 0)) throw std::invalid_argument("a body's density must not be negative");
    density_ = density;
}

Vector2 Rigidbody2D::Velocity() const {
    return PhysicsWorld::Current().VelocityOf(this);
}

// Takes effect at the next sync, which hands the value to the body once and clears the flag. Until
// then Velocity still reports the old speed of an existing body.
void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    velocitySet_ = true;
}

Collider2D::~Collider2D() = default;

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    for (GameObject* go = GetGameObject(); go; go = go->Parent())
        if (auto* body = go->GetComponent<Rigidbody2D>(); body && body->Enabled()) return body;
    return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return PhysicsWorld::Current().TestPoint(this, point);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Current().Add(this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::Current().Remove(this);
}

void Collider2D::OnDestroy() {
    PhysicsWorld::Current().Remove(this);
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() < 3 || points.size() > 8)
        throw std::invalid_argument("a polygon collider needs 3 to 8 points");
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() < 2) throw std::invalid_argument("an edge collider needs two points or more");
    points_ = std::move(points);
    ShapeChanged();
}

}  // namespace engine::physics
