/*
 * Keeps one process-wide list of handlers, each tied to an ad kind and a callback, and passes
 * every raised event to the handlers registered for that exact pair. Listen adds an entry and
 * hands out its token, and Remove takes the entry out by that token. Raise and RaiseError wrap
 * their arguments and share Dispatch, which works on the same locked list.
 */
#include "ads/events/ad_event_port.h"

#include <mutex>
#include <sstream>
#include <tuple>

namespace com::plovra::helper {

std::string MaxAdInfo::ToString() const {
    std::ostringstream out;
    out << "{adUnit=" << adUnitIdentifier << ", format=" << adFormat << ", network=" << networkName
        << ", placement=" << placement << ", revenue=" << revenue << "}";
    return out.str();
}

namespace {

struct Entry {
    AdEventPort::Token token;
    MaxAdKind kind;
    MaxCallback callback;
    AdEventPort::Handler handler;
};

struct PortState {
    std::mutex lock;
    std::vector<Entry> entries;
    AdEventPort::Token next = 1;
};

// Allocated once and never deleted, so the list can still be used while other static objects are
// being destroyed at exit.
PortState& State() {
    static auto* state = new PortState();
    return *state;
}

void Dispatch(MaxAdKind kind, MaxCallback callback, const MaxCallbackArgs& args) {
    // Matching handlers are copied under the lock and called after it is released. std::mutex is
    // not recursive, so a handler that calls Listen or Remove would otherwise deadlock. A handler
    // removed after the copy still runs this time.
    std::vector<AdEventPort::Handler> handlers;
    {
        auto& s = State();
        std::lock_guard guard(s.lock);
        for (const auto& e : s.entries)
            if (e.kind == kind && e.callback == callback) handlers.push_back(e.handler);
    }
    for (const auto& h : handlers) h(args);
}

}  // namespace

AdEventPort::Token AdEventPort::Listen(MaxAdKind kind, MaxCallback callback, Handler handler) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    const auto token = s.next++;
    s.entries.push_back({token, kind, callback, std::move(handler)});
    return token;
}

void AdEventPort::Remove(Token token) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    std::erase_if(s.entries, [token](const Entry& e) { return e.token == token; });
}

void AdEventPort::Raise(MaxAdKind kind, MaxCallback callback, const std::string& adUnitId,
                        const MaxAdInfo& info) {
    // The arguments point at the caller's info, so a handler that needs it later must copy it.
    Dispatch(kind, callback, MaxCallbackArgs{adUnitId, &info, nullptr});
}

void AdEventPort::RaiseError(MaxAdKind kind, MaxCallback callback, const std::string& adUnitId,
                             const MaxErrorInfo& error) {
    Dispatch(kind, callback, MaxCallbackArgs{adUnitId, nullptr, &error});
}

bool AdEventPort::HasListeners(MaxAdKind kind, MaxCallback callback) {
    auto& s = State();
    std::lock_guard guard(s.lock);
    for (const auto& e : s.entries)
        if (e.kind == kind && e.callback == callback) return true;
    return false;
}

void AdEventPort::ResetForTests() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.entries.clear();
}

}  // namespace com::plovra::helper
