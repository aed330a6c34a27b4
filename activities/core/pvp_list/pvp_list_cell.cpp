/*
 * Binds player data to a ranking row and opens a team bubble when the row is tapped. The tap
 * behaviour finds the cell on its own game object through IPvpListCell and asks it for the team id
 * at that moment, so a rebound row shows its new team.
 */
#include "activities/core/pvp_list/pvp_list_cell.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"

namespace Corvane::Activity::Systems::Pvp {

void PvpListCellBase::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    auto bound = std::dynamic_pointer_cast<IPvpCellMeta>(meta);
    // Checked before anything is assigned, so a throw leaves the previous binding in place. A null
    // meta passes and clears _meta.
    if (meta && !bound) throw std::invalid_argument("PvpListCellBase: the meta is no IPvpCellMeta");
    _meta = std::move(bound);
    BaseScrollCell::InitUi(std::move(meta));
}

std::string PvpListCellBase::GetClanId() {
    auto user = _meta ? _meta->GetUserInfo() : nullptr;
    return user ? user->GetTeamId() : std::string();
}

void PvpListCellShowBubbleViewTeam::Awake() {
    _triggerCollider =
        engine::Ref<engine::ui::RectTransform>(GetGameObject()->GetComponent<engine::ui::RectTransform>());
    // A parent that is already set is kept; only an empty one falls back to the row's own
    // transform.
    if (!bubbleParent) bubbleParent = engine::Ref<engine::Transform>(GetTransform());
}

void PvpListCellShowBubbleViewTeam::OnPointerClick(engine::ui::PointerEventData&) {
    ShowBubble();
}

void PvpListCellShowBubbleViewTeam::ShowBubble() {
    auto* cell = GetGameObject()->GetComponent<IPvpListCell>();
    const std::string teamId = cell ? cell->GetClanId() : std::string();
    // Covers an object without a cell, an unbound row, a row without user info and a player
    // without a team.
    if (teamId.empty()) return;
    auto param = std::make_shared<Infrastructure::Bubble::BubbleParam<std::string>>(
        bubbleName, bubbleParent.Get(), _triggerCollider.Get(), teamId);
    try {
        Infrastructure::Bubble::BubbleManager::Instance().ShowBubble(param);
    } catch (const std::exception&) {
        // A bubble that cannot be made is the bubble's fault, not the tapped row's.
        Basic::Log::LogManager::LogFatal("ShowBubble fail " + bubbleName, std::current_exception(), "Bubble",
                                         "P2");
    }
}

void RegisterPvpListCellComponents() {
    using engine::view::ComponentFields;
    // Each field falls back to what the component already holds: without a bubbleName the default
    // name stays, and without a bubbleParent the reference stays empty for Awake to fill.
    engine::view::ComponentRegistry::Register<PvpListCellShowBubbleViewTeam>(
        "PvpListCellShowBubbleViewTeam", [](engine::Component& c, const ComponentFields& f) {
            auto& tap = static_cast<PvpListCellShowBubbleViewTeam&>(c);
            tap.bubbleName = f.String("bubbleName", tap.bubbleName);
            if (auto* parent = f.RefObject("bubbleParent"))
                tap.bubbleParent = engine::Ref<engine::Transform>(parent->GetTransform());
        });
}

}  // namespace Corvane::Activity::Systems::Pvp
