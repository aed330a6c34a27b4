#pragma once
// The level calculation module "zur.game.calculate.interface": what a level would still earn,
// collected from the plugins that event modules put under the bootstrap root, all run in turn
// over one shared level context; and whether a level result completes something.
#include <cstdint>
#include <map>
#include <memory>

#include "core/logic/fields.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "modules/app/interface_app.h"
#include "modules/app/zur_app.h"
#include "modules/app/zur_callback.h"
#include "modules/app/zur_service.h"
#include "modules/context/zur_context.h"

namespace ZurGameCalculateInterface {

namespace Gen {

class IZurGameCalculateInterfaceConfig {
public:
    virtual ~IZurGameCalculateInterfaceConfig() = default;
};

// The level the plugins look at; each adds what it pays to IncomeSet.
struct ZurGameCalculateContextBase {
    std::int32_t Progress = 0;
    std::int32_t LevelType = 0;
    std::int32_t TotalGoldenCount = 0;
    std::int32_t CollectGoldenCount = 0;
    std::int32_t LeftGoldenCount = 0;
    std::map<std::int32_t, std::int32_t> TotalTilesInfo;       // tile id to tiles in the level
    std::map<std::int32_t, std::int32_t> EliminatedTilesInfo;  // tile id to tiles eliminated so far
    std::map<std::int32_t, std::int32_t> IncomeSet;            // one entry per income
};
LOGIC_FIELDS(ZurGameCalculateContextBase, {"Progress", &ZurGameCalculateContextBase::Progress},
             {"LevelType", &ZurGameCalculateContextBase::LevelType},
             {"TotalGoldenCount", &ZurGameCalculateContextBase::TotalGoldenCount},
             {"CollectGoldenCount", &ZurGameCalculateContextBase::CollectGoldenCount},
             {"LeftGoldenCount", &ZurGameCalculateContextBase::LeftGoldenCount},
             {"TotalTilesInfo", &ZurGameCalculateContextBase::TotalTilesInfo},
             {"EliminatedTilesInfo", &ZurGameCalculateContextBase::EliminatedTilesInfo},
             {"IncomeSet", &ZurGameCalculateContextBase::IncomeSet});

}  // namespace Gen

class ZurGameCalculateInterfaceConfig : public engine::Component,
                                        public Gen::IZurGameCalculateInterfaceConfig {};

inline constexpr char ModuleName[] = "zur.game.calculate.interface";
// Made at the first call, kept for the whole process.
using App =
    Zur::InterfaceApp<Gen::IZurGameCalculateInterfaceConfig, ZurGameCalculateInterfaceConfig, ModuleName>;

using ContextPtr = std::shared_ptr<Gen::ZurGameCalculateContextBase>;

namespace Outlet {

class IZurGameCalculatePlugin {
public:
    virtual ~IZurGameCalculatePlugin() = default;
    // Adds the plugin's share to inContext, then cb(null), or cb(error).
    virtual engine::Routine Calculate(Zur::ZurDoneCallback cb, std::shared_ptr<Zur::IZurContext> ctx,
                                      ContextPtr inContext) = 0;
};

class IZurGameCompletePlugin {
public:
    virtual ~IZurGameCompletePlugin() = default;
    // cb(null, whether the level result completes what the plugin stands for), or cb(error, false).
    virtual engine::Routine Complete(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx,
                                     ContextPtr inContext) = 0;
};

}  // namespace Outlet

namespace Gen {

class IZurGameCalculateService : public virtual Zur::IZurAppService<App> {
public:
    // cb(null, the number of incomes) once every plugin has run, or cb(error, 0) at the first
    // that fails.
    virtual engine::Routine Calculate(Zur::ZurResultCallback<std::int32_t> cb,
                                      std::shared_ptr<Zur::IZurContext> ctx, ContextPtr inContext) = 0;
    // cb(null, true) at the first plugin that answers true, cb(null, false) when none does, or
    // cb(error, false) at the first that fails.
    virtual engine::Routine Complete(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx,
                                     ContextPtr inContext) = 0;
};

}  // namespace Gen

}  // namespace ZurGameCalculateInterface
