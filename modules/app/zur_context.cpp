#include "modules/app/zur_context.h"

namespace Zur {

std::shared_ptr<IZurContext> IZurContext::AppContext() {
    static const std::shared_ptr<IZurContext> root = std::make_shared<ZurContext>();
    return root;
}

ZurContext::ZurContext(std::shared_ptr<ContextCore::IContext> parent) : RouterContext(std::move(parent)) {}

std::shared_ptr<ContextCore::IContext> ZurContext::NewContext() {
    return std::make_shared<ZurContext>(Self());
}

ZurLogicContext::ZurLogicContext(std::shared_ptr<ContextCore::IContext> parent)
    : ZurContext(std::move(parent)) {}

std::shared_ptr<ContextCore::IContext> ZurLogicContext::NewContext() {
    return std::make_shared<ZurLogicContext>(Self());
}

}  // namespace Zur
