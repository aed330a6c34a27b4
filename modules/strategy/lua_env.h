#pragma once
// The one Lua state of the strategy host, sandboxed: only the base library (without dofile,
// loadfile and binary chunks), string, table, math, coroutine and utf8. Every call from the host
// runs under an instruction budget (a count hook) and the state under a memory limit (its
// allocator), so no script can hold the main thread or exhaust memory.
//
// Only the sources of this folder include this header: Lua stays out of the public ones.
// Lua reports errors with longjmp, so the C functions given to Lua keep no C++ object alive
// across a Lua call that may raise; they do their C++ work in helpers that return first.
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

    // Compiles a text chunk (binary chunks are refused) and pushes its function. Throws LuaError.
    void Load(std::string_view text, const std::string& chunkName);
    // Calls the function below `nargs` arguments on the stack, leaving `nresults` results, with a
    // fresh instruction budget. Throws LuaError with the error's text (stack cleaned).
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

    // Set by the hook once the running call has used up its budget.
    bool BudgetExceeded() const { return exceeded_; }
    std::string BudgetMessage() const;

private:
    static void* Alloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize);
    static void Hook(lua_State* L, lua_Debug* ar);
    void OpenSandbox();

    lua_State* L_ = nullptr;
    LuaLimits limits_;
    std::size_t used_ = 0;
    int hostDepth_ = 0;
    std::int64_t counted_ = 0;
    bool exceeded_ = false;
    int callDepth_ = 0;
    // Read by refs that outlive the state.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    friend class LuaRef;
};

}  // namespace ZurStrategy
