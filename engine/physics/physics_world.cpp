/*
 * Mirrors the scene's colliders and bodies into a Box2D world and carries the results back.
 * Colliders register themselves; Sync then creates bodies, moves them and rebuilds fixtures
 * wherever the scene differs from what was last recorded. Step syncs, simulates, writes awake
 * dynamic bodies back to their transforms and lastly reports contacts to the handlers. Poses and
 * settings are kept in world units and divided by unitsPerMeter on the way into Box2D. At start-up
 * the code also registers a setup that gives an engine its world, fixed step and scene raycaster.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/raycaster.h"

namespace engine::physics {

namespace {

using ui::Matrix2D;

// Replaced whenever an engine is set up; Current creates one on demand if physics is used before
// that.
std::unique_ptr<PhysicsWorld> g_world;

// The world matrix of a transform as the canvas draws it: a rectangle by its own placement, a
// plain transform by position, rotation and scale under its parent.
Matrix2D WorldMatrix(const Transform* t) {
    return ui::WorldMatrixOf(t);
}

Matrix2D ParentMatrix(const Transform* t) {
    auto* parent = t->GetGameObject() ? t->GetGameObject()->Parent() : nullptr;
    return parent ? WorldMatrix(parent->GetTransform()) : Matrix2D{};
}

// x, y, angle of a world matrix (its scale goes into the shapes).
std::array<float, 3> PoseOf(const Matrix2D& m) {
    return {m.tx, m.ty, std::atan2(m.b, m.a)};
}

// Builds a matrix from position and angle alone. Because the scale is left out, it stays in the
// collider's matrix relative to its body and so ends up in the shapes.
Matrix2D PoseMatrix(const std::array<float, 3>& pose) {
    const float c = std::cos(pose[2]), s = std::sin(pose[2]);
    return {c, s, -s, c, pose[0], pose[1]};
}

// The tolerance grows with the values but has a floor: 0.1 at 1000, and 0.0001 for anything
// between -1 and 1.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

bool SamePose(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return Near(a[0], b[0]) && Near(a[1], b[1]) && Near(a[2], b[2]);
}

std::array<float, 6> Entries(const Matrix2D& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// The pointer was put there by BuildFixtures. It stays valid because Remove destroys the fixtures
// when a collider is disabled or destroyed.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The Rigidbody2D a collider belongs to: on its object or the nearest one above, enabled.
Rigidbody2D* FindRigidbody(const Collider2D* collider) {
    for (GameObject* go = collider->GetGameObject(); go; go = go->Parent())
        if (auto* body = go->GetComponent<Rigidbody2D>(); body && body->Enabled()) return body;
    return nullptr;
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

// Calls the handlers on one object, passing over disabled or inactive behaviours. An exception is
// logged and swallowed for each handler separately, so the remaining handlers still hear of the
// contact.
void Deliver(GameObject* go, const std::function<void(ICollisionHandler2D&)>& call) {
    if (!go) return;
    for (auto* handler : go->GetComponents<ICollisionHandler2D>()) {
        auto* b = dynamic_cast<Behaviour*>(handler);
        if (b && !b->IsActiveAndEnabled()) continue;
        try {
            call(*handler);
        } catch (...) {
            Debug::LogException(std::current_exception(), "physics callback of " + go->Name());
        }
    }
}

}  // namespace

ui::Matrix2D WorldMatrixOf(const Transform* transform) {
    return WorldMatrix(transform);
}

float WorldScaleX(const Transform* transform) {
    const Matrix2D m = WorldMatrix(transform);
    return std::hypot(m.a, m.b);
}

// Notes what began while Box2D is stepping. The world is locked then, and a handler that disabled
// a collider would destroy fixtures in it, so calling handlers waits for Report. Contact pointers
// in begun are compared there, not followed.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->IsSensor() || b->IsSensor())
            triggers.emplace_back(ColliderOf(a), ColliderOf(b));
        else
            begun.insert(contact);
    }
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> triggers;
    std::set<b2Contact*> begun;
};

// Takes the place of Box2D's own category and mask filter, so the layer matrix decides which pairs
// collide.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return world_.ShouldCollide(ColliderOf(a), ColliderOf(b));
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>()),
      filter_(std::make_unique<Filter>(*this)) {
    collidesWith.fill(0xffffffffu);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    if (!g_world) g_world = std::make_unique<PhysicsWorld>();
    return *g_world;
}

// Reads the row of a alone, which is enough while the matrix is symmetric, as the Physics2D calls
// keep it. With a on layer 4 and b on 8 it tests bit 8 of row 4. The layers are those recorded by
// the last sync, and an unregistered collider collides with nothing.
bool PhysicsWorld::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
    auto ia = colliders_.find(const_cast<Collider2D*>(a));
    auto ib = colliders_.find(const_cast<Collider2D*>(b));
    if (ia == colliders_.end() || ib == colliders_.end()) return false;
    return (collidesWith[ia->second.layer] >> ib->second.layer) & 1u;
}

// Just opens a record, and leaves an existing one untouched. Body and fixtures follow at the next
// Sync, when the object's place and its owning Rigidbody2D are looked up.
void PhysicsWorld::Add(Collider2D* collider) {
    colliders_.try_emplace(collider);
}

// Does nothing for an unknown collider, so OnDestroy may call it again after OnDisable. The
// fixtures must go before the record, which holds the list of them.
void PhysicsWorld::Remove(Collider2D* collider) {
    auto it = colliders_.find(collider);
    if (it == colliders_.end()) return;
    DropFixtures(collider, it->second);
    colliders_.erase(it);
}

// Returns the body of an object, creating it on first use. The caller has to raise the collider
// count, which ReleaseBody lowers again. The pose is kept in world units: at 100 units a metre, x
// = 200 stays 200 in the pose and becomes 2 in Box2D.
PhysicsWorld::Body& PhysicsWorld::BodyFor(GameObject* bodyObject, Rigidbody2D* rigidbody) {
    Body& body = bodies_[bodyObject];
    if (!body.body) {
        b2BodyDef def;
        def.type = rigidbody ? ToBox2D(rigidbody->BodyType()) : b2_staticBody;
        body.pose = PoseOf(WorldMatrix(bodyObject->GetTransform()));
        def.position.Set(body.pose[0] / unitsPerMeter, body.pose[1] / unitsPerMeter);
        def.angle = body.pose[2];
        body.body = world_->CreateBody(&def);
        body.rigidbody = rigidbody;
    }
    return body;
}

// Gives up one collider's share of the body; the last one to leave destroys it.
void PhysicsWorld::ReleaseBody(GameObject* bodyObject) {
    auto it = bodies_.find(bodyObject);
    if (it == bodies_.end() || --it->second.colliders > 0) return;
    world_->DestroyBody(it->second.body);
    bodies_.erase(it);
}

// Detaches a collider from its body; a null bodyObject means it has none. Fixtures are destroyed
// first, because ReleaseBody may destroy the body they belong to.
void PhysicsWorld::DropFixtures(Collider2D*, Fixtures& record) {
    if (!record.bodyObject) return;
    auto it = bodies_.find(record.bodyObject);
    if (it != bodies_.end())
        for (b2Fixture* f : record.fixtures) it->second.body->DestroyFixture(f);
    record.fixtures.clear();
    GameObject* bodyObject = std::exchange(record.bodyObject, nullptr);
    ReleaseBody(bodyObject);
}

// Replaces a collider's fixtures. The six numbers in rel are the matrix from the collider's space
// to its body's, scale included. Density and the trigger flag are read here, at building time.
void PhysicsWorld::BuildFixtures(Collider2D* collider, Fixtures& record, const std::array<float, 6>& rel) {
    b2Body* body = bodies_.at(record.bodyObject).body;
    // Old fixtures go before the early returns below, so a collider that has lost its size is left
    // without a shape.
    for (b2Fixture* f : record.fixtures) body->DestroyFixture(f);
    record.fixtures.clear();
    const Matrix2D m{rel[0], rel[1], rel[2], rel[3], rel[4], rel[5]};
    const float k = unitsPerMeter;
    const Vector2 offset = collider->Offset();
    // The offset is added in the collider's own space, before scaling. With a scale of 2, offset
    // (1, 0) and 100 units a metre, the point (0.5, 0.5) goes to (1.5, 0.5), then (3, 1), then
    // (0.03, 0.01) metres.
    auto toBody = [&](Vector2 p) {
        const Vector2 q = m.Apply(p + offset);
        return b2Vec2(q.x / k, q.y / k);
    };
    auto* rigidbody = FindRigidbody(collider);
    b2FixtureDef def;
    def.isSensor = collider->IsTrigger();
    def.density = rigidbody ? rigidbody->Density() : 1;
    def.friction = 0.4f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(collider);
    auto add = [&](const b2Shape& shape) {
        // CreateFixture clones the shape, so callers can pass one from their stack.
        def.shape = &shape;
        record.fixtures.push_back(body->CreateFixture(&def));
    };
    // A shape shrunk to nothing by a zero scale takes no part.
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx < 1e-6f || sy < 1e-6f) return;
    if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) {
        const Vector2 h{box->Size().x / 2, box->Size().y / 2};
        if (h.x <= 0 || h.y <= 0) return;
        // Sends all four corners through the matrix, so rotation and skew against the body are
        // kept as well as scale.
        b2Vec2 v[4] = {toBody({-h.x, -h.y}), toBody({h.x, -h.y}), toBody({h.x, h.y}), toBody({-h.x, h.y})};
        b2PolygonShape shape;
        shape.Set(v, 4);
        add(shape);
    } else if (auto* circle = dynamic_cast<CircleCollider2D*>(collider)) {
        if (circle->Radius() <= 0) return;
        b2CircleShape shape;
        shape.m_p = toBody({0, 0});
        // A circle cannot be stretched, so the larger scale counts: radius 0.5 under scales 2 and
        // 3 becomes 1.5 world units.
        shape.m_radius = circle->Radius() * std::max(sx, sy) / k;
        add(shape);
    } else if (auto* polygon = dynamic_cast<PolygonCollider2D*>(collider)) {
        std::vector<b2Vec2> v;
        for (Vector2 p : polygon->Points()) v.push_back(toBody(p));
        b2PolygonShape shape;
        shape.Set(v.data(), static_cast<int>(v.size()));
        add(shape);
    } else if (auto* edge = dynamic_cast<EdgeCollider2D*>(collider)) {
        const auto& points = edge->Points();
        // Makes one fixture per segment, so four points give three. The line is not closed back to
        // its start.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            b2EdgeShape shape;
            shape.SetTwoSided(toBody(points[i]), toBody(points[i + 1]));
            add(shape);
        }
    }
}

// Brings Box2D up to date with the scene in three passes: attach colliders to bodies, update the
// bodies, then rebuild shapes. The last pass needs the poses set by the second. Unchanged bodies
// and shapes are left alone, which lets them sleep and keep their contacts.
void PhysicsWorld::Sync() {
    world_->SetGravity(b2Vec2(gravity.x / unitsPerMeter, gravity.y / unitsPerMeter));
    const float k = unitsPerMeter;
    // Bodies first: a body's pose is the frame its colliders' shapes are built in.
    std::map<GameObject*, Rigidbody2D*> owners;
    for (auto& [collider, record] : colliders_) {
        Rigidbody2D* rigidbody = FindRigidbody(collider);
        GameObject* bodyObject = rigidbody ? rigidbody->GetGameObject() : collider->GetGameObject();
        // The owner changes when a Rigidbody2D is added, removed, enabled or disabled, or when the
        // object is moved under another parent. Version 0 forces a rebuild, as a collider's own
        // version starts at 1 and goes up.
        if (record.bodyObject != bodyObject) {
            DropFixtures(collider, record);
            BodyFor(bodyObject, rigidbody).colliders++;
            record.bodyObject = bodyObject;
            record.version = 0;
        }
        owners[bodyObject] = rigidbody;
    }
    for (auto& [bodyObject, body] : bodies_) {
        Rigidbody2D* rigidbody = owners[bodyObject];
        const b2BodyType type = rigidbody ? ToBox2D(rigidbody->BodyType()) : b2_staticBody;
        if (body.body->GetType() != type) body.body->SetType(type);
        if (rigidbody) {
            body.body->SetGravityScale(rigidbody->GravityScale());
            // A velocity that was set is handed over once. Clearing the flag leaves later speeds
            // to the simulation instead of resetting them at each sync.
            if (rigidbody->velocitySet_) {
                rigidbody->velocitySet_ = false;
                body.body->SetLinearVelocity(b2Vec2(rigidbody->velocity_.x / k, rigidbody->velocity_.y / k));
            }
        }
        const auto pose = PoseOf(WorldMatrix(bodyObject->GetTransform()));
        // A difference from the recorded pose means the transform was moved from outside since the
        // last sync or write-back. The body is then placed there and woken, as it may have been
        // asleep.
        if (!SamePose(pose, body.pose)) {
            body.pose = pose;
            body.body->SetTransform(b2Vec2(pose[0] / k, pose[1] / k), pose[2]);
            body.body->SetAwake(true);
        }
    }
    for (auto& [collider, record] : colliders_) {
        const Body& body = bodies_.at(record.bodyObject);
        // For an unrotated body at (10, 0) and a collider at (12, 0), the relative translation is
        // (2, 0). When both move together it stays the same and no rebuild is needed.
        const Matrix2D relative =
            PoseMatrix(body.pose).Inverse() * WorldMatrix(collider->GetGameObject()->GetTransform());
        const auto entries = Entries(relative);
        bool same = record.version == collider->version_;
        // Compares within a tolerance, since the inverse of a moving body's pose brings small
        // rounding differences that would otherwise rebuild its shapes at every step.
        for (std::size_t i = 0; same && i < entries.size(); ++i) same = Near(entries[i], record.relative[i]);
        if (!same) {
            record.version = collider->version_;
            record.relative = entries;
            BuildFixtures(collider, record, entries);
        }
        const int layer = collider->GetGameObject()->Layer();
        if (layer != record.layer) {
            record.layer = layer;
            // Box2D asks the filter about a pair when it forms, so after a layer change the
            // fixtures must be flagged to have their pairs checked again.
            for (b2Fixture* f : record.fixtures) f->Refilter();
        }
    }
}

// Runs one step in a fixed order: sync, simulate, write back, report. Handlers run last and so see
// transforms already at their new places.
void PhysicsWorld::Step(float dt) {
    Sync();
    listener_->triggers.clear();
    listener_->begun.clear();
    // The solver does 8 velocity and 3 position iterations.
    world_->Step(dt, 8, 3);
    const float k = unitsPerMeter;
    for (auto& [bodyObject, body] : bodies_) {
        // Static and kinematic bodies follow their transforms, and a sleeping body has not moved,
        // so neither is written back.
        if (body.body->GetType() != b2_dynamicBody || !body.body->IsAwake()) continue;
        Transform* t = bodyObject->GetTransform();
        const b2Vec2 p = body.body->GetPosition();
        body.pose = {p.x * k, p.y * k, body.body->GetAngle()};
        const Matrix2D parent = ParentMatrix(t);
        // The simulated position is in world space, while a transform stores its place under its
        // parent; the parent's inverse matrix converts it.
        const Vector2 local = parent.Inverse().Apply({body.pose[0], body.pose[1]});
        const float parentAngle = std::atan2(parent.b, parent.a);
        if (auto* rect = dynamic_cast<ui::RectTransform*>(t))
            rect->SetLocalPosition(local);
        else
            t->localPosition = {local.x, local.y, t->localPosition.z};
        // Takes the parent's world angle off and turns radians into degrees: a body at 1.5708
        // under a parent at 0.7854 gets about 45.
        t->localRotation = (body.pose[2] - parentAngle) * 180.0f / 3.14159265f;
        // What the write-back made of it, so the next sync sees no move of its own.
        body.pose = PoseOf(WorldMatrix(t));
    }
    Report();
}

// Collects all pairs before calling any handler, because a handler may disable colliders and so
// destroy contacts in the list being walked. A touching contact that began in this step is an
// enter, any other a stay.
void PhysicsWorld::Report() {
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> enters, stays;
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        // Sensor pairs were noted by the listener when they began and are reported from there.
        if (a->IsSensor() || b->IsSensor()) continue;
        (listener_->begun.count(c) ? enters : stays).emplace_back(ColliderOf(a), ColliderOf(b));
    }
    auto triggers = std::move(listener_->triggers);
    listener_->triggers.clear();
    auto both = [](const std::pair<Ref<Collider2D>, Ref<Collider2D>>& pair, auto&& call) {
        // Tells both sides in turn. The refs are read again for the second side, and delivery
        // stops if either collider is gone by then.
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side == 0 ? pair.first.Get() : pair.second.Get();
            Collider2D* other = side == 0 ? pair.second.Get() : pair.first.Get();
            if (!self || !other) return;
            Deliver(self->GetGameObject(), [&](ICollisionHandler2D& h) { call(h, *self, *other); });
        }
    };
    for (const auto& pair : enters)
        both(pair, [](ICollisionHandler2D& h, Collider2D& self, Collider2D& other) {
            // The first field is the other collider, the second the one being told.
            h.OnCollisionEnter2D({&other, &self});
        });
    for (const auto& pair : stays)
        both(pair, [](ICollisionHandler2D& h, Collider2D& self, Collider2D& other) {
            h.OnCollisionStay2D({&other, &self});
        });
    for (const auto& pair : triggers)
        both(pair, [](ICollisionHandler2D& h, Collider2D&, Collider2D& other) { h.OnTriggerEnter2D(other); });
}

// Syncs first, so transforms moved since the last step count. The box search picks candidates by
// their bounds and TestPoint then decides on the exact shape. Box2D's edge shapes contain no
// point, so edge colliders are not found.
std::vector<Collider2D*> PhysicsWorld::QueryPoint(Vector2 point) {
    Sync();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(p)) {
                Collider2D* c = ColliderOf(f);
                // Lists a collider once, even if several of its fixtures match.
                if (std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
            }
            // True tells Box2D to go on searching.
            return true;
        }
    } query;
    query.p = b2Vec2(point.x / unitsPerMeter, point.y / unitsPerMeter);
    b2AABB box;
    box.lowerBound = query.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = query.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&query, box);
    return query.hits;
}

// Unlike QueryPoint this does not sync, so it answers for the shapes as last built and gives false
// for a collider that is not registered.
bool PhysicsWorld::TestPoint(const Collider2D* collider, Vector2 point) const {
    auto it = colliders_.find(const_cast<Collider2D*>(collider));
    if (it == colliders_.end()) return false;
    const b2Vec2 p(point.x / unitsPerMeter, point.y / unitsPerMeter);
    for (b2Fixture* f : it->second.fixtures)
        if (f->TestPoint(p)) return true;
    return false;
}

Vector2 PhysicsWorld::VelocityOf(const Rigidbody2D* rigidbody) const {
    if (!rigidbody) return {};
    auto it = bodies_.find(rigidbody->GetGameObject());
    // No body exists before the first sync with a collider, so the stored velocity is returned.
    // Afterwards the body's speed counts, turned back into world units: 2 metres a second at 100
    // units a metre is 200.
    if (it == bodies_.end()) return rigidbody->velocity_;
    const b2Vec2 v = it->second.body->GetLinearVelocity();
    return {v.x * unitsPerMeter, v.y * unitsPerMeter};
}

namespace {

// Each new engine gets a fresh world, stepped in its fixed steps.
const bool kSetUp = [] {
    // Runs during static initialisation; the constant exists for this side effect.
    Engine::AddEngineSetup([](Engine& engine) {
        // The old world goes with its gravity, scale, layer names and matrix, so settings must be
        // loaded again for each engine.
        g_world = std::make_unique<PhysicsWorld>();
        // Pointers reach the colliders under them where no UI target is in the way.
        ui::SetSceneRaycaster([](Vector2 screenPoint) -> GameObject* {
            // A collider that takes pointer events wins over one merely in the way.
            const auto hits = Physics2D::OverlapPointAll(screenPoint);
            for (Collider2D* hit : hits) {
                GameObject* go = hit->GetGameObject();
                if (ui::ExecuteEvents::GetEventHandler<ui::IPointerClickHandler>(go) ||
                    ui::ExecuteEvents::GetEventHandler<ui::IPointerDownHandler>(go) ||
                    ui::ExecuteEvents::GetEventHandler<ui::IDragHandler>(go))
                    return go;
            }
            // No hit takes pointer events, so the object in the way is returned, with non-triggers
            // preferred over triggers.
            Collider2D* hit = Physics2D::OverlapPoint(screenPoint);
            return hit ? hit->GetGameObject() : nullptr;
        });
        engine.AddFrameStep(FrameStage::FixedStep,
                            [] { PhysicsWorld::Current().Step(static_cast<float>(Time::FixedDeltaTime())); });
    });
    return true;
}();

}  // namespace

}  // namespace engine::physics
