#pragma once
// What the level popups share: opening a popup that, when it cannot open, is logged and closes
// untouched (so the level goes on), and binding a view asset's button to a popup's press.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "core/pattern/type_name.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "ui_kit/views/art_common_button.h"

namespace Corvane::GamePlayer::Popup {

template <class T, class P>
void OpenOrClose(std::shared_ptr<P> param, const std::function<void()>& onClose) {
    try {
        Home::Popup::PopupManager::Instance().Push<T>(std::move(param), onClose);
        return;
    } catch (...) {
        engine::Debug::LogError(core::ShortTypeName<T>() +
                                " did not open: " + engine::ExceptionMessage(std::current_exception()));
    }
    if (onClose) onClose();
}

// The press reaches the popup only while it exists; `pressed` is a member of T or a callable
// taking T&. The button is a plain one or a common button, whose click event it joins.
template <class T, class F>
void OnClick(const engine::view::ComponentFields& fields, const char* name, T& target, F pressed) {
    engine::Ref<T> self = &target;
    auto press = [self, pressed] {
        if (self) std::invoke(pressed, *self.Get());
    };
    if (auto* common = dynamic_cast<ArtCore::ArtCommonButton*>(fields.Ref(name))) {
        common->ClickEvent.Add(std::move(press));
        return;
    }
    auto* button = fields.RefAs<engine::ui::Button>(name);
    if (!button) return;
    button->onClick.Add(std::move(press));
}

}  // namespace Corvane::GamePlayer::Popup
