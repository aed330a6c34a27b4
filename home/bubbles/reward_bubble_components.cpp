/*
 * Connects component names to the functions that copy a view asset's fields into the matching
 * objects. RegisterRewardBubbleComponents pairs each name with a class and an Apply function; each
 * Apply function casts the generic component to that class and fills its public members. The field
 * names are plain strings, so a renamed key has to change here and in the assets together.
 */
#include "home/bubbles/reward_bubble_components.h"

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/bubbles/assets_bubble_popup.h"
#include "home/bubbles/bubble_opener.h"
#include "home/bubbles/reward_bubble_body_view.h"
#include "home/bubbles/reward_tips.h"
#include "home/bubbles/text_bubble_popup.h"
#include "home/bubbles/tile_reward_bubble.h"

namespace ArtTile::ArtBubble::Bubble {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::Float;
using engine::view::TransformOf;

// The cast is unchecked. It holds only while each Apply function is registered with the same class
// it casts to; a mismatched pair would be undefined behaviour.
template <class T>
T& As(engine::Component& c) {
    return static_cast<T&>(c);
}

// Fills references and measures only; the anchor and the grid counts come later from the body's
// own methods. The withText value is just a starting state, since Release and SetRewardAndText
// overwrite it.
void ApplyBody(engine::Component& c, const ComponentFields& f) {
    auto& b = As<RewardBubbleBodyView>(c);
    b.layoutHelper = f.RefAs<ListLayoutHelper>("layoutHelper");
    b.textAndRewardLayoutHelper = f.RefAs<ListLayoutHelper>("textAndRewardLayoutHelper");
    b.rewardListTrans = TransformOf(f, "rewardListTrans");
    b.body = f.RefAs<engine::ui::Image>("body");
    b.upArrow = f.RefObject("upArrow");
    b.downArrow = f.RefObject("downArrow");
    b.addIcon = ArtCore::ObjectTemplate::FromField(f, "addIcon");
    b.showText = f.RefAs<engine::ui::Text>("showText");
    b.textLayoutHelper = f.RefAs<TextBubbleLayoutHelper>("textLayoutHelper");
    b.autoPosition = TransformOf(f, "autoPosition");
    b.midPointY = Float(f, "midPointY");
    // The explicit 1 repeats the member's initial value in the header, so the two should change
    // together.
    b.arrowHeight = Float(f, "arrowHeight", 1);
    b.centerDistanceYOffset = Float(f, "centerDistanceYOffset");
    b._withText = f.Bool("withText");
}

void ApplyAssetBubble(engine::Component& c, const ComponentFields& f) {
    auto& b = As<ArtAssetBubble>(c);
    b.bubble = f.RefAs<RewardBubbleBodyView>("bubble");
    // Passes the member's current value as the fallback, so the default lives only in the class.
    b.autoDismissSecond = Float(f, "autoDismissSecond", b.autoDismissSecond);
    b.rewardItem = ArtCore::ObjectTemplate::FromField(f, "rewardItem");
    b.SortingGroup = f.RefAs<engine::ui::Canvas>("sortingGroup");
}

// RewardItemAsg checks each of these references before use, so an item without an animator still
// shows its contents, just without the animation.
void ApplyItemAsg(engine::Component& c, const ComponentFields& f) {
    auto& i = As<RewardItemAsg>(c);
    i.tipsAnimator = f.RefAs<engine::anim::Animator>("tipsAnimator");
    i.artCurrencyView = f.RefAs<ArtCurrency::View::ArtCurrencyView>("artCurrencyView");
    i.spriteGroup = f.RefAs<Infrastructure::Component::SpriteGroup>("spriteGroup");
}

// Both positions are read as objects, not transforms, because BuildAsg looks up children by name
// in rewardPosList and uses targetPos as the parent of the copies.
void ApplyRewardTips(engine::Component& c, const ComponentFields& f) {
    auto& t = As<ArtAssetRewardTips>(c);
    t.targetPos = f.RefObject("targetPos");
    t.SortingGroup = f.RefAs<engine::ui::Canvas>("sortingGroup");
    t.rewardItem = ArtCore::ObjectTemplate::FromField(f, "rewardItem");
    t.rewardPosList = f.RefObject("rewardPosList");
    t.nextDelay = Float(f, "nextDelay", t.nextDelay);
}

// The reward text read here is only the initial one; SetReward on the opener replaces it.
void ApplyOpener(engine::Component& c, const ComponentFields& f) {
    auto& o = As<RewardBubbleOpener>(c);
    o.button = f.RefAs<engine::ui::Button>("button");
    o.bubbleParent = TransformOf(f, "bubbleParent");
    o.reward = f.String("reward");
    o.tips = f.Bool("tips");
    o.baseSortingOrderIndex = f.Int("baseSortingOrderIndex");
    o.minPosY = Float(f, "minPosY");
    o.centerDistanceOffset = Float(f, "centerDistanceOffset");
    o.showManager = f.Bool("showManager");
}

}  // namespace

// Also registers the assets popup and text popup components, so a single call covers the whole
// bubble family.
void RegisterRewardBubbleComponents() {
    ComponentRegistry::Register<RewardBubbleBodyView>("RewardBubbleBodyView", ApplyBody);
    ComponentRegistry::Register<ArtAssetBubble>("ArtAssetBubble", ApplyAssetBubble);
    ComponentRegistry::Register<RewardItemAsg>("RewardItemAsg", ApplyItemAsg);
    ComponentRegistry::Register<ArtAssetRewardTips>("ArtAssetRewardTips", ApplyRewardTips);
    ComponentRegistry::Register<RewardBubbleOpener>("RewardBubbleOpener", ApplyOpener);
    Corvane::Home::Popup::Assets::Bubble::RegisterAssetsBubblePopupComponents();
    RegisterTextBubblePopupComponents();
}

}  // namespace ArtTile::ArtBubble::Bubble
