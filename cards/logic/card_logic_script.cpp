/*
 * Wires the card module together when its script opens. Three child objects take the handed
 * components and the saver, the data entry is built over them, and the screen entry and pack
 * service are built over the data entry. That order matters, because the later objects take a
 * reference to the earlier ones. The pack service and the unread controller are then put into
 * shared slots, which Release takes back on destruction and before a reopen builds new ones.
 * OnCardDataChange passes data changes on to the observers of the unread mark.
 */
#include "cards/logic/card_logic_script.h"

#include <stdexcept>

#include "cards/i_card_config.h"
#include "cards/logic/card_const.h"
#include "cards/logic/card_data_query_system.h"
#include "cards/logic/card_data_saver.h"
#include "cards/logic/card_list_controller.h"
#include "cards/logic/card_pack_service.h"
#include "cards/logic/card_tab_controller.h"
#include "cards/logic/card_unread_controller.h"
#include "cards/logic/data_system_entry.h"
#include "cards/logic/logic_system_entry.h"
#include "core/logic/value.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "modules/app/launch/zur_component_type.h"
#include "modules/host/i_tile_reward.h"
#include "modules/host/tile_host_apis.h"

namespace ZurCard {

namespace {

// A missing entry and a type without an add function fail alike. Open makes all three checks
// before it touches a child object, so a bad argument leaves an already open script as it was.
const Zur::ZurComponentType& TypeOf(const Logic::Object& data, const char* key) {
    const auto* type = Logic::Value::Get(data, key).As<Zur::ZurComponentType>();
    if (!type || !type->add) throw std::invalid_argument(std::string("ZurCard open data has no ") + key);
    return *type;
}

// Adds the handed component unless the object already carries one of that kind.
template <class I>
void AddOnce(engine::GameObject& object, const Zur::ZurComponentType& type) {
    // The test is by interface, so on a reopen the component added first stays, even when the
    // handed type is another implementation.
    if (!object.GetComponent<I>()) type.add(object);
}

}  // namespace

void CardLogicScript::Register() {
    engine::view::ComponentRegistry::Register<CardLogicScript>(
        ComponentName, [](engine::Component& component, const engine::view::ComponentFields& fields) {
            // The cast holds because this reader is registered for CardLogicScript itself. Each
            // current member value goes in as the fallback, so a field the asset leaves out keeps
            // its default, such as "Config".
            auto& script = static_cast<CardLogicScript&>(component);
            script.configGoName = fields.String("configGo", script.configGoName);
            script.dependenceGoName = fields.String("dependenceGo", script.dependenceGoName);
            script.dataLogicGoName = fields.String("dataLogicGo", script.dataLogicGoName);
        });
}

// Constructor and destructor are defined here because the header only forward-declares the entry
// types, and unique_ptr needs the complete type to delete them.
CardLogicScript::CardLogicScript() = default;
CardLogicScript::~CardLogicScript() = default;

// Finds before it creates, so a second open under the same names gets the same objects back, with
// the components they carry.
engine::GameObject& CardLogicScript::Child(const std::string& name) {
    engine::GameObject* self = GetGameObject();
    if (engine::GameObject* child = self->FindChild(name)) return *child;
    return *engine::GameObject::Create(name, self);
}

engine::Routine CardLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object data) {
    const auto& durnelType = TypeOf(data, Const::StartupParamTileDurnelComponentType);
    const auto& rewardType = TypeOf(data, Const::StartupParamTileRewardComponentType);
    const auto& configType = TypeOf(data, Const::StartupParamConfigComponentType);
    engine::GameObject& configGo = Child(configGoName);
    engine::GameObject& dependenceGo = Child(dependenceGoName);
    engine::GameObject& dataLogicGo = Child(dataLogicGoName);
    AddOnce<ZurTile::ITileDurnel>(dependenceGo, durnelType);
    AddOnce<ZurTile::ITileReward>(dependenceGo, rewardType);
    AddOnce<IConfig>(configGo, configType);

    auto* durnel = dependenceGo.GetComponent<ZurTile::ITileDurnel>();
    // AddOnce relies on the handed add function; this checks that the component it added really
    // has the interface. The throw comes before Release, so the entries of an earlier open stay in
    // place.
    if (!durnel) throw std::logic_error("the handed attribute store is no ITileDurnel");
    auto* saver = dataLogicGo.GetComponent<DataSystem::CardDataSaver>();
    if (!saver) saver = dataLogicGo.AddComponent<DataSystem::CardDataSaver>();
    // The saver stays on its child object across opens and is initialized once. Its two callbacks
    // keep the raw durnel pointer, so that component must live as long as the saver uses them.
    if (!saver->IsInitialized())
        saver->Init(
            [durnel](const std::string& key) { return durnel->LoadBytes(key); },
            [durnel](const std::string& key, const std::string& bytes) { durnel->SaveBytes(key, bytes); });

    // A second open finds the same data systems: this script's observer is there already. Once
    // the script is gone the owner drops it.
    if (_dataSystemEntry && _dataSystemEntry->QuerySystem())
        _dataSystemEntry->QuerySystem()->RemoveDataChangeObserve(
            DataSystem::DataChangeObserver(this, &CardLogicScript::OnCardDataChange));
    // Must come before the data entry is replaced: the published pack service refers to the old
    // entry.
    Release();
    _dataSystemEntry = std::make_unique<DataSystem::DataSystemEntry>(configGo, dependenceGo, dataLogicGo);
    _logicSystemEntry = std::make_unique<LogicSystem::LogicSystemEntry>(*_dataSystemEntry, this);
    _cardPackService = std::make_shared<LogicSystem::CardPackService>(*_dataSystemEntry, this);
    Corvane::Cards::ICardPackService::SetInstance(_cardPackService);
    // The mappings come before CreateController, which is asked for an interface and needs to know
    // the class behind it.
    _logicSystemEntry->MapController<Corvane::Cards::ICardUnreadController,
                                     LogicSystem::Controllers::CardUnreadController>();
    _logicSystemEntry
        ->MapController<LogicSystem::ICardListController, LogicSystem::Controllers::CardListController>();
    _logicSystemEntry
        ->MapController<LogicSystem::ICardTabController, LogicSystem::Controllers::CardTabController>();
    _unreadController = _logicSystemEntry->CreateController<Corvane::Cards::ICardUnreadController>();
    Corvane::Cards::ICardUnreadController::SetInstance(_unreadController);
    // Names the same object and method as the observer removed above, so a reopen ends with one
    // registration, not two.
    _dataSystemEntry->QuerySystem()->AddDataChangeObserver(
        DataSystem::DataChangeObserver(this, &CardLogicScript::OnCardDataChange), this);
    // The marks shown so far came from the stand-in or the module before this one.
    Corvane::Cards::CardUnreadObservers::Notify();
    // Nothing is yielded on the way, so the wiring runs in one step; this statement is what makes
    // the function a coroutine.
    co_return;
}

// Null until Open has built the entry. A reopen destroys the old entry, so callers must not keep
// this pointer across one.
IDataSystemEntry* CardLogicScript::DataSystemEntry() {
    return _dataSystemEntry.get();
}

ILogicSystemEntry* CardLogicScript::LogicSystemEntry() {
    return _logicSystemEntry.get();
}

// Compares addresses, so a slot is cleared only while it still holds this script's own object. In
// the first Open the members are all null and nothing happens.
void CardLogicScript::Release() {
    if (_cardPackService && &Corvane::Cards::ICardPackService::Instance() == _cardPackService.get())
        Corvane::Cards::ICardPackService::SetInstance(nullptr);
    _cardPackService.reset();
    if (_unreadController && &Corvane::Cards::ICardUnreadController::Instance() == _unreadController.get())
        Corvane::Cards::ICardUnreadController::SetInstance(nullptr);
    _unreadController.reset();
    if (_logicSystemEntry) _logicSystemEntry->Release();
}

void CardLogicScript::OnCardDataChange() {
    Corvane::Cards::CardUnreadObservers::Notify();
}

void CardLogicScript::OnDestroy() {
    Release();
}

}  // namespace ZurCard
