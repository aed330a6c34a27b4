#pragma once
#include <memory>
#include <vector>

#include "core/component/i_context.h"

namespace ContextCore {

// Contexts live in shared_ptrs: NewContext, Set and As<T>() answering with the context itself
// need one.
class Context : public virtual IContext, public std::enable_shared_from_this<Context> {
public:
    // Its data observer starts with an empty tree of its own and, under a parent, reads and
    // repeats the changes of the parent's observer.
    explicit Context(std::shared_ptr<IContext> parent = nullptr);

    std::shared_ptr<IContext> Parent() const override { return parent_; }
    std::shared_ptr<RuvelData::IDataObserver> Data() const override { return data_; }
    // A plain Context under this one.
    std::shared_ptr<IContext> NewContext() override;

    Logic::Object Get(const RuvelData::KeyPath& keys) override;
    void Set(const RuvelData::KeyPath& keys, const Logic::Object& value) override;

protected:
    std::vector<detail::ComponentEntry>& ComponentList() override { return components_; }
    const std::vector<detail::ComponentEntry>& ComponentList() const override { return components_; }
    std::shared_ptr<IContext> Self() override;

private:
    std::vector<detail::ComponentEntry> components_;
    std::shared_ptr<IContext> parent_;
    std::shared_ptr<RuvelData::IDataObserver> data_;
};

}  // namespace ContextCore
