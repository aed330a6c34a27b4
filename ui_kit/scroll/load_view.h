#pragma once
// The footer shown at the content bottom while a table loads more rows.
#include "engine/behaviour.h"
#include "ui_kit/scroll/scroll_geometry.h"

namespace Corvane::UI {

class LoadView : public engine::Behaviour {
public:
    RectTransform* bg = nullptr;
    Vector2 GetSize() const;
    // Puts its bottom on the bottom of a content of this height centred on the origin.
    void Show(float height);
    void Hide();
};

}  // namespace Corvane::UI
