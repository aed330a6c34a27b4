/*
 * Feeds bound data to three alternative popups, for one reward, several rewards or a box, and
 * starts the chosen one. Awake completes the popup references and registers a handler per format
 * name. Texts, delay and rewards go to all popups present, whichever is chosen, while box pictures
 * and flight points go to the box popup alone. The type must arrive before the reward list,
 * because the list's arrival starts the show on whichever popup is chosen by then.
 */
#include "home/rewards/art_reward_ui_prefab.h"

#include <string>
#include <utility>
#include <vector>

#include "core/logic/value.h"
#include "engine/ui/button.h"

namespace ArtReward::Art {

namespace {

using View::BaseRewardPopup;

}  // namespace

// Leaves out references that are unset, so callers can use each returned pointer without a null
// check.
std::vector<BaseRewardPopup*> ArtRewardUIPrefab::Popups() const {
    std::vector<BaseRewardPopup*> popups;
    if (auto* p = rewardOnePopup.Get()) popups.push_back(p);
    if (auto* p = rewardMultiplePopup.Get()) popups.push_back(p);
    if (auto* p = rewardBoxPopup.Get()) popups.push_back(p);
    return popups;
}

void ArtRewardUIPrefab::SetType(std::int32_t type) {
    _type = type;
    BaseRewardPopup* chosen = type == 1   ? static_cast<BaseRewardPopup*>(rewardOnePopup.Get())
                              : type == 2 ? static_cast<BaseRewardPopup*>(rewardMultiplePopup.Get())
                              : type == 3 ? static_cast<BaseRewardPopup*>(rewardBoxPopup.Get())
                                          : nullptr;
    // A number outside 1 to 3 keeps the popup chosen so far and leaves the active states alone.
    if (type < 1 || type > 3) return;
    // For type 2 the multiple popup is switched on and the others off. If the popup for the type
    // is absent, those present are all switched off and none is chosen, which turns later taps and
    // shows into no-ops.
    for (auto* popup : Popups()) popup->GetGameObject()->SetActive(popup == chosen);
    _rewardPopup = chosen;
}

void ArtRewardUIPrefab::ClickForContinue() {
    auto* popup = _rewardPopup.Get();
    if (!popup) return;
    // A positive delay makes types 1 and 2 ignore taps, while the box popup takes them regardless:
    // with a delay of 1.5, type 2 returns here and type 3 goes on.
    if (popup->Delay > 0 && _type != 3) return;
    popup->ClickForContinue();
}

void ArtRewardUIPrefab::OnDidRewardsSetRewardList() {
    auto* popup = _rewardPopup.Get();
    // Nothing plays without a chosen popup or with an empty list.
    if (!popup || popup->RewardList.empty()) return;
    popup->PlayAppearAnimation();
    popup->AutoCollectReward(_type);
}

void ArtRewardUIPrefab::Awake() {
    auto* root = GetGameObject();
    // Searches only for references that are still empty, so one assigned beforehand is kept.
    if (!rewardOnePopup) rewardOnePopup = root->GetComponentInChildren<View::RewardOnePopup>(true);
    if (!rewardMultiplePopup)
        rewardMultiplePopup = root->GetComponentInChildren<View::RewardMultiplePopup>(true);
    if (!rewardBoxPopup) rewardBoxPopup = root->GetComponentInChildren<View::RewardBoxPopup>(true);
    if (auto* tap = root->FindChild("FullScreenTap"))
        if (auto* button = tap->GetComponent<engine::ui::Button>()) {
            // The listener may be called when this component is gone, so it holds a checked
            // reference instead of a plain pointer.
            engine::Ref<ArtRewardUIPrefab> self = this;
            button->onClick.Add([self] {
                if (self) self->ClickForContinue();
            });
        }

    engine::Ref<ArtRewardUIPrefab> self = this;
    // Builds a handler that applies a value to all popups and lets null through, so a null for
    // {rewards} clears the text to "".
    auto each = [self](auto apply) {
        return [self, apply](const ArtCore::ContextPtr&, const Logic::Object& value) {
            if (!self) return;
            for (auto* popup : self->Popups()) apply(*popup, value);
        };
    };
    // Unlike the handler above, this one skips null, so a text already shown stays until a real id
    // arrives.
    auto texts = [self](auto pick) {
        return [self, pick](const ArtCore::ContextPtr&, const Logic::Object& value) {
            if (!self || value.IsNull()) return;
            for (auto* popup : self->Popups()) pick(*popup, Logic::Value::IntValue(value));
        };
    };
    BindFormat("{title}", texts([](BaseRewardPopup& p, std::int32_t id) {
                   if (auto* v = p.titleView.Get()) v->UpdateText(id);
               }));
    BindFormat("{btnTitle}", texts([](BaseRewardPopup& p, std::int32_t id) {
                   if (auto* v = p.tipView.Get()) v->UpdateText(id);
                   if (auto* v = p.detailsTipView.Get()) v->UpdateText(id);
               }));
    BindFormat("{details}", texts([](BaseRewardPopup& p, std::int32_t id) {
                   if (auto* v = p.detailsView.Get()) v->UpdateText(id);
               }));
    BindFormat("{type}", [self](const ArtCore::ContextPtr&, const Logic::Object& value) {
        if (self && !value.IsNull()) self->SetType(Logic::Value::IntValue(value));
    });
    BindFormat("{rewards}", each([](BaseRewardPopup& p, const Logic::Object& v) {
                   p.Rewards = Logic::Value::StringValue(v).value_or("");
               }));
    BindFormat("{delay}", each([](BaseRewardPopup& p, const Logic::Object& v) {
                   p.Delay = Logic::Value::FloatValue(v);
               }));
    // Each link down to the box view may be missing, in which case the path is dropped and not
    // kept for later. A value that gives no string is passed on as "".
    auto boxPath = [self](void (View::RewardBoxView::*set)(const std::string&)) {
        return [self, set](const ArtCore::ContextPtr&, const Logic::Object& value) {
            if (!self || value.IsNull()) return;
            if (auto* popup = self->rewardBoxPopup.Get())
                if (auto* box = popup->rewardBox.Get())
                    if (auto* view = box->GetComponent<View::RewardBoxView>())
                        (view->*set)(Logic::Value::StringValue(value).value_or(""));
        };
    };
    BindFormat("{boxBodyPath}", boxPath(&View::RewardBoxView::UpdateBoxBody));
    BindFormat("{boxOpenPath}", boxPath(&View::RewardBoxView::UpdateBoxOpen));
    BindFormat("{boxClosePath}", boxPath(&View::RewardBoxView::UpdateBoxClose));
    auto flight = [self](auto apply) {
        return [self, apply](const ArtCore::ContextPtr&, const Logic::Object& value) {
            if (!self || value.IsNull()) return;
            if (auto* popup = self->rewardBoxPopup.Get())
                if (auto* fly = popup->flyRewardBoxView.Get()) apply(*fly, value);
        };
    };
    // If no point can be read from the value, the start position stays as it was; the control and
    // end points follow the same rule.
    BindFormat("{startPoint}", flight([](View::FlyRewardBoxView& f, const Logic::Object& v) {
                   if (auto p = Def::ReadPoint(v)) f.SetStartPosition(*p);
               }));
    BindFormat("{controlPoint}", flight([](View::FlyRewardBoxView& f, const Logic::Object& v) {
                   if (auto p = Def::ReadPoint(v)) f.SetControlPosition(*p);
               }));
    BindFormat("{endPoint}", flight([](View::FlyRewardBoxView& f, const Logic::Object& v) {
                   if (auto p = Def::ReadPoint(v)) f.SetEndPosition(*p);
               }));
    BindFormat("{startScale}", flight([](View::FlyRewardBoxView& f, const Logic::Object& v) {
                   f.SetStartScale(Logic::Value::FloatValue(v));
               }));
    // Wraps the general handler with a null check, so a missing collect point does not overwrite
    // the current one with a converted null.
    auto anchor = [each](void (BaseRewardPopup::*set)(std::int32_t)) {
        return each([set](BaseRewardPopup& p, const Logic::Object& v) {
            if (!v.IsNull()) (p.*set)(Logic::Value::IntValue(v));
        });
    };
    BindFormat("{propCollectPoint}", anchor(&BaseRewardPopup::SetPropCollectPoint));
    BindFormat("{lifeCollectPoint}", anchor(&BaseRewardPopup::SetLifeCollectPoint));
    BindFormat("{coinCollectPoint}", anchor(&BaseRewardPopup::SetCoinCollectPoint));
    // Last: the show starts once the list is in.
    BindFormat("{rewardList}", [self](const ArtCore::ContextPtr&, const Logic::Object& value) {
        if (!self) return;
        const auto list = Def::ReadRewardList(value);
        // All popups get the list, but only the chosen one plays. An empty list still replaces the
        // old one and starts nothing.
        for (auto* popup : self->Popups()) popup->RewardList = list;
        self->OnDidRewardsSetRewardList();
    });
    // The base step runs after the last BindFormat call, so the full set of handlers is in place
    // by then.
    Gen::RewardUIPrefab::Awake();
}

}  // namespace ArtReward::Art
