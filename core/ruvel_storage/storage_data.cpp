/*
 * Passes path reads and writes to a tree held by reference and tells matching subscribers after
 * each write. The text forms split their path and hand over to the list forms.
 */
#include "core/ruvel_storage/storage_data.h"

#include <algorithm>
#include <utility>

#include "core/logic/storage/key_path.h"
#include "core/logic/storage/value_copy.h"

namespace RuvelStorage {

namespace {

// One path lies on the other's way (or they are equal).
bool Related(std::span<const std::string> a, std::span<const std::string> b) {
    const std::size_t n = std::min(a.size(), b.size());
    // Only the shorter length is compared: {a} and {a, b} are related in either order, {a, b} and
    // {a, c} are not, and an empty path relates to everything.
    return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
}

}  // namespace

Logic::Object StorageData::Get(std::span<const std::string> keys) const { return tree_.Get(keys); }

Logic::Object StorageData::Get(std::string_view keyPath) const {
    return Get(Logic::Storage::SplitKeyPath(keyPath));
}

void StorageData::Set(std::span<const std::string> keys, const Logic::Object& value) {
    if (keys.empty()) return;
    tree_.AddValue(keys, Logic::Storage::CopyValue(value));
    const std::vector<std::string> changed(keys.begin(), keys.end());
    std::vector<OnDataObserver> callbacks;
    {
        // Callbacks are copied out under the lock and run after it is released, because the mutex
        // is not recursive and a callback may itself call On or Off. A subscription removed in
        // between can therefore still be called once.
        std::lock_guard guard(lock_);
        for (const Subscription& s : subscriptions_)
            if (Related(s.keys, changed)) callbacks.push_back(s.callback);
    }
    for (const OnDataObserver& callback : callbacks) callback(changed);
}

void StorageData::Set(std::string_view keyPath, const Logic::Object& value) {
    Set(Logic::Storage::SplitKeyPath(keyPath), value);
}

std::size_t StorageData::On(std::vector<std::string> keys, OnDataObserver callback) {
    std::lock_guard guard(lock_);
    subscriptions_.push_back({nextToken_, std::move(keys), std::move(callback)});
    return nextToken_++;
}

void StorageData::Off(std::size_t token) {
    std::lock_guard guard(lock_);
    std::erase_if(subscriptions_, [token](const Subscription& s) { return s.token == token; });
}

}  // namespace RuvelStorage
