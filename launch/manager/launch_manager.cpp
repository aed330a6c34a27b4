#include "launch/manager/launch_manager.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/log/console_logger.h"
#include "core/routines/static_coroutine_util.h"
#include "engine/time.h"
#include "launch/manager/launch_log.h"
#include "launch/manager/launch_text.h"

namespace Basic::Launch {
namespace {

bool& AllDoneFlag() {
    static bool allDone = false;
    return allDone;
}

std::string MessageOf(const std::exception_ptr& exception) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
    return {};
}

}  // namespace

LaunchManager::LaunchManager() : logger_(std::make_shared<Log::Implementation::ConsoleLogger>(0)) {}

LaunchManager::~LaunchManager() = default;

bool LaunchManager::AllDone() {
    return AllDoneFlag();
}

void LaunchManager::ResetAllDoneForTests() {
    AllDoneFlag() = false;
}

void LaunchManager::ModuleTimeLimitSeconds(double seconds) {
    if (!(seconds > 0) || std::isinf(seconds))
        throw std::invalid_argument(
            "LaunchManager: the module time limit must be a positive number of seconds");
    moduleTimeLimitSeconds_ = seconds;
    if (scheduler_) scheduler_->ModuleTimeLimitSeconds(seconds);
}

void LaunchManager::Start() {
    StartRoutine(LaunchRoutine());
}

engine::Routine LaunchManager::ShowSplash() {
    co_return;
}

void LaunchManager::StartScheduler(ILaunchScheduler& scheduler) {
    StaticCoroutineUtil::StartThrowingCoroutine(
        this, scheduler.DoStart(), [this](const engine::Routine& routine, std::exception_ptr exception) {
            OnModuleFailure(routine, exception);
        });
}

void LaunchManager::OnModuleFailure(const engine::Routine& routine, std::exception_ptr exception) {
    if (ILaunchModule* module = scheduler_ ? scheduler_->ModuleOf(routine) : nullptr)
        module->State(LaunchState::Fail);
    LogFatalLine("Launch - throw exception " + MessageOf(exception), exception);
}

void LaunchManager::LogFatalLine(const std::string& message, std::exception_ptr exception) {
    if (!logger_) return;
    try {
        logger_->LogFatal(message, "Launch", exception, "P0");
    } catch (...) {
        // The launch goes on even when its log cannot be written.
    }
}

engine::Routine LaunchManager::LaunchRoutine() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    const auto elapsedMilliseconds = [started] { return LaunchDuration(Clock::now() - started).count(); };
    const auto progressLine = [&](const char* which) {
        if (logger_)
            logger_->LogInfo(std::string("Launch - 所有") + which + "module 在第" +
                             std::to_string(engine::Time::FrameCount()) + "帧完成，共耗时" +
                             FormatNumber(elapsedMilliseconds()));
    };

    try {
        BeforeLaunch();
    } catch (...) {
        LogFatalLine("Launch - before launch throw exception", std::current_exception());
    }

    if (engine::Routine splash = ShowSplash()) co_yield std::move(splash);

    SetupLaunchModulesAndTheirDependency();

    scheduler_ = std::make_unique<SequenceScheduler>(logger_);
    scheduler_->Modules(modules_);
    scheduler_->ModuleTimeLimitSeconds(moduleTimeLimitSeconds_);
    scheduler_->OnModuleEnded(moduleEnded_);
    scheduler_->OnModuleFailure([this](const engine::Routine& routine, std::exception_ptr exception) {
        OnModuleFailure(routine, exception);
    });
    StartScheduler(*scheduler_);

    for (;;) {
        scheduler_->ExpireOverdueModules();
        if (scheduler_->IsDone()) break;
        co_yield engine::NextFrame;
    }
    progressLine("同步");

    for (;;) {
        scheduler_->ExpireOverdueModules();
        if (scheduler_->IsAllDone()) break;
        co_yield engine::NextFrame;
    }
    progressLine("异步");

    AllDoneFlag() = true;

    try {
        AfterLaunch();
    } catch (...) {
        LogFatalLine("Launch - after launch throw exception", std::current_exception());
    }

    LaunchLog::LogTotal(LaunchLog::TruncateMilliseconds(elapsedMilliseconds()));
}

}  // namespace Basic::Launch
