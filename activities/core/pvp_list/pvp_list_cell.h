#pragma once
// A ranking row as the race events' lists bind it: the cell base keeps the row's player meta, and
// the tap behaviour beside it opens the team bubble ("BubbleViewTeam") of the row's team.
//
//   cell->InitUi(std::make_shared<MyCellMeta>(player));   // MyCellMeta : BaseScrollCellMeta, IPvpCellMeta
//   // a tap on the row: PvpListCellShowBubbleViewTeam shows the team of cell->GetClanId()
//
// Main thread only.
#include <memory>
#include <string>

#include "activities/pvp/rule_pvp_bot_controller.h"
#include "engine/ref.h"
#include "engine/ui/pointer_event.h"
#include "ui_kit/scroll/base_scroll_cell.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
}

namespace Corvane::Activity::Systems::Pvp {

using ServerData::Requests::ActivityRelated::Systems::PVP::IPvpUserInfo;

// The row data of a ranking cell.
class IPvpCellMeta {
public:
    virtual ~IPvpCellMeta() = default;
    virtual std::shared_ptr<IPvpUserInfo> GetUserInfo() = 0;
};

// A ranking row: the team id its bubble shows.
class IPvpListCell {
public:
    virtual ~IPvpListCell() = default;
    virtual std::string GetClanId() = 0;
};

class PvpListCellBase : public UI::BaseScrollCell, public IPvpListCell {
public:
    // A null meta unbinds; a meta that is no IPvpCellMeta is a programming error and throws
    // std::invalid_argument, leaving the cell as it was.
    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    // The team id of the bound row's player; empty when unbound.
    std::string GetClanId() override;

protected:
    std::shared_ptr<IPvpCellMeta> _meta;
};

// On the same object as a ranking cell: a tap shows the row's team, nothing for a row without one.
class PvpListCellShowBubbleViewTeam : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    std::string bubbleName = "BubbleViewTeam";
    // The bubble's anchor; the cell's own transform when the view asset leaves it unset.
    engine::Ref<engine::Transform> bubbleParent;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    // What a tap does.
    void ShowBubble();

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::RectTransform> _triggerCollider;
};

// The tap behaviour for view assets ("PvpListCellShowBubbleViewTeam": "bubbleName", "bubbleParent").
void RegisterPvpListCellComponents();

}  // namespace Corvane::Activity::Systems::Pvp
