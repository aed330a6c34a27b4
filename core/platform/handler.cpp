/*
 * Forwards an action to the shared loop's queue, refusing with std::logic_error when there is
 * none.
 */
#include "core/platform/handler.h"

#include <stdexcept>

namespace QxFramework {

void Handler::Post(Loop::Action action) const {
    if (!_loop)
        throw std::logic_error("Handler::Post: the handler has no loop (its thread was never started)");
    _loop->AddAction(std::move(action));
}

}  // namespace QxFramework
