#pragma once
// KeyObserver<T>: a tree of callbacks by key path, shared by the data observer and the key
// emitter.
//
// A change of the path P reaches the callbacks at P, then those below P (each node before its
// children), then those of P's parent path and so on up to the root: for subscriptions at (),
// (a), (a, b), (a, b, c) and (a, x), a change of (a, b) collects (a, b), (a, b, c), (a), ().
// There are no wildcards. A callback removed while a change is being reported is not called
// for it any more: its owner may already be gone.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/data/key_path.h"

namespace RuvelData {

// A path that names no node of a callback tree.
class KeyNotFoundException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

template <class T>
class KeyObserver {
public:
    KeyObserver() = default;
    KeyObserver(const KeyObserver&) = delete;
    KeyObserver& operator=(const KeyObserver&) = delete;

    // Adds the callback at the path's node, making nodes as needed. A callback added twice is
    // there twice.
    void On(const KeyPath& keys, T callback) {
        Node(keys).callbacks_.push_back(std::make_shared<Entry>(Entry{std::move(callback), true}));
    }

    // Removes every occurrence at the path's node; nodes stay. Throws KeyNotFoundException when
    // the path names no node.
    void Off(const KeyPath& keys, const T& callback) {
        KeyObserver* node = this;
        for (const std::string& key : keys) {
            node = node->Child(key);
            if (!node)
                throw KeyNotFoundException("RuvelData::KeyObserver: no subscriptions at the key \"" + key +
                                           "\"");
        }
        std::erase_if(node->callbacks_, [&](const std::shared_ptr<Entry>& e) {
            if (!(e->callback == callback)) return false;
            e->live = false;
            return true;
        });
    }

    // A non-empty path removes the whole branch of its first key (every subscription under it);
    // the empty path clears the root's own callbacks.
    void Off(const KeyPath& keys) {
        if (keys.empty()) {
            ClearOwn();
            return;
        }
        RemoveChild(keys.front());
    }

    // Clears the root's own callbacks; the branches stay.
    void Off() { ClearOwn(); }

    struct Entry {
        T callback;
        bool live;  // false once removed
    };
    using EntryPtr = std::shared_ptr<const Entry>;

    // The callbacks a change of the path reaches, in calling order. Call an entry only while it
    // is live: an earlier callback may have removed it.
    std::vector<EntryPtr> Collect(const KeyPath& keys) const {
        std::vector<EntryPtr> out;
        CollectAlong(keys, 0, out);
        return out;
    }

    // Calls `call(callback)` for each callback a change of the path reaches, skipping those that
    // earlier callbacks removed.
    template <class F>
    void Notify(const KeyPath& keys, F&& call) const {
        for (const EntryPtr& e : Collect(keys))
            if (e->live) call(e->callback);
    }

private:
    struct Slot {
        std::string key;
        std::unique_ptr<KeyObserver> node;  // null: a freed slot
    };

    KeyObserver& Node(const KeyPath& keys) {
        KeyObserver* node = this;
        for (const std::string& key : keys) {
            KeyObserver* child = node->Child(key);
            node = child ? child : &node->AddChild(key);
        }
        return *node;
    }

    KeyObserver* Child(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : slots_[it->second].node.get();
    }

    // Children keep their creation order, except that a new child takes the most recently
    // freed place, as the dictionary of the original tree does.
    KeyObserver& AddChild(const std::string& key) {
        std::size_t at;
        if (!free_.empty()) {
            at = free_.back();
            free_.pop_back();
        } else {
            at = slots_.size();
            slots_.emplace_back();
        }
        slots_[at] = Slot{key, std::make_unique<KeyObserver>()};
        index_.emplace(key, at);
        return *slots_[at].node;
    }

    void RemoveChild(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        std::size_t at = it->second;
        index_.erase(it);
        slots_[at].node->KillAll();
        slots_[at] = Slot{};
        free_.push_back(at);
    }

    void ClearOwn() {
        for (auto& e : callbacks_) e->live = false;
        callbacks_.clear();
    }

    void KillAll() {
        ClearOwn();
        for (Slot& slot : slots_)
            if (slot.node) slot.node->KillAll();
    }

    void CollectAlong(const KeyPath& keys, std::size_t depth, std::vector<EntryPtr>& out) const {
        if (depth == keys.size()) {
            CollectBelow(out);
            return;
        }
        if (const KeyObserver* child = Child(keys[depth])) child->CollectAlong(keys, depth + 1, out);
        out.insert(out.end(), callbacks_.begin(), callbacks_.end());
    }

    void CollectBelow(std::vector<EntryPtr>& out) const {
        out.insert(out.end(), callbacks_.begin(), callbacks_.end());
        for (const Slot& slot : slots_)
            if (slot.node) slot.node->CollectBelow(out);
    }

    std::vector<Slot> slots_;
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<std::size_t> free_;
    std::vector<std::shared_ptr<Entry>> callbacks_;
};

}  // namespace RuvelData
