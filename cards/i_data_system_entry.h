#pragma once
// The card module's data side as the rest of the module and its screens reach it: the host's
// configuration, attribute store and reward APIs and the seven data systems. The running module
// owns them all; a pointer lives as long as the module.
namespace ZurCard {
class IConfig;
}
namespace ZurTile {
class ITileDurnel;
class ITileReward;
}  // namespace ZurTile
namespace ZurCard::DataSystem {
class CardDataQuerySystem;
class CardUserEventSystem;
class CardDebugSystem;
class CardDataManageSystem;
class CardPackRewardSystem;
class CardReportSystem;
}  // namespace ZurCard::DataSystem

namespace ZurCard {

class IDataSystemEntry {
public:
    virtual ~IDataSystemEntry() = default;

    virtual IConfig* Config() = 0;
    virtual ZurTile::ITileDurnel* TileDurnel() = 0;
    virtual ZurTile::ITileReward* TileReward() = 0;
    virtual DataSystem::CardDataQuerySystem* QuerySystem() = 0;
    virtual DataSystem::CardUserEventSystem* UserEventSystem() = 0;
    virtual DataSystem::CardDebugSystem* DebugSystem() = 0;
    virtual DataSystem::CardDataManageSystem* DataManageSystem() = 0;
    virtual DataSystem::CardPackRewardSystem* PackRewardSystem() = 0;
    virtual DataSystem::CardReportSystem* ReportSystem() = 0;
};

}  // namespace ZurCard
