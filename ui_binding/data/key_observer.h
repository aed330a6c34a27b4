#pragma once
// KeyObserver: one node of a data tree's subscriptions, with a child node per key.
//
// A change of the path P collects the callbacks at P, then those below P (each node before its
// children, children in the order they were made), then those of P's ancestors from the deepest
// up to the root: for subscriptions at (), (a), (a, b), (a, b, c) and (a, x), a change of (a, b)
// collects (a, b), (a, b, c), (a), ().
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui_binding/data/i_data_observer.h"
#include "ui_binding/data/key_path.h"

namespace Logic::Data {

class KeyObserver {
public:
    struct Entry {
        OnDataObserver callback;
        bool live = true;  // false once removed: an announcement in progress skips it
    };
    using EntryPtr = std::shared_ptr<Entry>;

    KeyObserver() = default;
    ~KeyObserver();
    KeyObserver(const KeyObserver&) = delete;
    KeyObserver& operator=(const KeyObserver&) = delete;

    // Appends at the path's node, making nodes as needed; a callback added twice is there twice.
    void On(const KeyPath& keys, OnDataObserver callback);
    // Removes every entry of the callback at the path's node; nodes stay. Throws
    // KeyNotFoundException when the path names no node.
    void Off(const KeyPath& keys, const OnDataObserver& callback);
    // The empty path clears the root's own callbacks; any other path drops its node with
    // everything below it (nothing when there is no such node).
    void Off(const KeyPath& keys);
    // Clears the root's own callbacks; deeper nodes keep theirs.
    void Off();

    // Appends the callbacks a change of the path reaches, in calling order.
    void Collect(const KeyPath& keys, std::vector<EntryPtr>& out) const;

    // Marks every callback of the tree removed, so no announcement in progress calls one.
    void KillAll();

private:
    struct Child {
        std::string key;
        std::unique_ptr<KeyObserver> node;
    };
    // Up to this many children a lookup compares keys in order.
    static constexpr std::size_t kScanned = 8;

    KeyObserver* Find(const std::string& key) const;
    KeyObserver& FindOrAdd(const std::string& key);
    void Collect(const KeyPath& keys, std::size_t at, std::vector<EntryPtr>& out) const;
    void ClearOwn();

    std::vector<Child> children_;                                 // in the order they were made
    mutable std::unordered_map<std::string, std::size_t> index_;  // built when there are many
    std::vector<EntryPtr> callbacks_;
};

}  // namespace Logic::Data
