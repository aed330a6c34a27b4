#pragma once
// The difficulty module "zur.level.dda.interface": its App, its default config component, and the
// router service whose five "zur://" routes serve the difficulty selection to other modules:
//   "^zur://zur.level.dda.interface/IDDAService/<OnIapBuySuccess|GetKnDupParaIndex|
//    GetK1DupParaIndex|ShouldUseNewDDA|DeviceLevelId>"
// The routes are registered on the root router when the App is first used. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/component/i_router.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "level/difficulty/zur_level_dda_interface_config.h"
#include "modules/app/zur_app.h"
#include "modules/app/zur_callback.h"
#include "modules/app/zur_service.h"
#include "modules/context/i_zur_context.h"

namespace ZurLevelDdaInterface {

// The module's data record has no keys.
struct ZurLevelDdaInterfaceData {};

// Used only when the game puts no config of its own under the bootstrap root.
class ZurLevelDdaInterfaceConfig : public engine::Component, public ZurLevelDdaInterfaceConfigValues {};

class App : public Zur::ZurApp<IZurLevelDdaInterfaceConfig, ZurLevelDdaInterfaceConfig> {
public:
    static constexpr const char* ModuleName = "zur.level.dda.interface";
    // Made at the first call, kept for the whole process: registers the routes and makes its
    // config the one the difficulty selection reads.
    static App& Instance();

private:
    friend struct AppHolder;
    App() : ZurApp(ModuleName) {}
};

class IDDAService : public virtual Zur::IZurAppService<App> {
public:
    using ListRow = std::shared_ptr<const Corvane::Home::Level::IConfigLevelListRawMeta>;
    using LevelRow = std::shared_ptr<const Corvane::Home::Level::IConfigLevelRawMeta>;

    static constexpr const char* InterfaceName = "IDDAService";

    virtual void OnIapBuySuccess() = 0;
    virtual engine::Routine GetKnDupParaIndex(Zur::ZurResultCallback<std::int32_t> cb,
                                              std::shared_ptr<Zur::IZurContext> ctx, LevelRow levelRawMeta,
                                              bool useDDA, std::int32_t levelIndexFromZero,
                                              std::int32_t k1DupIndex) = 0;
    virtual engine::Routine GetK1DupParaIndex(Zur::ZurResultCallback<std::pair<std::int32_t, std::string>> cb,
                                              std::shared_ptr<Zur::IZurContext> ctx,
                                              ListRow levelListRawMeta) = 0;
    virtual engine::Routine ShouldUseNewDDA(Zur::ZurResultCallback<bool> cb,
                                            std::shared_ptr<Zur::IZurContext> ctx,
                                            ListRow levelListRawMeta) = 0;
    virtual engine::Routine DeviceLevelId(Zur::ZurResultCallback<std::string> cb,
                                          std::shared_ptr<Zur::IZurContext> ctx,
                                          ListRow levelListRawMeta) = 0;

    // The five routes, OnIapBuySuccess first. The service is the first IDDAService under the
    // bootstrap root, looked up at a request and kept while it lives.
    static void Use(RouterCore::IRouter& router);

private:
    void OnIapBuySuccessRoute(std::shared_ptr<Zur::IZurContext>) { OnIapBuySuccess(); }
};

}  // namespace ZurLevelDdaInterface
