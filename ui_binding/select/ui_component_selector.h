#pragma once
// A snapshot of components of one type, with actions run on each and members set by name.
//
//   selector.Set<std::string>("Title", "Level 3");  // through T's LOGIC_FIELDS table
//
// Components are held weakly: one destroyed after the snapshot stays in it as null.
#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/logic/fields.h"
#include "core/logic/object.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "ui_binding/select/ui_with_selector.h"

namespace Logic::Ui {

template <class T>
class IUiComponentSelector {
public:
    virtual ~IUiComponentSelector() = default;
    virtual const std::vector<engine::Ref<T>>& Components() const = 0;
};

template <class T>
class UiComponentSelector final : public IUiComponentSelector<T>, public IUiWithSelector<T> {
public:
    explicit UiComponentSelector(const std::vector<T*>& components) {
        components_.reserve(components.size());
        for (T* component : components) components_.emplace_back(component);
    }
    explicit UiComponentSelector(T* component) : components_{engine::Ref<T>(component)} {}

    const std::vector<engine::Ref<T>>& Components() const override { return components_; }

    // Each component in order.
    void With(const UiWithSelectorRunnable<T>& runnable) override {
        for (const auto& component : components_) runnable(component.Get());
    }

    // Writes `value` into the member `name` of every component: the first entry of T's field
    // table with that name and type V, else the first with that name. Without a field table or
    // such a member nothing happens. A failed write is logged and the others still run.
    template <class V>
    void Set(const std::string& name, const V& value) {
        if constexpr (Logic::detail::HasFields<T>) {
            const Field* field = FindField(name, TypeOf<V>());
            if (!field) return;
            const Object boxed = Logic::detail::Box<V>(value);
            for (const auto& ref : components_) {
                try {
                    T* component = ref.Get();
                    if (!component)
                        throw std::runtime_error("cannot set " + name + ": the component was destroyed");
                    // Addressed as T, so a component of a derived type is written through T's table.
                    field->Set(
                        Object::Make<InPlaceRecord>(InPlaceRecord{static_cast<void*>(component), &typeid(T)}),
                        boxed);
                } catch (const std::exception& e) {
                    engine::Debug::LogError(std::string("[Logic] [UiComponentSelector] ") + e.what());
                }
            }
        }
    }

private:
    static const Field* FindField(const std::string& name, const Type& type) {
        const Field* byName = nullptr;
        for (const auto& field : TypeOf<T>().Fields()) {
            if (field.Name() != name) continue;
            if (&field.FieldType() == &type) return &field;
            if (!byName) byName = &field;
        }
        return byName;
    }

    std::vector<engine::Ref<T>> components_;
};

}  // namespace Logic::Ui
