/*
 * Registers a loader for each physics component under its class name, which fills a component from
 * the fields of a view asset. The helpers at the top read and range-check numbers and points, then
 * the component's own setters judge the values. Failures found here end in Fail, so the error
 * names the asset context and the field. Fields that are absent leave the component's defaults in
 * place.
 */
#include "engine/physics/physics_components.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"

namespace engine::physics {

namespace {

using view::ComponentFields;
using view::ComponentRegistry;
using view::ViewAssetError;

[[noreturn]] void Fail(const ComponentFields& f, const char* field, const std::string& what) {
    throw ViewAssetError(f.Context() + ", field '" + field + "': " + what);
}

// The bound is tested on the double, before narrowing, since a value such as 1e39 does not fit a
// float. NaN fails the comparison and is refused as well.
float Float(const ComponentFields& f, const char* field, float fallback) {
    const double v = f.Number(field, fallback);
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) Fail(f, field, "number out of range");
    return static_cast<float>(v);
}

// Reads a flat list two numbers at a time: [0, 1, 2, 3] becomes (0, 1) and (2, 3). An odd count
// fails; an empty list gives no points, which the caller has to judge.
std::vector<Vector2> Points(const ComponentFields& f, const char* field) {
    const auto numbers = f.Numbers(field);
    if (numbers.size() % 2) Fail(f, field, "wants x, y pairs");
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        if (!(std::abs(numbers[i]) <= 1e9 && std::abs(numbers[i + 1]) <= 1e9))
            Fail(f, field, "number out of range");
        out.push_back({static_cast<float>(numbers[i]), static_cast<float>(numbers[i + 1])});
    }
    return out;
}

// A field that is present must hold exactly one pair: [1] already fails in Points, [1, 2, 3, 4]
// fails on the count here.
Vector2 Pair(const ComponentFields& f, const char* field, Vector2 fallback) {
    if (!f.Has(field)) return fallback;
    auto points = Points(f, field);
    if (points.size() != 1) Fail(f, field, "wants [x, y]");
    return points[0];
}

// The collider's present values serve as fallbacks, so omitted fields change nothing.
void ApplyCollider(Collider2D& c, const ComponentFields& f) {
    c.SetIsTrigger(f.Bool("isTrigger", c.IsTrigger()));
    c.SetOffset(Pair(f, "offset", c.Offset()));
}

// The setters refuse bad shapes with invalid_argument; the asset names where.
template <class F>
void Checked(const ComponentFields& f, const char* field, F&& set) {
    try {
        set();
    } catch (const std::invalid_argument& e) {
        Fail(f, field, e.what());
    }
}

}  // namespace

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D", [](Component& c, const ComponentFields& f) {
        auto& body = static_cast<Rigidbody2D&>(c);
        if (f.Has("bodyType")) {
            const std::string type = f.String("bodyType");
            // The match is exact, so "static" in lower case is an unknown value.
            if (type == "Dynamic")
                body.SetBodyType(RigidbodyType2D::Dynamic);
            else if (type == "Kinematic")
                body.SetBodyType(RigidbodyType2D::Kinematic);
            else if (type == "Static")
                body.SetBodyType(RigidbodyType2D::Static);
            else
                Fail(f, "bodyType", "unknown value '" + type + "'");
        }
        body.SetGravityScale(Float(f, "gravityScale", body.GravityScale()));
        // Float lets a negative number through; the setter refuses it, and Checked turns that into
        // an asset error for this field.
        Checked(f, "density", [&] { body.SetDensity(Float(f, "density", body.Density())); });
    });
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D", [](Component& c, const ComponentFields& f) {
        auto& box = static_cast<BoxCollider2D&>(c);
        ApplyCollider(box, f);
        box.SetSize(Pair(f, "size", box.Size()));
    });
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D",
                                                  [](Component& c, const ComponentFields& f) {
                                                      auto& circle = static_cast<CircleCollider2D&>(c);
                                                      ApplyCollider(circle, f);
                                                      circle.SetRadius(Float(f, "radius", circle.Radius()));
                                                  });
    ComponentRegistry::Register<PolygonCollider2D>(
        "PolygonCollider2D", [](Component& c, const ComponentFields& f) {
            auto& polygon = static_cast<PolygonCollider2D&>(c);
            ApplyCollider(polygon, f);
            // Without the field the default square stays. Points does not limit the count, so 2 or
            // 9 points are refused by SetPoints and reported through Checked.
            if (f.Has("points")) Checked(f, "points", [&] { polygon.SetPoints(Points(f, "points")); });
        });
    ComponentRegistry::Register<EdgeCollider2D>("EdgeCollider2D", [](Component& c, const ComponentFields& f) {
        auto& edge = static_cast<EdgeCollider2D&>(c);
        ApplyCollider(edge, f);
        if (f.Has("points")) Checked(f, "points", [&] { edge.SetPoints(Points(f, "points")); });
    });
}

}  // namespace engine::physics
