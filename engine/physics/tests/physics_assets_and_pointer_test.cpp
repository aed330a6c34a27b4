// Colliders authored in view assets, and pointer events that reach them through the event
// system where no UI target is in the way.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_components.h"
#include "engine/tests/test_support.h"
#include "engine/ui/event_system.h"
#include "engine/ui/view/view_asset.h"

namespace engine::physics {
namespace {

// Clicks and drags are counted per callback, so one drag gesture may add several to drags.
struct Pointer : Behaviour, ui::IPointerClickHandler, ui::IBeginDragHandler, ui::IDragHandler {
    int clicks = 0, drags = 0;
    void OnPointerClick(ui::PointerEventData&) override { ++clicks; }
    void OnBeginDrag(ui::PointerEventData&) override {}
    void OnDrag(ui::PointerEventData&) override { ++drags; }
};

class PhysicsAssetTest : public testing::EngineTest {
protected:
    // Registration comes ahead of the test bodies because their assets name the components by type
    // string.
    PhysicsAssetTest() { RegisterPhysicsComponents(); }
    // Builds the tree with no parent. An exception from parsing or instantiating passes straight
    // through to the test.
    GameObject* Make(const std::string& json) {
        return view::ViewAsset::Parse(json, "test")->Instantiate(nullptr);
    }
};

TEST_F(PhysicsAssetTest, AnAssetAuthorsBodiesCollidersRotationAndLayer) {
    GameObject* level = Make(R"({"format": 1, "root": {"name": "level", "children": [
      {"name": "floor", "position": [0, -0.5, 0], "rotation": 0, "layer": 9,
       "components": [{"type": "BoxCollider2D", "fields": {"size": [10, 1]}}]},
      {"name": "pin", "position": [0, 3, 0], "rotation": -90,
       "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 0.2], "isTrigger": true, "offset": [0.5, 0]}}]},
      {"name": "drop", "position": [0, 2, 0],
       "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "gravityScale": 1, "density": 2}},
                      {"type": "CircleCollider2D", "fields": {"radius": 0.25}}]}]}})");
    // The floor is 1 high and centred at y = -0.5, so its top is at y = 0.
    GameObject* floor = level->FindChild("floor");
    EXPECT_EQ(floor->Layer(), 9);
    EXPECT_EQ(level->FindChild("pin")->GetTransform()->localRotation, -90);
    // The drop starts at (0, 2), inside the turned pin, so it can only fall freely because the pin
    // is a trigger.
    EXPECT_TRUE(level->FindChild("pin")->GetComponent<BoxCollider2D>()->IsTrigger());
    // 1.2 seconds, while falling from y = 2 to rest at the radius, 0.25, takes about 0.6.
    engine.RunFrames(60, 0.02);
    EXPECT_NEAR(level->FindChild("drop")->GetTransform()->localPosition.y, 0.25f, 0.05f);
    // The pin stands upright after its turn, shifted down by its offset.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2.6f}), level->FindChild("pin")->GetComponent<Collider2D>());
    // Unturned, the box would be centred at (0.5, 3) and cover this point. Turned by -90 degrees,
    // its offset becomes (0, -0.5), so it spans x -0.1 to 0.1 and y 1.5 to 3.5.
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 3}), nullptr);
}

TEST_F(PhysicsAssetTest, BadFieldsNameTheComponentAndTheField) {
    // Each row pairs a component with the field its error must name. The polygon has only two
    // points, the edge's three numbers leave half a pair, and the box size has one number too
    // many.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "Rigidbody2D", "fields": {"bodyType": "Floating"}})", "bodyType"},
        {R"({"type": "Rigidbody2D", "fields": {"density": -1}})", "density"},
        {R"({"type": "PolygonCollider2D", "fields": {"points": [0, 0, 1, 1]}})", "points"},
        {R"({"type": "EdgeCollider2D", "fields": {"points": [0, 0, 1]}})", "points"},
        {R"({"type": "BoxCollider2D", "fields": {"size": [1, 2, 3]}})", "size"},
    };
    for (auto [component, field] : cases) {
        SCOPED_TRACE(component);
        try {
            Make(std::string(R"({"format": 1, "root": {"name": "n", "components": [)") + component + "]}}");
            // Reached only when the asset was accepted. An exception of another type isn't caught
            // here and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const view::ViewAssetError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
    // These two errors sit on the object itself, not on a component: layer 32 is refused, and so
    // is a rotation given as text.
    EXPECT_THROW(Make(R"({"format": 1, "root": {"name": "n", "layer": 32}})"), view::ViewAssetError);
    EXPECT_THROW(Make(R"({"format": 1, "root": {"name": "n", "rotation": "up"}})"), view::ViewAssetError);
}

TEST_F(PhysicsAssetTest, ClicksAndDragsReachTheColliderUnderThePointer) {
    auto* events = GameObject::Create("events")->AddComponent<ui::EventSystem>();
    auto* go = GameObject::Create("pin");
    go->GetTransform()->localPosition = {100, 100, 0};
    // The box covers x 80 to 120 and y 95 to 105, so (110, 102) hits it.
    go->AddComponent<BoxCollider2D>()->SetSize({40, 10});
    auto* pointer = go->AddComponent<Pointer>();
    engine.Tick(0.02);
    events->InjectPointerDown({110, 102});
    events->InjectPointerUp({110, 102});
    engine.Tick(0.02);
    EXPECT_EQ(pointer->clicks, 1);
    events->InjectPointerDown({300, 300});  // beside it
    events->InjectPointerUp({300, 300});
    // The press is inside the box, but the pointer then travels 60 units and is released outside
    // it, which must count as a drag.
    events->InjectPointerDown({90, 100});
    events->InjectPointerMove({60, 100});
    events->InjectPointerMove({30, 100});
    events->InjectPointerUp({30, 100});
    engine.Tick(0.02);
    // Still one: neither the press beside the box nor the drag may add a click.
    EXPECT_EQ(pointer->clicks, 1);
    EXPECT_GE(pointer->drags, 1);
    // A bigger collider over it that takes no pointer events does not hide it.
    auto* cover = GameObject::Create("cover");
    cover->GetTransform()->localPosition = {100, 100, 0};
    // The cover spans -100 to 300 on both axes, so the next press lies inside both colliders, and
    // only the pin has a handler.
    cover->AddComponent<BoxCollider2D>()->SetSize({400, 400});
    engine.Tick(0.02);
    events->InjectPointerDown({110, 102});
    events->InjectPointerUp({110, 102});
    engine.Tick(0.02);
    EXPECT_EQ(pointer->clicks, 2);
}

}  // namespace
}  // namespace engine::physics
