#pragma once
// The picture behind the board. The view shows the first picture that one of its backgrounds
// (its own object's, then its active children's, in hierarchy order) holds; the default
// background loads the play screen's picture named by the client values and, once it has it,
// refreshes the view above it.
//
//   view->UpdateImage();
//
// Main thread only.
#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace Corvane::GamePlayer::View::CorePlay::Background {

class GameBackground : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> spriteRenderer;

    std::shared_ptr<engine::ui::Sprite> GetSprite() const;
};

class DefaultGameBackground : public GameBackground {
protected:
    void Awake() override;
};

class BackgroundView : public engine::Behaviour {
public:
    // The view's own picture; the image on its object when not set.
    engine::Ref<engine::ui::Image> spriteRenderer;

    // A view whose backgrounds hold no picture keeps its own.
    void UpdateImage();
};

}  // namespace Corvane::GamePlayer::View::CorePlay::Background
