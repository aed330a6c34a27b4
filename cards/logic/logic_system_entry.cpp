/*
 * Ties the card screens to the game's events: the constructor subscribes to the popup event and to
 * level changes, and Release undoes both. A level change goes on to the preload system. A popup
 * event is filtered by name and book id, then handed to a controller whose class was mapped to the
 * interface beforehand.
 */
#include "cards/logic/logic_system_entry.h"

#include <utility>

#include "cards/i_card_list_controller.h"
#include "cards/logic/logic_const.h"
#include "core/logic/pb/boot.h"
#include "core/logic/value.h"
#include "engine/component.h"
#include "modules/host/tile_host_apis.h"

namespace ZurCard::LogicSystem {

namespace {

// A value that does not hold a std::function<void()> gives an empty function, so OpenCardListPopup
// has to accept callbacks that cannot be called.
std::function<void()> CallbackOf(const Logic::Object& payload, const char* key) {
    const Logic::Object value = Logic::Value::Get(payload, key);
    if (const auto* callback = value.As<std::function<void()>>()) return *callback;
    return {};
}

}  // namespace

LogicSystemEntry::LogicSystemEntry(IDataSystemEntry& dataSystemEntry, engine::Component* owner,
                                   ResPreLoadSystem::Preload preload)
    : _dataSystemEntry(dataSystemEntry),
      _config(dataSystemEntry.Config()),
      _tileDurnel(dataSystemEntry.TileDurnel()),
      _tileReward(dataSystemEntry.TileReward()),
      _resPreLoadSystem(std::make_unique<ResPreLoadSystem>(dataSystemEntry, std::move(preload))),
      _onShowCardListPopup(this, &LogicSystemEntry::OnShowCardListPopup) {
    // Without a boot instance nothing is subscribed, and _registered stays false so that Release
    // does not try to take it off.
    if (auto boot = Logic::Pb::IBoot::GetInstance()) {
        boot->On(LogicConst::EventShowCardListPopup, _onShowCardListPopup);
        _registered = true;
    }
    if (_tileDurnel) {
        // The interface pointer alone cannot tell whether its object is gone, so the component
        // behind it is kept in a Ref for Release to test.
        auto* component = dynamic_cast<engine::Component*>(_tileDurnel);
        _durnelIsComponent = component != nullptr;
        _durnelComponent = engine::Ref<engine::Component>(component);
        _tileDurnel->OnLevelChange(ZurTile::LevelChangeAction(this, &LogicSystemEntry::OnLevelChange), owner);
        _levelObserved = true;
    }
}

void LogicSystemEntry::OnLevelChange() {
    // The subscription exists only when _tileDurnel is set, hence no null check; a direct caller
    // must make sure of the same.
    _resPreLoadSystem->PreLoad(_tileDurnel->GetCurrentLevel());
}

LogicSystemEntry::~LogicSystemEntry() {
    Release();
}

void LogicSystemEntry::Release() {
    // A durnel that is no component lives as long as its owner says; one that is, only while
    // its object does.
    const bool durnelLives = !_durnelIsComponent || _durnelComponent;
    // The action is built anew from the same object and method, so removal relies on those two
    // matching the registered pair.
    if (_levelObserved && durnelLives)
        _tileDurnel->OffLevelChange(ZurTile::LevelChangeAction(this, &LogicSystemEntry::OnLevelChange));
    // Clearing the flags lets the destructor call Release again after an earlier call without
    // taking anything off twice.
    _levelObserved = false;
    if (!_registered) return;
    _registered = false;
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Off(LogicConst::EventShowCardListPopup, _onShowCardListPopup);
}

std::shared_ptr<void> LogicSystemEntry::MakeController(std::type_index type) {
    // The factory runs on every call, so controllers are not shared between callers; an interface
    // that was not mapped gives null.
    auto found = _controllers.find(type);
    return found == _controllers.end() ? nullptr : found->second(_dataSystemEntry);
}

void LogicSystemEntry::OnShowCardListPopup(const std::shared_ptr<Logic::Pb::IContext>&,
                                           const std::string& eventName, const Logic::Object& payload) {
    if (eventName != LogicConst::EventShowCardListPopup) return;
    const std::int32_t cardBookId =
        Logic::Value::IntValue(Logic::Value::Get(payload, LogicConst::EventKeyCardBookId));
    // Zero and negative ids end here, before a controller is made.
    if (cardBookId <= 0) return;
    auto controller = CreateController<ICardListController>();
    if (controller)
        controller->OpenCardListPopup(cardBookId, CallbackOf(payload, LogicConst::EventKeyOpenFinish),
                                      CallbackOf(payload, LogicConst::EventKeyCloseFinish));
}

}  // namespace ZurCard::LogicSystem
