#pragma once
// The one Lua state of the strategy host, sandboxed (lua_sandbox.h): the base library (without
// dofile, loadfile and binary chunks), string, table, math, coroutine and utf8, one environment
// per script over read-only libraries. Every call from the host runs under an instruction budget
// and a time limit (a count hook that also reads the clock; the library calls that could run
// long inside C are checked before they start) and the state under a memory limit (its
// allocator), so no script can hold the main thread or exhaust memory.
//
// Only the sources of this folder include this header: Lua stays out of the public ones.
// Lua reports errors with longjmp, so the C functions given to Lua keep no C++ object alive
// across a Lua call that may raise; they do their C++ work in helpers that return first.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "modules/strategy/strategy_limits.h"

namespace ZurStrategy {

// A failure of Lua code or of the state: a compile error, a runtime error, an exceeded budget.
class LuaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using LuaLimits = StrategyLimits;

class LuaEnv;

// A Lua value kept in the registry; released when the last copy goes (or with its state).
class LuaRef {
public:
    LuaRef() = default;
    // Pops the top of the stack into the registry.
    static LuaRef Pop(LuaEnv& env);

    explicit operator bool() const { return record_ != nullptr; }
    // Pushes the value; a released or empty ref pushes nil.
    void Push(lua_State* L) const;
    bool IsFunction(lua_State* L) const;

private:
    struct Record;
    std::shared_ptr<Record> record_;
};

class LuaEnv {
public:
    explicit LuaEnv(LuaLimits limits = {});
    ~LuaEnv();
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    lua_State* L() const { return L_; }
    // The env of any thread of the state.
    static LuaEnv& Of(lua_State* L);

    const LuaLimits& Limits() const { return limits_; }
    void SetLimits(LuaLimits limits) { limits_ = limits; }
    std::size_t MemoryInUse() const { return used_; }

    // Takes the globals as they are now as what every script's environment starts from. Once,
    // after the host's own globals are in place.
    void Seal();
    // Compiles a text chunk (binary chunks are refused) and pushes its function, with an
    // environment of its own. Throws LuaError.
    void Load(std::string_view text, const std::string& chunkName);
    // Calls the function below `nargs` arguments on the stack, leaving `nresults` results, with a
    // fresh instruction budget and time limit. Throws LuaError with the error's text (stack cleaned).
    void Call(int nargs, int nresults);

    // While one lives, the host's own conversions may allocate past the memory limit (up to a
    // hard cap), so that a Lua memory error never interrupts C++ code.
    class HostScope {
    public:
        explicit HostScope(lua_State* L);
        ~HostScope();
        HostScope(const HostScope&) = delete;
        HostScope& operator=(const HostScope&) = delete;

    private:
        LuaEnv& env_;
    };

    // What the host keeps with the state (its StrategyHost).
    void* owner = nullptr;

    // Set by the hook once the running call has used up its budget or its time.
    bool BudgetExceeded() const { return exceeded_ != Exceeded::No; }
    std::string BudgetMessage() const;
    // Stops the running call (a Lua error, as the hook raises) once its time is up. For the
    // library calls that run long inside C, before they start.
    static void StopIfOverdue(lua_State* L);

private:
    static void* Alloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize);
    static void Hook(lua_State* L, lua_Debug* ar);
    static void Stop(lua_State* L, LuaEnv& env);
    // Calls fn over the top `nargs` values in protected mode; throws LuaError.
    void Protected(lua_CFunction fn, int nargs, int nresults);

    enum class Exceeded { No, Instructions, Time };

    lua_State* L_ = nullptr;
    LuaLimits limits_;
    std::size_t used_ = 0;
    int hostDepth_ = 0;
    std::int64_t counted_ = 0;
    Exceeded exceeded_ = Exceeded::No;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    // What the hook raises, made before it raises.
    char stopMessage_[128] = {};
    int callDepth_ = 0;
    // Read by refs that outlive the state.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    friend class LuaRef;
};

}  // namespace ZurStrategy
