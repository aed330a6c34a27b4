#include "modules/strategy/lua_env.h"

#include <cstdlib>
#include <utility>

#include "engine/log.h"

namespace ZurStrategy {

namespace {

// Past the limit, the host's own conversions may still grow the state by this much.
constexpr std::size_t kHostHeadroom = 16u << 20;
// The hook runs every this many instructions.
constexpr int kHookEvery = 1000;

// `load` for text chunks only: the mode argument is always "t".
int SafeLoad(lua_State* L) {
    if (lua_gettop(L) >= 3) {
        lua_pushliteral(L, "t");
        lua_replace(L, 3);
    } else {
        lua_settop(L, 2);
        lua_pushliteral(L, "t");
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// `print` into the engine log.
int Print(lua_State* L) {
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        luaL_tolstring(L, i, nullptr);
        if (i < n) lua_pushliteral(L, "\t");
    }
    lua_concat(L, n == 0 ? 0 : 2 * n - 1);
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    engine::Debug::Log(std::string_view(text ? text : "", text ? length : 0));
    return 0;
}

}  // namespace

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
    HostScope host(L_);
    OpenSandbox();
    // New threads copy the hook of the thread that makes them.
    lua_sethook(L_, &LuaEnv::Hook, LUA_MASKCOUNT, kHookEvery);
}

LuaEnv::~LuaEnv() {
    *alive_ = false;
    lua_close(L_);
}

LuaEnv& LuaEnv::Of(lua_State* L) {
    return **static_cast<LuaEnv**>(lua_getextraspace(L));
}

void LuaEnv::OpenSandbox() {
    static const luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base},       {LUA_STRLIBNAME, luaopen_string},   {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_COLIBNAME, luaopen_coroutine}, {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(L_, library.name, library.func, 1);
        lua_pop(L_, 1);
    }
    // Files and binary chunks stay out of reach.
    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(L_);
        lua_setglobal(L_, name);
    }
    lua_getglobal(L_, "load");
    lua_pushcclosure(L_, &SafeLoad, 1);
    lua_setglobal(L_, "load");
    lua_pushcfunction(L_, &Print);
    lua_setglobal(L_, "print");
}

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

void LuaEnv::Hook(lua_State* L, lua_Debug*) {
    LuaEnv& env = Of(L);
    env.counted_ += kHookEvery;
    if (!env.exceeded_ && env.counted_ <= env.limits_.instructions) return;
    env.exceeded_ = true;
    // From now on every instruction fails, so no pcall in the script can swallow the stop.
    lua_sethook(L, &LuaEnv::Hook, LUA_MASKCOUNT, 1);
    // No C++ object may live here: the error unwinds with longjmp.
    luaL_error(L, "script ran past its budget of %I instructions",
               static_cast<lua_Integer>(env.limits_.instructions));
}

std::string LuaEnv::BudgetMessage() const {
    return "script ran past its budget of " + std::to_string(limits_.instructions) + " instructions";
}

void LuaEnv::Load(std::string_view text, const std::string& chunkName) {
    HostScope host(L_);
    const int status = luaL_loadbufferx(L_, text.data(), text.size(), ("@" + chunkName).c_str(), "t");
    if (status != LUA_OK) {
        std::string message = lua_isstring(L_, -1) ? lua_tostring(L_, -1) : "cannot load " + chunkName;
        lua_pop(L_, 1);
        throw LuaError(message);
    }
}

void LuaEnv::Call(int nargs, int nresults) {
    // Only the outermost host call starts a budget; a nested one (a host function calling back
    // into Lua) shares it.
    if (callDepth_ == 0) {
        counted_ = 0;
        exceeded_ = false;
        lua_sethook(L_, &LuaEnv::Hook, LUA_MASKCOUNT, kHookEvery);
    }
    ++callDepth_;
    const int status = lua_pcall(L_, nargs, nresults, 0);
    --callDepth_;
    if (status == LUA_OK && !(callDepth_ == 0 && exceeded_)) return;
    std::string message;
    if (exceeded_) {
        message = BudgetMessage();
    } else if (status == LUA_ERRMEM) {
        message = "script ran out of its memory limit of " + std::to_string(limits_.memoryBytes) + " bytes";
    } else {
        HostScope host(L_);
        message = lua_isstring(L_, -1) ? lua_tostring(L_, -1) : "script error (not a text)";
    }
    lua_pop(L_, status == LUA_OK ? nresults : 1);
    throw LuaError(message);
}

LuaEnv::HostScope::HostScope(lua_State* L) : env_(Of(L)) {
    ++env_.hostDepth_;
}

LuaEnv::HostScope::~HostScope() {
    --env_.hostDepth_;
}

}  // namespace ZurStrategy
