/*
 * Sets a column's uniform scale from the screen's shape, then applies the extra factor of the
 * expanded layout, which pads get too.
 */
#include "activities/entrance/activity_column_view.h"

#include "engine/game_object.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_screen_fitters.h"

namespace Corvane::Activity::Entrance::Ui {

float ActivityColumnView::ScaleFor(float screenWidth, float screenHeight) {
    using Infrastructure::Layout::LayoutControl;
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    // Compares the height with the standard shape's height at this width: standard width at 1.2
    // times the standard height gives 1.2, and twice the width at standard height gives 0.5.
    return screenHeight / (LayoutControl::StandardHeight * screenWidth / LayoutControl::StandardWidth);
}

void ActivityColumnView::Layout(bool needExpandIconCount, float extraScale) {
    float scale = 1;
    if (!ArtCore::IsPadScreen(GetGameObject())) {
        const auto size = Infrastructure::Layout::LayoutControl::GetScreenSize();
        scale = ScaleFor(size.x, size.y);
    }
    if (needExpandIconCount) scale *= extraScale;
    GetGameObject()->GetTransform()->localScale = {scale, scale, scale};
}

}  // namespace Corvane::Activity::Entrance::Ui
