#pragma once
// A registry of services by interface. The board keeps one for its data services and one for
// its view services; one object is often registered under several interfaces, so the
// registrations share it.
//
//   locator.RegisterService<ITrayDataService>(tray);  // tray: std::shared_ptr<TrayService>
//   locator.LocateService<ITrayDataService>()->...
//
// An ordinary object (several may exist), main thread only, without locks.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "core/pattern/type_name.h"

namespace QxLib::Basic::Pattern {

// LocateService of a type that was never registered.
class ServiceNotRegistered : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// Every interface ever registered or looked up gets a small number of its own, the index of its
// entry in each locator, so a lookup indexes instead of hashing the type's name. The numbers are
// handed out by the type's identity (as std::type_index compares it), once for the process:
// header-only like the singletons' registry, and found by identity so that a type named in two
// libraries still gets one number.
inline std::size_t ServiceSlotOf(const std::type_info& type) {
    struct Slots {
        std::mutex mutex;
        std::unordered_map<std::type_index, std::size_t> byType;
    };
    // Never destroyed: lookups may still run during static destruction.
    static NeverDestroyed<Slots> slots;
    std::lock_guard lock(slots.value.mutex);
    auto& byType = slots.value.byType;
    return byType.try_emplace(std::type_index(type), byType.size()).first->second;
}

template <class T>
std::size_t ServiceSlot() {
    static const std::size_t slot = ServiceSlotOf(typeid(T));
    return slot;
}

}  // namespace detail

class ServiceLocator {
public:
    // Registers `service` (null allowed) under T, replacing an earlier registration of T.
    template <class T>
    void RegisterService(std::shared_ptr<T> service) {
        const std::size_t slot = detail::ServiceSlot<T>();
        if (slot >= services_.size()) services_.resize(slot + 1);
        T* raw = service.get();
        services_[slot] = Entry{std::move(service), raw, true};
        revision_ = NextRevision();
    }

    // Changes with every registration and is never given to two locators made apart (a copy
    // shares it, holding the same services), so whoever keeps looked-up services may keep them
    // while the revision stays the same.
    std::uint64_t Revision() const { return revision_; }

    // The service registered under T: null when null was registered; valid while that
    // registration stands. A type that was never registered throws ServiceNotRegistered
    // "<full name of T> 未注册！". (Registration is by T itself, so the object is always a T.)
    template <class T>
    T* LocateService() const {
        const Entry* entry = Find(detail::ServiceSlot<T>());
        if (!entry) throw ServiceNotRegistered(core::TypeName<T>() + " 未注册！");
        return static_cast<T*>(entry->service);
    }

    // Whether T has a registration (null included).
    template <class T>
    bool IsRegistered() const {
        return Find(detail::ServiceSlot<T>()) != nullptr;
    }

private:
    struct Entry {
        std::shared_ptr<void> keep;
        void* service = nullptr;  // the T* of the registered type
        bool registered = false;
    };
    const Entry* Find(std::size_t slot) const {
        return slot < services_.size() && services_[slot].registered ? &services_[slot] : nullptr;
    }
    static std::uint64_t NextRevision() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::vector<Entry> services_;  // by slot; unregistered slots are empty
    std::uint64_t revision_ = NextRevision();
};

}  // namespace QxLib::Basic::Pattern
