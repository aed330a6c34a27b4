#pragma once
// Routines that run side by side under RuvelCoroutine::All, which steps them by hand and would
// treat an engine wait (a catalog operation, a real-time wait) as one frame. Wrapped here, each
// routine waits out what it yields, and a failure ends only that routine.
#include <exception>
#include <functional>
#include <vector>

#include "engine/routine.h"

namespace Corvane::Assets::detail {

// Steps `routine` with its nested routines, honouring engine waits; an exception escaping it
// goes to `onFailure` (when given) and ends it.
engine::Routine HonourWaits(engine::Routine routine, std::function<void(std::exception_ptr)> onFailure);

// RuvelCoroutine::All over the routines, each wrapped as above.
engine::Routine AllHonouringWaits(std::vector<engine::Routine> routines,
                                  std::function<void(std::exception_ptr)> onFailure);

}  // namespace Corvane::Assets::detail
