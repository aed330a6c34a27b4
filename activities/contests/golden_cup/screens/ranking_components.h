#pragma once
// The view asset fields of the ranking screens' components, shared by the golden cup's and the
// flower festival's registrations (each under its own component names).
#include <exception>
#include <functional>
#include <memory>

#include "activities/contests/golden_cup/screens/ranking_icon_view.h"
#include "activities/contests/golden_cup/screens/ranking_list.h"
#include "activities/contests/golden_cup/screens/ranking_popup.h"
#include "core/log/log_manager.h"
#include "home/popup_stack/popup/popup_manager.h"

namespace engine::view {
class ComponentFields;
}

namespace Corvane::Activity::Systems::Contests {

void ApplyIconFields(RankingIconView& icon, const engine::view::ComponentFields& fields);
void ApplyCellFields(RankingCellView& cell, const engine::view::ComponentFields& fields,
                     const RankingScreenTraits& traits);
void ApplyIndexFields(RankingIndexView& index, const engine::view::ComponentFields& fields);
// "sampleCells": items of {"cellType", "cell" (a view asset path)}.
void ApplyScrollFields(RankingScrollView& scroll, const engine::view::ComponentFields& fields);
template <class Param>
void ApplyPopupFields(RankingPopup<Param>& popup, const engine::view::ComponentFields& fields);

// Pushes a popup class; a popup that cannot open is logged and ends the road at once.
template <class Popup, class Param>
void PushPopupOf(bool isFromClick, std::function<void()> closeAction) {
    try {
        Home::Popup::PopupManager::Instance().Push<Popup>(std::make_shared<Param>(isFromClick), closeAction);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("ranking popup failed to open", std::current_exception(), "Activity",
                                         "P1");
        if (closeAction) closeAction();
    }
}

}  // namespace Corvane::Activity::Systems::Contests
