/*
 * Builds the App on first use and, in the same step, registers the service routes and hands the
 * App's config to DDAConfig.
 */
#include "level/difficulty/module/zur_level_dda_interface.h"

#include "core/component/router.h"
#include "core/pattern/singleton_registry.h"
#include "level/difficulty/dda_config.h"
#include "modules/app/zur_service_routes.h"

namespace ZurLevelDdaInterface {

struct AppHolder {
    AppHolder() {
        IDDAService::Use(RouterCore::Router::Root());
        // The lambda looks the App up when it is run; calling Instance() here directly would
        // re-enter the static holder while it is still being built.
        ZurLevelDda::DDAConfig::SetConfigSource([] { return App::Instance().Config(); });
    }
    App app;
};

App& App::Instance() {
    static QxLib::Basic::Pattern::detail::NeverDestroyed<AppHolder> holder;
    return holder.value.app;
}

void IDDAService::Use(RouterCore::IRouter& router) {
    // The names in braces feed the arguments after cb and ctx, in the method's order.
    Zur::ZurServiceRoutes<IDDAService>(App::ModuleName, InterfaceName)
        .Method("OnIapBuySuccess", &IDDAService::OnIapBuySuccessRoute, {})
        .Method("GetKnDupParaIndex", &IDDAService::GetKnDupParaIndex,
                {"levelRawMeta", "useDDA", "levelIndexFromZero", "k1DupIndex"})
        .Method("GetK1DupParaIndex", &IDDAService::GetK1DupParaIndex, {"levelListRawMeta"})
        .Method("ShouldUseNewDDA", &IDDAService::ShouldUseNewDDA, {"levelListRawMeta"})
        .Method("DeviceLevelId", &IDDAService::DeviceLevelId, {"levelListRawMeta"})
        .Use(router);
}

}  // namespace ZurLevelDdaInterface
