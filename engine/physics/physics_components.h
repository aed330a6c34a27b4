#pragma once
// The physics components by their class names for view assets:
//   {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0.5, "density": 2}}
//   {"type": "BoxCollider2D", "fields": {"isTrigger": true, "offset": [0, 1], "size": [2, 0.5]}}
//   {"type": "CircleCollider2D", "fields": {"radius": 0.2}}
//   {"type": "PolygonCollider2D", "fields": {"points": [x0, y0, x1, y1, x2, y2]}}
//   {"type": "EdgeCollider2D", "fields": {"points": [x0, y0, x1, y1]}}
// A node's "layer" puts its object on a physics layer. Called at start-up, after any reset of
// the registry.
namespace engine::physics {

void RegisterPhysicsComponents();

}  // namespace engine::physics
