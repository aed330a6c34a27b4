#include <charconv>
#include <exception>
#include <string>
#include <system_error>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/pattern/type_name.h"
#include "core/timer/game_timer.h"
#include "engine/log.h"
#include "engine/time.h"

namespace {

// The text form of an argument in MethodInfo.
std::string TextOf(const Logic::Object& o) {
    if (o.IsNull()) return {};
    if (auto* s = o.As<std::string>()) return *s;
    if (auto* b = o.As<bool>()) return *b ? "True" : "False";
    if (auto* i = o.As<std::int32_t>()) return std::to_string(*i);
    if (auto* i = o.As<std::int64_t>()) return std::to_string(*i);
    if (auto* u = o.As<std::uint32_t>()) return std::to_string(*u);
    if (auto* u = o.As<std::uint64_t>()) return std::to_string(*u);
    auto shortest = [](auto value) {
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    };
    if (auto* f = o.As<float>()) return shortest(*f);
    if (auto* d = o.As<double>()) return shortest(*d);
    return core::TypeName(o.Type());
}

}  // namespace

template <class F>
bool GameTimer::Event::Guarded(F&& run) {
    // A throwing callback must not stop the sweep at this event frame after frame.
    try {
        run();
        return true;
    } catch (...) {
        Basic::Log::LogManager::LogFatal("GameTimer event " + MethodInfo() + " failed",
                                         std::current_exception(), Basic::Log::Interface::LogModules::Utils,
                                         Basic::Log::Interface::FatalLevel::P1);
        return false;
    }
}

void GameTimer::Event::Execute() {
    if (Id == 0 || DueTime == -1) {
        Recycle();
        return;
    }
    if (WillLifeTime < 0) {
        // Its life is over: the final callback, if any, and the end (without a final callback
        // it would otherwise run at every visit from now on).
        if (FinalFunction) Guarded([this] { FinalFunction(); });
        Recycle();
        return;
    }
    if (Function) {
        Guarded([this] { Function(); });
    } else if (ArgFunction) {
        Guarded([this] { ArgFunction(Arguments); });
    } else {
        Error("Aborted event because function is null.");
        Recycle();
        return;
    }
    // Cancelled by its own callback (by handle, or by a new schedule on the same handle):
    // setting the next due time below would bring it back.
    if (Id == 0 || DueTime == -1) {
        Recycle();
        return;
    }
    if (Iterations > 0 && Iterations-- == 1) {
        Recycle();
        return;
    }
    DueTime = engine::Time::GameTime() + Interval;
}

void GameTimer::Event::Recycle() {
    Id = 0;
    DueTime = -1;
    StartTime = 0;
    WillLifeTime = 0;
    LifeTime = 0;
    Function = nullptr;
    ArgFunction = nullptr;
    Arguments = nullptr;
    FinalFunction = nullptr;
    GameTimer::Release(this);
}

void GameTimer::Event::Error(std::string_view message) {
    engine::Debug::LogError("Error: (GameTimer.Event) " + std::string(message));
}

void GameTimer::Event::Destroy() {
    GameTimer::Remove(this);
}

std::string_view GameTimer::Event::MethodName() const {
    std::string_view name = Function ? Function.Name() : ArgFunction.Name();
    if (!name.empty() && name.front() == '<') return Callback::kAnonymous;
    return name;
}

std::string GameTimer::Event::MethodInfo() const {
    std::string_view name = MethodName();
    if (name.empty()) return "(function = null)";
    std::string text(name);
    text += '(';
    if (auto* list = Arguments.As<Logic::List>()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (i) text += ", ";
            text += TextOf((*list)[i]);
        }
    } else {
        text += TextOf(Arguments);
    }
    text += ')';
    return text;
}
