#pragma once
// The context handed to a logic script.
#include <memory>

#include "modules/context/zur_context.h"

namespace Zur {

class IZurLogicContext : public virtual IZurContext {};

class ZurLogicContext : public ZurContext, public virtual IZurLogicContext {
public:
    explicit ZurLogicContext(std::shared_ptr<ContextCore::IContext> parent = nullptr);

    // A ZurLogicContext under this one.
    std::shared_ptr<ContextCore::IContext> NewContext() override;
};

}  // namespace Zur
