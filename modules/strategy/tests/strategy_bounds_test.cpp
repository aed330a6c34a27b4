// Scripts that would hold the main thread where the instruction count cannot see them: inside one
// library call (a backtracking pattern, a repetition or a table shift of a size past reason) or
// in a finalizer. Each case runs in a child process of its own, so a case that hangs ends alone
// (stopped by the child's guard alarm) instead of stalling the suite.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>

#include "modules/strategy/tests/strategy_support.h"

namespace strategytest {
namespace {

// Long after any bounded run has ended; only a hang meets it.
constexpr unsigned kHangGuardSeconds = 120;

struct BoundCase {
    std::string name;
    std::string script;
    std::string error;   // a part of the run's error; empty when the run answers `result`
    std::string result;  // the run's answer as text
};

void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.name;
}

BoundCase Case(std::string name, std::string script, std::string error, std::string result = {}) {
    return {std::move(name), std::move(script), std::move(error), std::move(result)};
}

class StrategyBoundsTest : public StrategyTest, public ::testing::WithParamInterface<BoundCase> {
protected:
    // In the child: 0 when the run ended as the case says and the host then still runs a sound
    // script; the run's answer goes to stderr, which the parent shows when the case fails.
    int RunCase(const BoundCase& c) {
        const std::string name = kScripts + c.name + ".lua";
        const std::string sound = kScripts + "sound.lua";
        Start({{name, c.script}, {sound, "return function() return 'fine' end"}});
        if (HasFailure()) return 2;
        Outcome out = ExecToEnd(name);
        std::cerr << c.name << ": error \"" << out.error << "\", result " << Text(out.result) << std::endl;
        if (!out.done) return 3;
        const bool asSaid = c.error.empty() ? out.error.empty() && Text(out.result) == c.result
                                            : out.error.find(c.error) != std::string::npos;
        if (!asSaid) return 1;
        Outcome after = ExecToEnd(sound);
        std::cerr << "then: error \"" << after.error << "\", result " << Text(after.result) << std::endl;
        if (Text(after.result) != "fine") return 4;
        // The state closes with the service: no finalizer of a script may hold that up either.
        engine::Object::Destroy(service->GetGameObject());
        Frame();
        std::cerr << "closed" << std::endl;
        return 0;
    }
};

TEST_P(StrategyBoundsTest, TheRunEndsAsSaidInsteadOfHoldingTheMainThread) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const BoundCase& c = GetParam();
    EXPECT_EXIT(
        {
            alarm(kHangGuardSeconds);
            std::_Exit(RunCase(c));
        },
        ::testing::ExitedWithCode(0), "");
}

const std::string kBacktracks = "string.rep('a', 3000), string.rep('a-', 12) .. 'b'";

INSTANTIATE_TEST_SUITE_P(
    Scripts, StrategyBoundsTest,
    ::testing::Values(
        Case("find_backtracks", "return function() return string.find(" + kBacktracks + ") end",
             "string.find: the pattern"),
        Case("match_backtracks", "return function() return string.match(" + kBacktracks + ") end",
             "string.match: the pattern"),
        Case("gsub_backtracks", "return function() return (string.gsub(" + kBacktracks + ", '')) end",
             "string.gsub: the pattern"),
        Case("gmatch_backtracks", "return function() for _ in string.gmatch(" + kBacktracks + ") do end end",
             "string.gmatch: the pattern"),
        Case("method_call_backtracks",
             "return function() return ('a'):rep(3000):find(string.rep('a-', 12) .. 'b') end",
             "string.find: the pattern"),
        // Each call is cheap enough, the loop of them is not: the time limit ends it.
        Case("finds_past_the_time_limit",
             "return function() local s = string.rep('a', 2000) while true do s:find('a*b') end end",
             "time limit of 1000 ms"),
        Case("repeats_nothing_for_ever",
             "return function() return #string.rep('', math.maxinteger) .. '/' .. "
             "#string.rep('', math.maxinteger, '') end",
             "", "0/0"),
        Case("repeats_past_memory", "return function() return #string.rep('ab', math.maxinteger // 4) end",
             "string.rep: "),
        Case("moves_for_ever", "return function() table.move({}, 1, math.maxinteger - 1, 2) end",
             "table.move: "),
        Case("inserts_past_a_false_length",
             "return function() local t = setmetatable({}, {__len = function() return math.maxinteger - 1 "
             "end}) table.insert(t, 1, 'x') end",
             "table.insert: "),
        Case("removes_past_a_false_length",
             "return function() local t = setmetatable({}, {__len = function() return math.maxinteger - 1 "
             "end}) table.remove(t, 1) end",
             "table.remove: "),
        Case("finalizer_loops",
             "return function() setmetatable({}, {__gc = function() while true do end end}) "
             "collectgarbage() collectgarbage() return 'after' end",
             "__gc"),
        Case("finalizer_loops_at_close",
             "keep = setmetatable({}, {__gc = function() while true do end end}) return function() end",
             "__gc"),
        // What stays as Lua has it.
        Case("cheap_patterns_work",
             "return function() local k, v = ('key=value'):match('^(%w+)=(%w+)$') local n = 0 "
             "for w in string.rep('word,', 500):gmatch('[^,]+') do n = n + 1 end "
             "return k .. v .. n .. (('a.b'):find('.', 1, true)) .. ('x y'):gsub('%s', '_') end",
             "", "keyvalue5002x_y"),
        Case("tables_shift_as_before",
             "return function() local t = {1, 2, 3} table.insert(t, 2, 9) table.insert(t, 7) "
             "local first = table.remove(t, 1) local last = table.remove(t) local none = table.remove({}) "
             "local ok, err = pcall(table.insert, t, 9, 0) "
             "return table.concat(t, ',') .. '/' .. first .. last .. tostring(none) .. '/' .. "
             "tostring(ok) .. (err:match('position out of bounds') or err) .. '/' .. "
             "table.concat(table.move({1, 2, 3}, 1, 3, 2), ',') end",
             "", "9,2,3/17nil/falseposition out of bounds/1,1,2,3")),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

}  // namespace
}  // namespace strategytest
