/*
 * Drives the launch as one routine: the before-launch hook, the splash, the modules run by a
 * scheduler, two waits, the after-launch hook and the total-time event. Start() begins that
 * routine, while Update() decides frame by frame whether unpaced frames are held. The routine and
 * the pacing share the module list, launchRunning_ and movedAt_. Exceptions from the two hooks and
 * from failing modules are logged, and the launch carries on.
 */
#include "launch/framework/manager/launch_manager.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/log/console_logger.h"
#include "core/routines/static_coroutine_util.h"
#include "engine/time.h"
#include "engine/woken_wait.h"
#include "launch/framework/manager/launch_log.h"
#include "launch/framework/manager/launch_text.h"

namespace Basic::Launch {
namespace {

// One flag for the whole process, not per manager; Start() does not clear it.
bool& AllDoneFlag() {
    static bool allDone = false;
    return allDone;
}

// Rethrowing is the only standard way to look inside an exception_ptr. A null pointer gives an
// empty text.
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
    // Written as a negated comparison so that NaN, which is not greater than 0, is refused too.
    if (!(seconds > 0) || std::isinf(seconds))
        throw std::invalid_argument(
            "LaunchManager: the module time limit must be a positive number of seconds");
    moduleTimeLimitSeconds_ = seconds;
    // Reaches a scheduler that is already running; before that, LaunchRoutine() passes the stored
    // value on when it makes one.
    if (scheduler_) scheduler_->ModuleTimeLimitSeconds(seconds);
}

void LaunchManager::Start() {
    launchRunning_ = true;
    // Starts the stall clock before the first pacing decision, which measures from it.
    movedAt_ = engine::Time::RealtimeSinceStartup();
    UpdatePacing();
    StartRoutine(LaunchRoutine());
}

void LaunchManager::Update() {
    UpdatePacing();
}

void LaunchManager::OnDestroy() {
    // Cleared along with the hold, so that a later UpdatePacing() would not take it again.
    launchRunning_ = false;
    unpaced_.Release();
}

void LaunchManager::UpdatePacing() {
    const double now = engine::Time::RealtimeSinceStartup();
    // Waiting counts 0, ongoing 1 and ended 2, so a module moving forward raises the sum. One
    // ended, one ongoing and one waiting give 3; when the second ends, the sum is 4 and the stall
    // clock restarts.
    std::size_t progress = 0;
    if (scheduler_)
        for (const auto& module : modules_)
            if (module && module->State() != LaunchState::Waiting)
                progress += IsEnded(module->State()) ? 2 : 1;
    const bool waitsForPlayer = scheduler_ && scheduler_->WaitsForPlayer();
    // Time spent waiting for the player keeps resetting the clock, so the launch gets the full
    // stall allowance again once the player has answered.
    if (progress != progress_ || waitsForPlayer) {
        progress_ = progress;
        movedAt_ = now;
    }
    const bool unpaced =
        unpacedLaunch_ && launchRunning_ && !waitsForPlayer && now - movedAt_ < StalledLaunchSeconds;
    if (!unpaced)
        unpaced_.Release();
    else if (!unpaced_.Held())
        unpaced_ = engine::FramePacing::HoldUnpacedFrames();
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
    // Fail counts as ended for IsEnded(). The exception is logged even when no module is found for
    // the routine.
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

    // An override may return an empty routine, in which case there is nothing to wait for.
    if (engine::Routine splash = ShowSplash()) co_yield std::move(splash);

    SetupLaunchModulesAndTheirDependency();

    // Stored in the member before anything starts, because OnModuleFailure() finds the failed
    // module through scheduler_ and UpdatePacing() counts progress only once it is set.
    scheduler_ = std::make_unique<SequenceScheduler>(logger_);
    // The scheduler works on this very list, so it must outlive the run and shows any reordering
    // here too.
    scheduler_->Modules(modules_);
    scheduler_->ModuleTimeLimitSeconds(moduleTimeLimitSeconds_);
    scheduler_->OnModuleEnded(moduleEnded_);
    scheduler_->OnModuleFailure([this](const engine::Routine& routine, std::exception_ptr exception) {
        OnModuleFailure(routine, exception);
    });
    StartScheduler(*scheduler_);

    // Asked at this routine's turn in each frame and again in the frame in which a module ends,
    // which is mostly after this routine's turn.
    const auto syncDone = [this] {
        scheduler_->ExpireOverdueModules();
        return scheduler_->IsDone();
    };
    // Asked once up front, so that a launch already finished does not enter the wait.
    if (!syncDone()) {
        auto wait = std::make_shared<engine::WaitUntilWoken>(syncDone);
        co_yield std::move(wait);
    }
    progressLine("同步");

    // The second wait also covers the modules that run off the main thread, which IsDone() leaves
    // out. Overdue modules are again dealt with before the question is asked.
    const auto allDone = [this] {
        scheduler_->ExpireOverdueModules();
        return scheduler_->IsAllDone();
    };
    if (!allDone()) {
        auto wait = std::make_shared<engine::WaitUntilWoken>(allDone);
        co_yield std::move(wait);
    }
    progressLine("异步");

    // Set before the hook, so code run by AfterLaunch() already sees AllDone() as true, and it
    // stays set if the hook throws.
    AllDoneFlag() = true;

    try {
        AfterLaunch();
    } catch (...) {
        LogFatalLine("Launch - after launch throw exception", std::current_exception());
    }

    LaunchLog::LogTotal(LaunchLog::TruncateMilliseconds(elapsedMilliseconds()));
    // When leaving, launchRunning_ stays true and the clock restarts, so unpaced frames can last
    // up to StalledLaunchSeconds into the scene change. Otherwise the UpdatePacing() call below
    // releases the hold at once.
    if (LeavesTheLaunchScene())
        movedAt_ = engine::Time::RealtimeSinceStartup();  // the next scene is on its way
    else
        launchRunning_ = false;
    UpdatePacing();
}

}  // namespace Basic::Launch
