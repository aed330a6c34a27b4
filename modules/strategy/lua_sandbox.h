#pragma once
// What scripts see of Lua: the libraries they may use, with the calls that could run for ever
// inside one C call (a backtracking pattern, a repetition or a table shift of any size) checked
// against the state's limits first, no finalizers, and one environment per script over the
// shared libraries, which no script can change. Only lua_env.cpp and strategy_lua.cpp use it.
//
// The functions that run on a live script's stack may raise Lua errors (longjmp): they keep no
// C++ object alive.
#include <cstddef>
#include <lua.hpp>
#include <string_view>

namespace ZurStrategy::LuaSandbox {

// Opens the base library (without dofile and loadfile; `load` takes text only), string, table,
// math, coroutine and utf8, with the checked calls in place. Raises on a memory error.
void OpenLibraries(lua_State* L);
// Takes the globals as they are now as what every script's environment starts from, and locks
// the metatable of texts. Call once every host global is in place. Raises on a memory error.
void Seal(lua_State* L);
// Gives the function on top of the stack (a compiled chunk) an environment of its own: the
// sealed globals, each library as a read-only view, `_G` and a `load` whose chunks share it.
// Raises on a memory error.
void GiveOwnEnvironment(lua_State* L);

// The most steps Lua's backtracking matcher may take for `pattern` over a text of `textSize`
// bytes: every item that may take a varying number of bytes can try every length for each way
// the items before it matched, and the search starts again at each byte unless the pattern is
// anchored with "^" (`anchorable`: find, match and gsub take the anchor, gmatch does not).
double PatternWork(std::string_view pattern, std::size_t textSize, bool anchorable);

}  // namespace ZurStrategy::LuaSandbox
