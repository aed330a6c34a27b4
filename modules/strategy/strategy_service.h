#pragma once
// The strategy host: runs Lua strategy scripts that ship as content as resumable routines on
// the main thread. A script's text comes from the text-asset cache, is compiled once per text
// version and its entry function is run inside a Lua coroutine made by the host script
// "Packages/zur.strategy/Assets/Lua/zur.lua"; a script that calls StrategyLua.Send is suspended
// while that routed call runs and resumed with its answer.
//
//   service->Exec(cb, ctx, "Packages/pm.iap.strategy/Assets/Lua/iap_pick_rules.lua", input);
//
// Every synchronous step of a script runs under an instruction budget and a time limit, and the
// Lua state under a memory limit (StrategyLimits), so that no script freezes the main thread or
// exhausts memory; a script that goes past one fails its run with a clear error. Each script has
// its own globals over read-only libraries. Main thread only.
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/app/zur_callback.h"
#include "modules/context/i_zur_context.h"
#include "modules/strategy/strategy_limits.h"
#include "modules/strategy/zur_strategy_interface.h"

namespace ZurStrategy {

struct StrategyHost;
struct LuaChunk;

class StrategyService final : public engine::Behaviour, public ZurStrategyInterface::IStrategyService {
public:
    static constexpr const char* HostScriptName = "Packages/zur.strategy/Assets/Lua/zur.lua";
    using Chunk = std::shared_ptr<LuaChunk>;

    StrategyService();
    ~StrategyService() override;

    ZurStrategyInterface::App& App() const override { return ZurStrategyInterface::App::Instance(); }

    engine::Routine Exec(Zur::ZurResultCallback<Logic::Object> cb, std::shared_ptr<Zur::IZurContext> ctx,
                         std::string name, Logic::Object inputData) override;
    engine::Routine Ready(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx,
                          std::string name) override;

    // The script's text once it and the scripts it requires are loaded.
    engine::Routine IsReadyCode(Zur::ZurResultCallback<std::string> cb, std::string inputName,
                                bool forceWaitUpdate);
    // The compiled chunk of the script.
    engine::Routine IsReady(Zur::ZurResultCallback<Chunk> cb, std::string inputName);
    // The entry function the chunk returned.
    engine::Routine IsExecReady(Zur::ZurResultCallback<Chunk> cb, std::string inputName);
    engine::Routine OnExec(Zur::ZurResultCallback<Logic::Object> cb, std::shared_ptr<Zur::IZurContext> ctx,
                           std::string inputName, Logic::Object inputData);

    // The path with ".lua" appended when its last segment has no extension.
    static std::string GetRequestPath(std::string_view filepath);

    // The start-up of the host script has ended (in success or failure).
    bool IsZurInit() const;
    StrategyLimits Limits() const;
    void SetLimits(StrategyLimits limits);
    std::size_t LuaMemoryInUse() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<StrategyHost> host_;
};

}  // namespace ZurStrategy
