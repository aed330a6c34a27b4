#pragma once
// The base of plain managers: one instance per type, made on first use from any thread.
//
//   class LevelManager : public QxLib::Basic::Pattern::Singleton<LevelManager> {
//   public:
//       LevelManager() = default;  // public and without arguments
//   protected:
//       void OnCreate() override;  // optional: runs once, right after the instance is stored
//   };
//   LevelManager::Instance().Init(...);
//
// The instance lives until the process ends (it is not destroyed at exit, so code that runs
// during static destruction can still reach it); tests reset it with ResetForTests or
// ResetAllSingletonsForTests.
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "core/pattern/type_name.h"

namespace QxLib::Basic::Pattern {

template <class T>
class Singleton {
public:
    // The instance, made on first use: constructed, stored, then OnCreate() runs, all under
    // T's lock. Every access takes the lock; keep the reference on hot paths. The lock is
    // reentrant, so OnCreate() may read Instance() of T (getting the instance being set up) or
    // of other types. An exception from T's constructor leaves nothing stored; one from
    // OnCreate() reaches the caller, and the instance stays stored without OnCreate() running
    // again.
    static T& Instance() {
        std::lock_guard lock(Lock());
        auto& slot = Slot();
        if (!slot) {
            auto made = std::make_unique<T>();
            T* raw = made.get();
            slot = std::move(made);
            detail::EnterSingleton(&ResetForTests);
            static_cast<Singleton&>(*raw).OnCreate();
        }
        return *slot;
    }

    // Tests only: destroys the instance (outside T's lock), so that the next Instance() makes a
    // fresh one.
    static void ResetForTests() {
        std::unique_ptr<T> gone;
        {
            std::lock_guard lock(Lock());
            gone = std::move(Slot());
        }
        detail::LeaveSingleton(&ResetForTests);
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

protected:
    // Constructing a T by hand once the instance exists throws std::logic_error
    // "This <full name of T> Singleton is not null !"; the construction made by Instance() never
    // does, since nothing is stored while it runs.
    Singleton() {
        std::lock_guard lock(Lock());
        if (Slot()) throw std::logic_error("This " + core::TypeName<T>() + " Singleton is not null !");
    }

    virtual void OnCreate() {}

private:
    static std::recursive_mutex& Lock() {
        static detail::NeverDestroyed<std::recursive_mutex> lock;
        return lock.value;
    }
    static std::unique_ptr<T>& Slot() {
        static detail::NeverDestroyed<std::unique_ptr<T>> slot;
        return slot.value;
    }
};

}  // namespace QxLib::Basic::Pattern
