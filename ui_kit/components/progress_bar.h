#pragma once
// A sprite bar whose fill is a share of the background's width, with a percent label.
#include <functional>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Infrastructure::Component::Progress {

class ProgressBar : public engine::Behaviour {
public:
    static constexpr float TotalTime = 0.7f;

    engine::ui::RectTransform* bg = nullptr;
    engine::ui::RectTransform* fg = nullptr;
    engine::ui::Text* progressText = nullptr;

    void SetBarProgress(float progress, std::function<void()> onFinished);
};

}  // namespace Infrastructure::Component::Progress
