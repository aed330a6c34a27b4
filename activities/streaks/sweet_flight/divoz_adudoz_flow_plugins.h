/*
 * Shares one path between two popup plugins: the base checks the config and Due(), opens the
 * prefab at LogicPath() with OpenData(), and calls the completion once the open has answered or
 * ended. The derived classes supply only the condition, the names, the path and the data.
 */
#pragma once
// The vivud oredaz's two popup-flow entries: the main popup while progress changed or a run
// just started, the reward popup while the run settles; each behind its client switch, offered at
// "home_page_show" by the rows of config_client_flow_chance.
#include <functional>
#include <string>

#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/strategy/art_tile_flow_chance_outlet.h"

namespace ZurActivityDivozAdudoz {

// Also the popup path the home icon gives out, so a change here moves both.
inline constexpr const char* ShowMainPopupLogicPath =
    "Packages/zur.activity.vivud.oredaz/Assets/Zur/ShowMainPopupLogic.prefab";
inline constexpr const char* ShowRewardPopupLogicPath =
    "Packages/zur.activity.vivud.oredaz/Assets/Zur/ShowRewardPopupLogic.prefab";

class DivozAdudozFlowChancePluginBase : public engine::Behaviour,
                                        public ArtTile::Outlet::IArtTileFlowChancePlugin {
public:
    bool CanShow() const override;
    bool NeedInteract() const override { return true; }
    // The flow goes on only when complete is called; the routine clears it before calling it, so
    // it runs at most once.
    void Show(std::function<void()> complete) override;

protected:
    // CanShow calls this only once a config is present and enabled, so overrides may use Config()
    // unchecked.
    virtual bool Due() const = 0;
    // Names the plugin in the fatal log when an open fails.
    virtual std::string RouteName() const = 0;
    virtual const char* LogicPath() const = 0;
    virtual Logic::Object OpenData() const = 0;

private:
    engine::Routine OpenLogicPrefab(std::function<void()> complete);
};

class DivozAdudozShowMainPopupFlowChancePlugin final : public DivozAdudozFlowChancePluginBase {
public:
    std::string FlowName() const override { return "ShowDivozAdudozStatusPopup"; }

protected:
    bool Due() const override;
    std::string RouteName() const override { return "DivozAdudozShowMainPopupFlowChancePlugin"; }
    const char* LogicPath() const override { return ShowMainPopupLogicPath; }
    Logic::Object OpenData() const override { return false; }
};

class DivozAdudozShowRewardPopupFlowChancePlugin final : public DivozAdudozFlowChancePluginBase {
public:
    std::string FlowName() const override { return "ShowDivozAdudozRewardPopup"; }

protected:
    bool Due() const override;
    std::string RouteName() const override { return "DivozAdudozShowRewardPopupFlowChancePlugin"; }
    const char* LogicPath() const override { return ShowRewardPopupLogicPath; }
    Logic::Object OpenData() const override { return true; }
};

}  // namespace ZurActivityDivozAdudoz
