#pragma once
// One text shown on several stacked labels (an outline or shadow made of copies).
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

namespace Infrastructure::Component {

class OverlapText : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::Text>> textMeshPros;

    // On every label that still exists, in list order.
    void SetText(const std::string& text);
};

}  // namespace Infrastructure::Component
