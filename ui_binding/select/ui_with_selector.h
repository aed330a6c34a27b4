#pragma once
// Running an action over what a selector holds.
#include <functional>

namespace Logic::Ui {

// Called with one selected T; a component destroyed after the selection arrives as null.
template <class T>
using UiWithSelectorRunnable = std::function<void(T*)>;

template <class T>
class IUiWithSelector {
public:
    virtual ~IUiWithSelector() = default;
    virtual void With(const UiWithSelectorRunnable<T>& runnable) = 0;
};

}  // namespace Logic::Ui
