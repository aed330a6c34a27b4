/*
 * Puts a lock and copying around the inherited tree operations, and records writes until the
 * holding is ended.
 */
#include "core/ruvel_storage/storage_raw_data.h"

#include <utility>

#include "core/logic/storage/value_copy.h"

namespace RuvelStorage {

Logic::Object StorageRawData::GetValue(const RuvelData::KeyPath& keys) {
    std::lock_guard guard(lock_);
    return Logic::Storage::CopyValue(RawData::GetValue(keys));
}

void StorageRawData::SetValue(const RuvelData::KeyPath& keys, const Logic::Object& value,
                              const RuvelData::DataContextPtr& context) {
    // Copied before the lock: the caller's value is the caller's, not the tree's.
    const Logic::Object copy = Logic::Storage::CopyValue(value);
    std::lock_guard guard(lock_);
    RawData::SetValue(keys, copy, context);
    // A second copy, so that the held value shares no container with the tree.
    if (holding_) held_.push_back({keys, Logic::Storage::CopyValue(copy)});
}

// Locking here would deadlock, since the caller already owns the mutex. The write is not held
// either, so loaded values are not among those applied again later.
void StorageRawData::SetRawValue(const RuvelData::KeyPath& keys, const Logic::Object& value) {
    RawData::SetValue(keys, value, nullptr);
}

std::vector<StorageRawData::HeldWrite> StorageRawData::ReleaseHeldWrites() {
    holding_ = false;
    return std::exchange(held_, {});
}

Logic::Object StorageRawData::CopyRoot() {
    std::lock_guard guard(lock_);
    return Logic::Storage::CopyValue(Root());
}

}  // namespace RuvelStorage
