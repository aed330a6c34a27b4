#pragma once
// The card module's logic script, on the module asset "Packages/zur.card/Assets/Prefab/
// ZurCard.prefab". Its open adds the host components it is handed, loads the card record,
// builds the data and screen entries and fills the card-pack service and the card tab's mark with
// the module's; destroyed, it puts the stand-ins back (unless a newer module has taken the slots).
//
// The asset's children "Config", "Dependence" and "DataLogic" (or others its fields name) take
// the configuration, the host components, and the saver with the data systems; a missing child
// is made. Main thread only.
#include <memory>
#include <string>

#include "cards/i_card_logic_script.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace ZurCard::DataSystem {
class DataSystemEntry;
}
namespace ZurCard::LogicSystem {
class LogicSystemEntry;
class CardPackService;
}  // namespace ZurCard::LogicSystem
namespace Corvane::Cards {
class ICardUnreadController;
}

namespace ZurCard {

class CardLogicScript final : public engine::Behaviour, public Corvane::Cards::ICardLogicScript {
public:
    static constexpr const char* ComponentName = "CardLogicScript";
    // Makes the component known to view assets.
    static void Register();

    CardLogicScript();
    ~CardLogicScript() override;

    // `data` holds the component types under "tile_durnel_type", "tile_reward_type" and
    // "config_type"; a missing one fails the open (std::invalid_argument).
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;

    IDataSystemEntry* DataSystemEntry() override;
    ILogicSystemEntry* LogicSystemEntry() override;

    std::string configGoName = "Config";
    std::string dependenceGoName = "Dependence";
    std::string dataLogicGoName = "DataLogic";

protected:
    void OnDestroy() override;

private:
    engine::GameObject& Child(const std::string& name);
    void Release();
    void OnCardDataChange();

    std::unique_ptr<DataSystem::DataSystemEntry> _dataSystemEntry;
    std::unique_ptr<LogicSystem::LogicSystemEntry> _logicSystemEntry;
    std::shared_ptr<LogicSystem::CardPackService> _cardPackService;
    std::shared_ptr<Corvane::Cards::ICardUnreadController> _unreadController;
};

}  // namespace ZurCard
