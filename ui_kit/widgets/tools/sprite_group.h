#pragma once
// One alpha for a whole sub-tree of sprites and labels, like a fading layer. The sprite on the
// group's own object can lead (isFlowSelfAlpha), as in SpriteRendererGroup; an animation may
// write m_alpha and the group applies it after the frame's updates.
//
//   DOTweenToolExtends::DOAlpha(group, 0, 0.3f);
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tweener.h"

namespace Infrastructure::Component {

class SpriteGroup : public engine::Behaviour {
public:
    bool isRefreshRender = false;
    bool isFlowSelfAlpha = false;
    bool isStartInit = false;
    bool isInDoTween = false;
    float m_alpha = 1;
    float preAlpha = 1;

    float Alpha() const { return m_alpha; }
    void Alpha(float alpha) { SetAlpha(alpha); }
    void SetAlpha(float alpha);
    // Collects every sprite and label on the object and below, inactive ones too.
    void RefreshRenderers();
    // Collects when never collected, or on every call with isRefreshRender.
    void InitRenders();
    void FlowAlpha();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool hasInitRender = false;
    engine::Ref<engine::ui::Image> selfSpriteRenderer;
    std::vector<engine::Ref<engine::ui::Image>> _spriteRenderers;
    std::vector<engine::Ref<engine::ui::Text>> textMeshes_;
};

class DOTweenToolExtends {
public:
    // From the group's alpha to `endValue`; the group's frame check stands aside meanwhile.
    static std::shared_ptr<engine::tween::Tweener<float>> DOAlpha(SpriteGroup* target, float endValue,
                                                                  float duration);
};

}  // namespace Infrastructure::Component
