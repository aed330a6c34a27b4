/*
 * Links a context to its parent twice: parent_ serves component lookups, and the parent's observer
 * becomes the parent of this context's own.
 */
#include "core/component/context.h"

#include <stdexcept>

namespace ContextCore {

Context::Context(std::shared_ptr<IContext> parent)
    : parent_(std::move(parent)), data_(std::make_shared<RuvelData::DataObserver>()) {
    if (parent_) data_->Parent(parent_->Data());
}

std::shared_ptr<IContext> Context::NewContext() {
    return std::make_shared<Context>(Self());
}

Logic::Object Context::Get(const RuvelData::KeyPath& keys) {
    return data_->Get(keys);
}

void Context::Set(const RuvelData::KeyPath& keys, const Logic::Object& value) {
    data_->Set(Self(), keys, value);
}

std::shared_ptr<IContext> Context::Self() {
    // The weak pointer is still empty inside a constructor, so Set and NewContext throw when
    // called from one.
    auto self = weak_from_this().lock();
    if (!self) throw std::logic_error("ContextCore::Context: the context is not owned by a shared_ptr");
    return self;
}

}  // namespace ContextCore
