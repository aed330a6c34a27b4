#include "core/schedule/ruvel_crontab_script.h"

#include <exception>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/routines/ruvel_coroutine.h"

namespace {
using Basic::Log::LogManager;
namespace LogModules = Basic::Log::Interface::LogModules;
namespace FatalLevel = Basic::Log::Interface::FatalLevel;
}  // namespace

void RuvelCrontabScript::Update() {
    if (_running) return;
    if (!parsed_) {
        parsed_ = true;
        _crontab.emplace(crontab);
    }
    if (!_crontab || !_crontab->Match(clock_())) return;
    _running = true;
    run_ = RuvelCoroutine::StartCoroutine(Run(engine::Ref<RuvelCrontabScript>(this)));
}

void RuvelCrontabScript::OnDestroy() {
    // The run's routine belongs to this behaviour and must not outlive it.
    if (run_.Running()) RuvelCoroutine::StopCoroutine(run_);
}

engine::Routine RuvelCrontabScript::Run(engine::Ref<RuvelCrontabScript> self) {
    if (!self) co_return;
    std::exception_ptr failure;
    try {
        engine::Routine exec = self->OnExec();
        if (exec) co_yield std::move(exec);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        LogManager::LogFatal("RuvelCrontabScript run failed", failure, LogModules::Utils, FatalLevel::P1);
    // A failed run frees the schedule too: one failure should not silence it for good.
    if (self) self->_running = false;
}
