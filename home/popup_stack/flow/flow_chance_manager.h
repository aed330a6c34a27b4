#pragma once
// The registry of flow items and the queue of steps for a named moment ("chance"). Features
// register items by name: an action that shows something and calls back when it has ended,
// with a condition, or a variant whose action takes the parameters a strategy script chose.
// "config_client_flow_chance" says which items belong to which chance, with a priority and an
// exclusive group; for "home_page_show" the strategy script ("pm://pm.iap.strategy/
// flow_action.lua") may add more.
//
//   FlowChanceManager::Instance().RegisterFlowItem("ShowUserSurveyPopup", show, canShow, true);
//   for (auto& step : FlowChanceManager::Instance().GetFlowActionsByChance("home_page_show"))
//       executor.AppendFlow(step);
//
// Steps that need no interaction get a time-out (NoInteractTimeoutSeconds), so one that never
// calls back cannot hold the flow and its input block. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/pattern/singleton.h"
#include "home/popup_stack/flow/flow_action.h"

namespace Corvane::FlowChance {

struct FlowChanceConst {
    static constexpr const char* HomePageShow = "home_page_show";
    static constexpr const char* ShowUserSurveyPopup = "ShowUserSurveyPopup";
    static constexpr const char* ShowDiskFullPopup = "ShowDiskFullPopup";
    static constexpr const char* ShowLevelFinishReward = "ShowLevelFinishReward";
    static constexpr const char* ShowMiniGameReward = "ShowMiniGameReward";
    static constexpr const char* ShowMainStoryReward = "ShowMainStoryReward";
    static constexpr const char* ShowPiggyBankInfo = "ShowPiggyBankInfo";
    static constexpr const char* ShowRemoveAdPopup = "ShowRemoveAdPopup";
    static constexpr const char* ShowWeekendDeal = "ShowWeekendDeal";
};

// One step of a chance's queue.
class FlowAction : public Infrastructure::Flow::FlowAction {
public:
    FlowAction(std::int32_t priority, bool needInteract, std::string actionGroup)
        : Priority(priority), NeedInteract(needInteract), ActionGroup(std::move(actionGroup)) {}

    std::int32_t Priority = 0;
    bool NeedInteract = false;
    std::string ActionGroup;
};

class FlowChanceManager : public QxLib::Basic::Pattern::Singleton<FlowChanceManager> {
public:
    static constexpr const char* FlowActionRoute = "pm://pm.iap.strategy/flow_action.lua";
    static constexpr const char* CanSkipKey = "home_show_action_canskip";
    static constexpr float ScriptWaitSeconds = 0.3f;
    static constexpr float DefaultNoInteractTimeoutSeconds = 10;

    // The script parameters of a script-driven item.
    struct FlowLuaParam {
        std::string PopupScene;
        std::string Action;
        std::string Rule;
        Logic::Object Param;
    };
    using ItemAction = std::function<void(std::function<void()> onComplete)>;
    using LuaItemAction = std::function<void(const FlowLuaParam& param, std::function<void()> onComplete)>;

    struct FlowItem {
        ItemAction action;
        std::function<bool()> canShow;
        bool needInteract = false;
    };
    struct LuaFlowItem {
        LuaItemAction action;
        bool needInteract = false;
    };
    using StepPtr = std::shared_ptr<FlowAction>;

    FlowChanceManager() = default;

    // Registers or replaces the named item; a missing condition throws std::invalid_argument
    // "canShow == null, actionName: " and the name, and stores nothing.
    void RegisterFlowItem(const std::string& flowName, ItemAction action, std::function<bool()> canShow,
                          bool needInteract);
    // Registers or replaces the named script-driven item.
    void RegisterFlowItem(const std::string& flowName, LuaItemAction action, bool needInteract);

    const FlowItem* FindFlowItem(const std::string& flowName) const;
    const LuaFlowItem* FindLuaFlowItem(const std::string& flowName) const;

    // The table's steps and the script's, one per exclusive group (its lowest priority), sorted
    // by ascending priority; new step objects at each call. A condition that throws is logged
    // ("Flow", "P1") and drops its step only.
    std::vector<StepPtr> GetFlowActionsByChance(const std::string& chance);

    // The time-out of steps that need no interaction; 0 or less: none.
    void SetNoInteractTimeoutSeconds(float seconds) { noInteractTimeout_ = seconds; }
    float NoInteractTimeoutSeconds() const { return noInteractTimeout_; }

    // Replaces the script request (tests; the component router by default): answers the
    // chance's array, or throws.
    using ScriptSource = std::function<Logic::Object(const std::string& chance)>;
    void SetScriptSource(ScriptSource source) { scriptSource_ = std::move(source); }

private:
    std::vector<StepPtr> GetFlowActionsInTable(const std::string& chance);
    std::vector<StepPtr> GetFlowActionsInLua(const std::string& chance);
    StepPtr ParseScriptStep(const std::string& chance, const Logic::Object& element);
    StepPtr MakeStep(std::int32_t priority, bool needInteract, std::string group, std::string name);
    Logic::Object AskScript(const std::string& chance);

    std::map<std::string, FlowItem> items_;
    std::map<std::string, LuaFlowItem> luaItems_;
    float noInteractTimeout_ = DefaultNoInteractTimeoutSeconds;
    ScriptSource scriptSource_;
};

}  // namespace Corvane::FlowChance
