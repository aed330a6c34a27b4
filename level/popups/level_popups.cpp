#include "level/popups/level_popups.h"

#include <exception>
#include <utility>

#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup/popup_manager.h"
#include "level/popups/buy_prop_popup.h"
#include "level/popups/level_pass_components.h"
#include "level/popups/out_of_space_popup.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

template <class T, class P>
void Open(std::shared_ptr<P> param, View::IPlayPopups::Close onClose) {
    try {
        Home::Popup::PopupManager::Instance().Push<T>(std::move(param), onClose);
        return;
    } catch (...) {
        engine::Debug::LogError(core::ShortTypeName<T>() +
                                " did not open: " + engine::ExceptionMessage(std::current_exception()));
    }
    if (onClose) onClose();
}

template <class T>
void OnClick(const ComponentFields& fields, const char* name, T& popup, void (T::*pressed)()) {
    auto* button = fields.RefAs<engine::ui::Button>(name);
    if (!button) return;
    engine::Ref<T> self = &popup;
    button->onClick.Add([self, pressed] {
        if (self) (self.Get()->*pressed)();
    });
}

}  // namespace

void LevelPopups::ShowOutOfSpacePopup(std::shared_ptr<View::PopupOutOfSpaceParam> param, Close onClose) {
    Open<OutOfSpace::OutOfSpacePopup>(std::move(param), std::move(onClose));
}

void LevelPopups::ShowCorePlaySettingsPopup(std::shared_ptr<View::CorePlaySettingsPopupParam>,
                                            Close onClose) {
    if (onClose) onClose();
}

void LevelPopups::ShowBuyPropPopup(std::shared_ptr<View::BuyPropPopupParam> param, Close onClose) {
    Open<BuyPropPopup>(std::move(param), std::move(onClose));
}

void RegisterLevelPopupComponents() {
    RegisterLevelPassComponents();
    ComponentRegistry::Register<BuyPropPopup>(
        "BuyPropPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<BuyPropPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.propCountText = f.RefAs<engine::ui::Text>("propCountText");
            popup.propNameText = f.RefAs<engine::ui::Text>("propNameText");
            popup.propDescText = f.RefAs<engine::ui::Text>("propDescText");
            popup.propPriceText = f.RefAs<engine::ui::Text>("propPriceText");
            OnClick(f, "buyButton", popup, &BuyPropPopup::ContinueButtonPressed);
            OnClick(f, "closeButton", popup, &BuyPropPopup::CloseButtonPressed);
        });
    ComponentRegistry::Register<OutOfSpace::OutOfSpacePopup>(
        "OutOfSpacePopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<OutOfSpace::OutOfSpacePopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.content = f.RefAs<engine::ui::Text>("contentText");
            popup.numberGreen = f.RefAs<engine::ui::Text>("numberGreen");
            popup.priceText = f.RefAs<engine::ui::Text>("priceText");
            popup.freeFace = f.RefObject("freeFace");
            popup.paidFace = f.RefObject("paidFace");
            OnClick(f, "continueButton", popup, &OutOfSpace::OutOfSpacePopup::ContinueButtonPressed);
            OnClick(f, "closeButton", popup, &OutOfSpace::OutOfSpacePopup::CloseButtonPressed);
        });
}

}  // namespace Corvane::GamePlayer::Popup
