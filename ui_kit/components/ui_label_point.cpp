/*
 * Switches between a green and a red notice, each with its own text, or hides the whole point. The
 * four references are optional, and a null one is skipped.
 */
#include "ui_kit/components/ui_label_point.h"

namespace Infrastructure::Component {

void UiLabelPoint::HidePoint() {
    GetGameObject()->SetActive(false);
}

void UiLabelPoint::ShowGreenPoint(const std::string& text) {
    // HidePoint switches off this same object, so it must come back on before the green part can
    // be seen.
    GetGameObject()->SetActive(true);
    if (greenGo) greenGo->SetActive(true);
    if (redGo) redGo->SetActive(false);
    if (greenText) greenText->SetText(text);
}

void UiLabelPoint::ShowRedPoint(const std::string& text) {
    GetGameObject()->SetActive(true);
    if (redGo) redGo->SetActive(true);
    if (greenGo) greenGo->SetActive(false);
    if (redText) redText->SetText(text);
}

}  // namespace Infrastructure::Component
