/*
 * Connects the level popups to the play view. One half tells the component registry how to bind
 * the fields and buttons of four popup types; the other half fills the callbacks of the shared
 * PlayStartFlow. From then on the flow calls these callbacks at its own steps, and each one passes
 * on the completion or close handler it was given, so the popup side decides when the flow hears
 * back.
 */
#include "level/popups/let_help_start_flow.h"

#include <memory>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "level/popups/activity_story_item_popup.h"
#include "level/popups/guide_popup.h"
#include "level/popups/let_help_popup.h"
#include "level/popups/let_help_popup_handler.h"
#include "level/popups/popup_wiring.h"
#include "play/view/play_start_flow.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

// The quoted names are lookup keys and must match those in the view assets. Renaming a C++ member
// is harmless, but changing a key breaks its binding.
void RegisterComponents() {
    ComponentRegistry::Register<LetHelpPopup>(
        "LetHelpPopup", [](engine::Component& c, const ComponentFields& f) {
            // The registry hands over the base type; the cast holds because this function is
            // registered for that same popup type.
            auto& popup = static_cast<LetHelpPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.tileContent = f.RefAs<engine::ui::Text>("tileContent");
            popup.descContent = f.RefAs<engine::ui::Text>("descContent");
            OnClick(f, "watchButton", popup, &LetHelpPopup::OnWatchAdPressed);
            OnClick(f, "closeButton", popup, &LetHelpPopup::CloseButtonPressed);
        });
    ComponentRegistry::Register<LetHelpCoinPopupUI>(
        "LetHelpCoinPopupUI", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<LetHelpCoinPopupUI&>(c);
            popup.ApplyTemplateFields(f);
            popup.btnText = f.RefAs<engine::ui::Text>("btnText");
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.descText = f.RefAs<engine::ui::Text>("descText");
            // Buying and closing go to separate methods, since a buy tap may leave the view open
            // while the close button ends the offer.
            OnClick(f, "buyButton", popup, &LetHelpCoinPopupUI::ActionOnBuyClick);
            OnClick(f, "closeButton", popup, &LetHelpCoinPopupUI::ActionOnCloseBtnClick);
        });
    ComponentRegistry::Register<GuidePopup>("GuidePopup", [](engine::Component& c, const ComponentFields& f) {
        auto& popup = static_cast<GuidePopup&>(c);
        popup.ApplyTemplateFields(f);
        popup.icon = f.RefAs<engine::ui::Image>("icon");
        popup.title = f.RefAs<engine::ui::Text>("title");
        popup.tips = f.RefAs<engine::ui::Text>("tips");
        popup.unlocked = f.RefAs<engine::ui::Text>("unlocked");
        popup.tapText = f.RefAs<engine::ui::Text>("tapText");
        OnClick(f, "tapButton", popup, &GuidePopup::Close);
    });
    ComponentRegistry::Register<ActivityStoryItemPopup>(
        "ActivityStoryItemPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<ActivityStoryItemPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.newItemText = f.RefAs<engine::ui::Text>("newItemText");
            popup.tips = f.RefAs<engine::ui::Text>("tips");
            popup.currencyIcon = f.RefAs<engine::ui::Text>("currencyIcon");
            OnClick(f, "tapButton", popup, &ActivityStoryItemPopup::Close);
        });
}

void FillStartFlow() {
    auto& flow = View::PlayStartFlow::Current();
    flow.levelTips = [](View::PlayStartFlow::Complete complete) { GuidePopup::Push(std::move(complete)); };
    flow.newStoryItem = [](View::PlayStartFlow::Complete complete) {
        // ShowNewItemPopup returns a step rather than running it; the step starts when it is
        // called with the completion.
        auto step = ActivityStoryItemPopup::ShowNewItemPopup();
        step(std::move(complete));
    };
    flow.newStoryItemBlocksInput = false;
    // One handler for the play views; it keeps nothing between offers.
    auto handler = std::make_shared<LetHelp::LetHelpPopupHandler>();
    // Both let-help callbacks capture the same handler by shared pointer, so it lives as long as
    // either of them is installed.
    flow.letHelp = [handler](View::PlayStartFlow::LetHelpClose onClose) {
        handler->TryShowLetHelp(std::move(onClose));
    };
    // Evaluated anew on each call, so the answer follows the current level, configuration and ad
    // readiness.
    flow.canShowLetHelp = [handler] { return handler->CanShowLetHelp(); };
}

}  // namespace

// Components go first, so that a popup opened by the flow already has its bindings.
void RegisterStartFlowPopups() {
    RegisterComponents();
    FillStartFlow();
}

}  // namespace Corvane::GamePlayer::Popup
