/*
 * Builds tweens over getter and setter pairs and moves a point along a path by distance travelled.
 * The free functions wrap a property in closures and hand them to a Make function, which adds the
 * new tween to Tweens before returning it. For a path, Startup has to run before Render: it reads
 * the starting point through the getter and lays out the polyline and its running lengths, which
 * Render then searches on each call. Value tweens get their Startup and Render from the Tweener
 * template in the header.
 */
#include "engine/ui/tween/tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

// The four To overloads cover the value types that have Lerp and Add in the header's detail
// namespace. A further type needs both there, declared above Tweener, because the template calls
// them by qualified name and so finds no later overloads.
std::shared_ptr<Tweener<float>> To(std::function<float()> getter, std::function<void(const float&)> setter,
                                   float end, float duration) {
    return Tweener<float>::Make(std::move(getter), std::move(setter), end, duration);
}
std::shared_ptr<Tweener<ui::Vector2>> To(std::function<ui::Vector2()> getter,
                                         std::function<void(const ui::Vector2&)> setter, ui::Vector2 end,
                                         float duration) {
    return Tweener<ui::Vector2>::Make(std::move(getter), std::move(setter), end, duration);
}
std::shared_ptr<Tweener<Vector3>> To(std::function<Vector3()> getter,
                                     std::function<void(const Vector3&)> setter, Vector3 end,
                                     float duration) {
    return Tweener<Vector3>::Make(std::move(getter), std::move(setter), end, duration);
}
std::shared_ptr<Tweener<ui::Color>> To(std::function<ui::Color()> getter,
                                       std::function<void(const ui::Color&)> setter, ui::Color end,
                                       float duration) {
    return Tweener<ui::Color>::Make(std::move(getter), std::move(setter), end, duration);
}

// ---- Paths ----

namespace {

// Gives the curve point between p1 and p2, while p0 and p3 only shape the bend. At t = 0 the terms
// reduce to p1 and at t = 1 to p2, so neighbouring segments meet exactly. On one axis, 0, 10, 20,
// 40 at t = 0.5 gives 0.5 * (20 + 10 - 2.5 + 1.25) = 14.375.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    auto axis = [t](float a, float b, float c, float d) {
        float t2 = t * t, t3 = t2 * t;
        return 0.5f *
               (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

float Distance(const Vector3& a, const Vector3& b) {
    float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// More samples follow the curve more closely, at the cost of a longer polyline to build and
// search.
constexpr int kSamplesPerSegment = 16;

}  // namespace

std::shared_ptr<PathTweener> PathTweener::Make(std::function<Vector3()> getter,
                                               std::function<void(const Vector3&)> setter,
                                               std::vector<Vector3> waypoints, float duration,
                                               PathType type) {
    // The constructor is protected, so std::make_shared could not reach it; this static member
    // can.
    std::shared_ptr<PathTweener> t(
        new PathTweener(std::move(getter), std::move(setter), std::move(waypoints), duration, type));
    Tweens::Add(t);
    return t;
}

PathTweener::PathTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                         std::vector<Vector3> waypoints, float duration, PathType type)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      waypoints_(std::move(waypoints)),
      type_(type) {
    // Even speed along the path needs an eased value that grows evenly with time. A caller can
    // still set another ease on the returned tween.
    SetEase(Ease::Linear);
}

// Turns the start and the waypoints into straight pieces and measures them. The start is read here
// and not in Make, so the path begins where the point is when the tween starts.
void PathTweener::Startup() {
    std::vector<Vector3> points;
    points.push_back(getter_());
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    polyline_.clear();
    // With fewer than three points there is nothing to bend around, so a curved path to a single
    // waypoint is a straight line.
    if (type_ == PathType::Linear || points.size() < 3) {
        polyline_ = points;
    } else {
        polyline_.push_back(points.front());
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            // The outer segments lack a neighbour on one side, so the end point stands in for it:
            // the first segment uses point 0 twice and the last one the final point twice.
            const Vector3& p0 = points[i == 0 ? 0 : i - 1];
            const Vector3& p3 = points[std::min(i + 2, points.size() - 1)];
            // k starts at 1 because k = 0 would repeat the point the previous segment ended on. A
            // start and two waypoints give 1 + 2 * 16 = 33 points.
            for (int k = 1; k <= kSamplesPerSegment; ++k) {
                polyline_.push_back(
                    CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(k) / kSamplesPerSegment));
            }
        }
    }
    // Each entry is the distance from the start to that point. Points (0,0,0), (3,4,0), (3,14,0)
    // give 0, 5, 15 and a total of 15. The entries never decrease, which the binary search in
    // Render relies on.
    lengths_.assign(polyline_.size(), 0);
    for (std::size_t i = 1; i < polyline_.size(); ++i) {
        lengths_[i] = lengths_[i - 1] + Distance(polyline_[i - 1], polyline_[i]);
    }
    total_ = lengths_.empty() ? 0 : lengths_.back();
}

// Maps the eased value to a distance along the path and then to a point. The loop number is
// ignored, so an incremental loop does not shift the path as it shifts a Tweener's value.
void PathTweener::Render(float eased, int /*loop*/) {
    if (polyline_.empty()) return;
    // With no waypoints, or with all of them on the start, there is no length to divide, so the
    // last point is written whatever the eased value.
    if (total_ <= 0 || polyline_.size() == 1) {
        setter_(polyline_.back());
        return;
    }
    float s = eased * total_;
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), s);
    // The first length is 0, so a distance of zero or less lands here and holds the start.
    if (it == lengths_.begin()) {
        setter_(s <= 0 ? polyline_.front() : polyline_[1]);
        if (s <= 0) return;
    }
    if (it == lengths_.end()) {
        // Past either end (overshooting eases) holds the end point.
        setter_(polyline_.back());
        return;
    }
    // Here lengths_[i - 1] < s <= lengths_[i]. With lengths 0, 5, 15 and an eased value of 0.5, s
    // is 7.5, i is 2 and f is 2.5 / 10 = 0.25.
    std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
    float segment = lengths_[i] - lengths_[i - 1];
    float f = segment > 0 ? (s - lengths_[i - 1]) / segment : 1;
    setter_(detail::Lerp(polyline_[i - 1], polyline_[i], f));
}

std::shared_ptr<PathTweener> DOPath(std::function<Vector3()> getter,
                                    std::function<void(const Vector3&)> setter,
                                    std::vector<Vector3> waypoints, float duration, PathType type) {
    return PathTweener::Make(std::move(getter), std::move(setter), std::move(waypoints), duration, type);
}

// ---- Shortcuts ----
// Each reads its object through a weak handle and is linked to it.

namespace {

// Each closure captures its own copy of the handle, so none depends on this call's locals. Once
// the object is gone the getter yields a default T and the setter does nothing, which covers a
// call made before the link ends the tween.
template <class T, class Obj, class Get, class Set>
std::shared_ptr<Tweener<T>> Shortcut(Obj* object, Get get, Set set, T end, float duration) {
    Ref<Obj> ref(object);
    auto t = Tweener<T>::Make([ref, get] { return ref ? get(*ref.Get()) : T{}; },
                              [ref, set](const T& v) {
                                  if (auto* o = ref.Get()) set(*o, v);
                              },
                              end, duration);
    t->SetTarget(object);
    t->SetLink([ref] { return static_cast<bool>(ref); });
    return t;
}

}  // namespace

// The position is relative to the parent. The starting value is read by Startup, not by this call.
std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform* transform, Vector3 end, float duration) {
    return Shortcut<Vector3>(
        transform, [](Transform& t) { return t.localPosition; },
        [](Transform& t, const Vector3& v) { t.localPosition = v; }, end, duration);
}

std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, Vector3 end, float duration) {
    return Shortcut<Vector3>(
        transform, [](Transform& t) { return t.localScale; },
        [](Transform& t, const Vector3& v) { t.localScale = v; }, end, duration);
}

std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, float end, float duration) {
    return DOScale(transform, Vector3{end, end, end}, duration);
}

// The angle is blended as a plain number, with no search for the shorter way round: from 350 to 10
// it passes through 180 at the halfway point.
std::shared_ptr<Tweener<float>> DOLocalRotate(Transform* transform, float degrees, float duration) {
    return Shortcut<float>(
        transform, [](Transform& t) { return t.localRotation; },
        [](Transform& t, const float& v) { t.localRotation = v; }, degrees, duration);
}

// Shortcut builds only Tweener<T>, so the weak handle, target and link are set up again here for a
// PathTweener. The waypoints are in the same parent-relative space as localPosition.
std::shared_ptr<PathTweener> DOLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                                         PathType type) {
    Ref<Transform> ref(transform);
    auto t = PathTweener::Make([ref] { return ref ? ref->localPosition : Vector3{}; },
                               [ref](const Vector3& v) {
                                   if (auto* tr = ref.Get()) tr->localPosition = v;
                               },
                               std::move(waypoints), duration, type);
    t->SetTarget(transform);
    t->SetLink([ref] { return static_cast<bool>(ref); });
    return t;
}

std::shared_ptr<Tweener<ui::Vector2>> DOAnchorPos(ui::RectTransform* rect, ui::Vector2 end, float duration) {
    return Shortcut<ui::Vector2>(
        rect, [](ui::RectTransform& r) { return r.AnchoredPosition(); },
        [](ui::RectTransform& r, const ui::Vector2& v) { r.SetAnchoredPosition(v); }, end, duration);
}

// Alpha is blended and written with the other channels, so it competes with a DOFade on the same
// graphic, and the later write of a frame stands.
std::shared_ptr<Tweener<ui::Color>> DOColor(ui::Graphic* graphic, ui::Color end, float duration) {
    return Shortcut<ui::Color>(
        graphic, [](ui::Graphic& g) { return g.GetColor(); },
        [](ui::Graphic& g, const ui::Color& c) { g.SetColor(c); }, end, duration);
}

std::shared_ptr<Tweener<float>> DOFade(ui::Graphic* graphic, float alpha, float duration) {
    return Shortcut<float>(
        graphic, [](ui::Graphic& g) { return g.GetColor().a; },
        [](ui::Graphic& g, const float& a) {
            // The colour is read afresh on each write and only its alpha replaced, so changes
            // other code makes to red, green and blue during the fade are kept.
            ui::Color c = g.GetColor();
            c.a = a;
            g.SetColor(c);
        },
        alpha, duration);
}

}  // namespace engine::tween
