/*
 * Recovers the numeric code from a stored exception by rethrowing it and sorting by catch type.
 */
#include "core/logic/logic_exception.h"

namespace Logic {

int LogicException::GetErrno(const std::exception_ptr& ex, int fallback) {
    if (!ex) return fallback;
    try {
        std::rethrow_exception(ex);
    } catch (const LogicException& e) {
        return e.Errno();
    } catch (...) {
        return fallback;
    }
}

}  // namespace Logic
