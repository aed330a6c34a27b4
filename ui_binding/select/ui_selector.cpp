/*
 * Builds selectors over weakly held objects and narrows them by exact name, each result being a
 * new selector that the caller owns.
 */
#include "ui_binding/select/ui_selector.h"

namespace Logic::Ui {

UiSelector::UiSelector(const std::vector<engine::GameObject*>& objects) {
    objects_.reserve(objects.size());
    for (auto* object : objects) objects_.emplace_back(object);
}

UiSelector::UiSelector(engine::GameObject* object) : objects_{engine::Ref<engine::GameObject>(object)} {}

std::unique_ptr<IUiSelector> UiSelector::Get(const std::string& name) const {
    Objects named;
    // Gone objects are skipped before their name is read; duplicates of a name all stay, in set
    // order, and no match gives an empty selector, not null.
    for (const auto& object : objects_)
        if (auto* o = object.Get(); o && o->Name() == name) named.push_back(object);
    return std::make_unique<UiSelector>(std::move(named));
}

std::unique_ptr<IUiSelector> UiSelector::Query(const std::string& selector) const {
    throw UiSelectorNotImplementedException("UiSelector.Query is not implemented (selector \"" + selector +
                                            "\")");
}

void UiSelector::With(const UiWithSelectorRunnable<IUiSelector>& runnable) {
    runnable(this);
}

}  // namespace Logic::Ui
