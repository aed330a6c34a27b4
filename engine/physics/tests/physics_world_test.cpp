// The world steps with the engine's fixed step: bodies follow and drive their transforms, layers
// and triggers filter contacts, and contacts reach the behaviours of both colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/tests/test_support.h"

namespace engine::physics {
namespace {

constexpr double kStep = 0.02;  // one fixed step a frame

// Writes what its object hears to the shared trace.
struct Recorder : Behaviour, ICollisionHandler2D {
    // Has to be set before the first contact, since Note uses it unchecked. Make points each
    // recorder at the same trace, so the lines keep the order of the calls across objects.
    std::vector<std::string>* trace = nullptr;
    // The listener comes first: "ball enter floor" is what the ball heard about the floor.
    void Note(const char* what, const Collider2D* other) {
        trace->push_back(GetGameObject()->Name() + " " + what + " " + other->GetGameObject()->Name());
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("enter", c.collider.Get()); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("stay", c.collider.Get()); }
    void OnTriggerEnter2D(Collider2D& other) override { Note("trigger", &other); }
};

// Builds small scenes whose objects each carry a Recorder, so that a test can check both where
// things end up and what they heard. The floor and ball pointers are raw and go stale once their
// object is destroyed.
class PhysicsWorldTest : public testing::EngineTest {
protected:
    // Makes an object with a Recorder and a collider, and returns the collider. Without dynamic it
    // gets no Rigidbody2D, which leaves a collider that stays where its transform puts it.
    template <class C = BoxCollider2D>
    C* Make(const std::string& name, Vector3 position, bool dynamic, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->GetTransform()->localPosition = position;
        if (dynamic) go->AddComponent<Rigidbody2D>();
        go->AddComponent<Recorder>()->trace = &trace;
        return go->template AddComponent<C>();
    }
    // A ball of radius 0.5 dropped onto a floor whose top is at y = 0.
    void BallOnFloor() {
        // The ball starts with a gap of 0.1 (0.6 less its radius 0.5), so the first contact comes
        // from the fall and not from the setup.
        floor = Make("floor", {0, -0.5f, 0}, false);
        floor->SetSize({10, 1});
        ball = Make<CircleCollider2D>("ball", {0, 0.6f, 0}, true);
    }
    // Local y, which equals world y only while no parent moves, turns or scales the object.
    float Y(const Collider2D* c) const { return c->GetTransform()->localPosition.y; }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(trace.begin(), trace.end(), line));
    }

    BoxCollider2D* floor = nullptr;
    CircleCollider2D* ball = nullptr;
};

TEST_F(PhysicsWorldTest, ADynamicBodyFallsWithTheGravityAndWritesItsTransform) {
    ball = Make<CircleCollider2D>("ball", {0, 10, 0}, true);
    engine.RunFrames(50, kStep);  // one second
    // The exact fall is 4.905. Stepping updates the speed before the position, so 50 steps fall
    // about 5.0, well within the tolerance.
    EXPECT_NEAR(Y(ball), 10 - 9.81f / 2, 0.25f);
    EXPECT_NEAR(ball->AttachedRigidbody()->Velocity().y, -9.81f, 0.1f);
    Physics2D::SetGravity({0, 0});
    const float y = Y(ball);
    // Without gravity the ball would still coast at about -9.81, so its speed must be cleared too
    // before it can hang still.
    ball->AttachedRigidbody()->SetVelocity({0, 0});
    engine.RunFrames(10, kStep);
    EXPECT_FLOAT_EQ(Y(ball), y);
}

TEST_F(PhysicsWorldTest, BeginThenStayReachBothBodiesInEveryStep) {
    BallOnFloor();
    ASSERT_TRUE(engine.RunUntil([&] { return Count("ball enter floor") == 1; }, 200, kStep));
    EXPECT_EQ(Count("floor enter ball"), 1);
    // Drops the enter lines and any earlier stays, so the counts below cover exactly the next five
    // steps.
    trace.clear();
    engine.RunFrames(5, kStep);
    EXPECT_EQ(Count("ball stay floor"), 5);
    EXPECT_EQ(Count("floor stay ball"), 5);
    EXPECT_EQ(Count("ball enter floor"), 0);
    EXPECT_NEAR(Y(ball), 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, ALayerPairTheMatrixIgnoresPassesThrough) {
    Physics2D::LoadLayerSettings(
        R"({"layers": {"8": "Water", "9": "Glass"}, "ignore": [["Water", "Glass"]]})");
    ASSERT_EQ(Physics2D::NameToLayer("Water"), 8);
    BallOnFloor();
    // The layers change after the colliders were added but before the first frame, so the ball
    // never meets the floor on the default layer.
    ball->GetGameObject()->SetLayer(Physics2D::NameToLayer("Water"));
    floor->GetGameObject()->SetLayer(Physics2D::NameToLayer("Glass"));
    engine.RunFrames(50, kStep);
    // A second of free fall from 0.6 ends near -4.4, while a ball that landed would sit at 0.5.
    EXPECT_LT(Y(ball), -2);
    EXPECT_TRUE(trace.empty());
    // Moved to a layer that collides, the next ball lands.
    auto* second = Make<CircleCollider2D>("second", {0, 0.6f, 0}, true);
    engine.RunFrames(50, kStep);
    EXPECT_NEAR(Y(second), 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, BadLayerSettingsAreRefusedAndChangeNothing) {
    // In turn: not an object, a new name for layer 0, a layer number too high, an ignored pair
    // with an undefined name, and broken JSON.
    const char* bad[] = {"[]", R"({"layers": {"0": "Water"}})", R"({"layers": {"32": "Water"}})",
                         R"({"layers": {"8": "Water"}, "ignore": [["Water", "Lava"]]})", "{not json"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Physics2D::LoadLayerSettings(text), std::invalid_argument);
        // The fourth text names Water correctly before it fails on Lava, so this shows that a
        // refused text leaves no partial result.
        EXPECT_EQ(Physics2D::NameToLayer("Water"), -1);
    }
    EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 8));
}

TEST_F(PhysicsWorldTest, ADisabledColliderLetsBodiesThroughUntilEnabledAgain) {
    BallOnFloor();
    floor->SetEnabled(false);
    engine.RunFrames(10, kStep);
    // Ten steps fall about 0.216, from 0.6 to 0.384. A ball held by the floor would stay near 0.5.
    EXPECT_LT(Y(ball), 0.4f);
    EXPECT_TRUE(trace.empty());
    // By now the ball has sunk into the floor's space, so it is lifted clear before the floor
    // turns solid again.
    ball->GetTransform()->localPosition = {0, 3, 0};
    floor->SetEnabled(true);
    engine.RunFrames(60, kStep);
    EXPECT_NEAR(Y(ball), 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, ATriggerHearsEachEntryOnceAndStopsNothing) {
    auto* zone = Make("zone", {0, 0, 0}, false);
    zone->SetSize({4, 1});
    zone->SetIsTrigger(true);
    ball = Make<CircleCollider2D>("ball", {0, 3, 0}, true);
    engine.RunFrames(60, kStep);
    // Comparing the whole trace also fixes the order, zone first, and rules out any collision
    // line.
    EXPECT_EQ(trace, (std::vector<std::string>{"zone trigger ball", "ball trigger zone"}));
    EXPECT_LT(Y(ball), -3);
    // Out of the zone and in again: one more entry.
    Physics2D::SetGravity({0, 0});
    // With no gravity and no speed the ball stays inside the zone for all five steps, which must
    // still give a single new entry.
    ball->AttachedRigidbody()->SetVelocity({0, 0});
    ball->GetTransform()->localPosition = {0, 0, 0};
    engine.RunFrames(5, kStep);
    EXPECT_EQ(Count("zone trigger ball"), 2);
}

TEST_F(PhysicsWorldTest, StaticAndKinematicBodiesFollowTheirTransforms) {
    BallOnFloor();
    // The floor's collider already exists at this point, so it has to move over to the body added
    // here.
    floor->GetGameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    engine.RunFrames(30, kStep);
    ASSERT_NEAR(Y(ball), 0.5f, 0.05f);
    floor->GetTransform()->localPosition = {0, -3.5f, 0};  // the floor drops away
    engine.RunFrames(60, kStep);
    // The floor's top is now at -3.5 + 0.5 = -3, and the ball's radius adds 0.5.
    EXPECT_NEAR(Y(ball), -2.5f, 0.05f);
    // A wall with no body at all, put in the ball's way.
    auto* wall = Make("wall", {20, 0, 0}, false);
    wall->SetSize({10, 1});
    Physics2D::SetGravity({0, 0});
    ball->AttachedRigidbody()->SetVelocity({0, 0});
    ball->GetTransform()->localPosition = {0, 3, 0};
    // The wall's top is now at y = 2. The ball at y = 3 reaches down to 2.5, so it starts clear
    // and should stop at 2.5.
    wall->GetTransform()->localPosition = {0, 1.5f, 0};
    ball->AttachedRigidbody()->SetVelocity({0, -5});
    engine.RunFrames(40, kStep);
    EXPECT_NEAR(Y(ball), 2.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, ShapesTakeTheWorldScaleAndTheWorldPosition) {
    auto* root = GameObject::Create("root");
    root->GetTransform()->localScale = {0.5f, 0.5f, 1};
    root->GetTransform()->localPosition = {100, 0, 0};
    floor = Make("floor", {0, -1, 0}, false, root);  // a 5 x 0.5 floor with its top at y = -0.25
    floor->SetSize({10, 1});
    ball = Make<CircleCollider2D>("ball", {0, 2, 0}, true, root);  // radius 0.25, at world y 1
    engine.RunFrames(80, kStep);
    EXPECT_NEAR(Y(ball), 0.0f, 0.05f);  // world y 0: resting on the top
    // The body is at world x 100. Local x stays 0 only if the pose is converted back into the
    // parent's space.
    EXPECT_NEAR(ball->GetTransform()->localPosition.x, 0, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({100, 0}), ball);
    // Where the ball would be found if the root's position were ignored.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({101, -0.5f}), floor);
}

TEST_F(PhysicsWorldTest, PolygonAndEdgeCollidersHoldABody) {
    auto* edge = Make<EdgeCollider2D>("edge", {0, 0, 0}, false);
    // At x = 3, where the block comes down, the valley is at y = -0.4.
    edge->SetPoints({{-5, 0}, {0, -1}, {5, 0}});  // a shallow valley
    auto* block = Make<PolygonCollider2D>("block", {3, 2, 0}, true);
    block->SetPoints({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0, 0.4f}});
    engine.RunFrames(300, kStep);
    // The valley's lowest point is -1, so a block below -1.1 fell through, and one above 0 has not
    // come down from its start at 2.
    EXPECT_GT(Y(block), -1.1f);
    EXPECT_LT(Y(block), 0);
    EXPECT_GT(Count("block stay edge"), 0);
    // A polygon needs at least three points and an edge at least two.
    EXPECT_THROW(block->SetPoints({{0, 0}, {1, 1}}), std::invalid_argument);
    EXPECT_THROW(edge->SetPoints({{0, 0}}), std::invalid_argument);
}

TEST_F(PhysicsWorldTest, AHandleToADestroyedColliderReadsNullAndItsBodyLeavesTheWorld) {
    BallOnFloor();
    engine.RunFrames(30, kStep);
    // The raw floor pointer must not be used after the destroy, so the check goes through this
    // handle.
    Ref<Collider2D> handle = floor;
    // The floor counts as a body although it has no Rigidbody2D.
    EXPECT_EQ(Physics2D::BodyCount(), 2u);
    Object::Destroy(floor->GetGameObject());
    engine.RunFrames(1, kStep);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(Physics2D::BodyCount(), 1u);
    engine.RunFrames(30, kStep);
    EXPECT_LT(Y(ball), 0);
}

TEST_F(PhysicsWorldTest, EachEngineStartsWithTheDefaults) {
    EXPECT_EQ(Physics2D::Gravity(), (Vector2{0, -9.81f}));
    EXPECT_EQ(Physics2D::WorldUnitsPerMeter(), 1);
    EXPECT_EQ(Physics2D::NameToLayer("Water"), -1);
    // These changes are still in place when the test ends, so if they outlived the engine, the
    // checks above would fail on a repeated run.
    Physics2D::SetGravity({0, 1});
    Physics2D::LoadLayerSettings(R"({"layers": {"8": "Water"}})");
}

TEST_F(PhysicsWorldTest, TheSimulationScalesWithTheWorldUnitsPerMetre) {
    Physics2D::SetWorldUnitsPerMeter(100);
    // Gravity is in world units: 981 units at 100 to the metre is the usual 9.81 metres.
    Physics2D::SetGravity({0, -981});
    floor = Make("floor", {0, -50, 0}, false);
    floor->SetSize({1000, 100});
    ball = Make<CircleCollider2D>("ball", {0, 300, 0}, true);
    ball->SetRadius(50);
    engine.RunFrames(150, kStep);
    // The floor's top is at 0, so the ball rests at its radius, 50. The tolerance of 3 units is 3
    // centimetres.
    EXPECT_NEAR(Y(ball), 50, 3);
}

}  // namespace
}  // namespace engine::physics
