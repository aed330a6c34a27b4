#pragma once
// The observer over the store's tree: reads and writes by key path and tells subscribers of
// every change at, above or below their path. Reads answer copies, so that nothing a caller
// holds is what a background save is serialising.
#include <cstddef>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/storage/key_path_tree.h"

namespace RuvelStorage {

class StorageData {
public:
    // The changed path; called on the thread that made the change, after the write.
    using OnDataObserver = std::function<void(const std::vector<std::string>& keys)>;

    explicit StorageData(Logic::Storage::KeyPathTree& tree) : tree_(tree) {}
    StorageData(const StorageData&) = delete;
    StorageData& operator=(const StorageData&) = delete;

    // A copy of the value at the path (the whole tree for no keys); null when absent.
    Logic::Object Get(std::span<const std::string> keys) const;
    Logic::Object Get(std::string_view keyPath) const;
    // Stores a copy of `value` at the path, then reports the change. No keys: nothing.
    void Set(std::span<const std::string> keys, const Logic::Object& value);
    void Set(std::string_view keyPath, const Logic::Object& value);

    // Subscribes to changes related to the path (the empty path hears all); answers a token.
    std::size_t On(std::vector<std::string> keys, OnDataObserver callback);
    void Off(std::size_t token);

private:
    struct Subscription {
        std::size_t token;
        std::vector<std::string> keys;
        OnDataObserver callback;
    };

    Logic::Storage::KeyPathTree& tree_;
    mutable std::mutex lock_;  // guards the subscriptions only
    std::vector<Subscription> subscriptions_;
    std::size_t nextToken_ = 1;
};

}  // namespace RuvelStorage
