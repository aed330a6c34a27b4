#pragma once
// The card module's data entry: the host components and the seven data systems on the module's
// data object. Systems already on the object are used as they are, so a second open of the same
// objects neither adds nor initialises them again.
#include "cards/i_data_system_entry.h"

namespace engine {
class GameObject;
}

namespace ZurCard::DataSystem {

class DataSystemEntry final : public IDataSystemEntry {
public:
    // std::logic_error when an object lacks its host component or the data object its loaded
    // saver.
    DataSystemEntry(engine::GameObject& configGo, engine::GameObject& dependenceGo,
                    engine::GameObject& dataLogicGo);

    IConfig* Config() override { return _config; }
    ZurTile::ITileDurnel* TileDurnel() override { return _tileDurnel; }
    ZurTile::ITileReward* TileReward() override { return _tileReward; }
    CardDataQuerySystem* QuerySystem() override { return _querySystem; }
    CardUserEventSystem* UserEventSystem() override { return _userEventSystem; }
    CardDebugSystem* DebugSystem() override { return _debugSystem; }
    CardDataManageSystem* DataManageSystem() override { return _dataManageSystem; }
    CardPackRewardSystem* PackRewardSystem() override { return _packRewardSystem; }
    CardReportSystem* ReportSystem() override { return _reportSystem; }

private:
    template <class T>
    T* AddSystem(engine::GameObject& dataLogicGo);

    IConfig* _config = nullptr;
    ZurTile::ITileDurnel* _tileDurnel = nullptr;
    ZurTile::ITileReward* _tileReward = nullptr;
    CardDataQuerySystem* _querySystem = nullptr;
    CardUserEventSystem* _userEventSystem = nullptr;
    CardDebugSystem* _debugSystem = nullptr;
    CardDataManageSystem* _dataManageSystem = nullptr;
    CardPackRewardSystem* _packRewardSystem = nullptr;
    CardReportSystem* _reportSystem = nullptr;
};

}  // namespace ZurCard::DataSystem
