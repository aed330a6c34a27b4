#pragma once
// The ball blitz's five popup-flow entries on the module asset, offered at "home_page_show" by the
// rows of config_client_flow_chance: the start popup once per run, the join rewards, the progress
// popup, the finished race's popup and the milestone rewards. Each clears its flag before its
// popup opens and calls `complete` once.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/strategy/art_tile_flow_chance_outlet.h"

namespace ZurActivityDivoVaruv {

class DivoVaruvFlowChancePlugin : public engine::Behaviour, public ArtTile::Outlet::IArtTileFlowChancePlugin {
public:
    bool NeedInteract() const override { return true; }
    void Show(std::function<void()> complete) override;

protected:
    virtual engine::Routine Run() = 0;

private:
    engine::Routine RunThenComplete(std::function<void()> complete);
};

class StartPopupFlowChancePlugin final : public DivoVaruvFlowChancePlugin {
public:
    std::string FlowName() const override { return "ShowDivoVaruvStartPopup"; }
    bool CanShow() const override;

protected:
    engine::Routine Run() override;
};

// The join rows are granted as the flag clears, then shown one after another: a popup closed
// any way loses nothing. Without the host the flag stays for a later turn.
class JoinRewardPopupFlowChancePlugin final : public DivoVaruvFlowChancePlugin {
public:
    std::string FlowName() const override { return "ShowDivoVaruvStartRewardPopup"; }
    bool CanShow() const override;

protected:
    engine::Routine Run() override;
};

class ProgressPopupFlowChancePlugin final : public DivoVaruvFlowChancePlugin {
public:
    std::string FlowName() const override { return "ShowDivoVaruvProgressPopup"; }
    bool CanShow() const override;

protected:
    engine::Routine Run() override;
};

class ProgressEndPopupFlowChancePlugin final : public DivoVaruvFlowChancePlugin {
public:
    std::string FlowName() const override { return "ShowDivoVaruvFinishedPopup"; }
    bool CanShow() const override;

protected:
    engine::Routine Run() override;
};

class RewardPopupFlowChancePlugin final : public DivoVaruvFlowChancePlugin {
public:
    std::string FlowName() const override { return "ShowDivoVaruvRewardPopup"; }
    bool CanShow() const override;

protected:
    engine::Routine Run() override;
};

}  // namespace ZurActivityDivoVaruv
