#include "core/logic/schedule.h"

#include <stdexcept>

#include "engine/log.h"

namespace Logic {

engine::Routine Schedule::Parallel(engine::Behaviour* behaviour, std::vector<engine::Routine> tasks) {
    if (!behaviour && !tasks.empty())
        throw std::invalid_argument("Logic::Schedule::Parallel: null behaviour");
    return Run(behaviour, std::move(tasks));
}

engine::Routine Schedule::Run(engine::Behaviour* behaviour, std::vector<engine::Routine> tasks) {
    auto counter = std::make_shared<Counter>();
    const int n = static_cast<int>(tasks.size());
    for (auto& task : tasks) behaviour->StartRoutine(OnParallelTask(std::move(task), counter));
    while (counter->Count < n) co_yield engine::NextFrame;
}

engine::Routine Schedule::OnParallelTask(engine::Routine task, std::shared_ptr<Counter> counter) {
    if (task) {
        try {
            co_yield std::move(task);
        } catch (...) {
            engine::Debug::LogException(std::current_exception(), "[Logic] [Schedule] parallel task");
        }
    }
    ++counter->Count;
}

}  // namespace Logic
