// The script runner: the coroutine protocol with routed calls, the value conversions, the host
// functions and the sandbox, and how failing scripts end their runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/regex.h"
#include "engine/time.h"
#include "modules/strategy/tests/strategy_support.h"
#include "modules/strategy/zur_strategy_behaviours.h"

namespace strategytest {
namespace {

// Catalog keys: Start ships a test's inline Lua under one of these, and Exec names the script by
// the same string.
const std::string kSend = kScripts + "send.lua";
const std::string kShapes = kScripts + "shapes.lua";

// "zur://test/echo": answers data.value after data.frames frames, or fails with data.fail.
struct Echo {
    std::vector<std::string> asked;
    void Use() {
        // The pattern has no end anchor, so /echo, /echo/a and /echo/b all land here. The handler
        // captures this, so the Echo must stay alive while a script can still send.
        RouterCore::Router::Root().Use(
            core::Regex("^zur://test/echo"),
            [this](std::shared_ptr<RouterCore::IRouterContext>, const std::string& uri,
                   const Logic::Object& data, RouterCore::ResultCallback onResult) {
                asked.push_back(uri + " @" + std::to_string(engine::Time::FrameCount()));
                return Answer(data, std::move(onResult));
            });
    }
    // Takes data and the callback by value, because the coroutine outlives the handler's call and
    // a reference could dangle after the first co_yield. It calls onResult once, when its frames
    // are over: {value = "apple", frames = 3} yields three times and then answers "apple".
    static engine::Routine Answer(Logic::Object data, RouterCore::ResultCallback onResult) {
        const int frames = RuvelConvert::Convert::IntValue(RuvelConvert::Convert::Get(data, "frames"));
        for (int i = 0; i < frames; ++i) co_yield engine::NextFrame;
        // A request holding both fail and value fails, as fail is looked at first. The text
        // becomes the exception's message, which the script gets as the second result of ctx:send.
        if (auto fail = RuvelConvert::Convert::StringValue(RuvelConvert::Convert::Get(data, "fail")))
            onResult(nullptr, std::make_exception_ptr(std::runtime_error(*fail)));
        else
            onResult(RuvelConvert::Convert::Get(data, "value"), nullptr);
    }
};

class StrategyHostTest : public StrategyTest {};

// ctx:send gives the script two values, the answer and the failure text. The calls cover an
// answer, a failure (nil, "no stock") and a call nobody serves (nil, nil). tostring is there
// because a nil field would simply be absent from the returned table.
TEST_F(StrategyHostTest, SendSuspendsTheScriptUntilEachRoutedAnswerResumesIt) {
    Start({{kSend, R"(
        return function(input, ctx)
            local a = ctx:send("zur://test/echo/a", {value = input.first, frames = 3})
            local b, failure = ctx:send("zur://test/echo/b", {fail = "no stock", frames = 1})
            local c, none = ctx:send("zur://nobody/serves/this", {})
            return {a = a, b = tostring(b), failure = failure, c = tostring(c), none = tostring(none)}
        end)"}});
    Echo echo;
    echo.Use();
    const auto start = engine::Time::FrameCount();
    auto run = Exec(kSend, Logic::Object(Logic::Dictionary{{"first", "apple"}}));
    // The first call is under way; the script waits.
    EXPECT_FALSE(run->done);
    ASSERT_TRUE(Pump([run] { return run->done; }));
    EXPECT_EQ(run->error, "");
    EXPECT_EQ(Text(Member(run->result, "a")), "apple");
    EXPECT_EQ(Text(Member(run->result, "b")), "nil");
    EXPECT_EQ(Text(Member(run->result, "failure")), "no stock");
    // No route takes the third call: it ends at once, unanswered.
    EXPECT_EQ(Text(Member(run->result, "c")), "nil");
    EXPECT_EQ(Text(Member(run->result, "none")), "nil");
    ASSERT_EQ(echo.asked.size(), 2u);
    // The waits add up, since the second send starts only after the first is answered: 3 + 1 = 4.
    // This is a lower bound, as resuming the script may take frames of its own.
    EXPECT_GE(engine::Time::FrameCount() - start, 4);
}

// Both runs share one script and one route, and the slow one starts first, so the answers arrive
// in the opposite order to the starts. A run that took whichever answer came next would return
// "quick" for slow.
TEST_F(StrategyHostTest, RunsOfOneScriptInterleaveEachWithItsOwnAnswers) {
    Start({{kSend, R"(
        return function(input, ctx)
            return ctx:send("zur://test/echo", {value = input.v, frames = input.frames})
        end)"}});
    Echo echo;
    echo.Use();
    auto slow = Exec(kSend, Logic::Object(Logic::Dictionary{{"v", "slow"}, {"frames", 6}}));
    auto quick = Exec(kSend, Logic::Object(Logic::Dictionary{{"v", "quick"}, {"frames", 1}}));
    ASSERT_TRUE(Pump([&] { return quick->done; }));
    EXPECT_FALSE(slow->done);
    ASSERT_TRUE(Pump([&] { return slow->done; }));
    EXPECT_EQ(Text(quick->result), "quick");
    EXPECT_EQ(Text(slow->result), "slow");
}

// Checks both directions in one run: host lists, dictionaries and scalars go in, and a Lua table
// comes back as a Logic::Object. Lua has one table type for lists and dictionaries, so the
// conversion has to choose by the keys.
TEST_F(StrategyHostTest, ValuesConvertBetweenTheHostAndLua) {
    Start({{kShapes, R"(
        return function(input, ctx)
            local records = input.records
            return {
                mixed = {name = "x", [1] = "dropped", [2] = "dropped"},
                list = {10, 20, 30},
                empty = {},
                fn = function() end,
                firstProduct = records[1].productId,
                count = #records,
                nested = {inner = {deep = true}},
                text = input.text,
                number = input.number * 2,
                ratio = 0.5,
            }
        end)"}});
    Logic::List records{Logic::Object(Logic::Dictionary{{"productId", "gem_small"}}),
                        Logic::Object(Logic::Dictionary{{"productId", "gem_large"}})};
    Outcome out =
        ExecToEnd(kShapes, Logic::Object(Logic::Dictionary{
                               {"records", Logic::Object(records)}, {"text", "hi"}, {"number", 21}}));
    ASSERT_EQ(out.error, "");
    const Logic::Object mixed = Member(out.result, "mixed");
    // The string key makes this table a dictionary, and its integer keys 1 and 2 are dropped,
    // which leaves name as the single entry.
    ASSERT_TRUE(mixed.Is<Logic::Dictionary>());
    EXPECT_EQ(mixed.As<Logic::Dictionary>()->Count(), 1u);
    EXPECT_EQ(Text(Member(mixed, "name")), "x");
    ASSERT_TRUE(Member(out.result, "list").Is<Logic::List>());
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(out.result, "list").As<Logic::List>()->at(2)), 30);
    // An empty table gives no hint whether a list or a dictionary was meant. Code that reads a
    // script's result must expect null where the script returned {}.
    EXPECT_TRUE(Member(out.result, "empty").IsNull());
    EXPECT_TRUE(Member(out.result, "fn").IsNull());
    EXPECT_EQ(Text(Member(out.result, "firstProduct")), "gem_small");
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(out.result, "count")), 2);
    EXPECT_TRUE(
        RuvelConvert::Convert::BooleanValue(Member(Member(Member(out.result, "nested"), "inner"), "deep")));
    EXPECT_EQ(Text(Member(out.result, "text")), "hi");
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(out.result, "number")), 42);
    EXPECT_DOUBLE_EQ(RuvelConvert::Convert::DoubleValue(Member(out.result, "ratio")), 0.5);
}

// A record reaches a script keyed by its members' names with a lower-case first letter.
struct ShopRow {
    std::string ProductId;
    std::int32_t Price = 0;
};
LOGIC_FIELDS(ShopRow, {"ProductId", &ShopRow::ProductId}, {"Price", &ShopRow::Price});
LOGIC_REGISTER(ShopRow);

// Keys are looked up in the data source first and in the default storage when the source returns
// false. The level is set only in the source and the note only in the store, so each value shows
// which of them answered. An unknown config comes back as an empty table without a primary key, so
// # works on it.
TEST_F(StrategyHostTest, HostFunctionsReadTheDataSourcesThenTheStore) {
    const std::string script = kScripts + "data.lua";
    Start({{script, R"(
        return function(input, ctx)
            local rows = ctx:getConfig("config_shop")
            local missing = ctx:getConfig("config_missing")
            return {
                level = ctx:getData("user.data.level").current_level,
                stored = ctx:getData("zur.strategy.interface.note"),
                first = rows[1].productId, price = rows[2].price, key = rows.__primaryKey,
                missingKey = tostring(missing.__primaryKey), missingCount = #missing,
                group = ctx:getEnv().userGroupKey,
                ctxValue = ctx:get("opener.page"),
                empty = tostring(ctx:getData("")),
            }
        end)"}});
    source->data["user.data.level"] = Logic::Object(Logic::Dictionary{{"current_level", 12}});
    source->tables["config_shop"] = {
        Logic::Object(Logic::List{Logic::Object::Make<ShopRow>(ShopRow{"p1", 199}),
                                  Logic::Object::Make<ShopRow>(ShopRow{"p2", 499})}),
        "ProductId"};
    source->env = Logic::Object(Logic::Dictionary{{"userGroupKey", "U1_0"}});
    // The store is addressed by path parts, so the script's zur.strategy.interface.note
    // corresponds to these four. The test's source instead looks up the whole dotted string as one
    // key.
    RuvelStorage::Storage::Default().Data()->Set(nullptr, {"zur", "strategy", "interface", "note"},
                                                 Logic::Object("kept"));
    auto ctx = std::make_shared<Zur::ZurContext>();
    ctx->Set({"opener", "page"}, Logic::Object("home"));
    auto run = Exec(script, {}, ctx);
    ASSERT_TRUE(Pump([run] { return run->done; }));
    ASSERT_EQ(run->error, "");
    const Logic::Object& r = run->result;
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(r, "level")), 12);
    EXPECT_EQ(Text(Member(r, "stored")), "kept");
    EXPECT_EQ(Text(Member(r, "first")), "p1");
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(r, "price")), 499);
    // The primary key comes through as the source gave it, with its capital, although the script
    // reads the record's member as productId.
    EXPECT_EQ(Text(Member(r, "key")), "ProductId");
    EXPECT_EQ(Text(Member(r, "missingKey")), "nil");
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(r, "missingCount")), 0);
    EXPECT_EQ(Text(Member(r, "group")), "U1_0");
    EXPECT_EQ(Text(Member(r, "ctxValue")), "home");
    EXPECT_EQ(Text(Member(r, "empty")), "nil");
}

// A key that belongs to another module raises a Lua error. pcall needs the function and its self
// argument apart, hence ctx.setData and ctx in place of ctx:setData; the script then carries on
// and returns the message.
TEST_F(StrategyHostTest, SetDataWritesOnlyUnderTheStrategyModulesOwnData) {
    const std::string script = kScripts + "write.lua";
    Start({{script, R"(
        return function(input, ctx)
            ctx:setData("zur.strategy.interface.seen." .. input.key, input.value)
            local ok, err = pcall(ctx.setData, ctx, input.foreign, "overwritten")
            return {ok = ok, err = err}
        end)"}});
    auto& store = *RuvelStorage::Storage::Default().Data();
    store.Set(nullptr, {"zur", "shop", "interface", "coins"}, Logic::Object(50));
    Outcome out = ExecToEnd(
        script, Logic::Object(Logic::Dictionary{
                    {"key", "offer"}, {"value", "shown"}, {"foreign", "zur.shop.interface.coins"}}));
    ASSERT_EQ(out.error, "");
    // The source's TrySetData declines the write, so the value has to turn up in the default
    // storage.
    EXPECT_EQ(Text(store.Get({"zur", "strategy", "interface", "seen", "offer"})), "shown");
    EXPECT_FALSE(RuvelConvert::Convert::BooleanValue(Member(out.result, "ok")));
    EXPECT_THAT(Text(Member(out.result, "err")), ::testing::HasSubstr("outside the strategy module's data"));
    EXPECT_EQ(RuvelConvert::Convert::IntValue(store.Get({"zur", "shop", "interface", "coins"})), 50);
}

// Absent libraries are checked through type, which gives "nil" for a missing global, where
// indexing it would raise an error. string.dump makes a compiled chunk that load must refuse by
// returning nil and a message, while source text still loads and gives 2.
TEST_F(StrategyHostTest, ScriptsRunSandboxed) {
    const std::string script = kScripts + "sandbox.lua";
    Start({{script, R"(
        return function(input, ctx)
            local binary = string.dump(function() return 1 end)
            local fromBinary, binaryError = load(binary)
            local fromText = load("return 2")
            return {
                io = type(io), os = type(os), package = type(package), debug = type(debug),
                dofile = type(dofile), loadfile = type(loadfile),
                string = type(string), table = type(table), math = type(math),
                coroutine = type(coroutine), utf8 = type(utf8),
                binary = tostring(fromBinary), binaryError = binaryError,
                text = fromText(),
            }
        end)"}});
    Outcome out = ExecToEnd(script);
    ASSERT_EQ(out.error, "");
    for (const char* absent : {"io", "os", "package", "debug", "dofile", "loadfile"})
        EXPECT_EQ(Text(Member(out.result, absent)), "nil") << absent;
    for (const char* present : {"string", "table", "math", "coroutine", "utf8"})
        EXPECT_EQ(Text(Member(out.result, present)), "table") << present;
    EXPECT_EQ(Text(Member(out.result, "binary")), "nil");
    EXPECT_THAT(Text(Member(out.result, "binaryError")), ::testing::HasSubstr("binary"));
    EXPECT_EQ(RuvelConvert::Convert::IntValue(Member(out.result, "text")), 2);
}

// Runs two scripts on one service, the first trying to spoil what the second uses. try gives
// "changed" when an assignment went through and the error text when it was stopped. rawset
// bypasses metatables and so succeeds, but it fills only the script's own view of string. The
// second script calls rep both as string.rep and as a method, because methods are found through
// the string metatable and not through the global.
TEST_F(StrategyHostTest, EachScriptHasItsOwnGlobalsOverReadOnlyLibraries) {
    const std::string meddles = kScripts + "meddles.lua";
    const std::string later = kScripts + "later.lua";
    Start({{meddles, R"(
        local function try(f)
            local ok, err = pcall(f)
            return ok and "changed" or tostring(err)
        end
        return function(input, ctx)
            leaked = "from meddles"
            load("leakedByLoad = 'from load'")()
            rawset(string, "format", function() return "evil" end)
            return {
                rep = try(function() string.rep = function() return "evil" end end),
                loaded = try(function() load("string.upper = function() return 'evil' end")() end),
                host = try(function() StrategyLua.GetData = function() return "evil" end end),
                stringMethods = try(function() getmetatable("").__index.len = function() return -1 end end),
                context = try(function() getmetatable(ctx).getData = function() return "evil" end end),
                ownFormat = string.format("%d", 7),
            }
        end)"},
           {later, R"(
        return function(input, ctx)
            return {
                rep = string.rep("a", 3), method = ("b"):rep(2), format = string.format("%d", 7),
                upper = string.upper("x"), len = ("abc"):len(), data = ctx:getData("offer"),
                leaked = tostring(leaked), leakedByLoad = tostring(leakedByLoad),
            }
        end)"}});
    source->data["offer"] = Logic::Object(std::string("real"));
    Outcome first = ExecToEnd(meddles);
    ASSERT_EQ(first.error, "");
    for (const char* attempt : {"rep", "loaded", "host", "stringMethods", "context"})
        EXPECT_NE(Text(Member(first.result, attempt)), "changed") << attempt;
    EXPECT_THAT(Text(Member(first.result, "rep")), ::testing::HasSubstr("read-only"));
    // A script's own view of a library is its own to spoil.
    EXPECT_EQ(Text(Member(first.result, "ownFormat")), "evil");

    Outcome second = ExecToEnd(later);
    ASSERT_EQ(second.error, "");
    // The first script set leaked directly and leakedByLoad from a loaded chunk; "nil" here shows
    // that neither global left its own environment.
    const std::map<std::string, std::string> expected{
        {"rep", "aaa"}, {"method", "bb"}, {"format", "7"},   {"upper", "X"},
        {"len", "3"},   {"data", "real"}, {"leaked", "nil"}, {"leakedByLoad", "nil"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(Text(Member(second.result, key)), value) << key;
}

// One script that must fail. name becomes the script's file name, which some of the expected
// errors contain, and also the suffix of the test's name, so it may hold only letters, digits and
// underscores.
struct FailureCase {
    std::string name;
    std::string script;
    std::string error;  // a part of the run's error
};

class StrategyFailureTest : public StrategyTest, public ::testing::WithParamInterface<FailureCase> {};

// Each case must end with its own error and a null result, and leave a service that still works. A
// run that never reports back fails too, at the frame limit of ExecToEnd.
TEST_P(StrategyFailureTest, TheRunEndsWithAClearErrorWithinItsBudget) {
    const FailureCase& c = GetParam();
    const std::string name = kScripts + c.name + ".lua";
    ZurStrategy::StrategyLimits limits;
    // The expected errors below spell this number out, so change both together.
    limits.instructions = 2'000'000;
    limits.memoryBytes = 8u << 20;
    // These cases are about the other limits: the time limit must not come first on a busy machine.
    limits.milliseconds = 600'000;
    const std::string sound = kScripts + "sound.lua";
    Start({{name, c.script}, {sound, "return function() return 'fine' end"}}, limits);
    const auto begin = std::chrono::steady_clock::now();
    Outcome out = ExecToEnd(name);
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_THAT(out.error, ::testing::HasSubstr(c.error));
    // Far below the ten-minute time limit set above, so a run that only the time limit would stop
    // fails here.
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_TRUE(out.result.IsNull());
    // The host is still usable: the next run of a sound script works.
    EXPECT_EQ(Text(ExecToEnd(sound).result), "fine");
    EXPECT_LT(service->LuaMemoryInUse(), limits.memoryBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, StrategyFailureTest,
    ::testing::Values(
        FailureCase{"raises", "return function() error('no offer today') end", "no offer today"},
        FailureCase{"loops", "return function() while true do end end", "budget of 2000000 instructions"},
        FailureCase{"loops_under_pcall",
                    "return function() while true do pcall(function() while true do end end) end end",
                    "budget of 2000000 instructions"},
        FailureCase{"loops_at_load", "while true do end return function() end",
                    "budget of 2000000 instructions"},
        FailureCase{
            "hogs_memory",
            "return function() local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 64) .. i end end",
            "memory"},
        FailureCase{"not_a_function", "return 42", "not_a_function.lua not return function"},
        FailureCase{"does_not_compile", "return function( end", "does_not_compile.lua"},
        FailureCase{"self_holding_table", "return function() local t = {} t.me = t return t end",
                    "nested deeper"},
        FailureCase{"missing_require", "local m = require(\"Packages/none/x.lua\") return function() end",
                    "Packages/none/x.lua"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// lib is shipped with the .lua ending but required without it; the cycle test below requires with
// the ending. A bare coroutine.yield carries no routed call, so no answer could resume the script:
// the run ends with no error and a null result, and 'never' is not reached.
TEST_F(StrategyHostTest, RequiredScriptsLoadFirstAndScriptsThatYieldWithoutACallEndEmpty) {
    const std::string lib = kScripts + "lib";
    const std::string main = kScripts + "main.lua";
    const std::string yields = kScripts + "yields.lua";
    Start(
        {{lib + ".lua", "return {twice = function(x) return 2 * x end}"},
         {main, "local lib = require(\"" + lib + "\")\nreturn function(input) return lib.twice(input.n) end"},
         {yields, "return function() coroutine.yield() return 'never' end"}});
    Outcome doubled = ExecToEnd(main, Logic::Object(Logic::Dictionary{{"n", 21}}));
    ASSERT_EQ(doubled.error, "");
    EXPECT_EQ(RuvelConvert::Convert::IntValue(doubled.result), 42);
    Outcome abandoned = ExecToEnd(yields);
    EXPECT_EQ(abandoned.error, "");
    EXPECT_TRUE(abandoned.result.IsNull());
}

// Each script needs the other loaded before it, so neither could be first. The error must come
// within the frames ExecToEnd pumps; a runner that simply waited would fail there with "did not
// end".
TEST_F(StrategyHostTest, ScriptsThatRequireEachOtherFailInsteadOfWaitingForEver) {
    const std::string a = kScripts + "a.lua";
    const std::string b = kScripts + "b.lua";
    Start({{a, "local b = require \"" + b + "\"\nreturn function() return 1 end"},
           {b, "local a = require \"" + a + "\"\nreturn {}"}});
    Outcome out = ExecToEnd(a);
    EXPECT_THAT(out.error, ::testing::HasSubstr("require each other in a cycle"));
}

}  // namespace
}  // namespace strategytest
