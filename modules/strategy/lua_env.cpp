/*
 * Runs strategy scripts in one Lua state under limits on instructions, time and memory. Load
 * leaves a compiled chunk on the stack and Call runs it; the outermost Call resets the budget that
 * Hook and StopIfOverdue then check, while Alloc counts every byte of the state. The hook, the
 * allocator and nested host calls share the counters of one LuaEnv, which Of finds from any Lua
 * thread. Failures inside Lua come back to the host as LuaError.
 */
#include "modules/strategy/lua_env.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "modules/strategy/lua_sandbox.h"

namespace ZurStrategy {

namespace {

// Past the limit, the host's own conversions may still grow the state by this much.
constexpr std::size_t kHostHeadroom = 16u << 20;
// The hook runs every this many instructions.
constexpr int kHookEvery = 1000;

int OpenLibraries(lua_State* L) {
    LuaSandbox::OpenLibraries(L);
    return 0;
}

int SealGlobals(lua_State* L) {
    LuaSandbox::Seal(L);
    return 0;
}

// Gives the chunk (argument 1) its own environment and answers it.
int OwnEnvironment(lua_State* L) {
    lua_settop(L, 1);
    LuaSandbox::GiveOwnEnvironment(L);
    return 1;
}

}  // namespace

// Shared by all copies of a LuaRef, so the registry slot is released once, with the last copy.
// alive is the env's own flag: after the state is closed, L dangles and must not be used.
struct LuaRef::Record {
    lua_State* L = nullptr;
    int ref = LUA_NOREF;
    std::shared_ptr<bool> alive;
    ~Record() {
        if (alive && *alive) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    }
};

LuaRef LuaRef::Pop(LuaEnv& env) {
    LuaRef out;
    out.record_ = std::make_shared<Record>();
    out.record_->L = env.L();
    out.record_->alive = env.alive_;
    out.record_->ref = luaL_ref(env.L(), LUA_REGISTRYINDEX);
    return out;
}

// L may be any thread of the state that made the ref, since its threads share one registry.
void LuaRef::Push(lua_State* L) const {
    if (!record_ || !*record_->alive) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, record_->ref);
}

bool LuaRef::IsFunction(lua_State* L) const {
    Push(L);
    const bool function = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return function;
}

LuaEnv::LuaEnv(LuaLimits limits) : limits_(limits) {
    L_ = lua_newstate(&LuaEnv::Alloc, this);
    if (!L_) throw LuaError("the Lua state could not be made");
    *static_cast<LuaEnv**>(lua_getextraspace(L_)) = this;
    lua_setwarnf(L_, nullptr, nullptr);
    // HostScope finds the env through the state's extra space, so the pointer must be stored there
    // first.
    HostScope host(L_);
    Protected(&OpenLibraries, 0, 0);
    // New threads copy the hook of the thread that makes them.
    lua_sethook(L_, &LuaEnv::Hook, LUA_MASKCOUNT, kHookEvery);
}

// The flag drops before lua_close, so a LuaRef released by a finalizer during the close leaves the
// registry alone. The close frees its blocks through Alloc, which still needs this object's
// members.
LuaEnv::~LuaEnv() {
    *alive_ = false;
    lua_close(L_);
}

// Lua copies the main thread's extra space into each new thread, so the pointer stored by the
// constructor is found from coroutines too.
LuaEnv& LuaEnv::Of(lua_State* L) {
    return **static_cast<LuaEnv**>(lua_getextraspace(L));
}

void LuaEnv::Protected(lua_CFunction fn, int nargs, int nresults) {
    lua_pushcfunction(L_, fn);
    // Moves fn below its arguments, as lua_pcall expects: with one argument, [chunk, fn] becomes
    // [fn, chunk].
    lua_insert(L_, -nargs - 1);
    if (lua_pcall(L_, nargs, nresults, 0) == LUA_OK) return;
    std::string message = lua_isstring(L_, -1) ? lua_tostring(L_, -1) : "the Lua state failed";
    lua_pop(L_, 1);
    throw LuaError(message);
}

void LuaEnv::Seal() {
    HostScope host(L_);
    Protected(&SealGlobals, 0, 0);
}

// Only growth is checked against the limit. With 900 bytes used and a limit of 1000, growing a
// block from 100 to 300 would need 1100, so null is returned and the old block stays valid. For a
// new block Lua passes a type tag in osize, not a size, hence old is 0 when ptr is null.
void* LuaEnv::Alloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
    auto* env = static_cast<LuaEnv*>(ud);
    const std::size_t old = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        env->used_ -= old;
        return nullptr;
    }
    if (nsize > old) {
        const std::size_t limit = env->limits_.memoryBytes + (env->hostDepth_ > 0 ? kHostHeadroom : 0);
        if (env->used_ + (nsize - old) > limit) return nullptr;
    }
    void* grown = std::realloc(ptr, nsize);
    if (!grown) return nullptr;
    env->used_ = env->used_ - old + nsize;
    return grown;
}

// Counts in steps of kHookEvery, so a budget of 2500 stops at the third run, when counted_ is
// 3000. Once a limit is exceeded, later runs skip the counting and stop again at once.
void LuaEnv::Hook(lua_State* L, lua_Debug*) {
    LuaEnv& env = Of(L);
    if (env.exceeded_ == Exceeded::No) {
        env.counted_ += kHookEvery;
        if (env.counted_ > env.limits_.instructions)
            env.exceeded_ = Exceeded::Instructions;
        else if (std::chrono::steady_clock::now() > env.deadline_)
            env.exceeded_ = Exceeded::Time;
        else
            return;
    }
    Stop(L, env);
}

// A count hook cannot fire inside a C function, so the clock is read before a long one begins.
void LuaEnv::StopIfOverdue(lua_State* L) {
    LuaEnv& env = Of(L);
    if (env.exceeded_ == Exceeded::No) {
        if (std::chrono::steady_clock::now() <= env.deadline_) return;
        env.exceeded_ = Exceeded::Time;
    }
    Stop(L, env);
}

void LuaEnv::Stop(lua_State* L, LuaEnv& env) {
    if (env.stopMessage_[0] == '\0')
        std::snprintf(env.stopMessage_, sizeof env.stopMessage_, "%s", env.BudgetMessage().c_str());
    // From now on every instruction fails, so no pcall in the script can swallow the stop.
    lua_sethook(L, &LuaEnv::Hook, LUA_MASKCOUNT, 1);
    // No C++ object may live here: the error unwinds with longjmp.
    luaL_error(L, "%s", env.stopMessage_);
}

std::string LuaEnv::BudgetMessage() const {
    if (exceeded_ == Exceeded::Time)
        return "script ran past its time limit of " + std::to_string(limits_.milliseconds) + " ms";
    return "script ran past its budget of " + std::to_string(limits_.instructions) + " instructions";
}

void LuaEnv::Load(std::string_view text, const std::string& chunkName) {
    HostScope host(L_);
    // The "@" marks the name as a file name, so Lua's messages start with chunkName and the line.
    const int status = luaL_loadbufferx(L_, text.data(), text.size(), ("@" + chunkName).c_str(), "t");
    if (status != LUA_OK) {
        std::string message = lua_isstring(L_, -1) ? lua_tostring(L_, -1) : "cannot load " + chunkName;
        lua_pop(L_, 1);
        throw LuaError(message);
    }
    Protected(&OwnEnvironment, 1, 1);
}

void LuaEnv::Call(int nargs, int nresults) {
    // Only the outermost host call starts a budget; a nested one (a host function calling back
    // into Lua) shares it.
    if (callDepth_ == 0) {
        counted_ = 0;
        exceeded_ = Exceeded::No;
        stopMessage_[0] = '\0';
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits_.milliseconds);
        // Set again for each outermost call, because Stop may have left this thread's hook firing
        // on every instruction.
        lua_sethook(L_, &LuaEnv::Hook, LUA_MASKCOUNT, kHookEvery);
    }
    ++callDepth_;
    const int status = lua_pcall(L_, nargs, nresults, 0);
    --callDepth_;
    // A coroutine can be stopped while the thread that resumed it still returns normally, so an
    // outermost success with the budget exceeded counts as a failure. A nested call returns, and
    // the outermost one reports it.
    if (status == LUA_OK && !(callDepth_ == 0 && BudgetExceeded())) return;
    std::string message;
    if (BudgetExceeded()) {
        message = BudgetMessage();
    } else if (status == LUA_ERRMEM) {
        message = "script ran out of its memory limit of " + std::to_string(limits_.memoryBytes) + " bytes";
    } else {
        // lua_tostring turns a number into a string in place, which may allocate; the scope gives
        // that room past the limit.
        HostScope host(L_);
        message = lua_isstring(L_, -1) ? lua_tostring(L_, -1) : "script error (not a text)";
    }
    // After a success the results are on the stack, after a failure just the error value.
    lua_pop(L_, status == LUA_OK ? nresults : 1);
    throw LuaError(message);
}

// A depth rather than a flag, so an inner scope's end does not take the headroom from an outer
// one.
LuaEnv::HostScope::HostScope(lua_State* L) : env_(Of(L)) {
    ++env_.hostDepth_;
}

LuaEnv::HostScope::~HostScope() {
    --env_.hostDepth_;
}

}  // namespace ZurStrategy
