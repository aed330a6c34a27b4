#pragma once
// Shared pieces of the classic reward popups: the screen-width scaling of their content, the
// reward box with its three pictures per box kind, the small box icons and the debug marker.
//
//   box->UpdateBoxIcon(909);   // the water race box's body and lids from the common atlas
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/theme/theme_nodes.h"

namespace Corvane::Home::View::CommonReward {

// Loads a sprite of an atlas; the common atlas through the asset manager unless tests set one.
using SpriteResult = std::function<void(std::exception_ptr, std::shared_ptr<engine::ui::Sprite>)>;
using SpriteLoader = std::function<engine::Routine(std::string atlas, std::string name, SpriteResult result)>;
SpriteLoader& CommonSpriteLoader();

class CommonRewardAutoSize : public engine::Behaviour {
public:
    static constexpr float StandardWidth = 11.7f;
    static constexpr float MainStoryScale = 0.4f;

    static float GetScreenWidth();
    // min(width / 11.7, 1).
    static float GetAutoSizeScale();
    void AutoSizeForScreen();
    void AutoSizeForMainStory();
    // 1 (the main story) scales to 0.4, every other scene to the screen.
    void AutoSize(std::int32_t scene);

protected:
    void Awake() override { AutoSizeForScreen(); }
};

class CommonRewardBoxView : public engine::Behaviour {
public:
    static constexpr const char* IdleTrigger = "PlayIdle";
    static constexpr const char* OpenTrigger = "PlayOpen";
    static constexpr const char* BoxBodySpriteName = "imgBoxBody";
    static constexpr const char* BoxLidOpenSpriteName = "imgBoxLidOpen";
    static constexpr const char* BoxLidCloseSpriteName = "imgBoxLidClose";
    static constexpr const char* IconRewardBoxBodySpriteName = "story_box_imgBoxBody";
    static constexpr const char* IconRewardBoxLidOpenSpriteName = "story_box_imgBoxLidOpen";
    static constexpr const char* IconRewardBoxLidCloseSpriteName = "story_box_imgBoxLidClose";
    static constexpr const char* ImgStoryBoxMiniName = "story_box_reward_box_small";

    engine::Ref<engine::ui::Image> boxBodySprite;
    engine::Ref<engine::ui::Image> boxLidOpenSprite;
    engine::Ref<engine::ui::Image> boxLidCloseSprite;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::fx::ParticleSystem> openParticle;
    engine::Ref<engine::fx::ParticleSystem> openedParticle;

    // Clip curves of the box's animator: the lid (0 closed, 1 open) and the box's scale.
    static constexpr const char* LidOpenProperty = "lidOpen";
    static constexpr const char* ScaleProperty = "scale";

    // The idle's start raises the treasure's appear act; the animator's clips move the lids.
    void Init();
    bool IsLidOpen() const;
    // Idles (looping) until skipped, then opens: onOpen when the open starts, then the bursts.
    Corvane::AnimationScript::Base::AnimationScriptGroup* BuildBoxAni(std::function<void()> onOpen);
    void Release();
    // Only the story box (901) and the three water race boxes (908 to 910) have pictures of
    // their own; every other id keeps the view's.
    void UpdateBoxIcon(std::int32_t boxId);
    void UpdateIconByAssetEnum(std::int32_t assetId);

private:
    static constexpr float OpenSeconds = 0.5f;
    static engine::Routine LoadIcons(engine::Ref<CommonRewardBoxView> self, std::int32_t assetId);
    bool inited_ = false;
};

class CommonRewardBoxIconView : public engine::Behaviour {
public:
    static constexpr const char* BoxSmallSprite = "reward_box_small";
    static constexpr const char* BoxInvertedImageSprite = "reward_box_inverted_image";

    engine::Ref<engine::ui::Image> boxSprite;

    void UpdateSmallSprite(std::int32_t assetId);
    void UpdateInvertedSprite(std::int32_t assetId);

private:
    void Update(std::int32_t assetId, const char* picture);
    static engine::Routine Load(engine::Ref<CommonRewardBoxIconView> self, std::string name);
};

class DynamicRewardBoxIconView : public engine::Behaviour {
public:
    static constexpr const char* BoxSmallSprite = "reward_box_small";

    engine::Ref<Infrastructure::Theme::DynamicRecRegister> dynamicRecRegister;
    engine::Ref<engine::ui::Image> boxSprite;

    void UpdateSmallSprite(std::int32_t assetId);
};

// Hides itself: editor-only content of a popup asset.
class CommonRewardDebugView : public engine::Behaviour {
protected:
    void Awake() override;
};

// The component types above for view assets, and the art reward view's.
void RegisterRewardViewComponents();

}  // namespace Corvane::Home::View::CommonReward
