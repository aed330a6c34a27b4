/*
 * The plain module context, built on RouterContext; the constructor's parent defaults to null.
 */
#pragma once
#include <memory>

#include "core/component/router_context.h"
#include "modules/context/i_zur_context.h"

namespace Zur {

// The virtual base lets ZurLogicContext share a single IZurContext with IZurLogicContext.
class ZurContext : public RouterCore::RouterContext, public virtual IZurContext {
public:
    explicit ZurContext(std::shared_ptr<ContextCore::IContext> parent = nullptr);
    // A ZurContext under this one.
    std::shared_ptr<ContextCore::IContext> NewContext() override;
};

}  // namespace Zur
