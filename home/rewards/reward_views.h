#pragma once
// The pieces of the art reward popups: the title, tap hint and details texts, one reward item
// (an asset icon that rises in place or flies out of the box, idles, and then moves to its fly
// target or fades where it stands), and the reward box with its flight onto the screen.
//
// Tweens, animators and particles are set in the view asset; a missing one counts as done at
// once, so a bare asset still walks through every step. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/text.h"
#include "home/currency/art_currency_view.h"
#include "home/rewards/reward_data.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/views/art_image_view.h"

namespace ArtReward::View {

using Tween = Infrastructure::Animation::DoTween::DoTweenAnimation;

// Plays the tween from its start (made afresh when `recreate`) and calls `done` when it
// completes; without a tween `done` runs at once.
void PlayTween(const engine::Ref<Tween>& tween, std::function<void()> done, bool recreate = false);
void PlayParticle(const engine::Ref<engine::fx::ParticleSystem>& particle);

class RewardTitleView : public engine::Behaviour {
public:
    static constexpr const char* DefaultText = "Congratulations!";

    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<Tween> hideAni;
    engine::Ref<engine::GameObject> posGo;
    engine::Ref<Tween> textCurveArise;
    engine::Ref<Tween> textArise;
    float topSize = 2.4f;

    // Keeps the title topSize layout units below the top edge of short screens.
    void Awake() override;
    void UpdateText(std::int32_t textId);
    // Resets the plain rise, the scale, and plays the curved rise.
    void PlayCurveAriseAni(std::function<void()> onFinish = nullptr);
    void PlayHideAni();
    void ResetArise();
    void ResetScale();
};

class RewardTipView : public engine::Behaviour {
public:
    static constexpr const char* DefaultText = "Tap to Claim";

    engine::Ref<engine::ui::Text> tipText;
    engine::Ref<Tween> showAni;
    engine::Ref<Tween> hideAni;

    virtual void UpdateText(std::int32_t textId);
    void SetText(const std::string& text);
    void PlayShowAni();
    void PlayHideAni(std::function<void()> onFinish = nullptr);

protected:
    virtual std::string Default() const { return DefaultText; }
};

// Its label is the tip's (set in the asset as "detailsText").
class RewardDetailsView : public RewardTipView {
protected:
    std::string Default() const override { return {}; }
};

class RewardItemView : public engine::Behaviour {
public:
    static constexpr const char* PlayFromAs = "PlayFromAs";
    static constexpr const char* AssetCollectAnimEnd = "AssetCollectAnimEnd";

    engine::Ref<Tween> appearAni;
    engine::Ref<engine::anim::Animator> idleAni;
    engine::Ref<Tween> endAni;
    engine::Ref<engine::fx::ParticleSystem> endCoinParticle;
    engine::Ref<engine::fx::ParticleSystem> endLifeParticle;
    engine::Ref<engine::fx::ParticleSystem> endPropParticle;
    engine::Ref<engine::fx::ParticleSystem> idlePropParticle;
    engine::Ref<Tween> ariseAni;
    engine::Ref<Tween> bigAni;
    engine::Ref<Tween> hideAni;
    engine::Ref<ArtCurrency::View::ArtCurrencyView> currencyView;

    void Init(const Def::RewardData& rewardData, engine::Vector3 appearEndPos);
    void AppearAni(std::function<void()> completed = nullptr);
    void AppearAniFromBox(engine::Vector3 startPos);
    // Moves to `endPos` or fades by asset kind, bursts, then `aniFinished`.
    void EndAni(engine::Vector3 endPos, bool useCoinMoveAni, std::function<void()> aniFinished);
    void EndMoveAni(engine::Vector3 endPos, std::function<void()> done);
    void EndHideAni(std::function<void()> done);

    bool IsCoin() const;
    bool IsLife() const;
    bool IsCardPack() const;
    bool IsDoubleBuff() const;

    const Def::RewardData& Data() const { return _rewardData; }
    engine::Vector3 AppearEndPos() const { return _appearEndPos; }

private:
    void HideCurrency();

    Def::RewardData _rewardData;
    engine::Vector3 _appearEndPos{};
};

class RewardBoxView : public engine::Behaviour {
public:
    static constexpr const char* IdleTrigger = "PlayIdle";
    static constexpr const char* OpenTrigger = "PlayOpen";

    engine::Ref<ArtCore::ArtImageView> boxBodySprite;
    engine::Ref<ArtCore::ArtImageView> boxLidOpenSprite;
    engine::Ref<ArtCore::ArtImageView> boxLidCloseSprite;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::fx::ParticleSystem> openParticle;
    engine::Ref<engine::fx::ParticleSystem> openedParticle;

    void Init();
    void UpdateIcon();
    void PlayIdleAni();
    void PlayOpenAni();
    void PlayOpenParticle();
    void Release();
    void UpdateBoxBody(const std::string& path) { _boxBodyPath = path; }
    void UpdateBoxOpen(const std::string& path) { _boxOpenPath = path; }
    void UpdateBoxClose(const std::string& path) { _boxClosePath = path; }

private:
    std::string _boxBodyPath, _boxOpenPath, _boxClosePath;
};

// The flight: a quadratic bezier from start over control to end while the box grows from its
// start scale; points left at zero keep the asset's own markers.
class RewardBoxFlyAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> startMarker, controlMarker, endMarker;
    float duration = 0.6f;
    engine::Ref<Tween> scaleAnimation;
    engine::Ref<Tween> fullScreeFadeAnimation;

    void Play(std::function<void()> onComplete, engine::Vector3 start, engine::Vector3 control,
              engine::Vector3 end);
    void SetStartPosition(engine::Vector3 position);

private:
    static engine::Routine Fly(engine::Ref<RewardBoxFlyAnimation> self, engine::Vector3 start,
                               engine::Vector3 control, engine::Vector3 end,
                               std::function<void()> onComplete);
};

class FlyRewardBoxView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> fullCover;
    engine::Ref<RewardBoxFlyAnimation> flyAnimation;

    void SetStartPosition(const Def::Point& point) { _startPosition = {point.X, point.Y, point.Z}; }
    void SetControlPosition(const Def::Point& point) { _controlPosition = {point.X, point.Y, point.Z}; }
    void SetEndPosition(const Def::Point& point) { _endPosition = {point.X, point.Y, point.Z}; }
    void SetStartScale(float scale) { _startScale = {scale, scale, scale}; }
    void PlayFlyBoxAnimation(std::function<void()> onEndFlyBox);

private:
    engine::Vector3 _startPosition{}, _controlPosition{}, _endPosition{};
    engine::Vector3 _startScale{1, 1, 1};
};

}  // namespace ArtReward::View
