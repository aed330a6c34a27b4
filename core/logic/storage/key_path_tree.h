#pragma once
// The store's tree: a string-keyed dictionary of loose values addressed by key paths, behind
// one lock. Reads answer copies, so that what a caller holds is never the object a background
// save is serialising; writers hand in values nobody else holds (CopyValue).
#include <cstdint>
#include <mutex>
#include <span>
#include <string>

#include "core/logic/object.h"

namespace Logic::Storage {

class KeyPathTree {
public:
    KeyPathTree();
    KeyPathTree(const KeyPathTree&) = delete;
    KeyPathTree& operator=(const KeyPathTree&) = delete;

    // Stores `value` itself at the path. Missing or null steps become empty dictionaries; any
    // other value on the way is replaced by its dictionary form (a number by an empty one);
    // the last key takes the value, whole subtrees included. No keys: nothing.
    void AddValue(std::span<const std::string> keys, Object value);
    // A copy of the value at the path, the whole tree for no keys; null when absent.
    Object Get(std::span<const std::string> keys) const;

    // The snapshot's JSON: {"id": id, "root": the tree}, serialised outside the lock from a copy.
    std::string SnapshotJson(std::int64_t id) const;
    // Sets each top-level entry of the tree to the member of `root` of that name, in order.
    void Merge(const Object& root);

private:
    mutable std::mutex lock_;
    Object root_;
};

}  // namespace Logic::Storage
