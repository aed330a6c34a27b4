#pragma once
// The home popup flow's registry of flow items. This is the stand-in until the home popup flow
// is built: it keeps the items that feature modules register, by name, but runs no flow, so no
// item is ever shown.
//
//   FlowChanceManager::Instance().RegisterFlowItem("piggy_bank", show, canShow, false);
//
// Main thread only.
#include <functional>
#include <map>
#include <string>

#include "core/logic/object.h"
#include "core/pattern/singleton.h"

namespace Corvane::Home::Popup {

class FlowChanceManager : public QxLib::Basic::Pattern::Singleton<FlowChanceManager> {
public:
    // The script parameter of a script-driven flow item.
    struct FlowLuaParam {
        std::string PopupScene;
        std::string Action;
        std::string Rule;
        Logic::Object Param;
    };
    using FlowAction = std::function<void(std::function<void()> onComplete)>;
    using LuaFlowAction = std::function<void(const FlowLuaParam& param, std::function<void()> onComplete)>;

    struct FlowItem {
        FlowAction action;
        std::function<bool()> canShow;
        bool needInteract = false;
    };
    struct LuaFlowItem {
        LuaFlowAction action;
        bool needInteract = false;
    };

    FlowChanceManager() = default;

    // Registers or replaces the named item; a missing condition throws std::invalid_argument
    // "canShow == null, actionName: " and the name.
    void RegisterFlowItem(const std::string& flowName, FlowAction action, std::function<bool()> canShow,
                          bool needInteract);
    // Registers or replaces the named script-driven item.
    void RegisterFlowItem(const std::string& flowName, LuaFlowAction action, bool needInteract);

    // The registered item of that name, or null.
    const FlowItem* FindFlowItem(const std::string& flowName) const;
    const LuaFlowItem* FindLuaFlowItem(const std::string& flowName) const;

private:
    std::map<std::string, FlowItem> items_;
    std::map<std::string, LuaFlowItem> luaItems_;
};

}  // namespace Corvane::Home::Popup
