#pragma once
// The hierarchical context of the feature-module world: components found by type, keyed data,
// and an optional parent to which both lookups fall back.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/component/component_entry.h"
#include "core/data/data_context.h"
#include "core/data/data_observer.h"
#include "core/data/key_path.h"
#include "core/logic/object.h"

namespace ContextCore {

// Components are shared objects. A component is a T when it was added as a T or as a class
// that publicly and unambiguously derives from T; the context itself is a T by its dynamic
// type. Main thread only.
class IContext : public virtual RuvelData::IDataContext {
public:
    virtual std::shared_ptr<IContext> Parent() const = 0;
    virtual std::shared_ptr<RuvelData::IDataObserver> Data() const = 0;
    virtual std::shared_ptr<IContext> NewContext() = 0;

    // Appends the component (duplicates allowed) and returns it.
    template <class T>
    std::shared_ptr<T> AddComponent(std::shared_ptr<T> component) {
        ComponentList().push_back(detail::ComponentEntry::Of(component));
        return component;
    }

    // Removes the first entry that is this very object, if any.
    template <class T>
    void RemoveComponent(const std::shared_ptr<T>& component) {
        auto& list = ComponentList();
        auto same = [&](const detail::ComponentEntry& e) {
            return component ? e.As<T>() == component.get() : e.IsNull();
        };
        if (auto it = std::find_if(list.begin(), list.end(), same); it != list.end()) list.erase(it);
    }

    // Removes every T of this context's own list; the ancestors keep theirs.
    template <class T>
    void RemoveComponents() {
        std::erase_if(ComponentList(), [](const detail::ComponentEntry& e) { return e.As<T>() != nullptr; });
    }

    // The first T of this context's own list, else the parent's; null at the top.
    template <class T>
    std::shared_ptr<T> GetComponent() const {
        for (const auto& entry : ComponentList())
            if (auto found = entry.Share<T>()) return found;
        auto parent = Parent();
        return parent ? parent->GetComponent<T>() : nullptr;
    }

    // Appends every T of this context, in order, then the parent's: nearer ones first.
    template <class T>
    void GetComponents(std::vector<std::shared_ptr<T>>& list) const {
        for (const auto& entry : ComponentList())
            if (auto found = entry.Share<T>()) list.push_back(std::move(found));
        if (auto parent = Parent()) parent->GetComponents<T>(list);
    }

    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const {
        std::vector<std::shared_ptr<T>> list;
        GetComponents<T>(list);
        return list;
    }

    // This context when it is a T, else GetComponent<T>().
    template <class T>
    std::shared_ptr<T> As() {
        if constexpr (std::is_class_v<T>) {
            if (T* self = dynamic_cast<T*>(this)) return std::shared_ptr<T>(Self(), self);
        }
        return GetComponent<T>();
    }

    // The data at the path, falling back to the ancestors' data.
    virtual Logic::Object Get(const RuvelData::KeyPath& keys) = 0;
    // Stores through Data(), with this context as the context of the change.
    virtual void Set(const RuvelData::KeyPath& keys, const Logic::Object& value) = 0;

protected:
    // This context's own components, in the order they were added.
    virtual std::vector<detail::ComponentEntry>& ComponentList() = 0;
    virtual const std::vector<detail::ComponentEntry>& ComponentList() const = 0;
    // This context as shared; throws std::logic_error when no shared_ptr owns it.
    virtual std::shared_ptr<IContext> Self() = 0;
};

}  // namespace ContextCore
