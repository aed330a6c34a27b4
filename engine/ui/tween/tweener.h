#pragma once
// Value tweens on any property reached through a getter and a setter, path tweens, and the
// shortcuts on engine objects. Shortcuts hold their object weakly and kill themselves once it
// is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/tween/tween.h"

namespace engine::tween {

namespace detail {
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline ui::Vector2 Lerp(ui::Vector2 a, ui::Vector2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline ui::Color Lerp(ui::Color a, ui::Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline float Add(float a, float b) {
    return a + b;
}
inline ui::Vector2 Add(ui::Vector2 a, ui::Vector2 b) {
    return a + b;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline ui::Color Add(ui::Color a, ui::Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
}  // namespace detail

template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Plays from the given end value back to the value the property holds at the start.
    Tweener& From() {
        from_ = true;
        return *this;
    }
    // The end value is added to the value at the start.
    Tweener& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

    static std::shared_ptr<Tweener> Make(Getter getter, Setter setter, T end, float duration) {
        std::shared_ptr<Tweener> t(new Tweener(std::move(getter), std::move(setter), end, duration));
        Tweens::Add(t);
        return t;
    }

protected:
    Tweener(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void Startup() override {
        T now = getter_();
        T end = relative_ ? detail::Add(now, end_) : end_;
        if (from_) {
            start_ = end;
            end_ = now;
        } else {
            start_ = now;
            end_ = end;
        }
    }
    // An incremental loop n runs from start + n * (end - start) on.
    void Render(float eased, int loop) override {
        T base = start_, top = end_;
        if (loop > 0 && incremental()) {
            base = detail::Lerp(start_, end_, static_cast<float>(loop));
            top = detail::Lerp(start_, end_, static_cast<float>(loop + 1));
        }
        setter_(detail::Lerp(base, top, eased));
    }

private:
    bool incremental() const { return GetLoopType() == LoopType::Incremental; }
    Getter getter_;
    Setter setter_;
    T start_{}, end_{};
    bool from_ = false, relative_ = false;
};

std::shared_ptr<Tweener<float>> To(std::function<float()> getter, std::function<void(const float&)> setter,
                                   float end, float duration);
std::shared_ptr<Tweener<ui::Vector2>> To(std::function<ui::Vector2()> getter,
                                         std::function<void(const ui::Vector2&)> setter, ui::Vector2 end,
                                         float duration);
std::shared_ptr<Tweener<Vector3>> To(std::function<Vector3()> getter,
                                     std::function<void(const Vector3&)> setter, Vector3 end, float duration);
std::shared_ptr<Tweener<ui::Color>> To(std::function<ui::Color()> getter,
                                       std::function<void(const ui::Color&)> setter, ui::Color end,
                                       float duration);

enum class PathType { Linear, CatmullRom };

// Moves a point through waypoints from where it is at the start, at an even speed along the
// path (its length measured on a fine polyline for curved paths).
class PathTweener : public Tween {
public:
    static std::shared_ptr<PathTweener> Make(std::function<Vector3()> getter,
                                             std::function<void(const Vector3&)> setter,
                                             std::vector<Vector3> waypoints, float duration, PathType type);
    float PathLength() const { return total_; }

protected:
    PathTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                std::vector<Vector3> waypoints, float duration, PathType type);
    void Startup() override;
    void Render(float eased, int loop) override;

private:
    std::function<Vector3()> getter_;
    std::function<void(const Vector3&)> setter_;
    std::vector<Vector3> waypoints_;
    PathType type_;
    std::vector<Vector3> polyline_;
    std::vector<float> lengths_;  // cumulative, one per polyline point
    float total_ = 0;
};

std::shared_ptr<PathTweener> DOPath(std::function<Vector3()> getter,
                                    std::function<void(const Vector3&)> setter,
                                    std::vector<Vector3> waypoints, float duration,
                                    PathType type = PathType::Linear);

// Shortcuts (the tween's target is the object).
std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform* transform, Vector3 end, float duration);
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, Vector3 end, float duration);
std::shared_ptr<Tweener<Vector3>> DOScale(Transform* transform, float end, float duration);
std::shared_ptr<Tweener<float>> DOLocalRotate(Transform* transform, float degrees, float duration);
std::shared_ptr<PathTweener> DOLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                                         PathType type = PathType::Linear);
std::shared_ptr<Tweener<ui::Vector2>> DOAnchorPos(ui::RectTransform* rect, ui::Vector2 end, float duration);
std::shared_ptr<Tweener<ui::Color>> DOColor(ui::Graphic* graphic, ui::Color end, float duration);
std::shared_ptr<Tweener<float>> DOFade(ui::Graphic* graphic, float alpha, float duration);

}  // namespace engine::tween
