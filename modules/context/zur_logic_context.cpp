/*
 * Overrides child creation so that a context made under a logic context is a logic context too,
 * not a plain ZurContext.
 */
#include "modules/context/zur_logic_context.h"

#include <utility>

namespace Zur {

ZurLogicContext::ZurLogicContext(std::shared_ptr<ContextCore::IContext> parent)
    : ZurContext(std::move(parent)) {}

std::shared_ptr<ContextCore::IContext> ZurLogicContext::NewContext() {
    return std::make_shared<ZurLogicContext>(Self());
}

}  // namespace Zur
