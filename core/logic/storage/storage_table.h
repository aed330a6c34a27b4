#pragma once
// The journal's row: one write of a value at a key path since the last snapshot.
#include <cstdint>
#include <string>

#include "core/logic/storage/table_type.h"

namespace Logic::Storage {

struct StorageTable {
    std::int32_t Id = 0;
    std::string KeyPath;  // plain text
    std::string Value;    // the value's JSON text, encrypted

    // Table "storage": id (integer primary key autoincrement), key (varchar(20480), indexed),
    // value (varchar(204800)).
    static const TableType& Table();
};

}  // namespace Logic::Storage
