#include "modules/strategy/strategy_service.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/regex.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/log.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/context/zur_context.h"
#include "modules/strategy/strategy_lua.h"
#include "modules/strategy/strategy_text_asset.h"

namespace ZurStrategy {

namespace {

using Host = std::shared_ptr<StrategyHost>;
using Chunk = StrategyService::Chunk;
// The scripts whose loads wait on this one, outermost first.
using LoadChain = std::shared_ptr<const std::vector<std::string>>;

const std::vector<core::Regex>& RequireRegexs() {
    static const std::vector<core::Regex> regexs{core::Regex(R"re(require *"(.+)")re"),
                                                 core::Regex(R"re(require *\("(.+)"\))re")};
    return regexs;
}

// Every group-1 capture of `regex` in `text`, in order.
std::vector<std::string> Captures(const core::Regex& regex, std::string_view text) {
    std::vector<std::string> found;
    std::size_t offset = 0;
    while (offset < text.size()) {
        core::RegexMatch match = regex.Match(text.substr(offset));
        if (!match) break;
        const std::string whole = match.Group(0);
        const std::size_t at = text.find(whole, offset);
        found.push_back(match.Group(1));
        if (at == std::string_view::npos || whole.empty()) break;
        offset = at + whole.size();
    }
    return found;
}

std::exception_ptr Failure(const std::string& message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

engine::Routine IsReadyCodeRoutine(Host host, Zur::ZurResultCallback<std::string> cb, std::string inputName,
                                   bool forceWaitUpdate, LoadChain chain) {
    auto found = std::make_shared<std::pair<std::exception_ptr, std::shared_ptr<StrategyTextAsset>>>();
    engine::Routine gettingText = StrategyTextAsset::IsReady(
        inputName,
        [found](std::exception_ptr error, std::shared_ptr<StrategyTextAsset> asset) {
            found->first = std::move(error);
            found->second = std::move(asset);
        },
        forceWaitUpdate);
    co_yield std::move(gettingText);
    std::shared_ptr<StrategyTextAsset> asset = found->second;
    if (!asset) {
        if (cb) cb(found->first ? found->first : Failure("not found script " + inputName), {});
        co_return;
    }
    auto remembered = host->_codeVerSet.find(inputName);
    if ((remembered == host->_codeVerSet.end() ? 0 : remembered->second) == asset->Ver()) {
        if (cb) cb(nullptr, asset->Text());
        co_return;
    }
    if (std::find(chain->begin(), chain->end(), inputName) != chain->end()) {
        if (cb) cb(Failure("scripts require each other in a cycle: " + inputName), {});
        co_return;
    }
    if (auto loading = host->IsReadyCodeLoadingRequireSet.find(inputName);
        loading != host->IsReadyCodeLoadingRequireSet.end()) {
        auto done = std::make_shared<bool>(false);
        loading->second.push_back([cb, done](std::exception_ptr error, std::string text) {
            *done = true;
            if (cb) cb(std::move(error), std::move(text));
        });
        while (!*done) co_yield engine::NextFrame;
        co_return;
    }
    host->_funcSet.erase(inputName);
    host->_execSet.erase(inputName);
    auto& waiters = host->IsReadyCodeLoadingRequireSet[inputName];
    if (cb) waiters.push_back(cb);

    auto failure = std::make_shared<std::exception_ptr>();
    auto inner = std::make_shared<std::vector<std::string>>(*chain);
    inner->push_back(inputName);
    std::vector<engine::Routine> loads;
    for (const core::Regex& regex : RequireRegexs()) {
        for (const std::string& path : Captures(regex, asset->Text())) {
            loads.push_back(IsReadyCodeRoutine(
                host,
                [failure](std::exception_ptr error, std::string) {
                    if (error) *failure = std::move(error);
                },
                StrategyService::GetRequestPath(path), true, inner));
        }
    }
    if (!loads.empty()) {
        engine::Routine requiredLoads = RuvelCoroutine::All(std::move(loads));
        co_yield std::move(requiredLoads);
    }

    std::vector<Zur::ZurResultCallback<std::string>> callbacks =
        std::move(host->IsReadyCodeLoadingRequireSet[inputName]);
    host->IsReadyCodeLoadingRequireSet.erase(inputName);
    if (*failure) {
        for (const auto& callback : callbacks) callback(*failure, {});
        co_return;
    }
    host->_codeVerSet[inputName] = asset->Ver();
    for (const auto& callback : callbacks) callback(nullptr, asset->Text());
}

engine::Routine IsReadyCode(Host host, Zur::ZurResultCallback<std::string> cb, std::string inputName,
                            bool forceWaitUpdate) {
    return IsReadyCodeRoutine(std::move(host), std::move(cb), std::move(inputName), forceWaitUpdate,
                              std::make_shared<const std::vector<std::string>>());
}

struct CodeAnswer {
    std::exception_ptr error;
    std::string text;
};

Zur::ZurResultCallback<std::string> Keep(std::shared_ptr<CodeAnswer> answer) {
    return [answer](std::exception_ptr error, std::string text) {
        answer->error = std::move(error);
        answer->text = std::move(text);
    };
}

engine::Routine IsReady(Host host, Zur::ZurResultCallback<Chunk> cb, std::string inputName) {
    if (auto compiled = host->_funcSet.find(inputName); compiled != host->_funcSet.end()) {
        cb(nullptr, compiled->second);
        co_return;
    }
    auto code = std::make_shared<CodeAnswer>();
    engine::Routine loadingCode = IsReadyCode(host, Keep(code), inputName, false);
    co_yield std::move(loadingCode);
    if (code->error) {
        cb(code->error, nullptr);
        co_return;
    }
    if (!host->_funcSet.contains(inputName)) {
        try {
            LuaEnv& env = host->Env();
            env.Load(code->text, inputName);
            host->_funcSet[inputName] = std::make_shared<LuaChunk>(LuaChunk{LuaRef::Pop(env)});
        } catch (...) {
            cb(std::current_exception(), nullptr);
            co_return;
        }
    }
    cb(nullptr, host->_funcSet[inputName]);
}

struct ChunkAnswer {
    std::exception_ptr error;
    Chunk chunk;
};

Zur::ZurResultCallback<Chunk> Keep(std::shared_ptr<ChunkAnswer> answer) {
    return [answer](std::exception_ptr error, Chunk chunk) {
        answer->error = std::move(error);
        answer->chunk = std::move(chunk);
    };
}

engine::Routine IsExecReady(Host host, Zur::ZurResultCallback<Chunk> cb, std::string inputName) {
    if (auto entry = host->_execSet.find(inputName); entry != host->_execSet.end()) {
        cb(nullptr, entry->second);
        co_return;
    }
    auto compiled = std::make_shared<ChunkAnswer>();
    engine::Routine compiling = IsReady(host, Keep(compiled), inputName);
    co_yield std::move(compiling);
    if (compiled->error) {
        cb(compiled->error, nullptr);
        co_return;
    }
    while (!host->_isZurInit) co_yield engine::NextFrame;
    Chunk exec;
    try {
        LuaEnv& env = host->Env();
        lua_State* L = env.L();
        compiled->chunk->fn.Push(L);
        env.Call(0, 1);
        if (!lua_isfunction(L, -1)) {
            lua_pop(L, 1);
            throw std::runtime_error(inputName + " not return function");
        }
        exec = std::make_shared<LuaChunk>(LuaChunk{LuaRef::Pop(env)});
        host->_execSet[inputName] = exec;
    } catch (...) {
        cb(std::current_exception(), nullptr);
        co_return;
    }
    cb(nullptr, exec);
}

engine::Routine OnExec(Host host, Zur::ZurResultCallback<Logic::Object> cb,
                       std::shared_ptr<Zur::IZurContext> ctx, std::string inputName,
                       Logic::Object inputData) {
    auto code = std::make_shared<CodeAnswer>();
    engine::Routine loadingCode = IsReadyCode(host, Keep(code), inputName, false);
    co_yield std::move(loadingCode);
    if (code->error) {
        cb(code->error, Logic::Object());
        co_return;
    }
    auto entry = std::make_shared<ChunkAnswer>();
    engine::Routine entryFunction = IsExecReady(host, Keep(entry), inputName);
    co_yield std::move(entryFunction);
    if (entry->error) {
        cb(entry->error, Logic::Object());
        co_return;
    }
    engine::Routine run =
        StrategyLua::Exec(host, entry->chunk, std::move(ctx), std::move(inputData), std::move(cb));
    co_yield std::move(run);
}

engine::Routine ReadyRoutine(Host host, Zur::ZurResultCallback<bool> cb, std::string inputName) {
    auto code = std::make_shared<CodeAnswer>();
    engine::Routine loadingCode = IsReadyCode(host, Keep(code), inputName, false);
    co_yield std::move(loadingCode);
    cb(code->error, !code->error);
}

engine::Routine StartUp(Host host) {
    auto compiled = std::make_shared<ChunkAnswer>();
    engine::Routine compiling = IsReady(host, Keep(compiled), StrategyService::HostScriptName);
    co_yield std::move(compiling);
    if (compiled->error) {
        engine::Debug::LogException(compiled->error, "StrategyService host script");
        host->_isZurInit = true;
        co_return;
    }
    try {
        LuaEnv& env = host->Env();
        lua_State* L = env.L();
        compiled->chunk->fn.Push(L);
        env.Call(0, 3);
        LuaRef* slots[] = {&host->_luaCoroutineCreate, &host->_luaCoroutineResume, &host->_luaNewContext};
        const int first = lua_gettop(L) - 2;
        for (int i = 0; i < 3; ++i) {
            lua_pushvalue(L, first + i);
            if (lua_isfunction(L, -1))
                *slots[i] = LuaRef::Pop(env);
            else
                lua_pop(L, 1);
        }
        lua_pop(L, 3);
    } catch (...) {
        engine::Debug::LogException(std::current_exception(), "StrategyService host script");
    }
    host->_isZurInit = true;
}

std::shared_ptr<Zur::IZurContext> OrNewContext(std::shared_ptr<Zur::IZurContext> ctx) {
    return ctx ? ctx : std::make_shared<Zur::ZurContext>();
}

}  // namespace

StrategyService::StrategyService() : host_(std::make_shared<StrategyHost>(StrategyLimits{})) {}

StrategyService::~StrategyService() = default;

void StrategyService::Awake() {
    std::weak_ptr<StrategyHost> weak = host_;
    host_->stopWatchingDataServices =
        Corvane::Assets::Bootstrap::WaitComponentsInChildren<IStrategyDataService>(
            [weak](const std::vector<IStrategyDataService*>& services) {
                auto host = weak.lock();
                if (!host) return;
                host->_dataServices.clear();
                for (IStrategyDataService* service : services)
                    host->_dataServices.push_back(
                        {engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(service)), service});
            });
    RuvelCoroutine::StartCoroutine(StartUp(host_));
}

void StrategyService::OnDestroy() {
    if (host_->stopWatchingDataServices) {
        host_->stopWatchingDataServices();
        host_->stopWatchingDataServices = nullptr;
    }
    // Runs still in flight fail at their next step; refs of the state read as gone.
    host_->SessionSet.clear();
    host_->_funcSet.clear();
    host_->_execSet.clear();
    host_->env.reset();
}

engine::Routine StrategyService::Exec(Zur::ZurResultCallback<Logic::Object> cb,
                                      std::shared_ptr<Zur::IZurContext> ctx, std::string name,
                                      Logic::Object inputData) {
    ctx = OrNewContext(std::move(ctx));
    if (!cb) cb = [](std::exception_ptr, Logic::Object) {};
    return RuvelCoroutine::WaitForContext(
        ZurStrategy::OnExec(host_, std::move(cb), ctx, std::move(name), std::move(inputData)), ctx);
}

engine::Routine StrategyService::Ready(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx,
                                       std::string name) {
    ctx = OrNewContext(std::move(ctx));
    if (!cb) cb = [](std::exception_ptr, bool) {};
    return RuvelCoroutine::WaitForContext(ReadyRoutine(host_, std::move(cb), std::move(name)), ctx);
}

engine::Routine StrategyService::IsReadyCode(Zur::ZurResultCallback<std::string> cb, std::string inputName,
                                             bool forceWaitUpdate) {
    return ZurStrategy::IsReadyCode(host_, std::move(cb), std::move(inputName), forceWaitUpdate);
}

engine::Routine StrategyService::IsReady(Zur::ZurResultCallback<Chunk> cb, std::string inputName) {
    if (!cb) cb = [](std::exception_ptr, Chunk) {};
    return ZurStrategy::IsReady(host_, std::move(cb), std::move(inputName));
}

engine::Routine StrategyService::IsExecReady(Zur::ZurResultCallback<Chunk> cb, std::string inputName) {
    if (!cb) cb = [](std::exception_ptr, Chunk) {};
    return ZurStrategy::IsExecReady(host_, std::move(cb), std::move(inputName));
}

engine::Routine StrategyService::OnExec(Zur::ZurResultCallback<Logic::Object> cb,
                                        std::shared_ptr<Zur::IZurContext> ctx, std::string inputName,
                                        Logic::Object inputData) {
    if (!cb) cb = [](std::exception_ptr, Logic::Object) {};
    return ZurStrategy::OnExec(host_, std::move(cb), OrNewContext(std::move(ctx)), std::move(inputName),
                               std::move(inputData));
}

std::string StrategyService::GetRequestPath(std::string_view filepath) {
    const std::size_t slash = filepath.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? filepath : filepath.substr(slash + 1);
    if (last.find('.') != std::string_view::npos) return std::string(filepath);
    return std::string(filepath) + ".lua";
}

bool StrategyService::IsZurInit() const {
    return host_->_isZurInit;
}

StrategyLimits StrategyService::Limits() const {
    return host_->env ? host_->env->Limits() : StrategyLimits{};
}

void StrategyService::SetLimits(StrategyLimits limits) {
    if (host_->env) host_->env->SetLimits(limits);
}

std::size_t StrategyService::LuaMemoryInUse() const {
    return host_->env ? host_->env->MemoryInUse() : 0;
}

}  // namespace ZurStrategy
