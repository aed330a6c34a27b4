#include "home/popup_stack/popup/assets_popup.h"

#include "engine/game_object.h"

namespace Corvane::Home::Popup::Assets {

void AssetsPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    // Without a host (a bare popup object) the popup stays as its pusher made it.
    if (auto* host = GetGameObject() ? GetGameObject()->GetComponent<IAssetsPopupHost>() : nullptr)
        host->PopupWillAppear(*this);
}

}  // namespace Corvane::Home::Popup::Assets
