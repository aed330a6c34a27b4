#pragma once
// The call context of the feature modules: a component-router context with a parent, whose
// root is the one application context.
#include <memory>

#include "core/component/i_router_context.h"

namespace Zur {

class IZurContext : public virtual RouterCore::IRouterContext {
public:
    // The root module context, made on first use. Main thread only.
    static std::shared_ptr<IZurContext> AppContext();
    // Tests: the next AppContext() is a new one.
    static void ResetAppContextForTests();
};

}  // namespace Zur
