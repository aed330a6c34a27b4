#pragma once
// The data tree under an observer: nested string-keyed dictionaries of loose values.
#include "core/data/data_context.h"
#include "core/data/key_path.h"
#include "core/logic/object.h"

namespace RuvelData {

class IRawData {
public:
    virtual ~IRawData() = default;

    // The value at the path, null when a step is missing; the empty path gives the whole tree.
    virtual Logic::Object GetValue(const KeyPath& keys) = 0;
    // Stores the value at the path. An empty path throws std::invalid_argument.
    virtual void SetValue(const KeyPath& keys, const Logic::Object& value, const DataContextPtr& context) = 0;
};

// The default tree: a Logic::Dictionary whose values may be dictionaries, lists, records, JSON
// tokens or scalars. Values are stored and read as they are (shared, not copied).
class RawData : public IRawData {
public:
    RawData();

    // Walks the path with Convert's member lookup, one key at a time.
    Logic::Object GetValue(const KeyPath& keys) override;
    // Steps into the dictionary under each key but the last; a key holding anything else
    // (null included) is replaced by Convert's dictionary of it (empty when that gives none),
    // a missing key gets an empty dictionary. Then stores the value under the last key.
    // The context is not used.
    void SetValue(const KeyPath& keys, const Logic::Object& value, const DataContextPtr& context) override;

    // The tree itself, a Logic::Dictionary box, shared.
    const Logic::Object& Root() const { return root_; }

private:
    Logic::Object root_;
};

}  // namespace RuvelData
