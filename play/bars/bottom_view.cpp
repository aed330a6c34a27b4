/*
 * Pairs the bar's buttons with the boosters of the current game and passes refreshes, layout and
 * exit on to them. Init takes the order from the game's booster service, sets up one button per
 * booster and records it by type; the lookups by type read that map and find nothing before Init.
 * UpdateView works on the button list instead, so it also reaches active buttons that got no
 * booster. The registration function fills the fields from the view asset and keeps the list in
 * asset order, which decides the booster a button gets.
 */
#include "play/bars/bottom_view.h"

#include <cstdint>

#include "board/core/i_prop_service.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "play/view/current_game.h"
#include "play/view/i_prop_click.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::GamePlayer::View::CorePlay::Bottom {

namespace {

using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;

// The bar's boosters, as the game's booster service reads "prop_coreplay_order".
std::vector<ServerData::Actions::AssetEnum> BarOrder() {
    // No game, or a game without the service, gives an empty order. Init then sets up no button
    // and the bar stays as its asset has it.
    auto* game = CurrentGame::Find();
    if (!game) return {};
    try {
        return game->GetViewService<GamePlayer::Data::IServices::Prop::IPropViewService>()->GetInGameProps();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// Runs again for a new level, so the map is emptied first and holds no booster of the last one.
void BottomView::Init(GameViewService* service) {
    _service = service;
    _propViews.clear();
    DoTweenAnimationExtension::Play(showAnimation.Get(), true);
    const auto order = BarOrder();
    // Stops at the shortest of the order, MaxProps and the button list: five boosters on four
    // buttons leave out the fifth.
    for (std::size_t i = 0; i < order.size() && i < MaxProps && i < propViewList.size(); ++i) {
        auto* prop = propViewList[i].Get();
        // A missing button takes its booster with it; the next booster does not move up. With
        // button 1 missing, boosters 0 and 2 keep their places and booster 1 is not shown.
        if (!prop) continue;
        prop->Init(order[i], service);
        _propViews[order[i]] = prop;
    }
    UpdateView();
}

// Buttons switched off in the asset or by the exit are skipped. UpdateProp itself returns early
// for a button whose type is none.
void BottomView::UpdateView() {
    for (const auto& ref : propViewList) {
        auto* prop = ref.Get();
        if (prop && prop->IsActiveAndEnabled()) prop->UpdateProp();
    }
}

// Moves both the bar and the end of its entrance; with the bar alone moved, the animation would
// carry it back to the old height. Both values are changed in place, so repeated calls add up.
void BottomView::AutoLayout(float offset) {
    using Infrastructure::Layout::LayoutControl;
    auto* transform = GetTransform();
    transform->localPosition.y = LayoutControl::GetLayoutY(transform->localPosition.y + offset);
    if (auto* show = showAnimation.Get()) {
        show->endValueV3.y = LayoutControl::GetLayoutY(show->endValueV3.y + offset);
        show->RecreateTween();
    }
}

void BottomView::PlayHideAnimation() {
    DoTweenAnimationExtension::Play(hideAnimation.Get(), true);
    // Does nothing when that booster is not on the bar, since only buttons set up by Init are
    // found.
    if (auto* prop = GetPropView(AssetEnum::extra_space_booster)) prop->GetGameObject()->SetActive(false);
}

engine::Transform* BottomView::GetPropButton(AssetEnum propType) {
    if (propType == AssetEnum::magneto) return GetMagnet();
    auto* prop = GetPropView(propType);
    return prop ? prop->GetTransform() : nullptr;
}

engine::Transform* BottomView::GetMagnet() {
    auto* prop = GetPropView(AssetEnum::magneto);
    return prop ? prop->GetTransform() : nullptr;
}

Prop::PropView* BottomView::GetPropView(AssetEnum propType) {
    const auto found = _propViews.find(propType);
    // Uses find because operator[] would add an empty entry for a booster the bar does not have.
    return found == _propViews.end() ? nullptr : found->second.Get();
}

// Has one entry per place in propViewList, including null for a missing button, so callers must
// check but can rely on the index.
std::vector<Prop::PropView*> BottomView::GetPropViews() const {
    std::vector<Prop::PropView*> views;
    for (const auto& ref : propViewList) views.push_back(ref.Get());
    return views;
}

// A tap for automated play goes to the handler the service holds; without a service or handler
// nothing happens.
void BottomView::ClickAutoTest() {
    if (!_service) return;
    if (auto* click = _service->GetObj<IAutoTestClick>()) click->OnAutoTestClick();
}

void RegisterBottomComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    using namespace Prop;
    ComponentRegistry::Register<BottomView>("BottomView", [](engine::Component& c, const ComponentFields& f) {
        auto& v = static_cast<BottomView&>(c);
        v.showAnimation = f.RefAs<BottomView::DoTweenAnimation>("showAnimation");
        v.hideAnimation = f.RefAs<BottomView::DoTweenAnimation>("hideAnimation");
        // Cleared so that filling the same component again does not append a second set of
        // buttons.
        v.propViewList.clear();
        for (engine::Component* ref : f.Refs("propViewList")) {
            auto* prop = dynamic_cast<PropView*>(ref);
            // The cast gives null for a component of another class and for a null entry alike.
            // Both stop the loading with the field's context instead of leaving a hole that would
            // shift no button but lose a booster.
            if (!prop)
                throw engine::view::ViewAssetError(
                    f.Context() + ", field 'propViewList': an entry is not a booster button");
            v.propViewList.emplace_back(prop);
        }
    });
    ComponentRegistry::Register<PropView>("PropView", [](engine::Component& c, const ComponentFields& f) {
        auto& v = static_cast<PropView&>(c);
        // PropView tests these references before using them, so a button may come without some of
        // its parts.
        v.propBgView = f.RefAs<engine::ui::Image>("propBgView");
        v.propIconView = f.RefAs<PropIconView>("propIconView");
        v.propLockView = f.RefAs<PropLockView>("propLockView");
        v.propCountView = f.RefAs<PropCountView>("propCountView");
        v.propAddView = f.RefAs<PropAddView>("propAddView");
        v.propTimeView = f.RefAs<PropTimeView>("propTimeView");
        v.button = f.RefAs<engine::ui::Button>("button");
        v.freeBadge = f.RefObject("freeBadge");
        v.guideParticle = f.RefObject("guideParticle");
        v.zodidAzodadevParticle = f.RefObject("zodidAzodadevParticle");
    });
    ComponentRegistry::Register<PropIconView>(
        "PropIconView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<PropIconView&>(c).icon = f.RefAs<engine::ui::Image>("icon");
        });
    // Has no fields to fill, but is registered so that the asset's component name resolves to its
    // class.
    ComponentRegistry::Register<PropLockView>("PropLockView",
                                              [](engine::Component&, const ComponentFields&) {});
    ComponentRegistry::Register<PropCountView>(
        "PropCountView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<PropCountView&>(c).count = f.RefAs<engine::ui::Text>("count");
        });
    ComponentRegistry::Register<PropAddView>("PropAddView",
                                             [](engine::Component&, const ComponentFields&) {});
    ComponentRegistry::Register<PropTimeView>(
        "PropTimeView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<PropTimeView&>(c).timeText = f.RefAs<engine::ui::Text>("timeText");
        });
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Bottom
