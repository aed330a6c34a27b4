/*
 * Finds popup plug-ins among the components of the bootstrap root and turns each into an item of
 * the flow-chance manager. Awake starts one wait per plug-in kind; each notice passes the new
 * plug-ins to RegisterPlain or RegisterScripted, which wrap them in callbacks. Those callbacks
 * hold a raw plug-in pointer beside a Ref to its component, and must test the Ref before they
 * touch the pointer.
 */
#include "modules/strategy/art_tile_flow_chance_outlet.h"

#include <utility>
#include <vector>

#include "engine/ref.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/story_acts.h"
#include "shop/iap_manager.h"

namespace Corvane::AppBootstrap {

namespace {

using ArtTile::Outlet::IArtTileFlowChancePlugin;
using ArtTile::Outlet::IArtTileLuaFlowChancePlugin;
using FlowChance::FlowChanceManager;

// The plug-in interfaces do not derive from Component, so this casts across to the component that
// implements them. An object that is no component gives a null Ref, and the callbacks below then
// pass it over.
template <class T>
engine::Ref<engine::Component> OwnerOf(T* plugin) {
    return engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(plugin));
}

// The name and NeedInteract are read once, here; CanShow is asked anew each time. If the owner is
// gone, onComplete still runs, since the flow would otherwise wait for a popup that never opens.
void RegisterPlain(IArtTileFlowChancePlugin* plugin) {
    auto owner = OwnerOf(plugin);
    FlowChanceManager::Instance().RegisterFlowItem(
        plugin->FlowName(),
        [owner, plugin](std::function<void()> onComplete) {
            if (owner)
                plugin->Show(std::move(onComplete));
            else if (onComplete)
                onComplete();
        },
        [owner, plugin] { return owner && plugin->CanShow(); }, plugin->NeedInteract());
}

void RegisterScripted(IArtTileLuaFlowChancePlugin* plugin) {
    auto owner = OwnerOf(plugin);
    FlowChanceManager::Instance().RegisterFlowItem(
        plugin->FlowName(),
        [owner, plugin](const FlowChanceManager::FlowLuaParam& param, std::function<void()> finished) {
            if (!owner) {
                if (finished) finished();
                return;
            }
            if (param.Action == "ShowPiggyBankInfo")
                if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(Zur::PiggyBankParam{param.Rule});
            Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene", param.PopupScene);
            Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene_rule", param.Rule);
            // The reasons are cleared before finished runs: if finished starts another popup at
            // once, clearing afterwards would wipe the reasons that popup has just set.
            plugin->Show([finished = std::move(finished)] {
                Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene", "");
                Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene_rule", "");
                if (finished) finished();
            });
        },
        plugin->NeedInteract());
}

}  // namespace

void ArtTileFlowChanceOutlet::Awake() {
    engine::Ref<ArtTileFlowChanceOutlet> self(this);
    // Each notice lists every plug-in so far: only those past the count are new.
    _stopPlain = Assets::Bootstrap::WaitComponentsInChildren<IArtTileFlowChancePlugin>(
        [self](const std::vector<IArtTileFlowChancePlugin*>& plugins) {
            if (!self) return;
            // With 2 plug-ins in the first notice, indexes 0 and 1 are registered; a second notice
            // with 3 registers index 2 alone. This relies on new plug-ins being added at the end
            // of the list.
            for (std::size_t i = self->_registered; i < plugins.size(); ++i) RegisterPlain(plugins[i]);
            if (plugins.size() > self->_registered) self->_registered = plugins.size();
        });
    _stopLua = Assets::Bootstrap::WaitComponentsInChildren<IArtTileLuaFlowChancePlugin>(
        [self](const std::vector<IArtTileLuaFlowChancePlugin*>& plugins) {
            if (!self) return;
            for (std::size_t i = self->_registeredLua; i < plugins.size(); ++i) RegisterScripted(plugins[i]);
            if (plugins.size() > self->_registeredLua) self->_registeredLua = plugins.size();
        });
}

// Ends both waits, then drops the stop functions so that a second call does nothing. Items already
// registered are not taken back here; their owner test covers plug-ins that are gone.
void ArtTileFlowChanceOutlet::OnDestroy() {
    if (_stopPlain) _stopPlain();
    if (_stopLua) _stopLua();
    _stopPlain = nullptr;
    _stopLua = nullptr;
}

}  // namespace Corvane::AppBootstrap
