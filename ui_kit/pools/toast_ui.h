#pragma once
// A toast: shows a text and announces it on the view act stream (CommonToastShow) so the sound
// player can play for it. It has no timer: the caller hides it.
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

namespace Infrastructure::Component {

class ToastUi : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> toast;
    engine::Ref<engine::ui::Text> contentText;

    void ShowToast(const std::string& text);
    void HideToast();
};

}  // namespace Infrastructure::Component
