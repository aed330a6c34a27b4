#pragma once
// A component that knows the feature-module context it runs in; the module-context lookup asks
// the components of an object for it.
#include <memory>

#include "modules/context/i_zur_context.h"

namespace Zur {

class IZurGetContext {
public:
    virtual ~IZurGetContext() = default;
    // Null when the component runs outside any module context.
    virtual std::shared_ptr<IZurContext> GetZurContext() = 0;
};

}  // namespace Zur
