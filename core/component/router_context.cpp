/*
 * Hands the parent to Context, which links components and data to it.
 */
#include "core/component/router_context.h"

namespace RouterCore {

RouterContext::RouterContext(std::shared_ptr<ContextCore::IContext> parent) : Context(std::move(parent)) {}

}  // namespace RouterCore
