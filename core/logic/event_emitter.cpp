/*
 * Delivers named events to subscribed callbacks. Exact names live in a hash map and starred names
 * in a vector of prefixes, with one mutex over both. On and Off reduce a starred name to its
 * prefix with PrefixOf; Emit takes its name literally and tests it against each stored prefix.
 */
#include "core/logic/event_emitter.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Logic {

namespace {

// The prefix a starred name stands for; nothing for an exact name.
std::optional<std::string_view> PrefixOf(const std::string& name) {
    std::string_view n = name;
    if (!n.ends_with('*')) return std::nullopt;
    // "shop.*" and "shop*" both give "shop" and so share one list; "*" gives the empty prefix,
    // which every name starts with. The view points into `name` and is valid only as long as that
    // string.
    n.remove_suffix(n.ends_with(".*") ? 2 : 1);
    return n;
}

}  // namespace

EventEmitter::Callbacks* EventEmitter::Find(const std::string& name) {
    if (auto prefix = PrefixOf(name)) {
        auto it =
            std::find_if(prefixes_.begin(), prefixes_.end(), [&](auto& p) { return p.first == *prefix; });
        return it == prefixes_.end() ? nullptr : &it->second;
    }
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

void EventEmitter::On(const std::string& name, const Pb::EventCallback& cb) {
    if (!cb) throw std::invalid_argument("Logic::EventEmitter::On: empty callback for \"" + name + "\"");
    std::lock_guard guard(lock_);
    if (Callbacks* list = Find(name)) {
        list->push_back(cb);
        return;
    }
    if (auto prefix = PrefixOf(name)) {
        prefixes_.emplace_back(std::string(*prefix), Callbacks{cb});
    } else {
        handlers_.emplace(name, Callbacks{cb});
    }
}

void EventEmitter::Off(const std::string& name, const Pb::EventCallback& cb) {
    std::lock_guard guard(lock_);
    // A list emptied here stays in its table, so a prefix subscribed again keeps its old place in
    // the calling order; Off(name) gives that place up.
    if (Callbacks* list = Find(name)) std::erase(*list, cb);
}

void EventEmitter::Off(const std::string& name) {
    std::lock_guard guard(lock_);
    if (auto prefix = PrefixOf(name)) {
        std::erase_if(prefixes_, [&](auto& p) { return p.first == *prefix; });
    } else {
        handlers_.erase(name);
    }
}

void EventEmitter::Off() {
    std::lock_guard guard(lock_);
    handlers_.clear();
    prefixes_.clear();
}

void EventEmitter::Emit(const std::shared_ptr<Pb::IContext>& ctx, const std::string& name,
                        const Object& data) {
    Callbacks snapshot;
    {
        std::lock_guard guard(lock_);
        if (auto it = handlers_.find(name); it != handlers_.end()) snapshot = it->second;
        for (auto& [prefix, callbacks] : prefixes_) {
            if (name.starts_with(prefix)) snapshot.insert(snapshot.end(), callbacks.begin(), callbacks.end());
        }
    }
    for (auto& cb : snapshot) cb(ctx, name, data);
}

}  // namespace Logic
