/*
 * Shows the home entrance for the Treasure Fever event and turns a tap into either the popup or a
 * closed notice. The registration function binds the template's fields and routes the button to
 * IconPressed, while Init ties the view to the activity and fetches its system. IconEnabled is the
 * shared test of whether the event is open, and the tap handler asks it again instead of relying
 * on what was last drawn. UpdateView redraws the texts, side tags and countdown, and it also runs
 * after a tap on a closed event.
 */
#include "activities/contests/treasure_fever/screens/treasure_fever_icon_view.h"

#include <string>

#include "activities/contests/treasure_fever/screens/treasure_fever_popup.h"
#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"

namespace Corvane::Activity::Systems::TreasureFever {

namespace {

using Entrance::Ui::ActivityEntranceLocation;
using Entrance::Ui::ActivityUpdateSource;

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void TreasureFeverIconView::Init() {
    activityType = TreasureFeverScreens::ActivityId;
    _system = TreasureFeverScreens::System();
}

// A system that was not available at Init is looked up again here, so the icon can become enabled
// later without a second Init. With no system the event counts as closed.
bool TreasureFeverIconView::IconEnabled() {
    if (!_system) _system = TreasureFeverScreens::System();
    return _system && _system->IsOpen();
}

std::vector<ActivityUpdateSource> TreasureFeverIconView::GetNeedUpdateSources() {
    return {ActivityUpdateSource::TreasureFeverClaimReward, ActivityUpdateSource::TreasureFeverStateChange};
}

void TreasureFeverIconView::UpdateView() {
    const std::string finished = TreasureFeverScreens::Text(151309, "Finished");
    SetText(stateText, finished);
    SetText(stateShadowText, finished);
    // The tags are crosswise: an entrance on the right shows the left tag, one on the left shows
    // the right tag, and other locations show neither.
    if (tagLeft) tagLeft->SetActive(activityEntranceLocation == ActivityEntranceLocation::Right);
    if (tagRight) tagRight->SetActive(activityEntranceLocation == ActivityEntranceLocation::Left);
    if (timerView) timerView->Init(TreasureFeverScreens::ActivityId, nullptr);
}

void TreasureFeverIconView::IconPressed() {
    if (IconEnabled()) {
        auto param = std::make_shared<TreasureFeverPopupParam>();
        param->IapSource = TreasureFeverPopupParam::ClickSource;
        param->AutoPopup = false;
        // A failed push is logged and goes no further. The return below still runs, so the player
        // is not told that an open event is closed.
        try {
            Home::Popup::PopupManager::Instance().Push<TreasureFeverPopup>(param);
        } catch (...) {
            Basic::Log::LogManager::LogFatal("TreasureFever popup failed to open", std::current_exception(),
                                             "Activity", "P1");
        }
        return;
    }
    Home::IHomeServices::Instance().ShowTips("Treasure Closed!", ClosedTipSeconds);
    UpdateView();
}

void RegisterTreasureFeverIconViews() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<TreasureFeverIconView>(
        "TreasureFeverIconView", [](engine::Component& c, const ComponentFields& f) {
            auto& icon = static_cast<TreasureFeverIconView&>(c);
            icon.activityType = TreasureFeverScreens::ActivityId;
            icon.stateText = f.RefAs<engine::ui::Text>("stateText");
            icon.stateShadowText = f.RefAs<engine::ui::Text>("stateShadowText");
            icon.timerView = f.RefAs<Entrance::Ui::ActivityTimerView>("timerView");
            icon.tagLeft = engine::Ref<engine::GameObject>(f.RefObject("tagLeft"));
            icon.tagRight = engine::Ref<engine::GameObject>(f.RefObject("tagRight"));
            if (auto* button = f.RefAs<engine::ui::Button>("button")) {
                // The click handler holds a Ref and tests it, so a click after the icon is gone
                // does nothing.
                engine::Ref<TreasureFeverIconView> self(&icon);
                button->onClick.Add([self] {
                    if (self) self->IconPressed();
                });
            }
        });
}

}  // namespace Corvane::Activity::Systems::TreasureFever
