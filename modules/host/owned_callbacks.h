#pragma once
// The callbacks a host API keeps for the feature modules. A callback may name its owner
// component: once the owner is gone (its module torn down by a relaunch, or destroyed) the
// callback is dropped and never called again.
#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/ref.h"

namespace Corvane::Launch::Modules {

template <class Callback>
class OwnedCallbacks {
public:
    void Add(Callback callback, engine::Component* owner) {
        entries_.push_back({std::move(callback), owner != nullptr, engine::Ref<engine::Component>(owner)});
    }
    // Removes the first (or last) registration of the callback; nothing when there is none.
    void RemoveFirst(const Callback& callback) {
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.callback == callback; });
        if (found != entries_.end()) entries_.erase(found);
    }
    void RemoveLast(const Callback& callback) {
        auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                  [&](const Entry& e) { return e.callback == callback; });
        if (found != entries_.rend()) entries_.erase(std::next(found).base());
    }

    // Calls every callback of live owners in registration order; one that throws is logged to
    // the engine log as `where` and the others still run.
    template <class... Args>
    void Invoke(const char* where, Args... args) {
        Prune();
        const std::vector<Entry> now = entries_;
        for (const Entry& e : now) {
            if (e.owned && !e.owner) continue;
            try {
                e.callback(args...);
            } catch (...) {
                engine::Debug::LogException(std::current_exception(), where);
            }
        }
    }

    // Registrations whose owners still live.
    std::size_t Count() {
        Prune();
        return entries_.size();
    }

private:
    struct Entry {
        Callback callback;
        bool owned = false;
        engine::Ref<engine::Component> owner;
    };
    void Prune() {
        std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    }
    std::vector<Entry> entries_;
};

}  // namespace Corvane::Launch::Modules
