#pragma once
// Makes several sprites and labels follow the transparency of one leading sprite.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Infrastructure::Component {

class SpriteRendererGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::Image>> spriteRenderers;
    std::vector<engine::Ref<engine::ui::Text>> textMeshes;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Image> _spriteRenderer;
    float _lastAlpha = 0;
};

}  // namespace Infrastructure::Component
