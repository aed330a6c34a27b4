#pragma once
// The test-only hook that resets every singleton between tests. Singleton<T> and
// MonoSingleton<T> enter a type here when they first make (or find) its instance.
#include <algorithm>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace QxLib::Basic::Pattern {

namespace detail {

// Forgets one type's instance (and destroys it, for a Singleton<T>).
using SingletonReset = void (*)();

// Static storage whose value is never destroyed: the instances and their locks live until the
// process ends, so code that runs during static destruction may still reach them.
template <class T>
union NeverDestroyed {
    NeverDestroyed() : value() {}
    ~NeverDestroyed() {}
    T value;
};

// Header-only, so that the log manager's library (linked below core) can be a singleton too.
struct SingletonRegistry {
    std::mutex mutex;
    std::vector<SingletonReset> entered;  // in the order the instances were made
};

inline SingletonRegistry& TheSingletonRegistry() {
    static NeverDestroyed<SingletonRegistry> registry;
    return registry.value;
}

// Any thread. Entering a type that is already entered moves it to the end.
inline void EnterSingleton(SingletonReset reset) {
    auto& r = TheSingletonRegistry();
    std::lock_guard lock(r.mutex);
    std::erase(r.entered, reset);
    r.entered.push_back(reset);
}

inline void LeaveSingleton(SingletonReset reset) {
    auto& r = TheSingletonRegistry();
    std::lock_guard lock(r.mutex);
    std::erase(r.entered, reset);
}

}  // namespace detail

// Tests only: resets every Singleton<T> and MonoSingleton<T> in use, the most recently made
// first (a Singleton's instance is destroyed; a MonoSingleton forgets its behaviour and its
// quitting flag). Call it while no other thread reads an Instance.
inline void ResetAllSingletonsForTests() {
    auto& r = detail::TheSingletonRegistry();
    // One at a time and without the registry's lock: a destructor may reach other singletons.
    for (;;) {
        detail::SingletonReset reset;
        {
            std::lock_guard lock(r.mutex);
            if (r.entered.empty()) return;
            reset = r.entered.back();
            r.entered.pop_back();
        }
        reset();
    }
}

}  // namespace QxLib::Basic::Pattern
