/*
 * Looks up the id on each enable and sets the Text component on the same object, leaving it alone
 * when the lookup is empty.
 */
#include "level/popups/localization_text.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "level/popups/popup_texts.h"

namespace Corvane::GamePlayer::Localization {

void LocalizationText::OnEnable() {
    const std::string text = Popup::Text(localizationID, "");
    if (text.empty()) return;
    if (auto* label = GetGameObject()->GetComponent<engine::ui::Text>()) label->SetText(text);
}

}  // namespace Corvane::GamePlayer::Localization
