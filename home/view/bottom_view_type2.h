#pragma once
// The home page's bottom bar: the play button, which names the next level and shows its kind
// (normal, hard, super hard, bonus or a mini-game), the star label of hard levels and the
// running double reward, and the story button. The home view sets it up, refreshes it and
// slides it; the taps are the home view's.
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "home/view/bar_slide.h"
#include "home/view/bottom_bar_animations.h"
#include "home/view/home_anim.h"
#include "level/progress/level_type.h"
#include "ui_kit/animation/animation_script_progress.h"
#include "ui_kit/pools/overlap_text.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Basic::EventBus {
class EventParam;
}

namespace Corvane::Home::View {

class BottomViewType2_HomeShow_Base : public engine::Behaviour, public IHomeAnim {
public:
    void HideAnimation(float time, engine::tween::Ease ease, float delay) override;
    void ResetAnimation() override;
    void EndAnimation() override;
    void ShowAnimation(float time, engine::tween::Ease ease) override;

    // Remembers where the layout put the bar.
    virtual void InitView();
    virtual void UpdateState() {}
    virtual void UpdateIcon() {}
    // A copy of the story button under the button's parent, for a guide; none here.
    virtual engine::GameObject* CopyStoryButtonTransform() { return nullptr; }

    engine::Ref<engine::ui::Button> playButton;
    float MoveOffset = 5;

protected:
    BarSlide slide_;
};

// The star label of hard levels on the play button: "x" and the stars such a level gives.
class LevelButtonLabel : public engine::Behaviour {
public:
    static constexpr const char* StarLabelKey = "star_hardlevel_guide_opportunity";

    engine::Ref<Infrastructure::Component::OverlapText> overlapText;

    // Shown for a hard or super hard level when the client value allows, unless a double reward
    // runs or a mini-game is due.
    void UpdateStarInfo(bool isMiniGameShow, Level::LevelType levelType);
    void Show();
    void Hide();
    static bool CanShowLevelStarLabel(Level::LevelType levelType);
};

class PlayButtonViewType2_SmallTown : public engine::Behaviour {
public:
    static constexpr const char* UpdatePlayButtonEvent = "UpdatePlayButton";
    static constexpr const char* BackHomeEvent = "BackHome";
    // What the button says once the player has passed the last level of the level list.
    static constexpr std::int32_t NoMoreLevelsTextId = 100008;
    static constexpr const char* NoMoreLevelsText = "More levels soon";

    // Names the next level and shows its kind; past the last level, says that none is left.
    void UpdatePlayButton();
    // The double-reward countdown, hidden for a mini-game; the button refreshes when it ends.
    void DoubleBuffState(bool shouldShowMiniGameLevel);

    std::vector<engine::Ref<engine::ui::Text>> levelTexts;
    engine::Ref<engine::ui::Text> hardText, superHardText, coinText, miniGameText1;
    engine::Ref<engine::GameObject> normalLevelGo, hardLevelGo, superHardLevelGo, coinLevelGo, miniGameGo;
    engine::Ref<LevelButtonLabel> levelButtonLabel;
    engine::Ref<engine::GameObject> doubleBuff;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBackHome(Basic::EventBus::EventParam* param);
};

// The story button: the build points the story stars pay for now (red point), a new scene to
// unlock, all scenes done, the scene's progress and the house. Hidden and left alone while the
// story is closed.
class StoryButtonView_HomeShow : public engine::Behaviour {
public:
    static constexpr const char* Play = "Play";
    static constexpr const char* Stop = "Stop";
    static constexpr const char* ParticleSwitchKey = "home_story_button_particle_switch";

    void UpdateState();
    // The house plays while the current scene has a build action the story stars pay for.
    void UpdateIcon();
    // The story stars pay for at least one build point of the current scene.
    bool HasEnoughStarsToFinish() const;
    // The current scene is done and the next one waits to be unlocked.
    bool ShouldShowNewButtonToNextScene() const;
    // The particle shows when `overrideValue` is set or its client switch is on.
    void SetParticleVisible(bool overrideValue);
    // The button calls for attention ("Play", particle on) or rests ("Stop", particle off).
    void RedPointAnimation(bool isShow);

    engine::Ref<engine::GameObject> redPointGo;
    engine::Ref<engine::ui::Text> redPointText, redPointTextShader;
    engine::Ref<engine::GameObject> newGo, finishedGo, unfinishedGo;
    engine::Ref<engine::ui::Text> newText1, newText2, newText3;
    engine::Ref<AnimationScript::ProgressBar::AnimationScriptSpriteProgress> progressView;
    engine::Ref<engine::ui::Text> areaText, areaText2, areaTextShadow, areaText2Shadow;
    engine::Ref<engine::ui::Text> comingSoonText, comingSoonTextShadow;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::fx::ParticleSystem> particle;
    engine::Ref<StoryEntranceIcon_SmallTown> storyEntranceIcon;

protected:
    void Start() override;

private:
    std::int32_t CanFinishCount() const;
};

class BottomViewType2_HomeShow : public BottomViewType2_HomeShow_Base {
public:
    // The story button shows only while the story is open.
    void InitView() override;
    void UpdateState() override;
    void UpdateIcon() override;
    engine::GameObject* CopyStoryButtonTransform() override;

    engine::Ref<PlayButtonViewType2_SmallTown> playButtonViewType2;
    engine::Ref<StoryButtonView_HomeShow> storyButtonView;
    // The story button's look, copied for the story guide (the engine clones no objects).
    ArtCore::ObjectTemplate storyButtonCopy;
};

}  // namespace Corvane::Home::View
