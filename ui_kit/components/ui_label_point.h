#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace Infrastructure::Component {

// A red or green notice point with a text.
class UiLabelPoint : public engine::Behaviour {
public:
    engine::ui::Text* greenText = nullptr;
    engine::ui::Text* redText = nullptr;
    engine::GameObject* greenGo = nullptr;
    engine::GameObject* redGo = nullptr;

    void HidePoint();
    void ShowGreenPoint(const std::string& text);
    void ShowRedPoint(const std::string& text);
};

}  // namespace Infrastructure::Component
