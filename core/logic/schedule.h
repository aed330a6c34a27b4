#pragma once
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace Logic {

class Schedule {
public:
    struct Counter {
        int Count = 0;
    };

    Schedule() = delete;

    // A routine that starts every task on `behaviour` side by side and ends, checking once a
    // frame, when all of them have ended; with no tasks it ends on its first step. A task that
    // throws counts as ended (its failure is logged). A null behaviour with tasks to run
    // throws std::invalid_argument. The behaviour is held weakly: when it is gone by the first
    // step nothing is started. A task its host stops (destroyed, disabled) counts as ended.
    static engine::Routine Parallel(engine::Ref<engine::Behaviour> behaviour,
                                    std::vector<engine::Routine> tasks);

private:
    class TaskEnd;
    static engine::Routine Run(engine::Ref<engine::Behaviour> behaviour, std::vector<engine::Routine> tasks);
    static engine::Routine OnParallelTask(engine::Routine task, TaskEnd end);
};

}  // namespace Logic
