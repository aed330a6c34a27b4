#include "core/logic/schedule.h"

#include <stdexcept>
#include <utility>

#include "engine/log.h"

namespace Logic {

// Counts one task as ended when the wrapper's frame goes: after the task, after its failure,
// and when the host stopped the wrapper or never started it.
class Schedule::TaskEnd {
public:
    explicit TaskEnd(std::shared_ptr<Counter> counter) : counter_(std::move(counter)) {}
    TaskEnd(TaskEnd&&) noexcept = default;  // the moved-from one counts nothing
    ~TaskEnd() {
        if (counter_) ++counter_->Count;
    }

private:
    std::shared_ptr<Counter> counter_;
};

engine::Routine Schedule::Parallel(engine::Ref<engine::Behaviour> behaviour,
                                   std::vector<engine::Routine> tasks) {
    if (!behaviour && !tasks.empty())
        throw std::invalid_argument("Logic::Schedule::Parallel: null behaviour");
    return Run(std::move(behaviour), std::move(tasks));
}

engine::Routine Schedule::Run(engine::Ref<engine::Behaviour> behaviour, std::vector<engine::Routine> tasks) {
    auto counter = std::make_shared<Counter>();
    const int n = static_cast<int>(tasks.size());
    if (n == 0) co_return;
    if (!behaviour) {
        engine::Debug::LogWarning(
            "[Logic] [Schedule] the host of a parallel run is gone; its tasks never start");
        co_return;
    }
    for (auto& task : tasks) behaviour->StartRoutine(OnParallelTask(std::move(task), TaskEnd(counter)));
    while (counter->Count < n) co_yield engine::NextFrame;
}

engine::Routine Schedule::OnParallelTask(engine::Routine task, TaskEnd) {
    if (!task) co_return;
    try {
        co_yield std::move(task);
    } catch (...) {
        engine::Debug::LogException(std::current_exception(), "[Logic] [Schedule] parallel task");
    }
}

}  // namespace Logic
