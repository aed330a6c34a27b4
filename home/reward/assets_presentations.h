#pragma once
// The classic reward popup's host and its presentations. The host sits on the popup's view
// asset: before the popup appears it completes the parameters (the presentation kind, the
// scene's collect targets, the cover), picks the presentation child of the matching type, sizes
// it to the screen and wraps the caller's callbacks so that card packs open at the claim and
// show before the popup closes. Each presentation copies its asset's item template once per
// display item (the item's currency picture and its mover), places the copies on the slot
// layout for their count ("RewardItemList" + n holding "ListItem" + n + "_" + i), builds their
// animation group and decides what a tap does. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_pack_service.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/graphic.h"
#include "home/currency/art_currency_view.h"
#include "home/popup_stack/popup/asset_popup_param.h"
#include "home/popup_stack/popup/assets_popup.h"
#include "home/reward/common_reward_data.h"
#include "home/reward/common_reward_fly.h"
#include "home/reward/common_reward_views.h"
#include "ui_binding/views/act_type.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/views/art_image_view.h"
#include "ui_kit/widgets/object_template.h"

namespace engine {
class GameObject;
}

namespace Corvane::Home::Popup::Assets {

using AnimationScript::Base::AnimationScriptGroup;
using View::CommonReward::CommonRewardItemMoveHelper;
using View::CommonReward::CommonRewardItemView;
using View::CommonReward::CommonRewardProxy;

class AssetsPopupBase : public engine::Behaviour {
public:
    static constexpr const char* ListPathName = "RewardItemList";
    static constexpr const char* ItemPathName = "ListItem";
    static constexpr const char* ItemAsgName = "RewardItemASG";
    static constexpr float CoverFadeSeconds = 0.625f;

    AssetsPopupType selfPopupType = AssetsPopupType::None;
    engine::Ref<View::CommonReward::CommonRewardTitleView> titleView;
    engine::Ref<View::CommonReward::CommonRewardTipView> tipView;
    // One reward item: a CommonRewardItemView and a CommonRewardItemMoveHelper.
    ArtCore::ObjectTemplate rewardItem;
    // Holder of the slot layouts.
    engine::GameObject* rewardPosList = nullptr;
    // Filled by the host: the scene's collect targets and the popup's dimming cover.
    std::shared_ptr<CommonRewardProxy> Proxy;
    engine::ui::Graphic* coverSample = nullptr;

    bool CanClick = false;
    Data::CommonRewardData RewardData;
    engine::Ref<AnimationScriptGroup> Asg;
    std::shared_ptr<AssetPopupParam> Param;

    virtual void Show(std::shared_ptr<AssetPopupParam> param);
    virtual void Hide();
    virtual void PlayEnterAnimation();
    virtual std::int32_t GetLimitMaxCount() const { return 0; }
    virtual void BuildAsg() {}
    virtual void PlayAsg();
    virtual void ClickForContinue();
    virtual void PlayScreenCoverShowAnimation();

    // False (and inactive) when this child presents another type.
    bool CheckShow(const AssetPopupParam& param);
    void TryGetShowData();
    void BuildAsgAndPlay();
    // The item count held to the cap (logged above it).
    std::int32_t GetItemCount() const;
    void PlayHideAnimation();
    // Bound to the tap area.
    void OnTapped() { ClickForContinue(); }

    // The item copies made for this show that are still there.
    std::vector<CommonRewardItemView*> Items() const;
    bool IsHidden() const { return hidden_; }

protected:
    // A presentation torn down with its popup neither hides nor closes again.
    void OnDestroy() override { hidden_ = true; }
    // The slot layout for `count` items under `holder`, the others switched off; null without.
    engine::GameObject* Layout(engine::GameObject* holder, std::int32_t count) const;
    static engine::GameObject* Slot(engine::GameObject* layout, std::int32_t count, std::int32_t index);
    // A copy of the item template under `parent` showing item `index`, its mover prepared: coin
    // items fly `coinView`'s copies into the counter, card packs only fade.
    engine::GameObject* MakeItem(engine::GameObject* parent, std::int32_t index,
                                 const View::FlyCoinViewBase* coinView, CommonRewardItemMoveHelper** mover);
    // What runs as the item lands: the scene's arrival for it, for the double buff the collect
    // end event (not for card-book items), and for coins that no copy of the page's fly view
    // carries their fly-in to the home counter.
    std::function<void()> ArrivalStep(const Data::CommonRewardItemData& item,
                                      const CommonRewardItemMoveHelper& mover, bool collectEvent = true);
    // The page an item lands on is seen undimmed from then on: its own landing (the heart
    // taking the lives) plays while the items' bursts still hold the popup open.
    void LiftCover();
    engine::Vector3 FlyTarget(const Data::CommonRewardItemData& item) const;
    const View::FlyCoinViewBase* ProxyCoinView() const;
    void FadeCover(float from, float to);
    float CoverAlpha() const;
    void Run(AnimationScriptGroup* group);

    std::vector<engine::Ref<engine::GameObject>> made_;
    bool hidden_ = false;
    float coverAlpha_ = -1;
};

class OneAssetPopup final : public AssetsPopupBase {
public:
    engine::Ref<engine::GameObject> startParticle;

    std::int32_t GetLimitMaxCount() const override { return 1; }
    void BuildAsg() override;
    void PlayAsg() override;
    void ClickForContinue() override;

private:
    engine::Ref<AnimationScript::Base::AnimationScriptBase> _showAni;
};

class MultiAssetsPopup final : public AssetsPopupBase {
public:
    float itemNextDelay = 0.1f;

    std::int32_t GetLimitMaxCount() const override { return 10; }
    void BuildAsg() override;
    void ClickForContinue() override;
};

// The box: it flies in and idles; the first tap opens it and lets the items out to their
// slots, the second sends them home.
class CommonRewardPopup final : public AssetsPopupBase {
public:
    static constexpr std::int32_t OpenedBoxTipId = 104005;

    ArtCore::ObjectTemplate rewardBox;
    engine::GameObject* rewardTargets = nullptr;
    engine::Ref<engine::GameObject> rewardItemBirthPos;
    engine::Ref<View::CommonReward::FlyRewardBoxView> flyRewardBox;
    float itemStartDelay = 0.5f;
    float itemNextDelay = 0.1f;

    std::int32_t GetLimitMaxCount() const override { return 10; }
    void PlayScreenCoverShowAnimation() override;
    void PlayAsg() override;
    void ClickForContinue() override;

    View::CommonReward::CommonRewardBoxView* BoxView() const { return _boxView.Get(); }
    bool IsOpen() const { return static_cast<bool>(_itemAsg); }

private:
    void OpenBoxView();
    void ItemsOut();

    engine::Ref<View::CommonReward::CommonRewardBoxView> _boxView;
    engine::Ref<AnimationScriptGroup> _boxAsg;
    engine::Ref<AnimationScriptGroup> _itemAsg;
};

// Card-book rewards: the book shows and shakes, the items leave it for the home page's anchors.
class CardAssetsPopup final : public AssetsPopupBase {
public:
    static constexpr const char* CardBookShow = "Show";
    static constexpr const char* CardBookShake = "Shake";
    static constexpr const char* CardBookHide = "Hide";

    engine::GameObject* rewardTargets = nullptr;
    engine::Ref<engine::GameObject> rewardItemBirthPos;
    engine::Ref<engine::anim::Animator> cardBookAnim;
    // The top counters: a plain object (it drops in from above) holding their layout.
    engine::Ref<engine::GameObject> topAssetView;
    engine::Ref<engine::GameObject> topAssetLayout;
    engine::Ref<ArtCore::ArtImageView> cardBookImage;
    engine::Ref<ArtCurrency::View::ArtCurrencyView> coinView;
    engine::Ref<ArtCurrency::View::ArtCurrencyView> starView;
    float itemStartDelay = 0.5f;
    float itemNextDelay = 0.1f;

    std::int32_t GetLimitMaxCount() const override { return 10; }
    void PlayAsg() override;
    void ClickForContinue() override;
    void Hide() override;

private:
    static engine::Routine BookRoutine(engine::Ref<CardAssetsPopup> self);
    void CreateItems();
    // The counters' layout kept clear of the top edge, and their balances.
    void PlaceTopCounters();
    void RefreshTopCounters();
    void TopCounterDrop();
    // Where an item of the book lands: the home page's anchor for its kind, else the proxy's
    // target.
    static ArtConst::ArtAnchorType EndAnchor(const Data::CommonRewardItemData& item);
    engine::Vector3 EndPosition(const Data::CommonRewardItemData& item) const;
    // The coin counter's fly view, which the book's coin items copy.
    static const View::FlyCoinViewBase* CounterCoinView();

    engine::Ref<AnimationScriptGroup> _itemAsg;
    std::optional<float> topLayoutY_;
};

// The tip: items shown at a point, no tap; the reward's card packs open as it shows, and it
// hides itself when the items' tip animations end, after the pack screen when there were packs.
class AssetsTipPopup final : public AssetsPopupBase {
public:
    static constexpr float MaskSeconds = 5;

    engine::GameObject* targetPos = nullptr;
    float nextDelay = 0.5f;

    std::int32_t GetLimitMaxCount() const override { return 10; }
    void Show(std::shared_ptr<AssetPopupParam> param) override;
    void BuildAsg() override;
    void ClickForContinue() override {}

private:
    void TipEnd();

protected:
    void OnDestroy() override;

private:
    Cards::CardPackRewardQueue _cardPackRewardQueue;
    std::function<void()> unmask_;
};

class AssetsPopupHost : public engine::Behaviour, public IAssetsPopupHost {
public:
    std::vector<AssetsPopupBase*> assetsPopupList;
    engine::Ref<View::CommonReward::CommonRewardAutoSize> sizeHelper;

    void PopupWillAppear(AssetsPopup& popup) override;

    bool TryShowPopup(AssetPopupParam& param, engine::ui::Graphic* cover);
    // Completes the kind and finds the scene's collect targets into `proxy`.
    static bool CheckoutParam(AssetPopupParam& param, std::shared_ptr<CommonRewardProxy>& proxy);
    static AssetsPopupType ConvertRewardTypeToPopupType(const AssetPopupParam& param);
    static std::shared_ptr<CommonRewardProxy> GetSceneProxy(AssetsPopupScene scene);

    const Cards::CardPackRewardQueue& CardPacks() const { return _cardPackRewardQueue; }

private:
    Cards::CardPackRewardQueue _cardPackRewardQueue;
    bool claimed_ = false;
    bool closed_ = false;
};

// The components of the reward popups' view assets.
void RegisterRewardPresentationComponents();

}  // namespace Corvane::Home::Popup::Assets
