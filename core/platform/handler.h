#pragma once
// Posts actions to a loop from any thread.
#include <memory>

#include "core/platform/loop.h"

namespace QxFramework {

class Handler {
public:
    // A handler over no loop; Post on it throws std::logic_error.
    Handler() = default;
    explicit Handler(std::shared_ptr<Loop> loop) : _loop(std::move(loop)) {}

    // The loop's AddAction. Any thread.
    void Post(Loop::Action action) const;

private:
    std::shared_ptr<Loop> _loop;
};

}  // namespace QxFramework
