#pragma once
// The card module's screen entry: makes the card screens' controllers by interface, opens a
// book's card list on "EventShowCardListPopup" of the root emitter, and requests card pictures
// ahead whenever the player's level changes. Release takes the event handler off.
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "cards/i_logic_system_entry.h"
#include "cards/logic/res_pre_load_system.h"
#include "core/logic/pb/event_emitter.h"
#include "engine/ref.h"

namespace engine {
class Component;
}

namespace ZurCard::LogicSystem {

class LogicSystemEntry final : public ILogicSystemEntry {
public:
    using Factory = std::function<std::shared_ptr<void>(IDataSystemEntry& entry)>;

    // `owner` holds the level-change callback: it goes with the owner.
    LogicSystemEntry(IDataSystemEntry& dataSystemEntry, engine::Component* owner,
                     ResPreLoadSystem::Preload preload = {});
    ~LogicSystemEntry() override;

    IConfig* Config() override { return _config; }
    ZurTile::ITileDurnel* TileDurnel() override { return _tileDurnel; }
    ZurTile::ITileReward* TileReward() override { return _tileReward; }

    // The controller class of an interface, made with the data entry as its only argument.
    template <class I, class C>
    void MapController() {
        _controllers[std::type_index(typeid(I))] = [](IDataSystemEntry& entry) -> std::shared_ptr<void> {
            return std::shared_ptr<I>(std::make_shared<C>(entry));
        };
    }

    void OnShowCardListPopup(const std::shared_ptr<Logic::Pb::IContext>& ctx, const std::string& eventName,
                             const Logic::Object& payload);
    // Takes the event handler off; also when destroyed.
    void Release();

    ResPreLoadSystem& PreLoadSystem() { return *_resPreLoadSystem; }
    void OnLevelChange();

protected:
    std::shared_ptr<void> MakeController(std::type_index type) override;

private:
    IDataSystemEntry& _dataSystemEntry;
    IConfig* _config = nullptr;
    ZurTile::ITileDurnel* _tileDurnel = nullptr;
    ZurTile::ITileReward* _tileReward = nullptr;
    std::map<std::type_index, Factory> _controllers;
    std::unique_ptr<ResPreLoadSystem> _resPreLoadSystem;
    Logic::Pb::EventCallback _onShowCardListPopup;
    bool _registered = false;
    // The attribute store's component, so the level callback is taken off only while it lives.
    engine::Ref<engine::Component> _durnelComponent;
    bool _durnelIsComponent = false;
    bool _levelObserved = false;
};

}  // namespace ZurCard::LogicSystem
