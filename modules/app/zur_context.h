#pragma once
// The call contexts of the feature modules: component-router contexts with an optional parent.
// Every module call carries one; the root of them all is IZurContext::AppContext().
#include <memory>

#include "core/component/router_context.h"

namespace Zur {

class IZurContext : public virtual RouterCore::IRouterContext {
public:
    // The root module context: a ZurContext without parent, made at its first use.
    static std::shared_ptr<IZurContext> AppContext();
};

class ZurContext : public RouterCore::RouterContext, public virtual IZurContext {
public:
    explicit ZurContext(std::shared_ptr<ContextCore::IContext> parent = nullptr);

    // A ZurContext under this one.
    std::shared_ptr<ContextCore::IContext> NewContext() override;
};

// The context handed to a logic script.
class IZurLogicContext : public virtual IZurContext {};

class ZurLogicContext : public ZurContext, public virtual IZurLogicContext {
public:
    explicit ZurLogicContext(std::shared_ptr<ContextCore::IContext> parent = nullptr);

    // A ZurLogicContext under this one.
    std::shared_ptr<ContextCore::IContext> NewContext() override;
};

}  // namespace Zur
