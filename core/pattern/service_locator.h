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
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "core/pattern/type_name.h"

namespace QxLib::Basic::Pattern {

// LocateService of a type that was never registered.
class ServiceNotRegistered : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ServiceLocator {
public:
    // Registers `service` (null allowed) under T, replacing an earlier registration of T.
    template <class T>
    void RegisterService(std::shared_ptr<T> service) {
        T* raw = service.get();
        services_.insert_or_assign(std::type_index(typeid(T)), Entry{std::move(service), raw});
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
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) throw ServiceNotRegistered(core::TypeName<T>() + " 未注册！");
        return static_cast<T*>(it->second.service);
    }

    // Whether T has a registration (null included).
    template <class T>
    bool IsRegistered() const {
        return services_.contains(std::type_index(typeid(T)));
    }

private:
    struct Entry {
        std::shared_ptr<void> keep;
        void* service;  // the T* of the registered type
    };
    static std::uint64_t NextRevision() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::unordered_map<std::type_index, Entry> services_;
    std::uint64_t revision_ = NextRevision();
};

}  // namespace QxLib::Basic::Pattern
