#pragma once
// The smaller home animations: the coin and star fly view, the double-reward countdown on the
// play button, the count pop of an activity entrance icon and the field collect animation with
// its one-shot particle effect. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/Catalog/Packages/art.home.ani/Assets/Art/art_play_icon_double_prefab_prefab.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/text.h"
#include "ui_kit/widgets/countdown/art_countdown_tick_view.h"
#include "ui_kit/widgets/fly/art_random_game_object_generator.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::Animations {

// An entrance icon's count pop: "+n" on the number and its shadow, the "collectAni" clip, then
// the state "None", ready for the next pop.
class ArtHomeActivityIconCollectionView : public engine::Behaviour {
public:
    engine::Ref<engine::anim::Animator> playAnimator;
    engine::Ref<engine::ui::Text> numberText, shadowText;

    // The caller waits on the routine.
    engine::Routine Play(std::int32_t number);
};

class ArtHomeActivityIconList : public engine::Behaviour {
public:
    std::vector<engine::Ref<ArtHomeActivityIconCollectionView>> viewList;

    // Pops 1 on every view at once, whatever `isPlay` says.
    void PlayCollectionAnim(bool isPlay);
};

// The coin and star fly view; each key write starts what it names.
class ArtHomeFlyPrefab : public engine::Behaviour {
public:
    std::vector<engine::Ref<ArtCore::ArtRandomGameObjectGeneratorV2>> coinGenerators, starGenerators;
    std::vector<engine::Ref<engine::ui::Text>> coinNumTexts;
    std::vector<engine::Ref<ArtHomeActivityIconList>> iconLists;

    // "addCoinCount", "addStarCount": clear earlier fly objects and fly that many.
    void SetAddCoinCount(std::int32_t count);
    void SetAddStarCount(std::int32_t count);
    // "addCoinNumText".
    void SetAddCoinNumText(const std::string& text);
    // "showCollectAni".
    void SetShowCollectAni(bool show);
};

// The countdown of a running double reward on the play button: the view of
// ArtPlayIconDoublePrefab.view, whose "endTimeStamp" (seconds left) starts it and which writes
// "actionOnCountDownFinish" at every tick past the end.
class ArtPlayIconDoublePrefab : public Gen::PlayIconDoublePrefab {
public:
    void SetCountDown(const std::int32_t& endTime) override;
    void CountFinish();
};

// The field collect animation: the "Collect" clip, the view event, and one particle copy per
// trigger that goes when its effect has run.
class ArtHomeCollectionFieldAnim : public engine::Behaviour {
public:
    engine::Ref<engine::anim::Animator> fieldAnimator;
    // The effect to copy, and where the copy plays.
    ArtCore::ObjectTemplate collectParticle;
    engine::Ref<engine::Transform> collectParticleAt;
    std::function<void()> onCollect;

    void TriggerEnter();
    std::size_t LiveParticleCount() const;

protected:
    void OnDisable() override;

private:
    static engine::Routine PlayCollectionAni(engine::Ref<ArtHomeCollectionFieldAnim> self);

    std::vector<engine::Ref<engine::GameObject>> _particleGoList;
};

}  // namespace Corvane::Home::Animations
