#pragma once
// The home collect animation of the events' entrance icons: tokens fly into the icon, a count
// text rises there, and with a double buff a doubled count pops over it.
//
//   view->InitData(data);                 // "activityCollectData"
//   view->SetCurrencyType(400005);        // "currencyId"
//   view->PlayCollectAnim(true);          // "playAnim"
//   view->actionOnCollectAnimFinish = [] { /* the presentation ends */ };
//
// Type 1 flies min(count, 10) tokens 0.15 s apart with the clips "Collect_Animation_" + side +
// 1..5 in turn (side "R" for an icon on the right, else "L"), and plays the count clip
// "IconCollectionNumber_" + side; type 2 flies one token with clip 1. The last token's end
// raises the finish action, once. Token flights run on the shared routine host, so they
// outlive the caller's routine. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/text.h"
#include "home/animations/activity_collect_data.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::Animations {

class ArtActivityCollectNormalPrefab;

// Makes the count label copy, every late frame, the scale and colour of the animated text it
// follows.
class ArtFollowCountText : public engine::Behaviour {
public:
    void SetFollowTarget(engine::ui::Text* label);
    void FollowFinish();
    // Back to the scale and colour of the first follow.
    void ResetText();
    bool Following() const { return static_cast<bool>(_followTarget); }

protected:
    void LateUpdate() override;
    void OnDisable() override { FollowFinish(); }

private:
    engine::Ref<engine::ui::Text> followText, _followTarget;
    bool _hasInit = false;
    engine::Vector3 _initialScale{1, 1, 1};
    engine::ui::Color _initialColor{};
};

// The doubled count over the count text.
class ArtActivityCollectDoublePrefab : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> collectCountText;
    engine::Ref<engine::anim::Animator> doubleAnimator;
    // The clip for icon location 1, 2 and 3.
    std::array<std::string, 3> animNames{};
    float waitTime = 0.1f;
    // "actionOnDoubleAnimFinish".
    std::function<void()> actionOnDoubleAnimFinish;

    void InitData(const DoubleCollectData& data);
    void Init();
    void SetCollectCountText(engine::ui::Text* label) { collectCountText = label; }
    engine::ui::Text* CountText() const { return _countText.Get(); }
    const DoubleCollectData& CollectData() const { return _collectData; }

protected:
    void LateUpdate() override;

private:
    static engine::Routine Play(engine::Ref<ArtActivityCollectDoublePrefab> self);

    engine::Ref<engine::ui::Text> _countText;
    DoubleCollectData _collectData;
};

// Clip events of the double clip: "OnTouchText" shows the doubled count, which then follows the
// clip's animated text until "PlayFinish".
class ArtCollectTextAnimEvent : public engine::Behaviour {
public:
    engine::Ref<ArtActivityCollectDoublePrefab> _doublePrefab;
    engine::Ref<engine::ui::Text> followTarget;
    engine::Ref<engine::anim::Animator> animator;

    void OnTouchText();
    void PlayFinish();

protected:
    void Start() override;

private:
    engine::Ref<ArtFollowCountText> _follow;
};

class ArtActivityCollect : public engine::Behaviour {
public:
    static constexpr int MostTokens = 10;

    engine::Ref<engine::ui::Text> collectCountText;
    engine::Ref<engine::anim::Animator> collectTextAnimator;
    // One flying token with its animator.
    ArtCore::ObjectTemplate collectAnimator;
    engine::Ref<engine::GameObject> animatorParent;
    engine::Ref<engine::fx::ParticleSystem> touchIconParticle;
    float delayTime = 0.15f;
    float textDelayTime = 0;
    float touchIconParticleWaitTime = 1;

    void Init(ArtActivityCollectNormalPrefab* collectPrefab, const ActivityCollectData& data);
    void PlayCollectAni();
    const ActivityCollectData& Data() const { return _data; }
    // "R" for an icon on the right, else "L".
    static std::string Side(std::int32_t direction);

protected:
    void Awake() override;

private:
    void PlayOneAnim();
    static engine::Routine PlayMoreAnim(engine::Ref<ArtActivityCollect> self);
    static engine::Routine PlayAni(engine::Ref<ArtActivityCollect> self, engine::Ref<engine::GameObject> copy,
                                   std::string clip, bool isLast);
    static engine::Routine PlayCollectText(engine::Ref<ArtActivityCollect> self, std::string clip);
    static engine::Routine PlayParticle(float wait, engine::Ref<engine::fx::ParticleSystem> particle);
    engine::GameObject* MakeToken();

    ActivityCollectData _data;
    engine::Ref<ArtActivityCollectNormalPrefab> _collectPrefab;
    engine::ui::Color _initialColor{};
};

// Clip event of a token: "OnTouchIcon" when it reaches the icon.
class CollectIconAnimEvent : public engine::Behaviour {
public:
    engine::Ref<engine::fx::ParticleSystem> iconParticle;
    engine::Ref<ArtActivityCollectNormalPrefab> collectUiLogic;
    engine::Ref<engine::anim::Animator> animator;

    void OnTouchIcon();

protected:
    void Start() override;
};

// The collect view a caller opens once and shows per presentation.
class ArtActivityCollectNormalPrefab : public engine::Behaviour {
public:
    engine::Ref<ArtActivityCollect> artActivityCollect;
    engine::Ref<ArtActivityCollectDoublePrefab> doublePrefab;
    // Shown for collect type 1, for type 2, and the labels of the count text.
    std::vector<engine::Ref<engine::GameObject>> collectCountObjects, collectCountMoreObjects;
    std::vector<engine::Ref<engine::ui::Text>> collectCountTexts;
    // "actionOnCollectTouchIcon" (each token at the icon), "actionOnCollectAnimFinish" (once).
    std::function<void()> actionOnCollectTouchIcon;
    std::function<void()> actionOnCollectAnimFinish;

    // "activityCollectData".
    void InitData(const ActivityCollectData& data);
    // "currencyId": the token icon's currency.
    void SetCurrencyType(std::int32_t currencyId) { currencyId_ = currencyId; }
    std::int32_t CurrencyId() const { return currencyId_; }
    // "playAnim": true sets the animation going; false does nothing.
    void PlayCollectAnim(bool state);

    ArtActivityCollectDoublePrefab* DoublePrefab() const { return doublePrefab.Get(); }
    void OnCollectTouchIcon();
    void OnCollectAnimFinish();

private:
    std::int32_t currencyId_ = 0;
};

}  // namespace Corvane::Home::Animations
