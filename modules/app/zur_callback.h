#pragma once
// The result callbacks of asynchronous module operations: cb(exception, result), or cb(exception)
// for an operation without a result; the exception is null when the operation went well.
#include <exception>
#include <functional>

namespace Zur {

template <class R>
using ZurResultCallback = std::function<void(std::exception_ptr exception, R result)>;
using ZurDoneCallback = std::function<void(std::exception_ptr exception)>;

}  // namespace Zur
