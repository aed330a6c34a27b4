#pragma once
// The 2D physics of the running engine: one world per engine, stepped in each fixed step.
// Positions are world positions as the canvas draws them (ArtCore's world space: screen pixels
// for objects placed under a canvas, the plain transform chain otherwise). The simulation runs in
// metres of `WorldUnitsPerMeter` world units, so a level drawn at any scale behaves alike.
//
//   Physics2D::SetGravity({0, -9.81f});
//   Physics2D::LoadLayerSettings(settingsJson);  // names and collision matrix
//   int water = Physics2D::NameToLayer("PullPins01");
//   for (Collider2D* hit : Physics2D::OverlapPointAll(point)) ...
//
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine::physics {

using ui::Vector2;

class Collider2D;

// An object's own space to the world the physics runs in.
ui::Matrix2D WorldMatrixOf(const engine::Transform* transform);
// The length of the world x axis of an object (its world scale on x).
float WorldScaleX(const engine::Transform* transform);

class Physics2D {
public:
    static constexpr int kLayerCount = 32;

    // In world units a second squared; (0, -9.81) in each new engine.
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);

    // 1 in each new engine.
    static float WorldUnitsPerMeter();
    static void SetWorldUnitsPerMeter(float units);

    // Layer 0 is "Default"; -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string LayerToName(int layer);
    // Every layer collides with every other until told otherwise.
    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Reads a settings asset: {"layers": {"8": "Water", ...}, "ignore": [["Water", "Coal"], ...]}.
    // Names not in the asset keep theirs; pairs not listed collide. Throws std::invalid_argument
    // for an unknown layer, a number out of range or a malformed text, changing nothing.
    static void LoadLayerSettings(std::string_view json);

    // Enabled colliders on active objects that contain the world point, in no set order.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // One of them, preferring a non-trigger; null when none.
    static Collider2D* OverlapPoint(Vector2 point);

    // One step of `dt` seconds, as each fixed step runs it; for tools and benchmarks.
    static void Simulate(float dt);
    // Bodies and colliders in the world (diagnostics and tests).
    static std::size_t BodyCount();
};

}  // namespace engine::physics
