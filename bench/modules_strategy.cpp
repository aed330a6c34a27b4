// The strategy host: a run of a cached script that makes one routed call and returns its
// answer (the path of the product pick and the home popup flow), stepped synchronously as its
// callers step it; and the compile of a 500-line script, as after a catalog brings a new text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "core/component/router.h"
#include "core/logic/convert.h"
#include "core/regex.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/content/catalog_format.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/context/zur_context.h"
#include "modules/strategy/lua_env.h"
#include "modules/strategy/strategy_service.h"
#include "modules/strategy/strategy_text_asset.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace {

// The first benchmark writes a two-entry catalog and its Lua texts to a temp directory, ticks an
// engine until the content system and the strategy service are ready, and runs the script once
// before timing it. The timed runs step the routine from Exec directly, with no engine frames. The
// second benchmark needs none of that set-up and loads a generated text into a bare LuaEnv.
const std::string kScript = "Packages/bench.strategy/Assets/Lua/pick.lua";

// It answers through the callback before it ends and never suspends, so the route itself adds no
// wait for a frame to the script that called it.
engine::Routine AnswerAtOnce(Logic::Object data, RouterCore::ResultCallback onResult) {
    onResult(RuvelConvert::Convert::Get(data, "groupId"), nullptr);
    co_return;
}

// Ticks until done() holds, for at most 2000 frames: about 33 seconds of engine time, but only
// some 0.2 seconds of sleep. The sleep gives other threads time to work between frames. Nothing is
// returned, so a caller that must know the outcome tests it again.
void Drive(engine::Engine& engine, const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        engine.Tick(1 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void BM_CachedScriptCallWithOneRoutedAnswer(benchmark::State& state) {
    corvane::testing::TempDir dir("bench-strategy");
    engine::AppPaths::SetDataPath(dir.Path() / "data");
    const std::string host = ZurStrategy::StrategyService::HostScriptName;
    engine::catalog::CatalogFile catalog;
    catalog.entries.push_back({host, engine::catalog::AssetType::Text, host, {}, {}, {}});
    catalog.entries.push_back({kScript, engine::catalog::AssetType::Text, kScript, {}, {}, {}});
    // The packaged host script is copied in beside the bench script, so both catalog entries have
    // their file under the same directory as catalog.json.
    corvane::testing::WriteFile(
        dir.Path() / host, corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "Catalog" / host));
    corvane::testing::WriteFile(dir.Path() / kScript, R"(
        return function(input, ctx)
            local answer = ctx:send("zur://bench/answer", {groupId = input.groupId})
            return answer
        end)");
    corvane::testing::WriteFile(dir.Path() / "catalog.json", engine::catalog::WriteCatalog(catalog));
    engine::catalog::ContentCatalogs::SetShippedCatalogPath(dir.Path() / "catalog.json");
    {
        // The block ends the engine's life before the catalogs and the data path are reset below;
        // the resets at its own end still run with the engine alive.
        engine::Engine engine;
        bool initialised = false;
        RuvelCoroutine::StartCoroutine(Corvane::Assets::SnapAddressable::InitializeAsync(
            [&initialised](std::exception_ptr) { initialised = true; }));
        Drive(engine, [&] { return initialised; });
        RouterCore::Router::Root().Use(
            core::Regex("^zur://bench/answer"),
            [](std::shared_ptr<RouterCore::IRouterContext>, const std::string&, const Logic::Object& data,
               RouterCore::ResultCallback onResult) { return AnswerAtOnce(data, std::move(onResult)); });
        auto* service = engine::GameObject::Create("strategy", Corvane::Assets::Bootstrap::RootObject())
                            ->AddComponent<ZurStrategy::StrategyService>();
        Drive(engine, [&] { return service->IsZurInit(); });
        Logic::Object input(Logic::Dictionary{{"groupId", "gems"}});
        auto ctx = std::make_shared<Zur::ZurContext>();
        std::string answer;
        // An error becomes "failed", which ends the wait for an answer at once; a result with no
        // string value leaves the answer empty.
        auto cb = [&answer](std::exception_ptr error, Logic::Object result) {
            answer = error ? "failed" : RuvelConvert::Convert::StringValue(result).value_or("");
        };
        // The first run loads and compiles; the measured ones find the script cached.
        RuvelCoroutine::StartCoroutine(service->Exec(cb, ctx, kScript, input));
        Drive(engine, [&] { return !answer.empty(); });
        // "gems" goes in as groupId, through the route and back out of the script, so any other
        // text means a broken link. An error set before the loop makes it run no iterations, and
        // the clean-up below still happens.
        if (answer != "gems") state.SkipWithError(("the script did not answer: " + answer).c_str());
        for (auto _ : state) {
            RuvelCoroutine::RoutineStack run(service->Exec(cb, ctx, kScript, input));
            while (RuvelCoroutine::MoveNext(run)) {
            }
        }
        benchmark::DoNotOptimize(answer);
        ZurStrategy::StrategyTextAsset::ResetForTests();
        RouterCore::Router::ResetRootForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
    }
    engine::catalog::ContentCatalogs::ResetForTests();
    engine::catalog::ContentCatalogs::SetShippedCatalogPath({});
    engine::AppPaths::SetDataPath({});
}

// 500 lines in the shape of an offer script: tables of rules, small functions, loops.
std::string FiveHundredLines() {
    std::string text = "local rules = {}\n";
    int lines = 1;
    // Each pass adds seven lines. From 1 the count reaches 498 after 71 passes and stops the loop;
    // the five closing lines make 503.
    for (int i = 0; lines < 495; ++i) {
        text += "rules[" + std::to_string(i) + "] = function(data, level)\n";
        // The numbers vary with i so that the functions differ: rule 8 multiplies by 8 % 7 + 1 = 2
        // and compares with 800.
        text += "    local score = (data.coins or 0) * " + std::to_string(i % 7 + 1) + " + level\n";
        text += "    if score > " + std::to_string(100 * i) + " and data.name ~= \"rule_" +
                std::to_string(i) + "\" then\n";
        text += "        return {action = \"Show" + std::to_string(i) + "\", priority = score % 97}\n";
        text += "    end\n";
        text += "    return nil\n";
        text += "end\n";
        lines += 7;
    }
    text +=
        "return function(input)\n  local out = {}\n  for i, rule in pairs(rules) do out[#out + 1] = "
        "rule(input, i) end\n";
    text += "  return out\nend\n";
    return text;
}

void BM_Compile500LineScript(benchmark::State& state) {
    ZurStrategy::LuaEnv env;
    const std::string text = FiveHundredLines();
    for (auto _ : state) {
        env.Load(text, "rules.lua");
        // Takes the loaded chunk off the Lua stack, which would otherwise grow with each iteration
        // and keep every chunk reachable.
        lua_pop(env.L(), 1);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_CachedScriptCallWithOneRoutedAnswer);
BENCHMARK(BM_Compile500LineScript);

}  // namespace

BENCHMARK_MAIN();
