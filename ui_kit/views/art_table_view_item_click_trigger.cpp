/*
 * Passes a click on a table item to TriggerEvent unless it follows the last one too closely or
 * falls outside the table's scroll mask.
 */
#include "ui_kit/views/art_table_view_item_click_trigger.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_table_view.h"

namespace ArtCore {

void ArtTableViewItemClickTrigger::OnPointerClick(engine::ui::PointerEventData& event) {
    if (clickIntervalSecond > 0) {
        const double now = engine::Time::RealtimeSinceStartup();
        // Dropped clicks do not move the reference time: with an interval of 0.5, clicks at 1.0,
        // 1.3 and 1.6 pass, drop and pass. Zero means no click yet.
        if (_preClickTime != 0 && std::fabs(now - _preClickTime) < clickIntervalSecond) return;
        _preClickTime = now;
    }
    if (!mask && !maskLookedUp_) {
        // The search up the parents happens once, even when it finds no table.
        maskLookedUp_ = true;
        for (engine::GameObject* o = GetGameObject()->Parent(); o; o = o->Parent())
            if (auto* table = o->GetComponent<Corvane::UI::UITableView>()) {
                mask = table->scrollsMask;
                break;
            }
    }
    if (mask && !mask->IsInMask(event)) return;
    if (TriggerEvent) TriggerEvent(event);
}

}  // namespace ArtCore
