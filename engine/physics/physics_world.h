#pragma once
// The Box2D world behind Physics2D and the components: which collider is which fixture, which
// object is which body, and the step that syncs them with the transforms and reports contacts.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine::physics {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine (a fresh one for each new engine).
    static PhysicsWorld& Current();

    Vector2 gravity{0, -9.81f};
    float unitsPerMeter = 1;
    std::array<std::string, Physics2D::kLayerCount> layerNames{"Default"};
    std::array<std::uint32_t, Physics2D::kLayerCount> collidesWith{};

    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Step(float dt);
    // Puts bodies and fixtures where the transforms and components say.
    void Sync();
    std::vector<Collider2D*> QueryPoint(Vector2 point);
    bool TestPoint(const Collider2D* collider, Vector2 point) const;
    Vector2 VelocityOf(const Rigidbody2D* body) const;
    std::size_t BodyCount() const { return bodies_.size(); }
    bool ShouldCollide(const Collider2D* a, const Collider2D* b) const;

private:
    struct Fixtures {
        GameObject* bodyObject = nullptr;
        std::vector<b2Fixture*> fixtures;
        std::uint64_t version = 0;
        std::array<float, 6> relative{};  // collider space to body space, as last built
        int layer = 0;
        bool trigger = false;
    };
    struct Body {
        b2Body* body = nullptr;
        Ref<Rigidbody2D> rigidbody;
        std::array<float, 3> pose{};  // world x, y and angle (radians) last put or read
        int colliders = 0;
    };
    class Listener;
    class Filter;

    Body& BodyFor(GameObject* bodyObject, Rigidbody2D* rigidbody);
    void DropFixtures(Collider2D* collider, Fixtures& record);
    void BuildFixtures(Collider2D* collider, Fixtures& record, const std::array<float, 6>& relative);
    void ReleaseBody(GameObject* bodyObject);
    void Report();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::map<Collider2D*, Fixtures> colliders_;
    std::map<GameObject*, Body> bodies_;
};

}  // namespace engine::physics
