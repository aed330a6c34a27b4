#include "modules/strategy/lua_sandbox.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/log.h"
#include "modules/strategy/lua_env.h"

namespace ZurStrategy::LuaSandbox {

namespace {

constexpr const char* kBaseKey = "ZurStrategy.base";
constexpr const char* kViewsKey = "ZurStrategy.views";
constexpr const char* kLoadKey = "ZurStrategy.load";

const StrategyLimits& LimitsOf(lua_State* L) {
    return LuaEnv::Of(L).Limits();
}

// A Lua value takes 16 bytes at the least, so no table of the state holds more entries than this.
lua_Unsigned MostElements(lua_State* L) {
    return static_cast<lua_Unsigned>(LimitsOf(L).memoryBytes / 16);
}

lua_Integer AsInteger(double value) {
    return value >= 9.2e18 ? LUA_MAXINTEGER : static_cast<lua_Integer>(value);
}

// Calls the library's own function (upvalue 1) with the arguments as given, unless the call's
// time is up: the hook sees none of the time spent inside C.
int CallOriginal(lua_State* L) {
    LuaEnv::StopIfOverdue(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// --- patterns ---

// The end of the set that starts at `i` ("[...]"), read as Lua's matcher reads it.
std::size_t SetEnd(std::string_view p, std::size_t i) {
    ++i;
    if (i < p.size() && p[i] == '^') ++i;
    do {
        if (i >= p.size()) return p.size();
        if (p[i++] == '%' && i < p.size()) ++i;
    } while (i < p.size() && p[i] != ']');
    return std::min(i + 1, p.size());
}

bool HasSpecials(std::string_view p) {
    return p.find_first_of("^$*+?.([%-") != std::string_view::npos;
}

// A plain search compares with memchr and memcmp, which go many bytes a step.
double PlainWork(std::size_t textSize, std::size_t patternSize) {
    return (static_cast<double>(textSize) + 1) * (1 + static_cast<double>(patternSize) / 32);
}

int CheckPattern(lua_State* L, const char* name, bool find, bool anchorable) {
    std::size_t size = 0;
    std::size_t length = 0;
    luaL_checklstring(L, 1, &size);
    const char* pattern = luaL_checklstring(L, 2, &length);
    const std::string_view p(pattern, length);
    const bool plain = find && (lua_toboolean(L, 4) || !HasSpecials(p));
    const double work = plain ? PlainWork(size, length) : PatternWork(p, size, anchorable);
    const std::int64_t limit = LimitsOf(L).patternWork;
    if (work > static_cast<double>(limit))
        return luaL_error(L,
                          "string.%s: the pattern could take %I steps on a text of %I bytes, past the "
                          "limit of %I (fewer repeated items, or a shorter text)",
                          name, AsInteger(work), static_cast<lua_Integer>(size),
                          static_cast<lua_Integer>(limit));
    return CallOriginal(L);
}

int Find(lua_State* L) {
    return CheckPattern(L, "find", true, true);
}
int Match(lua_State* L) {
    return CheckPattern(L, "match", false, true);
}
int Gmatch(lua_State* L) {
    return CheckPattern(L, "gmatch", false, false);
}
int Gsub(lua_State* L) {
    return CheckPattern(L, "gsub", false, true);
}

// --- repetitions ---

int Rep(lua_State* L) {
    std::size_t length = 0;
    std::size_t sepLength = 0;
    luaL_checklstring(L, 1, &length);
    const lua_Integer n = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &sepLength);
    // Lua would copy nothing n times over.
    if (n <= 0 || length + sepLength == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    const std::size_t limit = LimitsOf(L).memoryBytes;
    if (static_cast<lua_Unsigned>(n) > limit / (length + sepLength))
        return luaL_error(L, "string.rep: %I repetitions of %I bytes are past the memory limit of %I bytes",
                          n, static_cast<lua_Integer>(length + sepLength), static_cast<lua_Integer>(limit));
    return CallOriginal(L);
}

// The table library's own check: a table, or a value whose metatable has every metamethod used.
bool HasField(lua_State* L, const char* key, int n) {
    lua_pushstring(L, key);
    return lua_rawget(L, -n) != LUA_TNIL;
}

void CheckTable(lua_State* L) {
    if (lua_type(L, 1) == LUA_TTABLE) return;
    int n = 1;
    if (lua_getmetatable(L, 1) && HasField(L, "__index", ++n) && HasField(L, "__newindex", ++n) &&
        HasField(L, "__len", ++n)) {
        lua_pop(L, n);
        return;
    }
    luaL_checktype(L, 1, LUA_TTABLE);
}

int RefuseShift(lua_State* L, const char* name, lua_Unsigned count) {
    return luaL_error(L, "table.%s: %I elements to shift are more than a table of a script can hold (%I)",
                      name, AsInteger(static_cast<double>(count)), static_cast<lua_Integer>(MostElements(L)));
}

// table.insert and table.remove as Lua has them, with the length (which __len may give) read
// once and the shift it asks for checked first.
int Insert(lua_State* L) {
    LuaEnv::StopIfOverdue(L);
    CheckTable(L);
    const lua_Integer e = static_cast<lua_Integer>(static_cast<lua_Unsigned>(luaL_len(L, 1)) + 1u);
    lua_Integer pos = e;
    switch (lua_gettop(L)) {
        case 2:
            break;
        case 3: {
            pos = luaL_checkinteger(L, 2);
            luaL_argcheck(L, static_cast<lua_Unsigned>(pos) - 1u < static_cast<lua_Unsigned>(e), 2,
                          "position out of bounds");
            const lua_Unsigned shift = static_cast<lua_Unsigned>(e) - static_cast<lua_Unsigned>(pos);
            if (shift > MostElements(L)) return RefuseShift(L, "insert", shift);
            for (lua_Integer i = e; i > pos; i--) {
                lua_geti(L, 1, i - 1);
                lua_seti(L, 1, i);
            }
            break;
        }
        default:
            return luaL_error(L, "wrong number of arguments to 'insert'");
    }
    lua_seti(L, 1, pos);
    return 0;
}

int Remove(lua_State* L) {
    LuaEnv::StopIfOverdue(L);
    CheckTable(L);
    const lua_Integer size = luaL_len(L, 1);
    lua_Integer pos = luaL_optinteger(L, 2, size);
    if (pos != size)
        luaL_argcheck(L, static_cast<lua_Unsigned>(pos) - 1u <= static_cast<lua_Unsigned>(size), 2,
                      "position out of bounds");
    if (pos < size) {
        const lua_Unsigned shift = static_cast<lua_Unsigned>(size) - static_cast<lua_Unsigned>(pos);
        if (shift > MostElements(L)) return RefuseShift(L, "remove", shift);
    }
    lua_geti(L, 1, pos);
    for (; pos < size; pos++) {
        lua_geti(L, 1, pos + 1);
        lua_seti(L, 1, pos);
    }
    lua_pushnil(L);
    lua_seti(L, 1, pos);
    return 1;
}

int Move(lua_State* L) {
    const lua_Integer f = luaL_checkinteger(L, 2);
    const lua_Integer e = luaL_checkinteger(L, 3);
    if (e >= f) {
        const lua_Unsigned count = static_cast<lua_Unsigned>(e) - static_cast<lua_Unsigned>(f) + 1u;
        if (count > MostElements(L)) return RefuseShift(L, "move", count);
    }
    return CallOriginal(L);
}

// --- base functions ---

// Finalizers run inside the collector with hooks off: no limit would reach them.
int SetMetatable(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL)
            return luaL_error(
                L, "setmetatable: scripts may not have finalizers (__gc): they run outside every limit");
        lua_pop(L, 1);
    }
    return CallOriginal(L);
}

// `load` for text chunks only, whose chunks share the caller's environment unless given one.
// Upvalues: Lua's own load and the environment.
int SafeLoad(lua_State* L) {
    const int given = lua_gettop(L);
    if (given < 4) lua_settop(L, 4);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    if (given < 4) {
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_replace(L, 4);
    }
    return CallOriginal(L);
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

// Replaces the field `name` of the table on top by `fn` over the field's old value.
void Wrap(lua_State* L, const char* name, lua_CFunction fn) {
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, fn, 1);
    lua_setfield(L, -2, name);
}

// --- read-only views of the libraries ---

// __newindex of a view; upvalue 1: the library's name.
int ReadOnly(lua_State* L) {
    const char* library = lua_tostring(L, lua_upvalueindex(1));
    const char* key = luaL_tolstring(L, 2, nullptr);
    return luaL_error(L, "%s.%s: the standard libraries are read-only (keep changes in a table of your own)",
                      library, key);
}

// The iterator of a view: the library's entries, without handing the library out. Upvalue 1:
// the library.
int ViewNext(lua_State* L) {
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 2);
    if (lua_next(L, 3)) return 2;
    lua_pushnil(L);
    return 1;
}

int ViewPairs(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushcclosure(L, &ViewNext, 1);
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

// Pushes the metatable of the views of the library on top, named by the value below it.
void PushViewMeta(lua_State* L) {
    const int library = lua_gettop(L);
    lua_newtable(L);
    lua_pushvalue(L, library);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, library - 1);
    lua_pushcclosure(L, &ReadOnly, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushvalue(L, library);
    lua_pushcclosure(L, &ViewPairs, 1);
    lua_setfield(L, -2, "__pairs");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
}

bool KeyIs(lua_State* L, int index, const char* name) {
    return lua_type(L, index) == LUA_TSTRING && std::strcmp(lua_tostring(L, index), name) == 0;
}

}  // namespace

void OpenLibraries(lua_State* L) {
    static const luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base},       {LUA_STRLIBNAME, luaopen_string},   {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_COLIBNAME, luaopen_coroutine}, {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    lua_pushglobaltable(L);
    // Files and binary chunks stay out of reach.
    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setfield(L, -2, name);
    }
    // Every script gets a load of its own (GiveOwnEnvironment).
    lua_getfield(L, -1, "load");
    lua_setfield(L, LUA_REGISTRYINDEX, kLoadKey);
    lua_pushnil(L);
    lua_setfield(L, -2, "load");
    lua_pushcfunction(L, &Print);
    lua_setfield(L, -2, "print");
    Wrap(L, "setmetatable", &SetMetatable);
    lua_getfield(L, -1, LUA_STRLIBNAME);
    Wrap(L, "find", &Find);
    Wrap(L, "match", &Match);
    Wrap(L, "gmatch", &Gmatch);
    Wrap(L, "gsub", &Gsub);
    Wrap(L, "rep", &Rep);
    lua_pop(L, 1);
    lua_getfield(L, -1, LUA_TABLIBNAME);
    lua_pushcfunction(L, &Insert);
    lua_setfield(L, -2, "insert");
    lua_pushcfunction(L, &Remove);
    lua_setfield(L, -2, "remove");
    Wrap(L, "move", &Move);
    lua_pop(L, 2);
}

void Seal(lua_State* L) {
    lua_newtable(L);
    const int base = lua_gettop(L);
    lua_newtable(L);
    const int views = lua_gettop(L);
    lua_pushglobaltable(L);
    const int globals = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, globals)) {
        if (KeyIs(L, -2, LUA_GNAME)) {
            lua_pop(L, 1);
        } else if (lua_istable(L, -1)) {
            PushViewMeta(L);
            lua_pushvalue(L, -3);
            lua_insert(L, -2);
            lua_rawset(L, views);
            lua_pop(L, 1);
        } else {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, base);
        }
    }
    lua_pop(L, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kViewsKey);
    lua_setfield(L, LUA_REGISTRYINDEX, kBaseKey);
    // The methods of texts are the string library itself: no script may reach it that way.
    lua_pushliteral(L, "");
    if (lua_getmetatable(L, -1)) {
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "__metatable");
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

void GiveOwnEnvironment(lua_State* L) {
    const int fn = lua_gettop(L);
    lua_newtable(L);
    const int env = fn + 1;
    if (lua_getfield(L, LUA_REGISTRYINDEX, kBaseKey) == LUA_TTABLE) {
        lua_pushnil(L);
        while (lua_next(L, env + 1)) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, env);
        }
    }
    lua_pop(L, 1);
    if (lua_getfield(L, LUA_REGISTRYINDEX, kViewsKey) == LUA_TTABLE) {
        lua_pushnil(L);
        while (lua_next(L, env + 1)) {
            lua_pushvalue(L, -2);
            lua_newtable(L);
            lua_pushvalue(L, -3);
            lua_setmetatable(L, -2);
            lua_rawset(L, env);
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    lua_pushvalue(L, env);
    lua_setfield(L, env, LUA_GNAME);
    lua_getfield(L, LUA_REGISTRYINDEX, kLoadKey);
    lua_pushvalue(L, env);
    lua_pushcclosure(L, &SafeLoad, 2);
    lua_setfield(L, env, "load");
    // A main chunk's first upvalue is its _ENV.
    if (!lua_setupvalue(L, fn, 1)) lua_pop(L, 1);
}

double PatternWork(std::string_view p, std::size_t textSize, bool anchorable) {
    std::size_t i = 0;
    const bool anchored = anchorable && !p.empty() && p[0] == '^';
    if (anchored) i = 1;
    const double lengths = static_cast<double>(textSize) + 1;
    double ways = 1;
    double items = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '(' || c == ')' || (c == '$' && i + 1 == p.size())) {
            ++i;
            continue;
        }
        items += 1;
        std::size_t end = i + 1;
        if (c == '%' && i + 1 < p.size()) {
            const char d = p[i + 1];
            if (d == 'b' || (d >= '0' && d <= '9')) {
                // A balance scans on to its end and a back reference compares as long as its capture.
                ways *= lengths;
                i += d == 'b' ? 4 : 2;
                continue;
            }
            if (d == 'f') {
                i = SetEnd(p, i + 2);
                continue;
            }
            end = i + 2;
        } else if (c == '[') {
            end = SetEnd(p, i);
        }
        if (end < p.size()) {
            const char q = p[end];
            if (q == '*' || q == '+' || q == '-') {
                ways *= lengths;
                ++end;
            } else if (q == '?') {
                ways *= 2;
                ++end;
            }
        }
        i = end;
    }
    return (anchored ? 1 : lengths) * ways * std::max(items, 1.0);
}

}  // namespace ZurStrategy::LuaSandbox
