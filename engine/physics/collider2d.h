#pragma once
// Bodies and colliders. A collider belongs to the Rigidbody2D on its object or the nearest one
// above it; without one it is part of a static body at its own object. A body follows its
// object's transform: static and kinematic ones are put where the transform is before each step,
// dynamic ones are simulated and write their pose back (and take a pose set on the transform).
// A collider's shape is scaled by its object's world scale.
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/physics/physics2d.h"
#include "engine/ref.h"

namespace engine::physics {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Behaviour {
public:
    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Kilograms a square metre of its colliders weighs.
    float Density() const { return density_; }
    void SetDensity(float density);
    // World units a second; zero before the body first steps.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);

private:
    friend class PhysicsWorld;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float density_ = 1;
    Vector2 velocity_{};
    bool velocitySet_ = false;
};

// What a contact tells each of its two colliders.
struct Collision2D {
    Ref<Collider2D> collider;       // the other one
    Ref<Collider2D> otherCollider;  // the one told
};

// Behaviours on a collider's object receive its contacts. Begin in the step a contact starts,
// stay in every later step it lasts; both colliders of a contact are told. A trigger (and the
// collider that enters it) hears each entry once, when it begins.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // In the object's own space.
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // The body this collider is part of; null for one of a static collider without a body.
    Rigidbody2D* AttachedRigidbody() const;
    // Whether the world point is inside the collider as the world last stepped it.
    bool OverlapPoint(Vector2 point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ShapeChanged() { ++version_; }

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vector2 offset_{};
    std::uint64_t version_ = 1;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

private:
    Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

// A convex outline of 3 to 8 points (Box2D's limit); others are refused with invalid_argument.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line through two or more points; fewer are refused with invalid_argument.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine::physics
