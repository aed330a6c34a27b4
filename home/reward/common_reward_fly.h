#pragma once
// The moving parts of the classic reward popups: the title and the "tap" tip with their
// animations, the item mover that takes an item from its appearance to its landing on the fly
// target, the box that flies onto the screen, and the collect targets (proxies) of the home page
// and of the shop. The popups decide what shows when; these decide how one piece moves.
//
//   auto* asg = mover->BuildItemAni(start, show, proxy.GetCollectPosition(item), itemObject,
//                                   item.Type, onLanded);
//   CoroutineUtil::StartCoroutine(asg->Play());
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/currency/art_currency_view.h"
#include "home/popup_stack/popup/asset_popup_param.h"
#include "home/reward/common_reward_data.h"
#include "home/reward/fly_coin_view_base.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::anim {
class Animator;
}

namespace Corvane::Home::View::CommonReward {

using AnimationScript::Base::AnimationScriptGroup;
using Infrastructure::Animation::DoTween::DoTweenAnimation;

// One reward item's picture: the asset's currency icon with its count.
class CommonRewardItemView : public engine::Behaviour {
public:
    static constexpr const char* ViewType = "NormalInfo";

    // Added when the item has none.
    engine::Ref<ArtCurrency::View::ArtCurrencyView> artCurrencyView;

    void SetData(const Data::CommonRewardItemData& itemData);
    const Data::CommonRewardItemData& Item() const { return item_; }

private:
    Data::CommonRewardItemData item_;
};

class CommonRewardTitleView : public engine::Behaviour {
public:
    static constexpr const char* DefaultTitle = "Congratulations!";

    engine::Ref<engine::ui::Text> titleText;
    // The letters' curved and plain rise.
    engine::Ref<DoTweenAnimation> curveAriseAni;
    engine::Ref<DoTweenAnimation> normalAriseAni;
    engine::Ref<DoTweenAnimation> hideAni;
    engine::Ref<engine::GameObject> posGo;
    float topSize = 2.4f;

    void UpdateText(std::int32_t languageId);
    void PlayCurveAriseAni(std::function<void()> onFinish);
    void PlayNormalAriseAni(std::function<void()> onFinish);
    void PlayHideAni(std::function<void()> onFinish);
    void ResetArise();
    void ResetScale();

protected:
    // Keeps the title topSize below the top edge of short screens.
    void Awake() override;

private:
    void PlayArise(DoTweenAnimation* rise, std::function<void()> onFinish);
};

class CommonRewardTipView : public engine::Behaviour {
public:
    static constexpr const char* DefaultTip = "Tap to Claim";

    engine::Ref<engine::ui::Text> tipText;
    engine::Ref<DoTweenAnimation> showAni;
    engine::Ref<DoTweenAnimation> hideAni;

    void UpdateText(std::int32_t languageId);
    // Only while the tip shows: otherwise nothing plays and onFinish is not called.
    void PlayShowAni(std::function<void()> onFinish);
    void PlayHideAni(std::function<void()> onFinish);
};

// Builds one item's animation groups; the caller plays them. A coin item's coins fly to the
// counter from where the item stands, its own burst is off.
class CommonRewardItemMoveHelper : public engine::Behaviour {
public:
    static constexpr const char* PlayTipAni = "PlayTipAni";
    static constexpr const char* IdleTrigger = "PlayFromAs";
    static constexpr float CardPackHideSeconds = 0.5f;
    static constexpr float FlyCoinEndSeconds = 3;
    static constexpr float FlyCoinStartDelay = 0.5f;
    static constexpr float TipSeconds = 1.25f;
    // The idle animator's clip curve: the scale of the animator's object.
    static constexpr const char* IdleScaleProperty = "scale";

    engine::Ref<DoTweenAnimation> creatAni;
    engine::Ref<engine::anim::Animator> idleAni;
    engine::Ref<DoTweenAnimation> endAni;
    engine::Ref<engine::fx::ParticleSystem> endCoinParticle;
    engine::Ref<engine::fx::ParticleSystem> endLifeParticle;
    engine::Ref<engine::fx::ParticleSystem> endPropParticle;
    engine::Ref<DoTweenAnimation> ariseAni;
    engine::Ref<DoTweenAnimation> bigAni;
    engine::Ref<DoTweenAnimation> coinHideAni;
    engine::Ref<FlyCoinViewBase> flyCoinView;
    bool hasCardPackView = false;
    engine::Ref<engine::GameObject> rootPopup;

    // The positions are screen points, read as each move starts.
    AnimationScriptGroup* BuildItemAni(engine::Vector3 startPos, engine::Vector3 showPos,
                                       engine::Vector3 endPos, engine::GameObject* showItemView,
                                       Data::ClientAssetType type, std::function<void()> onMoveEnd);
    AnimationScriptGroup* BuildItemAni(engine::Vector3 endPos, engine::GameObject* showItemView,
                                       Data::ClientAssetType type, std::function<void()> onMoveEnd);
    AnimationScriptGroup* BuildItemAniWithArise(engine::Vector3 endPos, engine::GameObject* showItemView,
                                                Data::ClientAssetType type, std::function<void()> onMoveEnd);
    AnimationScriptGroup* BuildItemAniForTip();
    AnimationScript::Base::AnimationScriptBase* GetAriseAni();

    void PlayFlyCoinAnimation(std::int32_t startCount, std::int32_t endCount);
    // Each item flies its own copy of the coin view, made beside it.
    void SetFlyCoinView(const FlyCoinViewBase* coinView);
    bool IsFlyCoin() const { return static_cast<bool>(flyCoinView); }
    bool IsCardPack() const { return hasCardPackView; }
    // The coin balance now: the flight counts up from it.
    void SetBeforeCoinCount();
    void SetAddCoinCount(std::int32_t count) { _addCoinCount = count; }

    // Coin items end without a burst of their own: the coin flight takes over.
    engine::fx::ParticleSystem* EndParticle(Data::ClientAssetType type);

private:
    std::vector<AnimationScript::Base::AnimationScriptBase*> EndMove(engine::GameObject* showItemView,
                                                                     engine::Vector3 endPos,
                                                                     std::function<void()> onMoveEnd);
    AnimationScript::Base::AnimationScriptBase* IdleLoop(const char* trigger, float seconds);

    bool idleBound_ = false;
    std::int32_t _beforeCoinCount = 0;
    std::int32_t _addCoinCount = 0;
    engine::Ref<engine::GameObject> _showItem;
};

// Brings a reward box onto the screen with the fly group of its kind.
class FlyRewardBoxView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> fullCover;
    // One fly group per BoxFlyType; the group's first bezier mover starts at the input position.
    std::vector<ArtCore::ObjectTemplate> asgList;

    void PlayFlyBoxAnimation(const Popup::Assets::AssetPopupParam& param, std::function<void()> onEndFlyBox);
    void SetFullCoverActive(bool active);
    const ArtCore::ObjectTemplate* GetFlyBoxAsg(Popup::Assets::BoxFlyType flyType) const;

private:
    static engine::Routine Fly(engine::Ref<engine::GameObject> clone, engine::Vector3 from,
                               engine::Vector3 scale, std::function<void()> end);
};

enum class CommonRewardProxySource : std::int32_t { Home = 0, Iap = 1 };

// Where items land on a page and what plays when they do.
class CommonRewardProxy {
public:
    engine::Ref<engine::GameObject> RewardCoinCollectGo;
    engine::Ref<engine::GameObject> RewardPropCollectGo;
    engine::Ref<engine::GameObject> RewardLifeCollectGo;
    engine::Ref<engine::GameObject> RewardCardStarCollectGo;
    engine::Ref<AnimationScriptGroup> LifeEndMoveAsg;
    engine::Ref<AnimationScriptGroup> PropEndMoveAsg;
    engine::Ref<FlyCoinViewBase> CoinAnimationView;

    // The target's position on the screen (pixels, as the fly views count); a missing target
    // gives the origin.
    engine::Vector3 GetCollectPosition(const Data::CommonRewardItemData& itemData) const;
    // Empty for coins and card packs, and when the page has no group to play.
    std::function<void()> GetAssetFlyEndAction(const Data::CommonRewardItemData& itemData) const;
    void OnShow() {}
    void OnHide() {}
};

class CommonRewardHomeProxyType1 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rewardCoinCollectPos;
    engine::Ref<engine::GameObject> rewardPropCollectPos;
    engine::Ref<engine::GameObject> rewardLifeCollectPos;
    engine::Ref<AnimationScriptGroup> rewardLifeEndAsg;
    engine::Ref<AnimationScriptGroup> rewardPropEndAsg;
    // The page's coin fly view, set up for the page's counter; copies come from flyCoinViewGo.
    engine::Ref<FlyCoinViewBase> flyCoinView;
    ArtCore::ObjectTemplate flyCoinViewGo;
    CommonRewardProxySource source = CommonRewardProxySource::Home;

protected:
    void Start() override;
};

// The proxies last registered for each page.
class SceneCommonRewardProxy {
public:
    SceneCommonRewardProxy() = delete;
    static std::shared_ptr<CommonRewardProxy>& HomeProxy1();
    static std::shared_ptr<CommonRewardProxy>& LevelPassProxy();
    static std::shared_ptr<CommonRewardProxy>& IapProxy();
};

void RegisterCommonRewardFlyComponents();

}  // namespace Corvane::Home::View::CommonReward
