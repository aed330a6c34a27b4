/*
 * Switches the toast's object on and off and fills in its text. A reference that no longer
 * resolves is skipped, yet the act still goes out.
 */
#include "ui_kit/pools/toast_ui.h"

#include "engine/game_object.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"

namespace Infrastructure::Component {

void ToastUi::ShowToast(const std::string& text) {
    if (auto* t = toast.Get()) t->SetActive(true);
    if (auto* label = contentText.Get()) label->SetText(text);
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::CommonToastShow, {});
}

void ToastUi::HideToast() {
    if (auto* t = toast.Get()) t->SetActive(false);
}

}  // namespace Infrastructure::Component
