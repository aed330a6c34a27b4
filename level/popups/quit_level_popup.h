#pragma once
// The quit confirmation of a level: it warns about the lost life (or, with unlimited lives, only
// asks) and answers in its parameter whether the player confirmed. A confirmed quit with the
// protagonist variant of the failed popup in use opens that popup first and closes once it is
// up. Never reused.
//
//   PopupManager::Instance().Push<QuitLevelPopup>(param, [param] { if (param->CloseWithQuitButtonPressed) ...
//   });
//
// Main thread only.
#include <cstdint>

#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "level/session/level_end_popups.h"
#include "shop/retention/art_remain_outlet_view.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Corvane::GamePlayer::Popup {

class QuitLevelPopup : public Home::Popup::PopupBaseV2<Home::Level::QuitLevelPopupParam> {
public:
    static constexpr std::int32_t LoseLifeTextId = 100109;
    static constexpr const char* LoseLifeText = "You will lose a life!";
    static constexpr std::int32_t SureToQuitTextId = 100112;
    static constexpr const char* SureToQuitText = "Are you sure you want to quit?";

    engine::Ref<engine::GameObject> loseLifeView;
    // Shown with unlimited lives.
    engine::Ref<engine::GameObject> liftLimit;
    // The broken heart, shown otherwise.
    engine::Ref<engine::GameObject> liftBroken;
    engine::Ref<engine::ui::Text> content;
    // The retention outlet: a close press passes through it, and it closes the popup when no
    // retention step is left. Without one the press closes at once.
    engine::Ref<ArtRemain::ArtRemainOutletView> remainOutlet;

    bool CanBeReusable() override { return false; }

    void QuitButtonPressed();
    void CloseButtonPressed();
    // Repeats the show report and the life text.
    void UpdateUI();

protected:
    void OnInit() override;

private:
    void CloseThrough();

    bool _closing = false;
};

}  // namespace Corvane::GamePlayer::Popup
