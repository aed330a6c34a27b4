#include "modules/strategy/zur_strategy_launch.h"

#include <exception>
#include <memory>
#include <string>

#include "core/component/router.h"
#include "engine/game_object.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act/i_zur_up_event_service.h"
#include "modules/app/zur_service.h"
#include "modules/context/zur_context.h"
#include "modules/strategy/art_tile_flow_chance_outlet.h"
#include "modules/strategy/art_tile_placeholder_shop_banner_plugin.h"
#include "modules/strategy/strategy_service.h"
#include "modules/strategy/tile_strategy_data_service.h"
#include "modules/strategy/zur_shop_services.h"
#include "modules/strategy/zur_strategy_behaviours.h"
#include "modules/strategy/zur_up_event_service.h"

namespace ZurStrategy {

namespace {

constexpr const char* kIapScripts[] = {"flow_action.lua", "iap_pick_rules.lua"};

// The routes scripts raise acts and up events through; once per process.
void UseServiceRoutes() {
    static const bool used = [] {
        Zur::IZurUpEventService::Use();
        Zur::IZurActService::Use();
        return true;
    }();
    (void)used;
}

}  // namespace

engine::Routine ZurStrategyLaunch::DoZurLaunchCoroutine(engine::Transform* parent) {
    ZurStrategyInterface::App::Instance();
    ZurShopInterface::App::Instance();
    UseServiceRoutes();
    engine::GameObject* root = Corvane::Assets::Bootstrap::RootObject();
    // The bootstrap asset of the game does not carry these yet.
    if (!Zur::IZurService::Get<IStrategyDataService>())
        root->AddComponent<Corvane::AppBootstrap::TileStrategyDataService>();
    if (!Zur::IZurService::Get<Zur::IZurUpEventService>())
        root->AddComponent<Corvane::AppBootstrap::ZurUpEventService>();
    if (!Zur::IZurService::Get<ZurShopInterface::Gen::IPayService>())
        root->AddComponent<Corvane::AppBootstrap::ZurShopPayService>();
    if (!Zur::IZurService::Get<ZurShopInterface::Gen::IProductService>())
        root->AddComponent<Corvane::AppBootstrap::ZurShopProductService>();
    if (!Corvane::Assets::Bootstrap::GetComponentInChildren<Corvane::AppBootstrap::ArtTileFlowChanceOutlet>())
        root->AddComponent<Corvane::AppBootstrap::ArtTileFlowChanceOutlet>();
    if (!Corvane::Assets::Bootstrap::GetComponentInChildren<ArtTile::Outlet::IArtTilePlaceholderPlugin>())
        root->AddComponent<Corvane::AppBootstrap::ArtTilePlaceholderShopBannerPlugin>();
    StrategyService* service = nullptr;
    if (!Zur::IZurService::Get<ZurStrategyInterface::IStrategyService>())
        service = root->AddComponent<StrategyService>();
    else
        service =
            dynamic_cast<StrategyService*>(Zur::IZurService::Get<ZurStrategyInterface::IStrategyService>());

    // Fields are set before the objects go live, as a view asset's are.
    engine::GameObject* scripts =
        engine::GameObject::Create("pm.iap.strategy", parent ? parent->GetGameObject() : nullptr);
    scripts->SetActive(false);
    auto* router = scripts->AddComponent<ZurStrategyRouterBehaviour>();
    router->alias = IapAlias;
    router->baseUrl = IapBaseUrl;
    for (const char* script : kIapScripts)
        scripts->AddComponent<ZurStrategyPreloadBehaviour>()->url = std::string(IapBaseUrl) + script;
    scripts->SetActive(true);

    engine::Ref<StrategyService> held(service);
    while (held && !held->IsZurInit()) co_yield engine::NextFrame;
    // The launch's next steps ask the shop scripts for products and wait for the answer on the
    // main thread, where a script still loading cannot answer: they are made ready first. A
    // script that fails here is the preload behaviours' to report.
    for (const char* script : kIapScripts) {
        if (!held) break;
        engine::Routine ready = held->Ready([](std::exception_ptr, bool) {},
                                            std::make_shared<Zur::ZurContext>(Zur::IZurContext::AppContext()),
                                            std::string(IapBaseUrl) + script);
        co_yield std::move(ready);
    }
}

engine::Routine ZurStrategyLaunch::OnZurWillZurDestroy() {
    co_return;
}

}  // namespace ZurStrategy
