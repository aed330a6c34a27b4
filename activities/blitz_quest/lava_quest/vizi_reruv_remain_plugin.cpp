/*
 * Keeps the race figures of the last game calculation and turns them into the item that the quit
 * popup shows. Calculate stores the level progress and the collected count, and ArtRemainStepFirst
 * reads both later, so its answer is as fresh as the last calculation. AddModuleObject puts this
 * plug-in on one module object together with the flow and home icon plug-ins.
 */
#include "activities/blitz_quest/lava_quest/vizi_reruv_remain_plugin.h"

#include "activities/blitz_quest/lava_quest/vizi_reruv_home_plugins.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_records.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "modules/host/i_zur_tile_temp.h"
#include "shop/retention/remain_service.h"

namespace ActivityViziReruv {

engine::Routine ZurActivityViziReruvPlugin::Calculate(Zur::ZurDoneCallback, std::shared_ptr<Zur::IZurContext>,
                                                      ZurGameCalculateInterface::ContextPtr inContext) {
    // Without a context the figures of the previous calculation stay in place.
    if (!inContext) co_return;
    _levelProgress = inContext->Progress;
    auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    _collectNum = temp ? temp->GetViziReruvCollectNum(*inContext) : 0;
    co_return;
}

engine::Routine ZurActivityViziReruvPlugin::ArtRemainStepFirst(ArtRemain::ItemsCallback cb,
                                                               ArtRemain::OpenContextPtr) {
    const auto* remain = ZurRemainInterface::App::Instance().Config();
    // A missing remain config counts as nothing at stake, and so does a count of 0, since there is
    // no step to lose yet.
    const bool atStake =
        remain && remain->FirstStepSwitch() && _levelProgress >= remain->ProgressLimit() && _collectNum >= 1;
    if (!atStake) {
        // The empty list still answers the popup, so a given callback is called on both paths.
        if (cb) cb(nullptr, {});
        co_return;
    }
    const auto* config = ZurActivityViziReruvInterface::App::Instance().Config();
    ArtRemain::Item item;
    item.Type = config ? config->CurrencyType() : 0;
    item.Name = config ? config->CurrencyName() : 0;
    item.ExtraInfoType = std::string(ArtRemain::Item::ExtraInfoTypeViziReruv);
    item.Info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
    item.Info->Progress = _collectNum;
    item.Info->MaxProgress = ViziReruvConst::TargetProgress;
    item.Info->Count = _collectNum;
    if (cb) cb(nullptr, {item});
    co_return;
}

std::int32_t ZurActivityViziReruvPlugin::GetStepFirstPriority() const {
    const auto* config = ZurActivityViziReruvInterface::App::Instance().Config();
    return config ? config->RemainStep1Priority() : 0;
}

void AddModuleObject(engine::GameObject& root) {
    // The child's name is the guard: a second call finds it and adds no second set of plug-ins.
    if (root.FindChild(ModuleObjectName)) return;
    engine::GameObject* module = engine::GameObject::Create(ModuleObjectName, &root);
    module->AddComponent<ZurActivityViziReruvPlugin>();
    // A component holds a single flowName, so each flow gets its own.
    for (const char* flow : {ArtTileFlowChancePlugin::SignUp, ArtTileFlowChancePlugin::Racing,
                             ArtTileFlowChancePlugin::Settling})
        module->AddComponent<ArtTileFlowChancePlugin>()->flowName = flow;
    module->AddComponent<ArtTileHomeActivityIconPlugin>();
}

}  // namespace ActivityViziReruv
