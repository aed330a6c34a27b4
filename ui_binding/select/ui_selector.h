#pragma once
// Selectors: snapshots of engine objects and of their components, queried by name and type.
//
//   UiSelector roots(scene.RootObjects());
//   roots.GetComponent<UiLogicComponent>(false).With([](UiLogicComponent* logic) { ... });
//   roots.Get("Close")->With([](IUiSelector* found) { ... });
//
// Objects are held weakly: one destroyed after the snapshot stays in it as a gone object, which
// has no components and no name. Main thread only.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "ui_binding/select/ui_component_selector.h"

namespace Logic::Ui {

// A selector text that this selector cannot run.
class UiSelectorNotImplementedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IUiSelector : public IUiWithSelector<IUiSelector> {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    ~IUiSelector() override = default;

    virtual const Objects& Elements() const = 0;
    // Objects of the set named exactly `name`; descendants are not searched.
    virtual std::unique_ptr<IUiSelector> Get(const std::string& name) const = 0;
    // Always throws UiSelectorNotImplementedException.
    virtual std::unique_ptr<IUiSelector> Query(const std::string& selector) const = 0;

    // Every T on each object in set order; with `children`, each object's own components are
    // followed by those of its descendants, depth first, inactive ones included.
    template <class T>
    UiComponentSelector<T> GetComponent(bool children) const {
        std::vector<T*> found;
        for (const auto& object : Elements())
            if (auto* o = object.Get()) Collect(*o, children, found);
        return UiComponentSelector<T>(found);
    }

private:
    template <class T>
    static void Collect(const engine::GameObject& object, bool children, std::vector<T*>& found) {
        for (auto* component : object.GetComponents<T>()) found.push_back(component);
        if (!children) return;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), true, found);
    }
};

class UiSelector final : public IUiSelector {
public:
    explicit UiSelector(Objects objects) : objects_(std::move(objects)) {}
    explicit UiSelector(const std::vector<engine::GameObject*>& objects);
    explicit UiSelector(engine::GameObject* object);

    const Objects& Elements() const override { return objects_; }
    std::unique_ptr<IUiSelector> Get(const std::string& name) const override;
    std::unique_ptr<IUiSelector> Query(const std::string& selector) const override;
    // Calls `runnable` with this selector, empty or not.
    void With(const UiWithSelectorRunnable<IUiSelector>& runnable) override;

private:
    Objects objects_;
};

}  // namespace Logic::Ui
