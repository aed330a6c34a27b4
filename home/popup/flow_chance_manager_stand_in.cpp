// The stand-in registry of the home popup flow (see flow_chance_manager.h).
#include <stdexcept>
#include <utility>

#include "home/popup/flow_chance_manager.h"

namespace Corvane::Home::Popup {

void FlowChanceManager::RegisterFlowItem(const std::string& flowName, FlowAction action,
                                         std::function<bool()> canShow, bool needInteract) {
    // Checked before the map is touched, so a refused call leaves an earlier item of that name in
    // place. The action is not checked.
    if (!canShow) throw std::invalid_argument("canShow == null, actionName: " + flowName);
    items_[flowName] = FlowItem{std::move(action), std::move(canShow), needInteract};
}

void FlowChanceManager::RegisterFlowItem(const std::string& flowName, LuaFlowAction action,
                                         bool needInteract) {
    // Script-driven items have their own map, so one name can hold an item of each kind without
    // either replacing the other.
    luaItems_[flowName] = LuaFlowItem{std::move(action), needInteract};
}

const FlowChanceManager::FlowItem* FlowChanceManager::FindFlowItem(const std::string& flowName) const {
    auto found = items_.find(flowName);
    // The pointer leads into the map. Adding other names does not move it, but registering this
    // name again changes the item behind it.
    return found == items_.end() ? nullptr : &found->second;
}

const FlowChanceManager::LuaFlowItem* FlowChanceManager::FindLuaFlowItem(const std::string& flowName) const {
    auto found = luaItems_.find(flowName);
    return found == luaItems_.end() ? nullptr : &found->second;
}

}  // namespace Corvane::Home::Popup
