/*
 * Keeps one dictionary tree whose root_ is read and changed only under lock_. AddValue builds the
 * way down to a key, Merge replaces top-level entries, and the reading methods copy before the
 * lock is released.
 */
#include "core/logic/storage/key_path_tree.h"

#include "core/logic/storage/value_copy.h"
#include "core/logic/value.h"

namespace Logic::Storage {

KeyPathTree::KeyPathTree() : root_(Dictionary{}) {}

void KeyPathTree::AddValue(std::span<const std::string> keys, Object value) {
    if (keys.empty()) return;
    std::lock_guard guard(lock_);
    Dictionary* node = root_.As<Dictionary>();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        Object& entry = (*node)[keys[i]];
        Object inner = entry.IsNull() ? Object() : Value::GetDictionary(entry);
        if (inner.IsNull()) inner = Object(Dictionary{});
        // Stored back so that the next step changes the tree, not a detached dictionary. For a.b.c
        // the loop handles a and b.
        entry = inner;
        node = entry.As<Dictionary>();
    }
    node->Set(keys.back(), std::move(value));
}

Object KeyPathTree::Get(std::span<const std::string> keys) const {
    std::lock_guard guard(lock_);
    return CopyValue(keys.empty() ? root_ : Value::Get(root_, keys));
}

std::string KeyPathTree::SnapshotJson(std::int64_t id) const {
    // Copying is many times quicker than serialising, so the main thread waits for the lock
    // only that long.
    Object root;
    {
        std::lock_guard guard(lock_);
        root = CopyValue(root_);
    }
    return Value::ToJson(Object(Dictionary{{"id", id}, {"root", std::move(root)}}));
}

void KeyPathTree::Merge(const Object& root) {
    std::lock_guard guard(lock_);
    Dictionary* tree = root_.As<Dictionary>();
    Value::EachObject(root, [tree](const std::string& key, const Object& value) {
        // Nested dictionaries are not combined: {a:{x:1}, b:2} merged with {a:{y:3}} gives
        // {a:{y:3}, b:2}.
        tree->Set(key, value);
        return true;
    });
}

}  // namespace Logic::Storage
