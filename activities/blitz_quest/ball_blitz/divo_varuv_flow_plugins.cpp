/*
 * Decides which of the event's popups are due and runs them. CanShow answers from saved flags or
 * from the race logic, and the shared Show starts Run as a routine and reports completion after
 * it. Where a flag makes a popup due, Run clears it before opening anything, so a popup that is
 * cut short is not offered again by the same flag. Rewards are granted either here, for joining,
 * or by the race logic, for milestones.
 */
#include "activities/blitz_quest/ball_blitz/divo_varuv_flow_plugins.h"

#include <memory>
#include <utility>
#include <vector>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_popups.h"
#include "core/log/log_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/host/i_zur_tile_temp.h"

namespace ZurActivityDivoVaruv {

namespace {

using ZurActivityDivoVaruvInterface::Scheme;

// Looked up at each call instead of being stored, because the module can be destroyed and opened
// again. The result may be null and callers test it.
DivoVaruvMainLogic* Logic() {
    return Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvMainLogic>(false);
}

ZurTile::IZurTileTemp* Host() {
    return Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
}

}  // namespace

// Returns at once; the popup goes on as a routine of this behaviour, and `complete` is called from
// there.
void DivoVaruvFlowChancePlugin::Show(std::function<void()> complete) {
    StartRoutine(RunThenComplete(std::move(complete)));
}

// `complete` runs after Run has ended, including when Run gives up early, such as for a missing
// host. A caller waiting to go on to its next step is therefore not stuck.
engine::Routine DivoVaruvFlowChancePlugin::RunThenComplete(std::function<void()> complete) {
    engine::Routine run = Run();
    co_yield std::move(run);
    if (complete) complete();
}

bool StartPopupFlowChancePlugin::CanShow() const {
    auto* logic = Logic();
    return logic && logic->CheckActivityAvailable() && logic->NeedColdStartShowStartPage &&
           !Scheme().HasJoin.As();
}

engine::Routine StartPopupFlowChancePlugin::Run() {
    // This flag lives in the logic object and not in the saved record, and is dropped before the
    // popup opens so that CanShow turns false straight away.
    if (auto* logic = Logic()) logic->NeedColdStartShowStartPage = false;
    engine::Routine open =
        OpenModuleScript("ZurActivityDivoVaruv.StartPopupFlowChancePlugin.Show", StartPopupPath, false);
    co_yield std::move(open);
}

bool JoinRewardPopupFlowChancePlugin::CanShow() const {
    return Scheme().JoinRewardNeedShowFlow.As();
}

engine::Routine JoinRewardPopupFlowChancePlugin::Run() {
    auto* host = Host();
    // Tested before the flag is cleared: with no host the flag stays set, and CanShow offers the
    // reward again later.
    if (!host) {
        Basic::Log::LogManager::LogFatal("DivoVaruv join reward: no host API; the reward waits", nullptr,
                                         "Activity", "P1");
        co_return;
    }
    // Cleared before anything is granted, so a second run does not pay the same reward again.
    Scheme().JoinRewardNeedShowFlow.Set(nullptr, false);
    auto* config = Config();
    const auto rows =
        config ? config->PvpItems() : std::vector<ZurActivityDivoVaruvInterface::PvpRewardData>{};
    // Taken from the last row, so it is the highest id only while the config lists its rows in
    // rising order.
    const std::int32_t highest = rows.empty() ? 0 : rows.back().Id;
    const std::int32_t loopId = Scheme().LoopId.As();
    std::vector<std::string> shown;
    // Granted in this turn, before any popup: closing a popup cannot lose it.
    for (const auto& row : rows) {
        // Rows with TaskIndex 0 are the joining rewards; rows with another index or with nothing
        // to give are passed over. Rows with indexes 0, 1 and 0, all with assets, lead to two
        // grants and two popups.
        if (row.TaskIndex != 0 || row.AssetList.empty()) continue;
        host->ClaimReward(row.AssetList, DivoVaruvConst::RewardReason);
        if (auto* logic = Logic()) logic->ReportActivityTaskGetReward(loopId, row.TaskIndex, highest, 0, -1);
        shown.push_back(row.AssetList);
    }
    for (const auto& reward : shown) {
        engine::Routine popup = host->OpenCommonRewardPopup(
            DivoVaruvTexts::JoinRewardTitle, 0, DivoVaruvConst::RewardButtonTextId, reward, nullptr, nullptr);
        // Each popup is waited for before the next one opens, so several rewards are shown in
        // turn.
        co_yield std::move(popup);
    }
}

bool ProgressPopupFlowChancePlugin::CanShow() const {
    return Scheme().NeedShowFlow.As();
}

engine::Routine ProgressPopupFlowChancePlugin::Run() {
    Scheme().NeedShowFlow.Set(nullptr, false);
    engine::Routine open =
        OpenModuleScript("ZurActivityDivoVaruv.ProgressPopupFlowChancePlugin.Show", ProgressPopupPath, false);
    co_yield std::move(open);
}

bool ProgressEndPopupFlowChancePlugin::CanShow() const {
    auto* logic = Logic();
    return logic && logic->CheckJoinedActivityFinished();
}

// Opens the same popup as the progress plug-in, so NeedShowFlow is cleared here too. Otherwise
// that plug-in would find its flag still set and show the popup a second time.
engine::Routine ProgressEndPopupFlowChancePlugin::Run() {
    Scheme().NeedShowFlow.Set(nullptr, false);
    engine::Routine open = OpenModuleScript("ZurActivityDivoVaruv.ProgressEndPopupFlowChancePlugin.Show",
                                            ProgressPopupPath, false);
    co_yield std::move(open);
}

bool RewardPopupFlowChancePlugin::CanShow() const {
    auto* logic = Logic();
    if (!logic) return false;
    const auto list = logic->GetLastToCurPveTaskList();
    // More than one entry means that at least one milestone was passed since the last payment. A
    // single entry counts only when its state is Complete: UnComplete has earned nothing yet, and
    // Received is already paid. An empty list gives false.
    return list.size() > 1 || (list.size() == 1 && list.front() &&
                               logic->GetPveState(list.front()->Id) == DivoVaruvTaskState::Complete);
}

// The logic is looked up again because it may have gone since CanShow. Paying and showing are left
// to it, and this routine ends when that one does.
engine::Routine RewardPopupFlowChancePlugin::Run() {
    auto* logic = Logic();
    if (!logic) co_return;
    engine::Routine pay = logic->GetShowPveReward();
    co_yield std::move(pay);
}

}  // namespace ZurActivityDivoVaruv
