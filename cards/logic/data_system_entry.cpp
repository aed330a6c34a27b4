/*
 * Builds the data side of the card module in one constructor: look up the host components, check
 * the saver, then collect the systems. A missing component or an unloaded record throws before the
 * first system is added. AddSystem passes this entry to a new system through Init while
 * construction is still going on, so the order of the calls decides what a system can already
 * reach.
 */
#include "cards/logic/data_system_entry.h"

#include <stdexcept>

#include "cards/i_card_config.h"
#include "cards/logic/card_data_manage_system.h"
#include "cards/logic/card_data_query_system.h"
#include "cards/logic/card_data_saver.h"
#include "cards/logic/card_debug_system.h"
#include "cards/logic/card_pack_reward_system.h"
#include "cards/logic/card_report_system.h"
#include "cards/logic/card_user_event_system.h"
#include "cards/logic/data_repair_system.h"
#include "engine/game_object.h"
#include "modules/host/i_tile_reward.h"

namespace ZurCard::DataSystem {

namespace {

template <class T>
T* Need(engine::GameObject& object, const char* what) {
    T* found = object.GetComponent<T>();
    if (!found) throw std::logic_error(object.Name() + " has no " + what);
    return found;
}

}  // namespace

template <class T>
T* DataSystemEntry::AddSystem(engine::GameObject& dataLogicGo) {
    // An instance found here skips Init, so it stays as its first Init left it.
    if (T* there = dataLogicGo.GetComponent<T>()) return there;
    T* added = dataLogicGo.AddComponent<T>();
    // A system sees only the pointers assigned so far: the report system, third in line, finds the
    // manage and pack reward systems set, but the query and debug pointers still null.
    added->Init(*this);
    return added;
}

DataSystemEntry::DataSystemEntry(engine::GameObject& configGo, engine::GameObject& dependenceGo,
                                 engine::GameObject& dataLogicGo) {
    _config = Need<IConfig>(configGo, "card configuration");
    _tileDurnel = Need<ZurTile::ITileDurnel>(dependenceGo, "attribute store");
    _tileReward = Need<ZurTile::ITileReward>(dependenceGo, "reward API");
    auto* saver = Need<CardDataSaver>(dataLogicGo, "card record saver");
    if (!saver->IsInitialized()) throw std::logic_error("the card record is not loaded");
    _dataManageSystem = AddSystem<CardDataManageSystem>(dataLogicGo);
    _packRewardSystem = AddSystem<CardPackRewardSystem>(dataLogicGo);
    _reportSystem = AddSystem<CardReportSystem>(dataLogicGo);
    _userEventSystem = AddSystem<CardUserEventSystem>(dataLogicGo);
    _querySystem = AddSystem<CardDataQuerySystem>(dataLogicGo);
    _debugSystem = AddSystem<CardDebugSystem>(dataLogicGo);
    // Last: the repair adds cards through the systems above.
    AddSystem<DataRepairSystem>(dataLogicGo);
}

}  // namespace ZurCard::DataSystem
