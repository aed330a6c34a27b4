#pragma once
// A sprite bar whose fill is a share of the background's width, with a percent label.
#include <functional>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Infrastructure::Component::Progress {

// A bar's drawn width and height; every bar of the game changes one and keeps the other.
float BarWidth(const engine::ui::RectTransform* bar);
void SetBarWidth(engine::ui::RectTransform* bar, float width);
float BarHeight(const engine::ui::RectTransform* bar);
void SetBarHeight(engine::ui::RectTransform* bar, float height);

class ProgressBar : public engine::Behaviour {
public:
    static constexpr float TotalTime = 0.7f;

    engine::ui::RectTransform* bg = nullptr;
    engine::ui::RectTransform* fg = nullptr;
    engine::ui::Text* progressText = nullptr;

    void SetBarProgress(float progress, std::function<void()> onFinished);
};

}  // namespace Infrastructure::Component::Progress
