/*
 * Runs strategy scripts as Lua coroutines and turns values between Lua and the host. `Exec`
 * creates a coroutine from a chunk, resumes it and reads back a status, a value and an error. A
 * script that calls `Send` leaves a `SessionExec` in the host's `SessionSet` under the coroutine's
 * text; `Exec` picks it up after the yield, runs it and passes the outcome to the next resume. The
 * functions `Install` gives to scripts do their C++ work under `Guarded`, which keeps exceptions
 * and Lua's longjmp apart.
 */
#include "modules/strategy/strategy_lua.h"

#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/component/router.h"
#include "core/component/router_context.h"
#include "core/data/data_context.h"
#include "core/logic/convert.h"
#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "modules/strategy/lua_sandbox.h"
#include "modules/strategy/strategy_service.h"
#include "modules/strategy/strategy_text_asset.h"
#include "modules/strategy/zur_strategy_interface.h"
#include "nlohmann/json.hpp"

namespace ZurStrategy {

namespace {

// Deeper nesting is refused: it is a table that holds itself, or data no script needs.
constexpr int kMaxDepth = 64;
// Registry name of the metatable that marks a userdata as a `ContextSlot`. `luaL_testudata`
// compares against it before memory from a script is read as one, so `PushContext`, `ContextGc`
// and the readers must use the same name.
constexpr const char* kContextType = "ZurStrategy.Context";
// Registry key of the table of modules that `Require` has run, made by `Install`. The registry is
// out of a script's reach, as the sandbox opens no debug library.
constexpr const char* kLoadedKey = "ZurStrategy.loaded";

using ContextSlot = std::shared_ptr<Zur::IZurContext>;

// `owner` is an untyped pointer, so the cast holds only for a state whose `LuaEnv` belongs to a
// `StrategyHost`; its constructor sets the pointer before it installs the host functions.
StrategyHost& HostOf(lua_State* L) {
    return *static_cast<StrategyHost*>(LuaEnv::Of(L).owner);
}

// Runs the C++ part of a host function, which pushes its results and answers how many. A C++
// failure pushes its message instead and answers -1, for the caller to raise once every C++
// object of the call is gone (Lua errors unwind with longjmp).
template <class F>
int Guarded(lua_State* L, F body) {
    LuaEnv::HostScope host(L);
    try {
        return body(L);
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    } catch (...) {
        lua_pushliteral(L, "strategy host: unknown failure");
    }
    return -1;
}

// Answers "" for anything but text and numbers, which the callers that test for an empty key treat
// as no key given. A number is turned into text in its stack slot by `lua_tolstring`, so 42 reads
// as "42" there from then on.
std::string ArgText(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING && lua_type(L, index) != LUA_TNUMBER) return {};
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
}

// Each dot starts a new part, and empty parts are kept: "a.b" gives {"a", "b"}, "a..b" gives {"a",
// "", "b"}, and "" gives one empty part. The answer therefore has at least one part.
RuvelData::KeyPath SplitKey(const std::string& key) {
    RuvelData::KeyPath keys;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        keys.push_back(key.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return keys;
}

// Zero-padded, largest unit first, such as "2024-03-05 07:08:09", so that scripts can order times
// of four-digit years by comparing the texts.
std::string FormatDateTime(const QxFramework::DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

void PushLuaValue(lua_State* L, const Logic::Object& value, int depth);

void PushJsonScalar(lua_State* L, const nlohmann::json& token) {
    if (token.is_number_integer()) {
        lua_pushinteger(L, static_cast<std::int32_t>(token.get<std::int64_t>()));
    } else if (token.is_number_float()) {
        lua_pushnumber(L, token.get<double>());
    } else if (token.is_string()) {
        const auto& text = token.get_ref<const std::string&>();
        lua_pushlstring(L, text.data(), text.size());
    } else if (token.is_boolean()) {
        lua_pushboolean(L, token.get<bool>());
    } else if (token.is_null()) {
        lua_pushnil(L);
    } else {
        std::string text = token.dump();
        lua_pushlstring(L, text.data(), text.size());
    }
}

// Pushes exactly one value when it returns. When it throws, half-built tables and keys may still
// be on the stack, so callers outside a host function put the old top back themselves. The order
// of the tests matters: the exact C++ types come first, then the object and array tests, and text
// is the last resort.
void PushLuaValue(lua_State* L, const Logic::Object& value, int depth) {
    // The outermost value has depth 0, so depth 64 still passes and 65 throws. It must throw
    // rather than raise a Lua error, since strings and host values of the levels above are alive.
    if (depth > kMaxDepth) throw std::runtime_error("value nested deeper than " + std::to_string(kMaxDepth));
    // Each level leaves its table, and in an object the key too, on the stack while the member is
    // pushed. Room is asked for at every level because Lua grants a C function only 20 free slots
    // at the start.
    if (!lua_checkstack(L, 4)) throw std::runtime_error("value nested too deeply for the Lua stack");
    if (value.IsNull()) {
        lua_pushnil(L);
    } else if (const bool* b = value.As<bool>()) {
        lua_pushboolean(L, *b);
    } else if (const auto* i = value.As<std::int32_t>()) {
        lua_pushinteger(L, *i);
    } else if (const auto* u = value.As<std::uint32_t>()) {
        lua_pushinteger(L, *u);
    } else if (const auto* l = value.As<std::int64_t>()) {
        lua_pushinteger(L, *l);
    } else if (const auto* ul = value.As<std::uint64_t>()) {
        // Lua integers are signed 64-bit. A larger value becomes a float, close but not exact,
        // where a plain cast would make it negative: 2^63 arrives as 9223372036854775808.0 and not
        // as the lowest integer.
        if (*ul <= static_cast<std::uint64_t>(INT64_MAX))
            lua_pushinteger(L, static_cast<lua_Integer>(*ul));
        else
            lua_pushnumber(L, static_cast<double>(*ul));
    } else if (const auto* f = value.As<float>()) {
        lua_pushnumber(L, *f);
    } else if (const auto* d = value.As<double>()) {
        lua_pushnumber(L, *d);
    } else if (const auto* s = value.As<std::string>()) {
        lua_pushlstring(L, s->data(), s->size());
    } else if (const auto* time = value.As<QxFramework::DateTime>()) {
        std::string text = FormatDateTime(*time);
        lua_pushlstring(L, text.data(), text.size());
    } else if (const auto* token = value.As<nlohmann::json>(); token && !token->is_structured()) {
        // JSON objects and arrays fail this test and go on to the object and array tests below, so
        // that they become tables and not their dumped text.
        PushJsonScalar(L, *token);
    } else if (RuvelConvert::Convert::IsObject(value)) {
        lua_newtable(L);
        const int table = lua_gettop(L);
        RuvelConvert::Convert::EachObject(
            value, [L, table, depth](const std::string& key, const Logic::Object& member) {
                lua_pushlstring(L, key.data(), key.size());
                PushLuaValue(L, member, depth + 1);
                // A raw set with nil stores nothing, so a member that is null is simply absent
                // from the table.
                lua_rawset(L, table);
                return true;
            });
    } else if (RuvelConvert::Convert::IsArray(value)) {
        lua_newtable(L);
        const int table = lua_gettop(L);
        lua_Integer index = 0;
        RuvelConvert::Convert::EachArray(value, [L, table, depth, &index](const Logic::Object& element) {
            PushLuaValue(L, element, depth + 1);
            // The index moves on for a null element too, which keeps the others in place: [1,
            // null, 3] fills t[1] and t[3] and leaves a hole at 2, where `#t` may answer 1 or 3.
            lua_rawseti(L, table, ++index);
            return true;
        });
    } else {
        std::string text;
        try {
            text = RuvelConvert::Convert::StringValue(value).value_or("");
        } catch (const std::exception&) {
            // A value that has no text form reaches the script as "" instead of failing the whole
            // conversion.
            text.clear();
        }
        lua_pushlstring(L, text.data(), text.size());
    }
}

// Turns a Lua value into a host value and leaves the stack as it was, unless it throws, when the
// keys and values of the open table walks remain on it. Functions, threads and foreign userdata
// become null.
Logic::Object ToHostValue(lua_State* L, int index, int depth) {
    // A relative index such as -1 would point elsewhere as soon as the walk below pushes its first
    // key.
    index = lua_absindex(L, index);
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return Logic::Object(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER:
            if (lua_isinteger(L, index))
                return Logic::Object(static_cast<std::int64_t>(lua_tointeger(L, index)));
            return Logic::Object(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            return Logic::Object(std::string(text, length));
        }
        case LUA_TTABLE: {
            // A table that holds itself would otherwise recurse without end; here it is refused
            // once the depth passes 64.
            if (depth > kMaxDepth)
                throw std::runtime_error("table nested deeper than " + std::to_string(kMaxDepth) +
                                         " (does it hold itself?)");
            if (!lua_checkstack(L, 4)) throw std::runtime_error("table nested too deeply for the Lua stack");
            Logic::Dictionary map;
            Logic::List list;
            bool textKey = false;
            lua_pushnil(L);
            while (lua_next(L, index) != 0) {
                // The type is tested before `lua_tolstring` is called: on a number key that call
                // would change the key in place and confuse `lua_next`.
                if (lua_type(L, -2) == LUA_TSTRING) {
                    std::size_t length = 0;
                    const char* key = lua_tolstring(L, -2, &length);
                    map.Set(std::string(key, length), ToHostValue(L, -1, depth + 1));
                    textKey = true;
                } else {
                    // Keys that are not text are dropped and the values appended as the walk meets
                    // them; `lua_next` promises no order.
                    list.push_back(ToHostValue(L, -1, depth + 1));
                }
                lua_pop(L, 1);
            }
            // One text key makes the whole table a dictionary, without the values gathered in
            // `list`: {10, 20, x = 1} gives only x.
            if (textKey) return Logic::Object(std::move(map));
            // An empty table could be either a list or a dictionary, so it becomes null.
            if (list.empty()) return Logic::Object();
            return Logic::Object(std::move(list));
        }
        case LUA_TUSERDATA:
            // The shared pointer inside the userdata is passed on, not the userdata, whose memory
            // belongs to Lua's collector.
            if (auto* slot = static_cast<ContextSlot*>(luaL_testudata(L, index, kContextType)))
                return Logic::Object::Make<ContextSlot>(*slot);
            return Logic::Object();
        default:
            return Logic::Object();
    }
}

// Prefers the context of the routine that is running, so that a routed call made by a script
// carries it on; outside one, the call gets a fresh context.
std::shared_ptr<RouterCore::IRouterContext> CurrentRouterContext() {
    if (auto ctx = RuvelCoroutine::GetContext<Zur::IZurContext>()) return ctx;
    return std::make_shared<RouterCore::RouterContext>();
}

// --- host functions ---

int GetDataBody(lua_State* L) {
    const std::string key = ArgText(L, 1);
    if (key.empty()) {
        lua_pushnil(L);
        return 1;
    }
    // The first service that knows the key wins, even when its value is null: the script then gets
    // nil and the store is not asked.
    for (IStrategyDataService* service : HostOf(L).DataServices()) {
        Logic::Object value;
        if (service->TryGetData(key, value)) {
            PushLuaValue(L, value, 0);
            return 1;
        }
    }
    PushLuaValue(L, RuvelStorage::Storage::Default().Data()->Get(SplitKey(key)), 0);
    return 1;
}

int SetDataBody(lua_State* L) {
    const std::string key = ArgText(L, 1);
    if (key.empty()) return 0;
    // Converted before any service is asked, so a table that is nested too deeply fails without a
    // partial write.
    Logic::Object value = ToHostValue(L, 2, 0);
    for (IStrategyDataService* service : HostOf(L).DataServices())
        if (service->TrySetData(key, value)) return 0;
    // A script keeps its own records only: the rest of the store belongs to other modules.
    RuvelData::KeyPath keys = SplitKey(key);
    const RuvelData::KeyPath own = SplitKey(ZurStrategyInterface::App::ModuleName);
    // The key must go on past the module's own path: with a path of two parts it needs at least
    // three, the first two equal. The size test also keeps `std::equal` from reading past the end
    // of `keys`.
    if (keys.size() <= own.size() || !std::equal(own.begin(), own.end(), keys.begin()))
        throw std::runtime_error("SetData: \"" + key + "\" is outside the strategy module's data (\"" +
                                 ZurStrategyInterface::App::ModuleName + ".\")");
    RuvelData::DataContextPtr context = RuvelCoroutine::GetContext<Zur::IZurContext>();
    if (!context) context = std::make_shared<RuvelData::DataContext>();
    RuvelStorage::Storage::Default().Data()->Set(context, keys, value);
    return 0;
}

int GetConfigBody(lua_State* L) {
    const std::string name = ArgText(L, 1);
    if (!name.empty()) {
        for (IStrategyDataService* service : HostOf(L).DataServices()) {
            Logic::Object config;
            std::string primaryKey;
            // Three outcomes for the script: a table when a service has the config, nil when the
            // service's value is not a table, and an empty table when no service knows the name or
            // the name is empty.
            if (!service->TryGetConfig(name, config, primaryKey)) continue;
            PushLuaValue(L, config, 0);
            if (!lua_istable(L, -1)) {
                lua_pop(L, 1);
                lua_pushnil(L);
            } else if (!primaryKey.empty()) {
                // Written into the table just built, so the service's own data is untouched; a
                // config member of the same name is replaced in the script's copy.
                lua_pushlstring(L, primaryKey.data(), primaryKey.size());
                lua_setfield(L, -2, "__primaryKey");
            }
            return 1;
        }
    }
    lua_newtable(L);
    return 1;
}

int GetEnvBody(lua_State* L) {
    for (IStrategyDataService* service : HostOf(L).DataServices()) {
        Logic::Object env;
        if (!service->TryGetEnv(env)) continue;
        PushLuaValue(L, env, 0);
        // As with configs, the first service to answer decides, and a value that is not a table
        // becomes nil rather than passing to the next service.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
        }
        return 1;
    }
    lua_newtable(L);
    return 1;
}

// Only prepares the routed call and returns at once. The script must then yield, and `Exec` finds
// the session under the same `co`, runs its `Runner` and resumes the script with the outcome.
int SendBody(lua_State* L) {
    const std::string co = ArgText(L, 1);
    const std::string uri = ArgText(L, 2);
    Logic::Object data = ToHostValue(L, 3, 0);
    auto session = std::make_shared<SessionExec>();
    // The session owns the routine, and the routine may own the callback: a strong pointer here
    // could make a ring that is never freed. A late answer to a session that is gone is dropped.
    std::weak_ptr<SessionExec> weak = session;
    session->Runner =
        RouterCore::Router::Root().Send(CurrentRouterContext(), uri, std::move(data),
                                        [weak](const Logic::Object& result, std::exception_ptr error) {
                                            if (auto live = weak.lock()) {
                                                live->Result = result;
                                                live->Exception = std::move(error);
                                            }
                                        });
    // One session for each coroutine: a second `Send` before the yield takes the place of the
    // first.
    HostOf(L).SessionSet[co] = std::move(session);
    return 0;
}

// Starts in the next frame, so that a routed call never runs inside the script that posted it.
engine::Routine NextFrameThen(engine::Routine routine) {
    co_yield engine::NextFrame;
    co_yield std::move(routine);
}

int PostBody(lua_State* L) {
    const std::string uri = ArgText(L, 1);
    Logic::Object data = ToHostValue(L, 2, 0);
    // Nothing waits for the answer: there is no callback and no session, so the script goes on
    // without a yield.
    RuvelCoroutine::PostCoroutine(NextFrameThen(
        RouterCore::Router::Root().Send(CurrentRouterContext(), uri, std::move(data), nullptr)));
    return 0;
}

ContextSlot& ContextArg(lua_State* L) {
    // `luaL_checkudata` would raise with longjmp past the C++ objects of the calling body; testing
    // and throwing lets `Guarded` turn the failure into a Lua error. The reference returned points
    // into Lua's memory and holds while the argument is on the stack.
    auto* slot = static_cast<ContextSlot*>(luaL_testudata(L, 1, kContextType));
    if (!slot || !*slot) throw std::runtime_error("not a strategy context");
    return *slot;
}

int ContextGetValueBody(lua_State* L) {
    ContextSlot& ctx = ContextArg(L);
    const std::string key = ArgText(L, 2);
    if (key.empty()) {
        lua_pushnil(L);
        return 1;
    }
    PushLuaValue(L, ctx->Get(SplitKey(key)), 0);
    return 1;
}

int ContextSetValueBody(lua_State* L) {
    ContextSlot& ctx = ContextArg(L);
    const std::string key = ArgText(L, 2);
    if (key.empty()) return 0;
    ctx->Set(SplitKey(key), ToHostValue(L, 3, 0));
    return 0;
}

int GetTextBody(lua_State* L) {
    std::shared_ptr<StrategyTextAsset> asset = StrategyTextAsset::TryGetValue(ArgText(L, 1));
    if (!asset) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushlstring(L, asset->Text().data(), asset->Text().size());
    return 1;
}

// Pushes the cached module (answers 1), or the cache key, chunk name and text to load (3).
int RequireFindBody(lua_State* L) {
    const std::string path = StrategyService::GetRequestPath(ArgText(L, 1));
    std::shared_ptr<StrategyTextAsset> asset;
    if (path.ends_with(".lua")) asset = StrategyTextAsset::TryGetValue(path);
    if (!asset) throw std::runtime_error("module '" + path + "' not found (not loaded with its script)");
    // The version in the key: a refreshed text loads anew.
    const std::string key = path + "#" + std::to_string(asset->Ver());
    // The leading "@" of the chunk name below tells Lua that it is a file name, so that messages
    // read "path:line:". For the path "a.lua" at version 2 the cache key is "a.lua#2".
    lua_getfield(L, LUA_REGISTRYINDEX, kLoadedKey);
    lua_getfield(L, -1, key.c_str());
    if (!lua_isnil(L, -1)) {
        lua_remove(L, -2);
        return 1;
    }
    lua_pop(L, 2);
    lua_pushlstring(L, key.data(), key.size());
    const std::string chunkName = "@" + path;
    lua_pushlstring(L, chunkName.data(), chunkName.size());
    lua_pushlstring(L, asset->Text().data(), asset->Text().size());
    return 3;
}

// The C functions themselves hold no C++ object: they may raise.
#define STRATEGY_HOST_FUNCTION(Name)                 \
    int Name(lua_State* L) {                         \
        const int results = Guarded(L, &Name##Body); \
        return results < 0 ? lua_error(L) : results; \
    }

// Each of these makes a C function from the body of the same name. When `Guarded` answers -1, the
// message is on top of the stack, which is where `lua_error` takes it from.
STRATEGY_HOST_FUNCTION(GetData)
STRATEGY_HOST_FUNCTION(SetData)
STRATEGY_HOST_FUNCTION(GetConfig)
STRATEGY_HOST_FUNCTION(GetEnv)
STRATEGY_HOST_FUNCTION(Send)
STRATEGY_HOST_FUNCTION(Post)
STRATEGY_HOST_FUNCTION(ContextGetValue)
STRATEGY_HOST_FUNCTION(ContextSetValue)
STRATEGY_HOST_FUNCTION(GetText)
#undef STRATEGY_HOST_FUNCTION

int Require(lua_State* L) {
    // Runs a module once for each version of its text and answers what it returned. The C++ work
    // is done in `RequireFindBody`; from here on only plain values are held, since loading and
    // running the chunk may raise.
    const int found = Guarded(L, &RequireFindBody);
    if (found < 0) return lua_error(L);
    if (found == 1) return 1;
    // From here base + 1 is the cache key, base + 2 the chunk name and base + 3 the text, which
    // must stay on the stack while `text` points into it. The compiled chunk, and later its
    // result, sits at base + 4.
    const int base = lua_gettop(L) - 3;
    std::size_t length = 0;
    const char* text = lua_tolstring(L, base + 3, &length);
    if (luaL_loadbufferx(L, text, length, lua_tostring(L, base + 2), "t") != LUA_OK) return lua_error(L);
    LuaSandbox::GiveOwnEnvironment(L);
    // An error goes straight on to the script that required the module. The call has no
    // continuation, so the module's top level cannot yield through it.
    lua_call(L, 0, 1);
    // A module that returns nothing counts as true, as in Lua's own `require`; a nil could not be
    // stored, and the module would run again each time.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_getfield(L, LUA_REGISTRYINDEX, kLoadedKey);
    lua_pushvalue(L, base + 1);
    lua_pushvalue(L, base + 4);
    // Stored only after the chunk has returned, so a module that failed is tried again by the next
    // `require`.
    lua_settable(L, -3);
    lua_pop(L, 1);
    return 1;
}

int ContextGc(lua_State* L) {
    // Only the destructor is run, to let go of the context: the memory itself is Lua's, which
    // frees it afterwards.
    if (auto* slot = static_cast<ContextSlot*>(luaL_testudata(L, 1, kContextType))) slot->~ContextSlot();
    return 0;
}

// --- the protocol ---

struct Answer {
    std::string status;
    Logic::Object value;
    std::optional<std::string> error;
};

// Reads and pops the three answers of coroutineResume.
Answer PopAnswer(lua_State* L) {
    LuaEnv::HostScope host(L);
    // The answers lie in the order status, value, error, so the status is at top - 2. They are
    // popped on both ways out, which leaves the stack as it was before the call.
    const int top = lua_gettop(L);
    Answer answer;
    try {
        if (lua_type(L, top - 2) == LUA_TSTRING) answer.status = lua_tostring(L, top - 2);
        if (lua_type(L, top) == LUA_TSTRING) answer.error = lua_tostring(L, top);
        // The value counts only for a script that ended without an error; what a mere yield hands
        // back is not converted.
        if (answer.status == "dead" && !answer.error) answer.value = ToHostValue(L, top - 1, 0);
    } catch (...) {
        lua_settop(L, top - 3);
        throw;
    }
    lua_settop(L, top - 3);
    return answer;
}

std::string CallCreate(StrategyHost& host, const LuaChunk& fn) {
    LuaEnv& env = host.Env();
    lua_State* L = env.L();
    host._luaCoroutineCreate.Push(L);
    fn.fn.Push(L);
    env.Call(1, 1);
    std::optional<std::string> co;
    // The host knows a coroutine by a text and not by its thread. That text is the key of
    // `SessionSet` and the first argument of each resume.
    if (lua_type(L, -1) == LUA_TSTRING) co = lua_tostring(L, -1);
    lua_pop(L, 1);
    if (!co) throw std::runtime_error("coroutine.create error");
    return *co;
}

// The first resume passes the input and the script's context, where later ones pass a result and
// an error. The context is made from the raw userdata by `_luaNewContext`.
Answer FirstResume(StrategyHost& host, const std::string& co, std::shared_ptr<Zur::IZurContext> ctx,
                   const Logic::Object& input) {
    LuaEnv& env = host.Env();
    lua_State* L = env.L();
    const int top = lua_gettop(L);
    try {
        host._luaNewContext.Push(L);
        {
            LuaEnv::HostScope scope(L);
            StrategyLua::PushContext(L, std::move(ctx));
        }
        env.Call(1, 1);
        const int context = lua_gettop(L);
        host._luaCoroutineResume.Push(L);
        {
            LuaEnv::HostScope scope(L);
            lua_pushlstring(L, co.data(), co.size());
            PushLuaValue(L, input, 0);
        }
        // The new context lies below the function being called, so it is copied up as the third
        // argument.
        lua_pushvalue(L, context);
        env.Call(3, 3);
        // Takes out the context left below the three answers, so that `PopAnswer` brings the stack
        // back to `top`.
        lua_remove(L, context);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    return PopAnswer(L);
}

Answer Resume(StrategyHost& host, const std::string& co, const Logic::Object& result,
              const std::exception_ptr& error) {
    LuaEnv& env = host.Env();
    lua_State* L = env.L();
    const int top = lua_gettop(L);
    try {
        host._luaCoroutineResume.Push(L);
        LuaEnv::HostScope scope(L);
        lua_pushlstring(L, co.data(), co.size());
        PushLuaValue(L, result, 0);
        if (error) {
            // An exception can be read only by throwing it again. One that is not a
            // `std::exception` keeps this text, so the script still sees a failure and not the nil
            // that means success.
            std::string message = "error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                message = e.what();
            } catch (...) {
            }
            lua_pushlstring(L, message.data(), message.size());
        } else {
            lua_pushnil(L);
        }
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    env.Call(3, 3);
    return PopAnswer(L);
}

}  // namespace

StrategyHost::StrategyHost(StrategyLimits limits) : env(std::make_unique<LuaEnv>(limits)) {
    env->owner = this;
    // `Install` must come before `Seal`: the sealed globals are what each script's environment
    // starts from, and a global added later would not be among them.
    StrategyLua::Install(*this);
    env->Seal();
}

StrategyHost::~StrategyHost() {
    if (stopWatchingDataServices) stopWatchingDataServices();
}

LuaEnv& StrategyHost::Env() {
    if (!env) throw std::runtime_error("the strategy host is gone");
    return *env;
}

std::vector<IStrategyDataService*> StrategyHost::DataServices() const {
    // Builds a new list in the order of registration, leaving out entries whose owner is gone, so
    // a caller's loop does not depend on `_dataServices` staying unchanged while a service runs.
    std::vector<IStrategyDataService*> live;
    for (const DataService& entry : _dataServices)
        if (entry.owner) live.push_back(entry.service);
    return live;
}

void StrategyLua::Install(StrategyHost& host) {
    lua_State* L = host.Env().L();
    LuaEnv::HostScope scope(L);
    luaL_newmetatable(L, kContextType);
    lua_pushcfunction(L, &ContextGc);
    lua_setfield(L, -2, "__gc");
    // `getmetatable` answers false for a context, so a script cannot get hold of `__gc` and end
    // the shared pointer by hand.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kLoadedKey);

    static const luaL_Reg functions[] = {
        {"GetData", &GetData},
        {"SetData", &SetData},
        {"GetConfig", &GetConfig},
        {"GetEnv", &GetEnv},
        {"Send", &Send},
        {"Post", &Post},
        {"ContextGetValue", &ContextGetValue},
        {"ContextSetValue", &ContextSetValue},
        {"GetText", &GetText},
        {nullptr, nullptr},
    };
    // Sealing turns this table into a read-only view for each script, while `require`, a plain
    // function, is copied into each environment.
    luaL_newlib(L, functions);
    lua_setglobal(L, "StrategyLua");
    lua_pushcfunction(L, &Require);
    lua_setglobal(L, "require");
}

void StrategyLua::ToLuaValue(lua_State* L, const Logic::Object& value) {
    LuaEnv::HostScope scope(L);
    const int top = lua_gettop(L);
    try {
        PushLuaValue(L, value, 0);
    } catch (...) {
        // Drops whatever the failed conversion had pushed, so the caller finds the stack at its
        // old height.
        lua_settop(L, top);
        throw;
    }
}

Logic::Object StrategyLua::ToValue(lua_State* L, int index) {
    LuaEnv::HostScope scope(L);
    const int top = lua_gettop(L);
    try {
        return ToHostValue(L, index, 0);
    } catch (...) {
        // A failure in the middle of a table leaves keys and values of the walk behind; they are
        // removed before the exception goes on.
        lua_settop(L, top);
        throw;
    }
}

void StrategyLua::PushContext(lua_State* L, std::shared_ptr<Zur::IZurContext> ctx) {
    void* memory = lua_newuserdatauv(L, sizeof(ContextSlot), 0);
    // The slot is built before the metatable is set: the other way round, the collector could run
    // `ContextGc` on memory that holds no shared pointer yet.
    new (memory) ContextSlot(std::move(ctx));
    luaL_setmetatable(L, kContextType);
}

// Drives one script from start to end, and calls `cb` once before each `co_return`. The host, the
// chunk and the context come as shared pointers by value, since the routine outlives the call that
// made it and may be suspended for many frames.
engine::Routine StrategyLua::Exec(std::shared_ptr<StrategyHost> host, std::shared_ptr<LuaChunk> fn,
                                  std::shared_ptr<Zur::IZurContext> ctx, Logic::Object inputData,
                                  Zur::ZurResultCallback<Logic::Object> cb) {
    std::string co;
    try {
        co = CallCreate(*host, *fn);
    } catch (...) {
        cb(std::current_exception(), Logic::Object());
        co_return;
    }
    Answer answer;
    try {
        answer = FirstResume(*host, co, std::move(ctx), inputData);
    } catch (...) {
        // The script may have called `Send` before it failed, so its session is removed too.
        host->SessionSet.erase(co);
        cb(std::current_exception(), Logic::Object());
        co_return;
    }
    for (;;) {
        if (answer.status == "dead") {
            host->SessionSet.erase(co);
            // An error raised by the script arrives as a `LuaError`; exceptions from the host's
            // side of a resume are passed on as they are.
            if (answer.error)
                cb(std::make_exception_ptr(LuaError(*answer.error)), Logic::Object());
            else
                cb(nullptr, answer.value);
            co_return;
        }
        auto pending = host->SessionSet.find(co);
        if (pending == host->SessionSet.end()) {
            // Yielded without a routed call: the run ends without a value.
            cb(nullptr, Logic::Object());
            co_return;
        }
        // The local pointer keeps the session alive once it has left the set, so the weak pointer
        // in its callback can still store the answer. Removing it before the resume frees the
        // place for the script's next `Send`, and lets a later yield without one be told apart.
        std::shared_ptr<SessionExec> session = pending->second;
        host->SessionSet.erase(pending);
        if (session->Runner) {
            try {
                co_yield std::move(session->Runner);
            } catch (...) {
                // A call that throws counts as a failed answer: the script decides.
                session->Exception = std::current_exception();
            }
        }
        try {
            // The script goes on with the outcome of its call: it may end, fail, or send again,
            // and the loop then judges the new answer in the same way.
            answer = Resume(*host, co, session->Result, session->Exception);
        } catch (...) {
            cb(std::current_exception(), Logic::Object());
            co_return;
        }
    }
}

}  // namespace ZurStrategy
