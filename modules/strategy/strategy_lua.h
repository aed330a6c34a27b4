#pragma once
// The script runner of the strategy host: the state it keeps per host, the host functions that
// scripts call (the global table "StrategyLua" and `require`), the value conversions between
// host values and Lua, and the coroutine protocol of a run. Only this folder's sources include
// it (it brings Lua's headers). Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "modules/app/zur_callback.h"
#include "modules/context/i_zur_context.h"
#include "modules/strategy/i_strategy_data_service.h"
#include "modules/strategy/lua_env.h"

namespace ZurStrategy {

// A compiled chunk or an entry function of a script.
struct LuaChunk {
    LuaRef fn;
};

// The routed call a suspended script waits for, and its answer once it ran.
struct SessionExec {
    engine::Routine Runner;
    Logic::Object Result;
    std::exception_ptr Exception;
};

// What a host keeps: its Lua state, the scripts it made ready, the host script's three
// functions and the runs waiting for routed calls. Shared with the routines in flight, so a
// run outlives neither it nor its state (`env` goes when the service is destroyed).
struct StrategyHost {
    explicit StrategyHost(StrategyLimits limits);
    ~StrategyHost();

    // Throws std::runtime_error once the state is disposed.
    LuaEnv& Env();
    // The data sources found under the bootstrap root so far, live ones in order.
    std::vector<IStrategyDataService*> DataServices() const;

    std::unique_ptr<LuaEnv> env;
    std::map<std::string, std::int32_t> _codeVerSet;
    std::map<std::string, std::shared_ptr<LuaChunk>> _funcSet;
    std::map<std::string, std::shared_ptr<LuaChunk>> _execSet;
    bool _isZurInit = false;
    LuaRef _luaCoroutineCreate;
    LuaRef _luaCoroutineResume;
    LuaRef _luaNewContext;
    std::map<std::string, std::vector<std::function<void(std::exception_ptr, std::string)>>>
        IsReadyCodeLoadingRequireSet;
    std::map<std::string, std::shared_ptr<SessionExec>> SessionSet;

    struct DataService {
        engine::Ref<engine::Component> owner;
        IStrategyDataService* service = nullptr;
    };
    std::vector<DataService> _dataServices;
    std::function<void()> stopWatchingDataServices;
};

class StrategyLua {
public:
    StrategyLua() = delete;

    // The host functions, `require` and the context type, on the host's fresh state.
    static void Install(StrategyHost& host);

    // Pushes the host value converted to Lua.
    static void ToLuaValue(lua_State* L, const Logic::Object& value);
    // The Lua value at `index` as a host value; throws std::runtime_error for tables nested
    // past the limit (a table that holds itself).
    static Logic::Object ToValue(lua_State* L, int index);
    // Pushes a userdata that holds the module context.
    static void PushContext(lua_State* L, std::shared_ptr<Zur::IZurContext> ctx);

    // The coroutine protocol of one run of the entry function `fn`.
    static engine::Routine Exec(std::shared_ptr<StrategyHost> host, std::shared_ptr<LuaChunk> fn,
                                std::shared_ptr<Zur::IZurContext> ctx, Logic::Object inputData,
                                Zur::ZurResultCallback<Logic::Object> cb);
};

}  // namespace ZurStrategy
