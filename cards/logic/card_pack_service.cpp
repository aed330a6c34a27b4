/*
 * Lets callers open card packs through the module's user events and shows the results by running
 * the pack-show script as a posted routine. Both public calls check the module component first,
 * because the entry is held by plain reference and shares that component's life.
 */
#include "cards/logic/card_pack_service.h"

#include <exception>
#include <memory>
#include <utility>

#include "cards/i_card_pack_show_logic_script.h"
#include "cards/i_data_system_entry.h"
#include "cards/logic/card_pack_show_logic_script.h"
#include "cards/logic/card_user_event_system.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "engine/game_object.h"
#include "launch/framework/assets/snap.h"
#include "modules/app/open/zur_open.h"

namespace ZurCard::LogicSystem {

CardPackService::CardPackService(IDataSystemEntry& entry, engine::Component* module)
    : _entry(entry), _module(module) {}

Corvane::Cards::CardPackReward CardPackService::OpenCardPack(std::int32_t packId, const std::string& source) {
    // The module test must stay on the left: it keeps the entry from being touched once the module
    // is gone.
    if (!_module || !_entry.UserEventSystem()) return Corvane::Cards::CardPackReward(packId, 0, 0);
    return _entry.UserEventSystem()->OnOpenCardPack(packId, source);
}

void CardPackService::ShowCardPackOpen(Corvane::Cards::CardPackRewardQueue packs,
                                       std::function<void()> finish) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (packs.empty() || !_module || !boot) {
        // With nothing to show, finish runs inside this call; otherwise it runs later, from the
        // posted routine.
        if (finish) finish();
        return;
    }
    // The routine is static and owns its queue and callback, so it does not need this service to
    // stay alive. It does keep a pointer to the entry.
    boot->Post(ShowRoutine(&_entry, std::move(packs), std::move(finish)));
}

engine::Routine CardPackService::ShowRoutine(IDataSystemEntry* entry,
                                             Corvane::Cards::CardPackRewardQueue packs,
                                             std::function<void()> finish) {
    auto config = std::make_shared<CardPackShowLogicScriptConfig>(entry, std::move(packs));
    // A shared holder, because the callback fills it while the routine is suspended and the
    // routine reads it afterwards.
    auto instance = std::make_shared<engine::Ref<engine::GameObject>>();
    Zur::ZurOpenResult<ICardPackShowLogicScript> onResult = [instance](ICardPackShowLogicScript* script,
                                                                       std::exception_ptr error) {
        if (error)
            Basic::Log::LogManager::LogFatal(std::string("ShowCardPackOpen: ") + ShowCardPackOpenPath, error,
                                             "ZurCard", "P1");
        if (auto* component = dynamic_cast<engine::Component*>(script))
            *instance = engine::Ref<engine::GameObject>(component->GetGameObject());
    };
    // Opening the script runs its presentation to the end.
    engine::Routine showing = Zur::ZurOpen::Open<ICardPackShowLogicScript>(
        nullptr, ShowCardPackOpenPath,
        Logic::Object::Make<std::shared_ptr<ICardPackShowLogicScriptConfig>>(config), std::move(onResult));
    co_yield std::move(showing);
    // Still empty when the open failed, so there is nothing to release. finish comes after the
    // release.
    if (*instance) Corvane::Assets::Snap::ReleaseInstance(instance->Get());
    if (finish) finish();
}

}  // namespace ZurCard::LogicSystem
