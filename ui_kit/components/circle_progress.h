#pragma once
// A radial progress that runs up frame by frame to the value asked, with a light marker that
// travels along the circle. A value below the one shown starts again from zero.
#include <functional>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/ui/image.h"

namespace Infrastructure::Component {

class CircleProgress : public engine::Behaviour {
public:
    static constexpr float TotalAngle = 360;
    static constexpr float LightInitAngle = 90;

    // The radial fill that draws the circle; its fill follows the drawn angle.
    engine::ui::Image* progress = nullptr;
    engine::Transform* lightTransform = nullptr;
    float progressFrame = 44;

    void UpdateProgress(float value, std::function<void()> onFinished);

    // The degrees drawn (the circle's "_Angle") and the circle's centre ("_SpriteCenter").
    int Angle() const { return angle_; }
    engine::ui::Vector2 SpriteCenter() const { return spriteCenter_; }
    float LastProgress() const { return _lastProgress; }

private:
    static engine::Routine Run(CircleProgress* self, float value, std::function<void()> onFinished);
    void SetAngle(int angle);

    float _lastProgress = 0;
    int angle_ = 0;
    engine::ui::Vector2 spriteCenter_{};
};

}  // namespace Infrastructure::Component
