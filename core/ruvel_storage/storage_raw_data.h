#pragma once
// The store's tree: the data library's raw data behind one lock, the tree lock, since the
// store's queue loads and saves it while the main thread reads and changes it.
//
// Reads answer copies and writes store copies, so that nothing a caller holds is a container
// a background save may be reading.
#include <mutex>
#include <vector>

#include "core/data/raw_data.h"

namespace RuvelStorage {

class StorageRawData : public RuvelData::RawData {
public:
    // A copy of the inherited read, taken under the tree lock.
    Logic::Object GetValue(const RuvelData::KeyPath& keys) override;
    // The inherited write of a copy of `value`, under the tree lock.
    void SetValue(const RuvelData::KeyPath& keys, const Logic::Object& value,
                  const RuvelData::DataContextPtr& context) override;
    // The inherited write of `value` itself, for callers that hold the tree lock already.
    void SetRawValue(const RuvelData::KeyPath& keys, const Logic::Object& value);

    // A copy of the whole tree, taken under the tree lock.
    Logic::Object CopyRoot();

    // A write made while the store loads, as it was made.
    struct HeldWrite {
        RuvelData::KeyPath keys;
        Logic::Object value;
    };
    // Ends the holding and hands over the writes held; the caller holds the tree lock. Until
    // then every write is also kept here, taken under the same lock as the write itself, so
    // that the load, which may overwrite the tree meanwhile, can apply them again over it.
    std::vector<HeldWrite> ReleaseHeldWrites();

    std::mutex& TreeLock() { return lock_; }

private:
    std::mutex lock_;
    bool holding_ = true;
    std::vector<HeldWrite> held_;
};

}  // namespace RuvelStorage
