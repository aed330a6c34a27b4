/*
 * Fronts the current PhysicsWorld with static calls, so callers hold no world of their own.
 * Gravity, scale, layer names and the collision matrix are plain fields of that world, read and
 * written here after range checks. Point queries and stepping are passed straight on. The matrix
 * has one 32-bit row per layer, in which a set bit b in row a means that the two collide.
 */
#include "engine/physics/physics2d.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/physics/physics_world.h"

namespace engine::physics {

namespace {

// The layer is used as an array index and a shift count, so a value outside 0 to 31 has to be
// stopped first.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= Physics2D::kLayerCount)
        throw std::invalid_argument("physics layer " + std::to_string(layer) + " is out of range");
}

}  // namespace

Vector2 Physics2D::Gravity() {
    return PhysicsWorld::Current().gravity;
}

void Physics2D::SetGravity(Vector2 gravity) {
    PhysicsWorld::Current().gravity = gravity;
}

float Physics2D::WorldUnitsPerMeter() {
    return PhysicsWorld::Current().unitsPerMeter;
}

void Physics2D::SetWorldUnitsPerMeter(float units) {
    // NaN fails the comparison too and is refused with zero and negative values.
    if (!(units > 0)) throw std::invalid_argument("world units per metre must be positive");
    PhysicsWorld::Current().unitsPerMeter = units;
}

int Physics2D::NameToLayer(std::string_view name) {
    const auto& names = PhysicsWorld::Current().layerNames;
    // The lowest layer wins when two share a name. An empty name gives -1, although unnamed layers
    // hold empty strings.
    for (int i = 0; i < kLayerCount; ++i)
        if (!name.empty() && names[i] == name) return i;
    return -1;
}

std::string Physics2D::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return PhysicsWorld::Current().layerNames[layer];
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    CheckLayer(a);
    CheckLayer(b);
    return !((PhysicsWorld::Current().collidesWith[a] >> b) & 1u);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    auto& matrix = PhysicsWorld::Current().collidesWith;
    // Both halves of the matrix change together, because the world reads the row of just one of
    // two colliders. Ignoring 4 and 8 clears bit 8 of row 4 and bit 4 of row 8.
    if (ignore) {
        matrix[a] &= ~(1u << b);
        matrix[b] &= ~(1u << a);
    } else {
        matrix[a] |= 1u << b;
        matrix[b] |= 1u << a;
    }
}

void Physics2D::LoadLayerSettings(std::string_view json) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the next check.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) throw std::invalid_argument("physics settings are not a JSON object");
    // Edits go to copies that replace the world's own at the very end, so a throw midway leaves
    // both as they were.
    auto names = PhysicsWorld::Current().layerNames;
    auto matrix = PhysicsWorld::Current().collidesWith;
    if (auto it = doc.find("layers"); it != doc.end()) {
        if (!it->is_object()) throw std::invalid_argument("physics settings: \"layers\" is not an object");
        for (const auto& [key, value] : it->items()) {
            std::size_t used = 0;
            int layer = -1;
            try {
                layer = std::stoi(key, &used);
            } catch (const std::exception&) {
            }
            // stoi stops at the first character that is no digit: "8a" gives 8 with one character
            // used and is refused by its length. A key it cannot read leaves layer at -1, and 0 is
            // refused as well.
            if (used != key.size() || layer < 1 || layer >= kLayerCount || !value.is_string())
                throw std::invalid_argument("physics settings: bad layer entry \"" + key + "\"");
            names[layer] = value.get<std::string>();
        }
    }
    // Searches the edited copy, so "ignore" may use names that the same asset has just introduced.
    auto find = [&](const nlohmann::json& name) {
        if (name.is_string())
            for (int i = 0; i < kLayerCount; ++i)
                if (names[i] == name.get<std::string>() && !names[i].empty()) return i;
        throw std::invalid_argument("physics settings: unknown layer " + name.dump());
    };
    if (auto it = doc.find("ignore"); it != doc.end()) {
        if (!it->is_array()) throw std::invalid_argument("physics settings: \"ignore\" is not a list");
        for (const auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2)
                throw std::invalid_argument("physics settings: an ignored pair is not two names");
            const int a = find(pair[0]), b = find(pair[1]);
            matrix[a] &= ~(1u << b);
            matrix[b] &= ~(1u << a);
        }
    }
    PhysicsWorld::Current().layerNames = names;
    PhysicsWorld::Current().collidesWith = matrix;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    return PhysicsWorld::Current().QueryPoint(point);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    auto hits = OverlapPointAll(point);
    for (Collider2D* c : hits)
        if (!c->IsTrigger()) return c;
    return hits.empty() ? nullptr : hits.front();
}

void Physics2D::Simulate(float dt) {
    PhysicsWorld::Current().Step(dt);
}

std::size_t Physics2D::BodyCount() {
    return PhysicsWorld::Current().BodyCount();
}

}  // namespace engine::physics
