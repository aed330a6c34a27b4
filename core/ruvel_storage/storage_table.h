#pragma once
// The journal row of the second key-path store: as the first store's, with the key-path column
// named "keyPath".
#include <cstdint>
#include <string>

#include "core/logic/storage/table_type.h"

namespace RuvelStorage {

struct StorageTable {
    std::int32_t Id = 0;
    std::string KeyPath;  // plain text
    std::string Value;    // the value's JSON text, encrypted

    // Table "storage": id (integer primary key autoincrement), keyPath (varchar(20480),
    // indexed), value (varchar(204800)).
    static const Logic::Storage::TableType& Table();
};

}  // namespace RuvelStorage
