/*
 * Collects popup flow factories by activity type and turns them into items of the home flow
 * registry. Registering a factory just stores it in a process-wide static; Init later runs the
 * factories in FlowOrder, so one must be registered before Init to take part. The collect
 * animation enters the same registry through its own call.
 */
#include "activities/entrance/activity_view_flow_helper.h"

#include <algorithm>
#include <map>

#include "home/popup_stack/flow/flow_chance_manager.h"

namespace Corvane::Activity {

namespace {

using FlowChance::FlowChanceManager;

std::map<std::int32_t, ActivityViewFlowHelper::FlowFactory>& Factories() {
    // Created on first use, so a registration made during static initialisation of another source
    // file finds the map ready.
    static std::map<std::int32_t, ActivityViewFlowHelper::FlowFactory> factories;
    return factories;
}

ActivityViewFlowHelper::FlowFactory& LastFactory() {
    static ActivityViewFlowHelper::FlowFactory factory;
    return factory;
}

// Every value of the activity type enumeration.
constexpr std::int32_t kActivityTypes[] = {0, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 20, 30, 40, 50, 70, -1};

}  // namespace

void ActivityViewFlowHelper::RegisterPopupFlow(std::int32_t activityType, FlowFactory factory) {
    Factories()[activityType] = std::move(factory);
}

void ActivityViewFlowHelper::RegisterLastPopupFlow(FlowFactory factory) {
    LastFactory() = std::move(factory);
}

void ActivityViewFlowHelper::ClearPopupFlowsForTests() {
    Factories().clear();
    LastFactory() = nullptr;
}

std::vector<std::int32_t> ActivityViewFlowHelper::FlowOrder() {
    std::vector<std::int32_t> order(std::begin(kActivityTypes), std::end(kActivityTypes));
    // Compared as unsigned, -1 becomes 4294967295 and sorts after 70 instead of before 0.
    std::sort(order.begin(), order.end(), [](std::int32_t a, std::int32_t b) {
        return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b);
    });
    return order;
}

void ActivityViewFlowHelper::Init() {
    std::vector<std::unique_ptr<IActivityPopupFlow>> flows;
    // A type outside kActivityTypes, say 9, can be registered but is not visited here. An empty
    // factory or a null flow is skipped.
    for (std::int32_t type : FlowOrder())
        if (auto found = Factories().find(type); found != Factories().end() && found->second)
            if (auto flow = found->second()) flows.push_back(std::move(flow));
    if (LastFactory())
        if (auto flow = LastFactory()()) flows.push_back(std::move(flow));
    auto& registry = FlowChanceManager::Instance();
    // The flows die when Init returns, so the functions moved out of their items must not point
    // back into the flow object.
    for (const auto& flow : flows)
        for (auto& item : flow->GetFlowItems())
            registry.RegisterFlowItem(item.FlowName, std::move(item.FlowAction), std::move(item.CanDoFlow),
                                      item.NeedInteract);
}

void ActivityViewFlowHelper::RegisterIconCollectAnim(std::function<void(std::function<void()>)> doShow,
                                                     std::function<bool()> canShow) {
    FlowChanceManager::Instance().RegisterFlowItem("ShowActivityCollectAnimation", std::move(doShow),
                                                   std::move(canShow), false);
}

std::int32_t ActivityViewFlowHelper::GetIconCollectAnimPlayOrder(
    Entrance::Ui::ActivityEntranceLocation location, std::int32_t activityEntranceIndex) {
    using Entrance::Ui::ActivityEntranceLocation;
    // Right slot 2 gives 102 and left slot 1 gives 201; the groups stay apart as long as an index
    // is below 100.
    switch (location) {
        case ActivityEntranceLocation::Right:
            return activityEntranceIndex + RightActivityIconPlayOrderBase;
        case ActivityEntranceLocation::Left:
            return activityEntranceIndex + LeftActivityIconPlayOrderBase;
        default:
            return activityEntranceIndex + TopActivityIconPlayOrderBase;
    }
}

}  // namespace Corvane::Activity
