/*
 * Keeps two registries of named items and turns them into an ordered list of steps for a chance.
 * Table rows and script answers each give steps, both built by MakeStep(), and
 * GetFlowActionsByChance() joins them, thins out the groups, may lift the input block and sorts.
 * Items are looked up while the list is built, so they must be registered before that. Each step
 * carries its own copy of the item's action, so registering a name again does not change steps
 * already handed out.
 */
#include "home/popup_stack/flow/flow_chance_manager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/component/router.h"
#include "core/log/log_manager.h"
#include "core/logic/convert.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "modules/context/zur_context.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"

namespace Corvane::FlowChance {

namespace {

using RuvelConvert::Convert;

// A value of another type counts as missing, so a number where text is expected ends up as the
// caller's empty default.
std::optional<std::string> TextOf(const Logic::Object& value) {
    if (value.Is<std::string>()) return *value.As<std::string>();
    return std::nullopt;
}

// Calls Complete() on the step while it lives.
std::function<void()> CompleteOf(Infrastructure::Flow::FlowAction& step) {
    // Held weakly so that a feature which keeps the callback does not keep the step alive; a call
    // after the step is gone does nothing. The step must be owned by a shared_ptr, or the weak
    // pointer is empty from the start.
    std::weak_ptr<Infrastructure::Flow::FlowAction> weak = step.weak_from_this();
    return [weak] {
        if (auto alive = weak.lock()) alive->Complete();
    };
}

}  // namespace

void FlowChanceManager::RegisterFlowItem(const std::string& flowName, ItemAction action,
                                         std::function<bool()> canShow, bool needInteract) {
    if (!canShow) throw std::invalid_argument("canShow == null, actionName: " + flowName);
    items_[flowName] = FlowItem{std::move(action), std::move(canShow), needInteract};
}

void FlowChanceManager::RegisterFlowItem(const std::string& flowName, LuaItemAction action,
                                         bool needInteract) {
    luaItems_[flowName] = LuaFlowItem{std::move(action), needInteract};
}

// The pointer stays valid while other names are added, since std::map does not move its elements.
// Registering the same name again overwrites the item it points to.
const FlowChanceManager::FlowItem* FlowChanceManager::FindFlowItem(const std::string& flowName) const {
    auto found = items_.find(flowName);
    return found == items_.end() ? nullptr : &found->second;
}

const FlowChanceManager::LuaFlowItem* FlowChanceManager::FindLuaFlowItem(const std::string& flowName) const {
    auto found = luaItems_.find(flowName);
    return found == luaItems_.end() ? nullptr : &found->second;
}

// Input is blocked exactly when the step needs no interaction. With the default time-out,
// needInteract false gives a blocked step with a 10 second limit, and true gives neither block nor
// limit.
FlowChanceManager::StepPtr FlowChanceManager::MakeStep(std::int32_t priority, bool needInteract,
                                                       std::string group, std::string name) {
    auto step = std::make_shared<FlowAction>(priority, needInteract, std::move(group));
    step->SetName(std::move(name));
    step->SetDisableInteraction(!needInteract);
    // A step the player does not wait on must not hold the flow (and its input block) for ever.
    if (!needInteract && noInteractTimeout_ > 0) step->SetTimeoutForNextAction(noInteractTimeout_);
    return step;
}

// Steps come out in table order, with rows of other chances, unregistered actions and refused
// conditions left out. The condition is asked now, while the list is built, and not again when the
// step starts.
std::vector<FlowChanceManager::StepPtr> FlowChanceManager::GetFlowActionsInTable(const std::string& chance) {
    std::vector<StepPtr> steps;
    auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigClientFlowChanceRawMeta>();
    if (!rows) return steps;
    for (const auto& row : *rows) {
        if (!row || row->Chance != chance) continue;
        const FlowItem* item = FindFlowItem(row->Action);
        if (!item || !item->canShow) continue;
        bool can = false;
        try {
            can = item->canShow();
        } catch (...) {
            Basic::Log::LogManager::LogFatal("Flow condition failed: " + row->Action,
                                             std::current_exception(), "Flow", "P1");
            continue;
        }
        if (!can) continue;
        auto step = MakeStep(row->Priority, item->needInteract, row->ActionGroup, row->Action);
        // Copied out of the registry because the step may start long after this call, when the
        // item could have been replaced.
        ItemAction action = item->action;
        step->SetStart([action](Infrastructure::Flow::FlowAction& self) {
            if (action) action(CompleteOf(self));
        });
        steps.push_back(std::move(step));
    }
    return steps;
}

// A source set with SetScriptSource() replaces the whole request, and what it throws goes straight
// to the caller. Otherwise the routed request is waited for, for at most ScriptWaitSeconds.
Logic::Object FlowChanceManager::AskScript(const std::string& chance) {
    if (scriptSource_) return scriptSource_(chance);
    struct Answer {
        bool arrived = false;
        bool wanted = true;
        Logic::Object value;
        std::exception_ptr error;
    };
    // Shared with the reply callback, which may still be called after this function has returned;
    // a plain local would be gone by then.
    auto answer = std::make_shared<Answer>();
    auto request =
        RouterCore::Router::Root().Send(std::make_shared<Zur::ZurContext>(), FlowActionRoute,
                                        Logic::Object(Logic::Dictionary{{"chance", chance}}),
                                        [answer](const Logic::Object& value, std::exception_ptr error) {
                                            if (!answer->wanted) return;
                                            answer->arrived = true;
                                            answer->value = value;
                                            answer->error = std::move(error);
                                        });
    RuvelCoroutine::WaitBlockForSeconds(std::move(request), ScriptWaitSeconds, nullptr);
    // A later answer is not for this list.
    answer->wanted = false;
    // An error wins over any value that came with it. Without an answer in time the result is a
    // null object, which the caller turns into no steps.
    if (answer->error) std::rethrow_exception(answer->error);
    return answer->arrived ? answer->value : Logic::Object();
}

std::vector<FlowChanceManager::StepPtr> FlowChanceManager::GetFlowActionsInLua(const std::string& chance) {
    std::vector<StepPtr> steps;
    // Other chances leave here and so never pay for the blocking wait in AskScript().
    if (chance != FlowChanceConst::HomePageShow) return steps;
    Logic::Object answer;
    try {
        answer = AskScript(chance);
    } catch (...) {
        // A failed request costs only the script's steps; those from the table are still used.
        engine::Debug::LogError("Expect an Array: " + engine::ExceptionMessage(std::current_exception()));
        return steps;
    }
    if (answer.IsNull() || !Convert::IsArray(answer)) return steps;
    Convert::EachArray(answer, [&](const Logic::Object& element) {
        if (auto step = ParseScriptStep(chance, element)) steps.push_back(std::move(step));
        return true;
    });
    return steps;
}

// Turns one element of the script's array into a step, or returns null when it has to be skipped.
// It needs a non-empty action name and rule, a registered item, and a table row with the same
// chance and action, so the script cannot bring in an action the table does not list for this
// chance.
FlowChanceManager::StepPtr FlowChanceManager::ParseScriptStep(const std::string& chance,
                                                              const Logic::Object& element) {
    const std::string popupScene = TextOf(Convert::Get(element, "popup_scene")).value_or("");
    const std::string actionName = TextOf(Convert::Get(element, "action_name")).value_or("");
    const std::string rule = TextOf(Convert::Get(element, "rule")).value_or("");
    const Logic::Object param = Convert::Get(element, "param");
    const std::int32_t priority = Convert::IntValue(Convert::Get(element, "priority"));
    if (actionName.empty() || rule.empty()) return nullptr;

    const FlowItem* plain = FindFlowItem(actionName);
    // A name found in both registries is taken as the plain item.
    const LuaFlowItem* scripted = plain ? nullptr : FindLuaFlowItem(actionName);
    if (!plain && !scripted) return nullptr;
    auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigClientFlowChanceRawMeta>();
    if (!rows) return nullptr;
    auto row = std::find_if(rows->begin(), rows->end(), [&](const auto& r) {
        return r && r->Chance == chance && r->Action == actionName;
    });
    if (row == rows->end()) return nullptr;

    // The priority comes from the script, while the exclusive group comes from the table row.
    auto step = MakeStep(priority, plain ? plain->needInteract : scripted->needInteract, (*row)->ActionGroup,
                         actionName);
    if (plain) {
        ItemAction action = plain->action;
        step->SetStart([action](Infrastructure::Flow::FlowAction& self) {
            if (action) action(CompleteOf(self));
        });
    } else {
        LuaItemAction action = scripted->action;
        // Only script-driven items receive these parameters; a plain item's action takes none.
        // They are captured by value because the element is gone when the step starts.
        FlowLuaParam lua{popupScene, actionName, rule, param};
        step->SetStart([action, lua](Infrastructure::Flow::FlowAction& self) {
            if (action) action(lua, CompleteOf(self));
        });
    }
    return step;
}

// Table steps go in before script steps, and that order settles ties further down.
std::vector<FlowChanceManager::StepPtr> FlowChanceManager::GetFlowActionsByChance(const std::string& chance) {
    std::vector<StepPtr> list = GetFlowActionsInTable(chance);
    for (auto& step : GetFlowActionsInLua(chance)) list.push_back(std::move(step));

    // Of each exclusive group only its lowest priority stays, at the place of the group's end.
    std::vector<std::string> groups;
    // Collects each group name once. Steps without a group are not exclusive and all stay.
    for (const auto& step : list)
        if (!step->ActionGroup.empty() &&
            std::find(groups.begin(), groups.end(), step->ActionGroup) == groups.end())
            groups.push_back(step->ActionGroup);
    for (const std::string& group : groups) {
        std::vector<StepPtr> members;
        for (const auto& step : list)
            if (step->ActionGroup == group) members.push_back(step);
        // Stable, so at equal priority the earlier step wins. A group with 5 from the table and
        // then 2 and 2 from the script keeps the first 2.
        std::stable_sort(members.begin(), members.end(),
                         [](const StepPtr& a, const StepPtr& b) { return a->Priority < b->Priority; });
        std::erase_if(list, [&group](const StepPtr& step) { return step->ActionGroup == group; });
        // There is at least one member, because the name was collected from this list and the
        // other rounds erase only their own groups.
        list.push_back(members.front());
    }

    const bool canSkip = Config::ClientConfig::GameBoolValue(CanSkipKey, false);
    // Asked after the groups are thinned, so a dropped step that needed interaction no longer
    // counts. Only the input block is lifted; the time-outs stay.
    if (canSkip && std::none_of(list.begin(), list.end(), [](const StepPtr& s) { return s->NeedInteract; }))
        for (auto& step : list) step->SetDisableInteraction(false);

    // Equal priorities keep their order, and group winners were moved to the end. With B (in a
    // group), A and C all at priority 3, the result is A, C, B.
    std::stable_sort(list.begin(), list.end(),
                     [](const StepPtr& a, const StepPtr& b) { return a->Priority < b->Priority; });
    return list;
}

}  // namespace Corvane::FlowChance
