/*
 * Keeps the one application context in a function-local static and makes child contexts.
 * AppContext fills the slot when it is empty; a reset only drops the slot's own reference, so
 * whoever still holds the old root keeps it alive.
 */
#include "modules/context/zur_context.h"

#include <utility>

namespace Zur {

namespace {

std::shared_ptr<IZurContext>& TheAppContext() {
    static std::shared_ptr<IZurContext> context;
    return context;
}

}  // namespace

std::shared_ptr<IZurContext> IZurContext::AppContext() {
    auto& context = TheAppContext();
    if (!context) context = std::make_shared<ZurContext>();
    return context;
}

void IZurContext::ResetAppContextForTests() {
    TheAppContext().reset();
}

ZurContext::ZurContext(std::shared_ptr<ContextCore::IContext> parent) : RouterContext(std::move(parent)) {}

std::shared_ptr<ContextCore::IContext> ZurContext::NewContext() {
    // The child is given this context as its parent.
    return std::make_shared<ZurContext>(Self());
}

}  // namespace Zur
